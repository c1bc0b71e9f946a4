#pragma once

#include <QByteArrayView>
#include <QList>

#include <cstdint>

// What a movie's 'moov' atom says of the movie as a whole, read from its tables alone (the
// media is never needed): the duration from the movie header ('mvhd'), the media type of each
// track from its media handler ('trak' > 'mdia' > 'hdlr'), and the frame size from the track
// headers ('tkhd'). Reading it walks every container the tables stand in, so a movie whose
// atoms run past their container, or whose tables are compressed, is known before anything
// is written into it.
class QuickTimeMovieFacts {
public:
    // The movie's tables are compressed ('moov' > 'cmov'): nothing in them can be read or moved.
    static constexpr int kCompressedMovie = -99973;

    double durationSeconds = 0.0;
    // The media types ('vide', 'soun', ...) of the tracks, each once, in track order.
    QList<std::uint32_t> mediaTypes;
    // The largest width and height any track shows, in whole pixels; 0 without a visual track.
    int width = 0;
    int height = 0;

    bool hasMediaType(std::uint32_t type) const { return mediaTypes.contains(type); }

    // Reads movie (the whole 'moov' atom, header included). 0; kCompressedMovie; kDamagedFork
    // when an atom of the tables is cut short or runs past its container, or a track header
    // or handler is too short for its fields (out then empty).
    static int decode(QByteArrayView movie, QuickTimeMovieFacts& out);
};
