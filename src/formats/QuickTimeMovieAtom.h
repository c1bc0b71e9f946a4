#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A whole 'moov' atom made again with other user data ('moov' > 'udta'), everything else kept
// byte for byte. When the atom changes size, the media that follows it in the file moves by
// as much, so every chunk offset of every track ('stco' 32-bit, 'co64' 64-bit) that points at
// or past the old end of the atom moves too; offsets before it stay.
class QuickTimeMovieAtom {
public:
    // A chunk offset would pass what its table holds (4 GB for 32 bits) or what a file can
    // (2^63 - 1), or stands past that already: the movie cannot be written so.
    static constexpr int kChunkOffsetOverflow = -99971;
    // A chunk offset points into the movie atom itself: media and tables overlap, and moving
    // one would tear the other.
    static constexpr int kMediaInsideMovie = -99974;

    // movie: the whole atom (header included), which stood in the file so that offsets at or
    // past endInFile point behind it. out: the new atom. 0; kDamagedFork when an atom on the
    // way to the user data or the chunk offsets is damaged; kChunkOffsetOverflow.
    static int rebuild(QByteArrayView movie, qint64 endInFile, const QByteArray& userData, QByteArray& out);

    // Whether every chunk offset of movie (the whole atom, standing at start in its file)
    // points outside it. 0; kMediaInsideMovie; kDamagedFork as rebuild.
    static int checkMediaOutside(QByteArrayView movie, qint64 start);

    // A whole movie file without media or tracks whose movie holds userData (the contents of
    // its 'udta'): a file type, a movie header of length 0 and the user data.
    static QByteArray emptyMovieFile(const QByteArray& userData);
};
