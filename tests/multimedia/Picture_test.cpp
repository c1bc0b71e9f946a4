#include "multimedia/Graphics.h"
#include "multimedia/Picture.h"

#include <gtest/gtest.h>

namespace {

// The picture drawn on white, as a window would show it.
QRgb shownOnWhite(const Picture& picture, int x, int y)
{
    Picture target(picture.width(), picture.height());
    target.graphics().drawPicture(picture, 0, 0);
    return target.pixel(x, y) & 0xFFFFFF;
}

}

TEST(Picture, NewPictureIsWhiteAndOpaque)
{
    Picture picture(7, 5);
    EXPECT_EQ(picture.width(), 7);
    EXPECT_EQ(picture.height(), 5);
    EXPECT_EQ(picture.pixel(6, 4), 0xFFFFFFFFu);
    EXPECT_EQ(picture.transparent(), 0);
    EXPECT_FALSE(picture.hasMask());
}

TEST(Picture, MaskGreyLevelIsOpacity)
{
    const struct {
        const char* name;
        int maskGrey;
        int expectedRed;      // red picture over white: 255 keeps white, 0 full red channel
    } cases[] = {
        {"black mask is opaque", 0, 0},
        {"white mask is transparent", 255, 255},
        {"mid grey is half", 128, 127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(4, 4);
        picture.graphics().setForeColor(QColor(255, 0, 0));
        picture.graphics().fillRect(0, 0, 4, 4);
        picture.mask().graphics().setForeColor(QColor(c.maskGrey, c.maskGrey, c.maskGrey));
        picture.mask().graphics().fillRect(0, 0, 4, 4);
        const QRgb shown = shownOnWhite(picture, 2, 2);
        EXPECT_EQ(qRed(shown), 255);
        EXPECT_NEAR(qGreen(shown), c.expectedRed, 2);
        EXPECT_NEAR(qBlue(shown), c.expectedRed, 2);
    }
}

TEST(Picture, TransparentSkipsOnlyPureWhite)
{
    Picture picture(3, 1);
    picture.graphics().setForeColor(QColor(254, 255, 255));
    picture.graphics().fillRect(1, 0, 1, 1);
    picture.graphics().setForeColor(Qt::black);
    picture.graphics().fillRect(2, 0, 1, 1);
    picture.setTransparent(1);

    Picture target(3, 1);
    target.graphics().setForeColor(QColor(0, 0, 255));
    target.graphics().fillRect(0, 0, 3, 1);
    target.graphics().drawPicture(picture, 0, 0);
    EXPECT_EQ(target.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);     // white not drawn
    EXPECT_EQ(target.pixel(1, 0) & 0xFFFFFF, 0xFEFFFFu);     // near white is drawn
    EXPECT_EQ(target.pixel(2, 0) & 0xFFFFFF, 0x000000u);
}

TEST(Picture, ChangesAfterADrawAreSeen)
{
    Picture picture(2, 2);
    picture.setTransparent(1);
    EXPECT_EQ(qAlpha(picture.composed().pixel(0, 0)), 0);
    picture.graphics().fillRect(0, 0, 2, 2);
    EXPECT_EQ(picture.composed().pixel(0, 0), 0xFF000000u);
    picture.mask().graphics().setForeColor(Qt::white);
    picture.mask().graphics().fillRect(0, 0, 1, 2);
    EXPECT_EQ(qAlpha(picture.composed().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.composed().pixel(1, 0)), 255);
}
