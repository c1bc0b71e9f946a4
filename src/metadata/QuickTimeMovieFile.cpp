#include "metadata/QuickTimeMovieFile.h"

#include "formats/QuickTimeMovieAtom.h"
#include "formats/QuickTimeMovieFacts.h"
#include "formats/QuickTimeUserData.h"
#include "formats/ResultCodes.h"
#include "foundation/globalrunning.h"
#include "metadata/ItemWrites.h"
#include "items/BinaryStream.h"
#include "items/FileReplacement.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Atoms at the top of a file; a movie has a handful, so more is no movie.
constexpr int kMostTopAtoms = 100000;
// A 'moov' atom larger than this is not read: it holds tables, never the media.
constexpr qint64 kLargestMovieAtom = qint64(64) << 20;
constexpr std::uint32_t kMovieFragment = 0x6D6F6F66;        // 'moof'
constexpr std::uint32_t kFragmentRandomAccess = 0x6D667261;  // 'mfra'

}

int QuickTimeMovieFile::open(const FolderItem& item, QuickTimeMovieFile& out)
{
    out = QuickTimeMovieFile();
    int error = 0;
    const std::unique_ptr<BinaryStream> stream = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read, &error);
    if (!stream)
        return error != 0 ? error : ResultCodes::kIOError;
    QuickTimeMovieFile found;
    // What was read, to know it again when saving: the file the item leads to now.
    struct stat status {};
    if (::stat(item.nativePath().constData(), &status) != 0)
        return ResultCodes::fromErrno(errno);
    found.m_device = status.st_dev;
    found.m_inode = status.st_ino;
    found.m_modified = status.st_mtim;
    found.m_length = stream->Length();
    found.m_movieOffset = -1;
    qint64 position = 0;
    for (int atoms = 0; position < found.m_length; ++atoms) {
        if (atoms == kMostTopAtoms)
            return ResultCodes::kDamagedFork;
        stream->setPosition(position);
        const QByteArray head = stream->Read(QuickTimeUserData::kLongestHeader);
        QuickTimeUserData::AtomHeader header;
        if (stream->LastError() != 0)
            return stream->LastError();
        if (const int err = QuickTimeUserData::readAtomHeader(head, found.m_length - position, header); err != 0)
            return err;
        // Which of two movies a player takes is its own guess; writing one would leave the other.
        if (header.type == QuickTimeUserData::kMovie && found.m_movieOffset >= 0)
            return kTwoMovies;
        if (header.type == QuickTimeUserData::kMovie) {
            if (header.size > kLargestMovieAtom)
                return ResultCodes::kDamagedFork;
            stream->setPosition(position);
            found.m_movie = stream->Read(header.size);
            if (found.m_movie.size() != header.size)
                return ResultCodes::kDamagedFork;
            found.m_movieOffset = position;
        }
        if (header.type == kMovieFragment || header.type == kFragmentRandomAccess)
            found.m_fragmented = true;
        position += header.size;
    }
    if (found.m_movieOffset < 0)
        return ResultCodes::kDamagedFork;
    // Every table is walked now, so a damaged one is refused before anything is written.
    if (const int err = QuickTimeMovieFacts::decode(found.m_movie, found.m_facts); err != 0)
        return err;
    if (const int err = QuickTimeMovieAtom::checkMediaOutside(found.m_movie, found.m_movieOffset); err != 0)
        return err;
    out = found;
    return 0;
}

QByteArray QuickTimeMovieFile::userData() const
{
    QuickTimeUserData::AtomHeader header;
    if (QuickTimeUserData::readAtomHeader(QByteArrayView(m_movie).first(qMin<qsizetype>(m_movie.size(), QuickTimeUserData::kLongestHeader)),
                                          m_movie.size(), header)
        != 0)
        return {};
    qint64 position = header.headerSize;
    while (position < m_movie.size()) {
        const QByteArrayView rest = QByteArrayView(m_movie).sliced(position);
        QuickTimeUserData::AtomHeader atom;
        if (QuickTimeUserData::readAtomHeader(rest.first(qMin<qint64>(rest.size(), QuickTimeUserData::kLongestHeader)),
                                              rest.size(), atom)
            != 0)
            return {};
        if (atom.type == QuickTimeUserData::kUserData)
            return rest.sliced(atom.headerSize, atom.size - atom.headerSize).toByteArray();
        position += atom.size;
    }
    return {};
}

int QuickTimeMovieFile::save(const FolderItem& item, const QByteArray& userData) const
{
    if (m_movie.isEmpty())
        return ResultCodes::kDamagedFork;
    if (m_fragmented)
        return kFragmentedMovie;
    const qint64 movieEnd = m_movieOffset + m_movie.size();
    QByteArray rebuilt;
    if (const int err = QuickTimeMovieAtom::rebuild(m_movie, movieEnd, userData, rebuilt); err != 0)
        return err;

    FileReplacement replacement(item);
    if (replacement.status() != 0)
        return replacement.status();
    // Another program changed or replaced the file since it was read: its layout no longer holds.
    const struct stat& now = replacement.original();
    if (qint64(now.st_size) != m_length || now.st_dev != m_device || now.st_ino != m_inode
        || now.st_mtim.tv_sec != m_modified.tv_sec || now.st_mtim.tv_nsec != m_modified.tv_nsec)
        return ResultCodes::kFileBusy;
    // The media before and after the movie are copied in the kernel; an empty stretch is left out.
    SplicePlan plan;
    if (m_movieOffset > 0)
        plan.push_back(SplicePiece::copy(0, m_movieOffset));
    plan.push_back(SplicePiece::data(rebuilt));
    if (m_length > movieEnd)
        plan.push_back(SplicePiece::copy(movieEnd, m_length - movieEnd));
    // The new file must hold the rebuilt movie where it was planned, with the asked user data.
    const QByteArray wanted = userData;
    const qint64 movieOffset = m_movieOffset;
    const ItemWrites::NewDataCheck check = [&rebuilt, &wanted, movieOffset](const ItemWrites::NewDataReader& read,
                                                                            qint64 length) {
        if (movieOffset + rebuilt.size() > length)
            return int(ResultCodes::kIOError);
        QByteArray stored;
        if (const int err = read(movieOffset, rebuilt.size(), stored); err != 0)
            return err;
        QuickTimeMovieFile written;
        written.m_movie = stored;
        return stored == rebuilt && written.userData() == wanted ? 0 : int(ResultCodes::kIOError);
    };
    return ItemWrites::replaceData(replacement, plan, check, [] { return globalrunning::GCancel(false); });
}
