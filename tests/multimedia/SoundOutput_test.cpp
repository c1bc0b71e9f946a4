/*
 * Checks that a WAV's volume is changed by scaling its 16-bit samples while its header and length
 * stay as they are. The input is written by a foreign tool, read back as bytes and passed to
 * SoundOutput::scaled with a percentage. Input that is no complete WAV must come back unchanged.
 */
#include "multimedia/SoundOutput.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QtEndian>

#include <gtest/gtest.h>

class SoundOutputTest : public TempHomeTest {};

// python3's wave module writes the WAV, so the reader is checked against a file we did not make.
TEST_F(SoundOutputTest, VolumeScalesTheSamplesOfAForeignWav)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 missing";
    const QString path = workPath(QStringLiteral("ping.wav"));
    const auto made = Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(
        "import sys, struct, wave\n"
        "w = wave.open(sys.argv[1], 'wb')\n"
        "w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)\n"
        "w.writeframes(struct.pack('<4h', 1000, -1000, 32000, -32000))\n"
        "w.close()\n"), path});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QByteArray wav = Fixtures::readFile(path);
    const struct {
        int volume;
        qint16 expected[4];
    } cases[] = {
        {100, {1000, -1000, 32000, -32000}},
        {70, {700, -700, 22400, -22400}},
        {0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        const QByteArray out = SoundOutput::scaled(wav, c.volume);
        ASSERT_EQ(out.size(), wav.size());
        EXPECT_EQ(out.left(44), wav.left(44));
        // The four samples are the last 8 bytes. At volume 70, 32000 becomes 32000 * 70 / 100 =
        // 22400; the product before dividing exceeds 16 bits.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(qFromLittleEndian<qint16>(out.constData() + out.size() - 8 + 2 * i), c.expected[i]);
    }
    const QByteArray notWav("not a sound at all");
    EXPECT_EQ(SoundOutput::scaled(notWav, 10), notWav);
    // Only 3 of the 8 sample bytes remain, and even those must not be scaled.
    QByteArray cut = wav;
    cut.chop(5);                                  // the data chunk claims more than is there
    EXPECT_EQ(SoundOutput::scaled(cut, 10), cut);
}
