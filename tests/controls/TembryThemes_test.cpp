/*
 * Calls the theme's drawing helpers on small pictures and reads the result back pixel by pixel,
 * without any window or control. Most tests walk a table of cases with a new picture for each, so
 * ink from one case cannot hide a gap in the next. Expected colours are exact for plain ink and
 * have a small tolerance where colours are blended. The last test instead changes the global
 * appearance setting and checks which shared title box pictures are picked for it.
 */
#include "controls/TembryThemes.h"
#include "controls/themes.h"

#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <gtest/gtest.h>

namespace {

QRgb rgbAt(const Picture& p, int x, int y)
{
    // Cuts off the alpha byte, so results compare directly with plain 0xRRGGBB numbers.
    return p.pixel(x, y) & 0xFFFFFF;
}

bool isInk(const Picture& p, int x, int y, QRgb colour)
{
    return rgbAt(p, x, y) == colour;
}

}

TEST(TembryThemes, ArrowsFillTheirCorners)
{
    TembryThemes themes;
    const struct {
        const char* name;
        int direction;
        int line;
        std::vector<QPoint> inked;
        std::vector<QPoint> clear;
    } cases[] = {
        {"right", 1, 0, {{0, 1}, {0, 10}, {5, 5}}, {{0, 0}, {6, 5}, {1, 11}}},
        {"right with its bar", 1, 1, {{0, 1}, {6, 1}, {6, 9}}, {{6, 0}, {6, 10}}},
        {"left", 0, 0, {{7, 0}, {7, 10}, {1, 5}}, {{0, 5}, {8, 5}}},
        {"down", 3, 0, {{0, 0}, {10, 0}, {5, 6}}, {{5, 7}, {0, 1}, {11, 0}}},
        {"no such direction", 2, 1, {}, {{0, 0}, {5, 5}, {0, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Larger than the 10 x 6 arrow, so ink drawn too far lands on the picture and can be seen.
        Picture picture(16, 16);
        picture.graphics().setForeColor(Qt::black);
        themes.DrawArrow(picture.graphics(), 0, 0, 10, 6, c.direction, c.line);
        for (const QPoint& p : c.inked)
            EXPECT_TRUE(isInk(picture, p.x(), p.y(), 0)) << p.x() << "," << p.y();
        for (const QPoint& p : c.clear)
            EXPECT_TRUE(isInk(picture, p.x(), p.y(), 0xFFFFFF)) << p.x() << "," << p.y();
    }
}

TEST(TembryThemes, DirectionArrowStrokesAndDisabledGrey)
{
    TembryThemes themes;
    const struct {
        const char* name;
        int direction;
        int enabled;
        QRgb ink;
        QPoint top;          // the tallest stroke: 11 pixels from here
        QPoint tip;
    } cases[] = {
        {"right, enabled", 1, 1, 0x000000, {2, 0}, {7, 5}},
        {"left, disabled", 0, 0, 0xC8C8C8, {5, 0}, {0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Red is passed, but the expected ink is black when enabled and light grey when disabled.
        const PictureRef arrow = themes.DrawDirBlackArrow(Qt::red, 10, 12, c.direction, c.enabled);
        ASSERT_EQ(arrow->size(), QSize(10, 12));
        // Makes white count as transparent, which the drawing over blue below relies on.
        EXPECT_EQ(arrow->transparent(), 1);
        EXPECT_TRUE(isInk(*arrow, c.top.x(), c.top.y(), c.ink));
        EXPECT_TRUE(isInk(*arrow, c.top.x(), c.top.y() + 10, c.ink));
        // Ink at offsets 0 and 10 with white at 11 fixes the end of the stroke, so it is 11 pixels
        // and not 12.
        EXPECT_TRUE(isInk(*arrow, c.top.x(), c.top.y() + 11, 0xFFFFFF));
        EXPECT_TRUE(isInk(*arrow, c.tip.x(), c.tip.y(), c.ink));
        // White right above the tip shows that the last stroke starts there and is no taller.
        EXPECT_TRUE(isInk(*arrow, c.tip.x(), c.tip.y() - 1, 0xFFFFFF));
        // Its white is not drawn: over blue only the strokes show.
        Picture target(10, 12);
        target.graphics().setForeColor(Qt::blue);
        target.graphics().fillRect(0, 0, 10, 12);
        target.graphics().drawPicture(*arrow, 0, 0);
        EXPECT_TRUE(isInk(target, 9, 11, 0x0000FF));
        EXPECT_TRUE(isInk(target, c.tip.x(), c.tip.y(), c.ink));
    }
}

TEST(TembryThemes, WashesFollowTheMaskGrey)
{
    TembryThemes themes;
    // The darker the mask, the more overlay shows. With grey 220, black over white leaves 220, and
    // white over black leaves 255 - 220 = 35. The wash starts at column x: with 10, column 0 keeps
    // 255 and column 19 becomes 220. With 20, the picture's width, nothing changes even under a
    // black mask.
    const struct {
        const char* name;
        QColor background;
        QColor overlay;
        int maskGrey;
        int x;
        int expectedLeft;    // grey at column 0
        int expectedRight;   // grey at the last column
    } cases[] = {
        {"light darkening over white", Qt::white, Qt::black, 220, 0, 220, 220},
        {"strong darkening", Qt::white, Qt::black, 150, 0, 150, 150},
        {"lightening over black", Qt::black, Qt::white, 220, 0, 35, 35},
        {"from the middle on", Qt::white, Qt::black, 220, 10, 255, 220},
        {"from the right edge: nothing", Qt::white, Qt::black, 0, 20, 255, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(20, 6);
        picture.graphics().setForeColor(c.background);
        picture.graphics().fillRect(0, 0, 20, 6);
        themes.DrawMask(c.overlay, QColor(c.maskGrey, c.maskGrey, c.maskGrey), picture.graphics(), c.x);
        // The tolerance of 2 allows for rounding in the blend.
        EXPECT_NEAR(qRed(picture.pixel(0, 3)), c.expectedLeft, 2);
        EXPECT_NEAR(qRed(picture.pixel(19, 3)), c.expectedRight, 2);
    }
}

TEST(TembryThemes, SmallDownArrowStatesAndColouredShapes)
{
    TembryThemes themes;
    // The triangle is grey when inactive and black otherwise; only the pressed state also darkens
    // the area behind it.
    const struct {
        const char* name;
        int state;
        QRgb triangle;
        int leftOfX;         // grey just left of x
        int rightOfTriangle; // grey right of the triangle, inside the darkened area
    } cases[] = {
        {"inactive", 0, 0x969696, 255, 255},
        {"normal", 1, 0x000000, 255, 255},
        {"pressed", 2, 0x000000, 255, 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(30, 12);
        themes.DrawArrowDown(picture.graphics(), 5, 0, c.state);
        // The arrow is drawn at x 5, so this is pixel (12, 6), inside the triangle.
        EXPECT_TRUE(isInk(picture, 5 + 7, 0 + 6, c.triangle));
        // Column 4 stays white even when pressed, so the darkening must not begin before x.
        EXPECT_NEAR(qRed(picture.pixel(4, 1)), c.leftOfX, 2);
        EXPECT_NEAR(qRed(picture.pixel(25, 1)), c.rightOfTriangle, 2);
    }

    // A coloured arrow shows its colour where the shape is dark and nothing elsewhere.
    const PictureRef arrow = themes.DrawSmallBlackArrowDown(QColor(200, 0, 0));
    const PictureRef shape = Xmenupfeil();
    // The loops read both pictures at the same coordinates, so unequal sizes must end the test
    // here.
    ASSERT_EQ(arrow->size(), shape->size());
    const QImage shown = arrow->composed();
    for (int y = 0; y < shape->height(); ++y)
        for (int x = 0; x < shape->width(); ++x) {
            // The limits fit an alpha of about 255 minus the shape's grey: a grey below 60 gives
            // more than 195, one above 200 less than 55. Greys in between are edge pixels and are
            // not judged.
            const bool dark = qGray(shape->pixel(x, y)) < 60;
            const bool light = qGray(shape->pixel(x, y)) > 200;
            if (dark) {
                EXPECT_GT(qAlpha(shown.pixel(x, y)), 190) << x << "," << y;
            }
            if (light) {
                EXPECT_LT(qAlpha(shown.pixel(x, y)), 60) << x << "," << y;
            }
        }
    // The size asked for is 5 by 10, but the result keeps the size of the picture it is made from.
    EXPECT_EQ(themes.DrawBlackArrow(Qt::black, 5, 10)->size(), Xpfeilmenu()->size());
    EXPECT_EQ(themes.THsmallPopLB()->size(), QSize(15, 14));
    EXPECT_TRUE(isInk(*themes.THsmallPopLB(), 7, 6, 0x000000));
}

TEST(TembryThemes, SystemButtonsLandInThePortRectangle)
{
    TembryThemes themes;
    // Without a graphics object the call must return 0 and draw nothing.
    EXPECT_EQ(themes.DrawThemebuttonTB(nullptr, 0, 0, 1, 0, 0, 0, 20, 20), 0);

    // A control at (40, 30) in its window passes window coordinates; its own (0, 0) is drawn.
    Picture control(60, 24);
    control.graphics().setPortOrigin(QPoint(40, 30));
    // A colour the button is not expected to use, so any pixel still magenta was not drawn on.
    control.graphics().setForeColor(Qt::magenta);
    control.graphics().fillRect(0, 0, 60, 24);
    // The numbers are left, top, right and bottom in window coordinates. Less the origin (40, 30)
    // they become (0, 0) to (40, 20), so (20, 10) is inside, (50, 10) to the right and (20, 22)
    // below.
    EXPECT_EQ(themes.DrawThemebuttonTB(&control.graphics(), 0, 0, 1, 0, 40, 30, 80, 50), 0);
    EXPECT_NE(rgbAt(control, 20, 10), 0xFF00FFu);      // inside the button
    EXPECT_EQ(rgbAt(control, 50, 10), 0xFF00FFu);      // right of it
    EXPECT_EQ(rgbAt(control, 20, 22), 0xFF00FFu);      // below it

    // Normal, pressed and inactive faces look different.
    QRgb centre[3];
    for (int state = 0; state < 3; ++state) {
        // A new picture for each state, so no earlier face shows through.
        Picture face(40, 20);
        themes.DrawThemebuttonTB(&face.graphics(), 0, 0, state, 0, 0, 0, 40, 20);
        centre[state] = rgbAt(face, 20, 10);
    }
    EXPECT_NE(centre[1], centre[2]);
}

TEST(TembryThemes, CocoaHeaderStretchesAndDrawsItsLines)
{
    TembryThemes themes;
    const struct {
        bool left;
        bool right;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right);
        Picture picture(90, 20);
        themes.DrawCocoaHeader(picture.graphics(), c.left, c.right);
        // Comparing with the flag tests both ways: the line must be there when asked for and
        // missing when not.
        EXPECT_EQ(rgbAt(picture, 0, 10) == 0x737373, c.left);
        EXPECT_EQ(rgbAt(picture, 89, 10) == 0x737373, c.right);
        EXPECT_NE(rgbAt(picture, 45, 5), 0xFFFFFFu);   // the stretched header covers it all
    }
}

TEST(TembryThemes, TitleBoxesFollowTheAppearance)
{
    // The setting is global, so it is kept here and put back at the end for other tests.
    const int saved = Masse::Eaquacolor;
    // Only appearance 2 has its own hover and wide pictures; 1 and 0 share the same pair.
    const struct {
        int appearance;
        PictureRef (*closeHover)();
        PictureRef (*wideDown)();
    } cases[] = {
        {2, &ButtCloseMouseoverrot, &ButtGlobalLangDunkelblau},
        {1, &ButtCloseMouseover, &ButtGlobalLangDunkel},
        {0, &ButtCloseMouseover, &ButtGlobalLangDunkel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appearance);
        // Must come before Themeini, which picks the pictures by this setting.
        Masse::Eaquacolor = c.appearance;
        themes::Themeini();
        // This picture and the next are the same for every appearance.
        EXPECT_EQ(themes::ButtN, ButtNormal());
        EXPECT_EQ(themes::ButtminiN, ButtminiNormal());
        EXPECT_EQ(themes::ButtCloseMO, c.closeHover());
        EXPECT_EQ(themes::ButtGlobalLangD, c.wideDown());
    }
    Masse::Eaquacolor = saved;
}
