#pragma once

#include "formats/QuickTimeMovieFacts.h"
#include "items/FolderItem.h"

#include <QByteArray>

#include <sys/stat.h>

// Where a movie file keeps its 'moov' atom, found by walking every atom at the top of the file
// (the media is never read), and the file saved again with other user data: the new movie
// written beside it with the media copied by the kernel, synced, and renamed over it (a link's
// target, the link kept; see FileReplacement).
class QuickTimeMovieFile {
public:
    // The movie goes on in fragments ('moof', indexed by 'mfra') that point at their media by
    // absolute offsets of their own: it is not written, since those offsets would not move.
    static constexpr int kFragmentedMovie = -99972;
    // The file holds more than one 'moov' atom.
    static constexpr int kTwoMovies = -99975;

    // The file's 'moov' atom and what its tables say. 0; kDamagedFork for a file that holds no
    // movie or whose atoms, at the top or in the movie's tables, are damaged or cut short
    // anywhere; kTwoMovies; QuickTimeMovieFacts::kCompressedMovie;
    // QuickTimeMovieAtom::kMediaInsideMovie; the code of a failed read.
    static int open(const FolderItem& item, QuickTimeMovieFile& out);

    // The contents of the movie's first 'udta' atom; empty when it has none.
    QByteArray userData() const;
    const QByteArray& movie() const { return m_movie; }
    const QuickTimeMovieFacts& facts() const { return m_facts; }

    // item (the file this was opened from) with the movie's user data replaced by userData,
    // through ItemWrites::replaceData: the new file is read back (its movie and user data)
    // before it takes the old one's place. On any failure the file is left as it was and
    // nothing is left beside it. 0; kFragmentedMovie; ResultCodes::kFileBusy when the file
    // changed since it was opened; the codes of QuickTimeMovieAtom::rebuild and of replaceData.
    int save(const FolderItem& item, const QByteArray& userData) const;

private:
    // The file when it was opened: save writes only that very file, unchanged since.
    dev_t m_device = 0;
    ino_t m_inode = 0;
    struct timespec m_modified {};
    qint64 m_length = 0;
    qint64 m_movieOffset = 0;
    bool m_fragmented = false;      // a 'moof' or 'mfra' stands at the top of the file
    QByteArray m_movie;             // the whole atom, header included
    QuickTimeMovieFacts m_facts;
};
