/*
 * Checks what is read from a GIF's block structure: size, colours, transparency, interlacing,
 * frames and looping. The helpers each build one block as raw bytes, and a test joins them in file
 * order, screen first and trailer last. The second test cuts or spoils such files and checks the
 * result code along with what the result still holds.
 */
#include "formats/GifInfo.h"

#include <QByteArray>

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 2 screen with a global table of 2^(bits) colours.
QByteArray screen(int bits)
{
    // The explicit length keeps the zero bytes, at which a plain literal would end: six signature
    // bytes, then width and height as little-endian 16-bit values.
    QByteArray b("GIF89a\x04\x00\x02\x00", 10);
    // Bit 7 announces the table and the low three bits hold bits - 1. For bits = 2 the byte is
    // 0x81, and 4 * 3 = 12 colour bytes follow.
    b += char(0x80 | (bits - 1));
    b += QByteArray(2, '\0');
    b += QByteArray((1 << bits) * 3, '\x11');
    return b;
}

// Bit 0x40 in flags marks interlacing. A localBits above 0 adds a colour table of the frame's own:
// 3 gives 8 colours, which then count instead of the screen's 256.
QByteArray image(std::uint8_t flags, int localBits = 0)
{
    QByteArray b("\x2C\x00\x00\x00\x00\x04\x00\x02\x00", 9);
    b += char(flags | (localBits ? 0x80 | (localBits - 1) : 0));
    if (localBits)
        b += QByteArray((1 << localBits) * 3, '\x22');
    b += QByteArray("\x08\x02\x4C\x01\x00", 5);  // code size, one sub-block, end
    return b;
}

QByteArray control(bool transparent) { return QByteArray("\x21\xF9\x04", 3) + char(transparent ? 1 : 0) + QByteArray(4, '\0'); }

QByteArray loop(int count)
{
    // The count is stored low byte first, and the final zero ends the sub-blocks.
    return QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16) + char(count & 0xFF) + char(count >> 8) + '\0';
}

TEST(GifInfo, ReadsScreenFirstFrameAndLoops)
{
    const QByteArray trailer(";");
    const struct {
        const char* name;
        QByteArray bytes;
        int colours;
        bool transparent, interlaced;
        int frames;
        // Needed beside loopCount, which is 0 both for endless looping and for no loop at all.
        bool loops;
        int loopCount;
    } cases[] = {
        {"one frame, no loop", screen(2) + image(0) + trailer, 4, false, false, 1, false, 0},
        {"interlaced with transparency, 256 colours", screen(8) + control(true) + image(0x40) + trailer, 256, true, true,
         1, false, 0},
        {"local table of the first frame counts", screen(8) + image(0, 3) + image(0) + trailer, 8, false, false, 2,
         false, 0},
        {"transparency of a later frame only", screen(1) + image(0) + control(true) + image(0) + trailer, 2, false,
         false, 2, false, 0},
        {"loops forever", screen(1) + loop(0) + image(0) + image(0) + image(0) + trailer, 2, false, false, 3, true, 0},
        {"loops 3 times", screen(1) + loop(3) + image(0) + image(0) + trailer, 2, false, false, 2, true, 3},
        {"comment extension skipped", screen(1) + QByteArray("\x21\xFE\x03" "abc\x00", 7) + image(0) + trailer, 2,
         false, false, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifInfo gif;
        ASSERT_EQ(GifInfo::read(c.bytes, gif), 0);
        EXPECT_EQ(gif.width, 4);
        EXPECT_EQ(gif.height, 2);
        EXPECT_EQ(gif.colours, c.colours);
        EXPECT_EQ(gif.transparent, c.transparent);
        EXPECT_EQ(gif.interlaced, c.interlaced);
        EXPECT_EQ(gif.frames, c.frames);
        EXPECT_EQ(gif.loops, c.loops);
        EXPECT_EQ(gif.loopCount, c.loopCount);
    }
}

// A file cut inside its second frame keeps the frames before; a table past the end, or an
// unknown block, is damage; other bytes are no GIF.
TEST(GifInfo, DamageAndOtherBytes)
{
    const QByteArray whole = screen(2) + image(0) + image(0) + ";";
    GifInfo gif;
    EXPECT_EQ(GifInfo::read(whole.first(whole.size() - 3), gif), ResultCodes::kDamagedFork);
    // The cut leaves one of the two data bytes of the second frame. Its descriptor is whole, so
    // the frame is counted.
    EXPECT_EQ(gif.frames, 2);
    EXPECT_EQ(gif.colours, 4);
    EXPECT_EQ(GifInfo::read(screen(8).first(100), gif), ResultCodes::kDamagedFork);
    EXPECT_EQ(GifInfo::read(screen(1) + "\x99", gif), ResultCodes::kDamagedFork);
    EXPECT_EQ(GifInfo::read(QByteArray("\x89PNG\r\n"), gif), GifInfo::kNotGif);
    // The same gif served the reads above, so 0 also rules out a width left over from them.
    EXPECT_EQ(gif.width, 0);
}

}
