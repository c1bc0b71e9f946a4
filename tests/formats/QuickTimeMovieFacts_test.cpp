/*
 * Checks the duration, media types and picture size that are read from a movie's tables. The
 * helpers build atoms from the inside out, so each size field is computed from finished contents,
 * and the cases then cut or leave out parts to get damaged movies. Every case compares all the
 * fields, which must be back at zero or empty when decoding fails.
 */
#include "formats/QuickTimeMovieFacts.h"

#include "formats/ResultCodes.h"
#include "formats/support/BigEndian.h"

#include <gtest/gtest.h>

namespace {

// The size counts the eight bytes of size and type as well as the body.
QByteArray tableAtom(const char* type, const QByteArray& body)
{
    return be(quint64(8 + body.size()), 4) + QByteArray(type, 4) + body;
}

// Version and flags, two times, scale and duration take 20 bytes; the 80 zero bytes fill the body
// up to 100.
QByteArray timedMovieHeader(quint32 scale, quint32 duration)
{
    QByteArray body = QByteArray(4, '\0') + be(0, 4) + be(0, 4) + be(scale, 4) + be(duration, 4);
    return tableAtom("mvhd", body + QByteArray(80, '\0'));
}

// A track header of either version whose width and height are 16.16 fixed point.
QByteArray sizedTrackHeader(int version, quint32 width, quint32 height)
{
    // Version 1 widens the two times and the duration to 64 bits, while the track id and the field
    // after it stay at 32. Width therefore lies at byte 76 of the body in version 0 and at 88 in
    // version 1.
    const int wide = version == 1 ? 8 : 4;
    QByteArray body = be(quint64(version), 1) + QByteArray(3, '\0');
    body += be(0, wide) + be(0, wide) + be(1, 4) + be(0, 4) + be(0, wide);
    body += QByteArray(8 + 2 + 2 + 2 + 2 + 36, '\0') + be(width, 4) + be(height, 4);
    return tableAtom("tkhd", body);
}

QByteArray mediaHandler(const char* component, const char* subtype)
{
    return tableAtom("hdlr", QByteArray(4, '\0') + QByteArray(component, 4) + QByteArray(subtype, 4) + QByteArray(12, '\0'));
}

// A track: its header, its media handler, and the data handler inside 'minf' that names no media.
QByteArray mediaTrack(const QByteArray& header, const char* media)
{
    // A reader that took the subtype of every 'hdlr' would wrongly list 'url ' as a medium.
    return tableAtom("trak", header + tableAtom("mdia", mediaHandler("mhlr", media) + tableAtom("minf", mediaHandler("dhlr", "url "))));
}

}

TEST(QuickTimeMovieFactsTest, ReadsDurationMediaAndSizeFromTheTables)
{
    const QByteArray video = mediaTrack(sizedTrackHeader(0, 320 << 16, 240 << 16), "vide");
    const QByteArray sound = mediaTrack(sizedTrackHeader(1, 0, 0), "soun");
    // 900 units at 600 a second give 1.5 seconds, and a scale of 0 must give 0 instead of a
    // division by zero. In the second case 640.5 rounds to 641, and the height of 240 comes from
    // the other track. Chopping the track header leaves its size field unchanged, so it reaches 6
    // bytes into the next atom.
    const struct {
        const char* name;
        QByteArray movie;
        int result;
        double seconds;
        QList<std::uint32_t> media;
        int width;
        int height;
    } cases[] = {
        {"video and sound", tableAtom("moov", timedMovieHeader(600, 900) + video + sound), 0, 1.5, {0x76696465, 0x736F756E}, 320, 240},
        {"each type once, the largest of each side, rounded",
         tableAtom("moov", timedMovieHeader(1000, 0) + video + mediaTrack(sizedTrackHeader(1, (640 << 16) + 0x8000, 180 << 16), "vide")), 0, 0.0,
         {0x76696465}, 641, 240},
        {"no tracks, no time scale", tableAtom("moov", timedMovieHeader(0, 5)), 0, 0.0, {}, 0, 0},
        {"compressed tables", tableAtom("moov", tableAtom("cmov", tableAtom("dcom", "zlib"))), QuickTimeMovieFacts::kCompressedMovie, 0.0, {}, 0, 0},
        {"a track header cut short", tableAtom("moov", timedMovieHeader(600, 1) + mediaTrack(sizedTrackHeader(0, 1, 1).chopped(6), "vide")),
         ResultCodes::kDamagedFork, 0.0, {}, 0, 0},
        {"a track running past the movie", tableAtom("moov", timedMovieHeader(600, 1) + tableAtom("trak", sizedTrackHeader(0, 1, 1)).chopped(4)),
         ResultCodes::kDamagedFork, 0.0, {}, 0, 0},
        {"no movie header", tableAtom("moov", video), ResultCodes::kDamagedFork, 0.0, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickTimeMovieFacts facts;
        // A leftover width that no case expects shows that decode resets the facts, also when it
        // fails.
        facts.width = 7;
        EXPECT_EQ(QuickTimeMovieFacts::decode(c.movie, facts), c.result);
        EXPECT_DOUBLE_EQ(facts.durationSeconds, c.seconds);
        EXPECT_EQ(facts.mediaTypes, c.media);
        EXPECT_EQ(facts.width, c.width);
        EXPECT_EQ(facts.height, c.height);
    }
}
