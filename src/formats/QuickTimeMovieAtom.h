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

    // movie: the whole atom (header included), which stood in the file so that offsets at or
    // past endInFile point behind it. out: the new atom. 0; kDamagedFork when an atom on the
    // way to the user data or the chunk offsets is damaged; kChunkOffsetOverflow.
    static int rebuild(QByteArrayView movie, qint64 endInFile, const QByteArray& userData, QByteArray& out);
};
