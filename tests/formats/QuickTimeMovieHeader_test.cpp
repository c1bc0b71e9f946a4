/*
 * Builds small movies as byte strings and checks what the movie header decoder makes of them: its
 * result code, the time scale and the poster time in seconds. Both header layouts are covered,
 * along with a header behind another atom, a missing or cut header and a wrong outer atom.
 */
#include "formats/QuickTimeMovieHeader.h"

#include "formats/ResultCodes.h"
#include "formats/support/BigEndian.h"

#include <gtest/gtest.h>

namespace {

QByteArray atom(const char* type, const QByteArray& body)
{
    return be(quint64(8 + body.size()), 4) + QByteArray(type, 4) + body;
}

// A movie header of either version, laid out field by field.
QByteArray movieHeader(int version, quint32 scale, quint64 duration, quint32 poster)
{
    // Version 1 widens the first two time fields and the duration to eight bytes; the scale and
    // the poster time keep four in both versions.
    const int wide = version == 1 ? 8 : 4;
    QByteArray body = be(quint64(version), 1) + QByteArray(3, '\0');
    body += be(0, wide) + be(0, wide) + be(scale, 4) + be(duration, wide);
    body += be(0x10000, 4) + be(0x100, 2) + QByteArray(10, '\0') + QByteArray(36, '\0');
    body += be(0, 4) + be(0, 4) + be(poster, 4) + be(0, 4) + be(0, 4) + be(0, 4) + be(2, 4);
    return atom("mvhd", body);
}

}

TEST(QuickTimeMovieHeaderTest, ReadsThePosterTimeOfEitherVersion)
{
    // The poster time is divided by the scale, so 900 / 600 gives 1.5 seconds, and a scale of zero
    // must give 0.0. The cut header drops the eight-byte atom header and keeps 60 body bytes,
    // while the poster field starts at body byte 80.
    const struct {
        const char* name;
        QByteArray movie;
        int code;
        quint32 scale;
        double poster;
    } cases[] = {
        {"version 0", atom("moov", movieHeader(0, 600, 1800, 900)), 0, 600, 1.5},
        {"version 1, after other atoms", atom("moov", atom("udta", QByteArray(4, 'x')) + movieHeader(1, 1000, 3000, 2500)), 0, 1000, 2.5},
        {"no time scale", atom("moov", movieHeader(0, 0, 0, 900)), 0, 0, 0.0},
        {"no header", atom("moov", atom("trak", QByteArray())), ResultCodes::kDamagedFork, 0, 0.0},
        {"header cut before the poster", atom("moov", atom("mvhd", movieHeader(0, 600, 1, 1).mid(8, 60))), ResultCodes::kDamagedFork, 0, 0.0},
        {"not a movie", atom("free", movieHeader(0, 600, 1800, 900)), ResultCodes::kDamagedFork, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickTimeMovieHeader header;
        // Starting from 7 shows that decoding overwrites an old scale even when it fails: the
        // damaged cases expect 0.
        header.timeScale = 7;
        EXPECT_EQ(QuickTimeMovieHeader::decode(c.movie, header), c.code);
        EXPECT_EQ(header.timeScale, c.scale);
        EXPECT_DOUBLE_EQ(header.posterSeconds(), c.poster);
    }
}
