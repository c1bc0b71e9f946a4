#pragma once

#include <QByteArrayView>

#include <cstdint>

// The movie header ('moov' > 'mvhd') as far as a still needs it: the time scale, the duration
// and the poster time, the moment whose picture stands for the movie.
class QuickTimeMovieHeader {
public:
    std::uint32_t timeScale = 0;    // units per second
    std::uint64_t duration = 0;     // in those units
    std::uint32_t posterTime = 0;

    // The poster time in seconds; 0 when the header gives no time scale.
    double posterSeconds() const;

    // Reads the header of movie (the whole 'moov' atom, header included). 0; kDamagedFork when
    // an atom on the way is damaged or the movie has no header (out then empty).
    static int decode(QByteArrayView movie, QuickTimeMovieHeader& out);
};
