/*
 * Checks the geometry rules of WindowPlacement on plain rectangles, so no window has to be opened.
 * The tests share one pair of screens, and the expected numbers follow from its edges: the first
 * screen's free area runs from 22 to 900 down and from 0 to 1440 across, the second's from 100 to
 * 868 and from 1440 to 2464. Rectangles describe a window's content, so a title bar needs extra
 * room above them. Objects built without screens check the answers for an empty list.
 */
#include "windows/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using TitleBar = WindowPlacement::TitleBar;

// A main screen with a 22-pixel menu bar and a second screen to its right, lower down.
const QList<ScreenArea> kPlacementScreens = {
    {QRect(0, 0, 1440, 900), QRect(0, 22, 1440, 878)},
    {QRect(1440, 100, 1024, 768), QRect(1440, 100, 1024, 768)},
};

}

TEST(WindowPlacement, FindsTheScreenAWindowCountsAsOn)
{
    const WindowPlacement placement(kPlacementScreens);
    // The frame's top is the content's top less an allowance for the title bar: 20 for Standard,
    // 26 for FixedDocument. The free area starts at 22, so a Standard content top of 42 gives 22
    // and counts, while 30 gives 10 and does not. The None rows test the bottom edge instead: 18
    // pixels must remain above 900. A Standard window at 900 still counts because its title bar
    // starts at 880.
    const struct {
        const char* name;
        QRect content;
        TitleBar titleBar;
        int screen;
        // With -1 the allowance applies; a told height replaces it. A top of 42 with 23 gives 19
        // and fails, a top of 40 with 18 gives 22 and passes.
        int frameAbove = -1;    // as the window manager told it
    } cases[] = {
        {"well inside", QRect(100, 100, 400, 300), TitleBar::Standard, 0},
        {"title bar exactly at the top", QRect(100, 42, 400, 300), TitleBar::Standard, 0},
        {"title bar above the free area", QRect(100, 30, 400, 300), TitleBar::Standard, -1},
        {"the frame told taller than the allowance", QRect(100, 42, 400, 300), TitleBar::Standard, -1, 23},
        {"the frame told lower than the allowance", QRect(100, 40, 400, 300), TitleBar::Standard, 0, 18},
        {"fixed document needs 26", QRect(100, 48, 400, 300), TitleBar::FixedDocument, 0},
        {"fixed document with 25 left", QRect(100, 48 - 1, 400, 300), TitleBar::FixedDocument, -1},
        {"left edge off the left, title bar above the free area", QRect(-300, 30, 400, 300), TitleBar::Standard, -1},
        {"content under the menu bar", QRect(100, 10, 400, 300), TitleBar::Standard, -1},
        {"left edge off the left, right edge on", QRect(-300, 200, 400, 300), TitleBar::Standard, 0},
        {"entirely left of every screen", QRect(-600, 200, 400, 300), TitleBar::Standard, -1},
        {"on the second screen", QRect(1600, 300, 400, 300), TitleBar::Standard, 1},
        {"above the second screen, right of the first", QRect(1500, 50, 400, 300), TitleBar::Standard, -1},
        {"dialog with 18 pixels left above the bottom", QRect(100, 900 - 18, 400, 300), TitleBar::None, 0},
        {"dialog with 17 pixels left", QRect(100, 900 - 17, 400, 300), TitleBar::None, -1},
        {"standard window at the very bottom", QRect(100, 900, 400, 300), TitleBar::Standard, 0},
        {"parked", QRect(100, -5000, 400, 300), TitleBar::Standard, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placement.onScreen(c.content, c.titleBar, c.frameAbove), c.screen);
    }
    // 10 pixels in from the left of the first screen's free area, and 22 + 10 + 20 = 52 down,
    // which leaves a gap of 10 above a standard title bar.
    EXPECT_EQ(placement.fallbackTopLeft(), QPoint(10, 52));
    EXPECT_EQ(WindowPlacement({}).onScreen(QRect(0, 0, 10, 10), TitleBar::Standard), -1);
}

TEST(WindowPlacement, PullsPopUpsBackOntoTheScreenOfTheirCorner)
{
    const WindowPlacement placement(kPlacementScreens);
    // A pop-up that sticks out is moved until its far edge meets the edge of the free area: 900 -
    // 100 = 800 down, 1440 - 200 = 1240 across. On the second screen the same sums give 868 - 100
    // = 768 and 2464 - 200 = 2264. A corner on no screen leaves nothing to measure against, so
    // nothing is moved.
    const struct {
        const char* name;
        QPoint topLeft;
        QSize size;
        bool moved;
        int newTop;
        int newLeft;
    } cases[] = {
        {"fits", QPoint(100, 100), QSize(200, 100), false, 0, 0},
        {"too low", QPoint(100, 850), QSize(200, 100), true, 800, 0},
        {"too far right", QPoint(1300, 100), QSize(200, 100), true, 0, 1240},
        {"both", QPoint(1300, 850), QSize(200, 100), true, 800, 1240},
        {"on the second screen", QPoint(2400, 800), QSize(200, 100), true, 768, 2264},
        {"corner under the menu bar", QPoint(100, 10), QSize(200, 100), false, 0, 0},
        {"corner on the edge of the free area", QPoint(0, 100), QSize(200, 100), false, 0, 0},
        {"corner on no screen", QPoint(-50, 100), QSize(200, 100), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at 0, and a 0 in a row stands for an axis that needed no move, not for a
        // position.
        int newTop = 0;
        int newLeft = 0;
        // The top is passed before the left, the reverse of QPoint's order.
        EXPECT_EQ(placement.pullBack(c.topLeft.y(), c.topLeft.x(), c.size, newTop, newLeft), c.moved);
        EXPECT_EQ(newTop, c.newTop);
        EXPECT_EQ(newLeft, c.newLeft);
    }
}

TEST(WindowPlacement, ThePointerIsOnTheFirstScreenThatHoldsItStrictly)
{
    const WindowPlacement placement(kPlacementScreens);
    const struct {
        QPoint point;
        // Where onScreen answers -1, screenAt answers 0 for a point that no screen holds.
        int screen;
    } cases[] = {
        {QPoint(10, 10), 0},
        {QPoint(2000, 400), 1},
        {QPoint(1440, 400), 0},     // the shared edge belongs to neither: falls back to 0
        {QPoint(3000, 3000), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(placement.screenAt(c.point), c.screen);
    }
}

TEST(WindowPlacement, AWindowOpenedTheFirstTimeStandsBesideTheOther)
{
    const WindowPlacement placement(kPlacementScreens);
    const QSize size(128, 200);
    // The gap between the windows is 10: on the right 10 + 265 + 10 = 285, on the left 1200 - 10 -
    // 128 = 1062. The left is tried when the right would pass the screen's edge, as 1440 + 128
    // does in the second row. A top of 0 is lowered to 22 + 20 = 42 to keep the title bar in the
    // free area.
    const struct {
        const char* name;
        QRect other;
        QPoint topLeft;
    } cases[] = {
        {"right of it, tops level", QRect(10, 52, 265, 569), QPoint(285, 52)},
        {"no room on the right: left of it", QRect(1200, 100, 230, 500), QPoint(1062, 100)},
        {"no room on either side: fallback", QRect(100, 100, 1240, 500), QPoint(10, 52)},
        {"other's top under the menu bar: title bar kept on screen", QRect(10, 0, 265, 569), QPoint(285, 42)},
        {"too low to fit: fallback", QRect(10, 800, 265, 90), QPoint(10, 52)},
        {"on the second screen", QRect(1500, 200, 300, 400), QPoint(1810, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placement.besideTopLeft(c.other, size, TitleBar::Standard), c.topLeft);
    }

    // Windows already beside it: the new one goes below them, or to the other side when the
    // column is full.
    const QRect main(10, 52, 265, 569);
    // Each window in the column pushes the next top down by its height, the gap of 10 and the
    // title bar of 20: 52 becomes 282, then 512. A column filled down to 852 would give 882, and
    // 200 more pixels pass 900. The left of main would start at -128, so that row ends at the
    // fallback.
    const struct {
        const char* name;
        QList<QRect> taken;
        QPoint topLeft;
    } stacked[] = {
        {"one there", {QRect(285, 52, 128, 200)}, QPoint(285, 52 + 200 + 10 + 20)},
        {"two there, met in any order", {QRect(285, 282, 128, 200), QRect(285, 52, 128, 200)}, QPoint(285, 512)},
        {"one elsewhere", {QRect(900, 52, 128, 200)}, QPoint(285, 52)},
        {"right column full", {QRect(285, 52, 128, 800)}, QPoint(10, 52)},
    };
    for (const auto& c : stacked) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placement.besideTopLeft(main, size, TitleBar::Standard, c.taken), c.topLeft);
    }
    // Here the left side has room: the right column at 875 is full, so the window goes to 600 - 10
    // - 128 = 462.
    const QRect middle(600, 52, 265, 569);
    EXPECT_EQ(placement.besideTopLeft(middle, size, TitleBar::Standard, {QRect(875, 52, 128, 800)}), QPoint(462, 52));
    // Without screens the fallback counts from 0: 10 across and 0 + 10 + 20 = 30 down.
    EXPECT_EQ(WindowPlacement({}).besideTopLeft(QRect(0, 0, 10, 10), size, TitleBar::Standard), QPoint(10, 30));
}
