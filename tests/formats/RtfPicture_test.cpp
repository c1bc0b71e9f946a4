/*
 * Runs RtfPicture::find over RTF groups and compares the kind, bytes, goal width and horizontal
 * scale it reports. The rows vary how the picture is wrapped (bare, in a marked group, in an
 * object's result) and how its bytes are written (hex or \bin).
 */
#include "formats/RtfPicture.h"

#include <gtest/gtest.h>

namespace {

TEST(RtfPictureTest, ReadsThePictureDataOfAGroup)
{
    using Kind = RtfPicture::Kind;
    struct Case {
        const char* name;
        QByteArray group;
        Kind kind;
        QByteArray data;
        int goalWidth;
        int scaleX;
    };
    // Width 0 and scale 100 are expected where the words are absent. Hex may be split by line
    // breaks, and a digit without its partner is dropped: "ffd" gives the single byte ff.
    const QList<Case> cases{
        {"hex across lines", "{\\pict\\pngblip\\picw8\\picwgoal120 8950\r\n4e47\n0D0a}", Kind::Png,
         QByteArray::fromHex("89504e470d0a"), 120, 100},
        {"inside a marked group, properties skipped",
         "{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv ab}}}\\picscalex50\\jpegblip ffd8ff}}", Kind::Jpeg,
         QByteArray::fromHex("ffd8ff"), 0, 50},
        {"raw data", "{\\pict\\pngblip\\bin4 " + QByteArray("\x89}{\\", 4) + "}", Kind::Png, QByteArray("\x89}{\\", 4), 0, 100},
        {"a kind Qt does not read", "{\\pict\\wmetafile8 0100}", Kind::Other, QByteArray::fromHex("0100"), 0, 100},
        {"an object's result", "{\\object{\\*\\objdata 0102}{\\result{\\pict\\pngblip 89}}}", Kind::Png,
         QByteArray::fromHex("89"), 0, 100},
        {"no picture", "{\\*\\generator pict 0102;}", Kind::None, QByteArray(), 0, 100},
        {"cut off", "{\\pict\\jpegblip ffd", Kind::Jpeg, QByteArray::fromHex("ff"), 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfPicture picture = RtfPicture::find(c.group);
        EXPECT_EQ(picture.kind, c.kind);
        EXPECT_EQ(picture.data, c.data);
        EXPECT_EQ(picture.goalWidth, c.goalWidth);
        EXPECT_EQ(picture.scaleX, c.scaleX);
    }
}

}
