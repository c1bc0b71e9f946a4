/*
 * Checks the layout calculation of the inspector window, which works on plain numbers and returns
 * positions instead of moving controls. A test fills a PlacementInput, usually from baseInput and
 * one of the Areas helpers, calls MposAll and looks controls up by name and index in the Placement
 * it returns. That result also carries the window's height and top and the flag for a closed area.
 * The remaining tests cover the helpers around it: height limits, fitting an area to the screen,
 * floors and first values for stored heights, and the frames after a window reset.
 */
#include "inspector/AreaLayout.h"

#include <gtest/gtest.h>

#include <optional>

// Inside the model's namespace rather than a using-directive, which would reach the other
// test files of a batch.
namespace AreaLayout {

namespace {

// Small top bar, header bars 17 high, on a screen whose free area runs from 22 to 768.
PlacementInput baseInput()
{
    // The screen rectangle starts at 22 and is 746 high, which puts its bottom at 768; many
    // expected tops below are derived from that number.
    PlacementInput in;
    in.barHeight = 17;
    in.width = 400;
    in.screen = QRect(0, 22, 1024, 746);
    in.windowTop = 100;
    in.windowHeight = 300;
    in.resizer = QSize(15, 15);
    return in;
}

Areas allClosed()
{
    // The first four values are the area states, the last four the heights of top area, preview,
    // info and comment. The heights are set here too, so a closed area must count 0 despite its
    // stored height.
    return {0, 0, 0, 0, 135, 140, 190, 50};
}

Areas allOpen()
{
    return {1, 1, 1, 1, 135, 140, 190, 50};
}

// An empty result means either that the control is not in the placement or that it has no top.
// Comparing with a number fails in both cases.
std::optional<int> topOf(const Placement& p, const char* name, int index = -1)
{
    const ControlPlace* place = p.find(QString::fromLatin1(name), index);
    return place ? place->top : std::nullopt;
}

std::optional<int> heightOf(const Placement& p, const char* name, int index = -1)
{
    const ControlPlace* place = p.find(QString::fromLatin1(name), index);
    return place ? place->height : std::nullopt;
}

}

TEST(AreaLayout, StacksTheAreasAndSizesTheWindow)
{
    struct Row {
        const char* name;
        Areas areas;
        bool bigTopBar;
        int bar1, bar3, bar2, bar4, infoList, previewViews, comment, bottomRow, windowHeight;
    };
    Areas previewTornOff = allOpen();
    previewTornOff.preview = kOwnWindow;
    // The areas are stacked as top, info, preview, comment, each below its own bar of 17. With all
    // open, bar 3 is at 118 + 17 + 135 = 270, bar 2 at 287 + 190 = 477 and bar 4 at 494 + 140 =
    // 634. The comment ends at 651 + 50 = 701, the bottom row follows 5 lower and the window ends
    // at 721. The large top bar moves everything down by 7.
    const Row rows[] = {
        {"all closed", allClosed(), false, 118, 135, 152, 169, 152, 169, 186, 191, 206},
        {"all open", allOpen(), false, 118, 270, 477, 634, 287, 494, 651, 706, 721},
        {"all closed, large top bar", allClosed(), true, 125, 142, 159, 176, 159, 176, 193, 198, 213},
        {"all open, large top bar", allOpen(), true, 125, 277, 484, 641, 294, 501, 658, 713, 728},
        // A torn-off preview counts 0: the comment's bar follows the preview's directly.
        {"preview in its own window", previewTornOff, false, 118, 270, 477, 494, 287, 494, 511, 566, 581},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlacementInput in = baseInput();
        in.areas = row.areas;
        in.bigTopBar = row.bigTopBar;
        const Placement p = MposAll(in);
        EXPECT_EQ(topOf(p, "wdrag", 1), row.bar1);
        EXPECT_EQ(topOf(p, "popa", 1), row.bar1);
        EXPECT_EQ(topOf(p, "wdrag", 3), row.bar3);
        EXPECT_EQ(topOf(p, "wdrag", 2), row.bar2);
        EXPECT_EQ(topOf(p, "popa", 2), row.bar2);
        EXPECT_EQ(topOf(p, "wdrag", 4), row.bar4);
        EXPECT_EQ(topOf(p, "t1", -1), row.infoList);
        EXPECT_EQ(topOf(p, "c1", -1), row.previewViews);
        EXPECT_EQ(topOf(p, "clipT", -1), row.comment);
        EXPECT_EQ(topOf(p, "cb3", -1), row.bottomRow);
        EXPECT_EQ(topOf(p, "cb7", -1), row.bottomRow);
        EXPECT_EQ(p.windowHeight, row.windowHeight);
        // The bottom row stands 15 above the bottom edge.
        EXPECT_EQ(row.windowHeight - row.bottomRow, 15);
    }
}

TEST(AreaLayout, PlacesTheRowsBelowTheTopBar)
{
    struct Row {
        const char* name;
        int index;
        int small, large;      // tops with the small and the large top bar
    };
    // An index of -1 asks for a control that has no number. Everything here moves by 7 with the
    // large top bar except WdragTopMain, which stays at 0. The top area's first row is at 118 + 17
    // + 4 = 139.
    const Row rows[] = {
        {"butt", 0, 19, 26},       {"butt", 20, 19, 26},   {"morebutts", -1, 25, 32}, {"TopLine", -1, 52, 59},
        {"ico", -1, 58, 65},       {"rena", -1, 58, 65},   {"Labeli", -1, 55, 62},    {"icoFam", -1, 96, 103},
        {"cb", 0, 96, 103},        {"cb", 4, 96, 103},     {"XXdragger", -1, 96, 103}, {"WdragTopMain", -1, 0, 0},
        // The top area's rows start 4 below header bar 1, whether it is shown or not.
        {"LSopener", -1, 139, 146}, {"cb", 2, 140, 147},   {"PermCHanger", -1, 163, 170},
        {"PermCust", -1, 165, 172}, {"Permi", 0, 185, 192}, {"PermPop", 1, 205, 212}, {"pt3", -1, 225, 232},
        {"PermsetEnc", -1, 245, 252},
    };
    PlacementInput small = baseInput();
    small.areas = allClosed();
    PlacementInput large = small;
    large.bigTopBar = true;
    const Placement ps = MposAll(small);
    const Placement pl = MposAll(large);
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1(%2)").arg(QLatin1String(row.name)).arg(row.index).toStdString());
        EXPECT_EQ(topOf(ps, row.name, row.index), row.small);
        EXPECT_EQ(topOf(pl, row.name, row.index), row.large);
    }
    EXPECT_EQ(heightOf(ps, "WdragTopB3"), 17);
    EXPECT_EQ(heightOf(pl, "wdragTopPop"), 24);
    // The visibility is optional, and reading an empty one is undefined, so this check has to stop
    // the test first.
    ASSERT_TRUE(ps.find(QStringLiteral("WdragTopMain"))->visible.has_value());
    EXPECT_FALSE(*ps.find(QStringLiteral("WdragTopMain"))->visible);
}

TEST(AreaLayout, SizesOnlyTheAreasInside)
{
    PlacementInput in = baseInput();
    in.areas = allOpen();
    in.areas.info = kOwnWindow;
    in.areas.comment = kClosed;
    const Placement p = MposAll(in);
    // The preview is inside and gets its full 140; the text view gets 4 less.
    EXPECT_EQ(heightOf(p, "c1"), 140);
    EXPECT_EQ(heightOf(p, "editT"), 136);
    EXPECT_EQ(heightOf(p, "t1"), std::nullopt);
    EXPECT_EQ(heightOf(p, "clipT"), std::nullopt);
    // Moved all the same.
    EXPECT_TRUE(topOf(p, "t1").has_value());
    EXPECT_TRUE(topOf(p, "clipT").has_value());
}

TEST(AreaLayout, SizesThePreviewsTextAndHexViews)
{
    struct Row {
        const char* name;
        int previewHeight;
        bool textBar, hexPanel, hexValues;
        int textHeight, panelHeight, hexHeight, scrollLeft;
    };
    // The text view loses 4 and, when shown, the text bar: 140 - 18 - 4 = 118. The hex panel takes
    // 67 with values and 20 without, and the hex view gets the rest, 140 - 67 = 73. The scroll bar
    // stands at 400 - 15 = 385 and is hidden by moving it to 400, just past the window's right
    // edge. A panelHeight of -1 means that the panel must get no height at all.
    const Row rows[] = {
        {"text bar on", 140, true, false, false, 118, -1, 140, 385},
        {"text bar off", 140, false, false, false, 136, -1, 140, 385},
        {"panel with values", 140, false, true, true, 136, 67, 73, 385},
        {"panel without values", 140, false, true, false, 136, 20, 120, 385},
        // The panel taller than the preview takes all of it; the hex view gets nothing.
        {"panel taller than the preview", 40, false, true, true, 36, 40, 0, 400},
        {"hex view 54 high hides its scroll bar", 54, false, false, false, 50, -1, 54, 400},
        {"hex view 55 high shows it", 55, false, false, false, 51, -1, 55, 385},
        // A preview cut to 0 by the screen gives no negative heights.
        {"preview of 0", 0, true, true, true, 0, 0, 0, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlacementInput in = baseInput();
        in.areas = allOpen();
        in.areas.previewHeight = row.previewHeight;
        in.textBar = row.textBar;
        in.textBarHeight = 18;
        in.hexPanel = row.hexPanel;
        in.hexValues = row.hexValues;
        const Placement p = MposAll(in);
        EXPECT_EQ(heightOf(p, "editT"), row.textHeight);
        EXPECT_EQ(heightOf(p, "wasteR"), row.textHeight);
        EXPECT_EQ(heightOf(p, "Hexh"), row.panelHeight < 0 ? std::nullopt : std::optional<int>(row.panelHeight));
        EXPECT_EQ(heightOf(p, "HexEdit"), row.hexHeight);
        EXPECT_EQ(p.find(QStringLiteral("HexScroll"))->left, row.scrollLeft);
        // The scroll bar has to start level with the hex view, also when it is moved out of sight.
        EXPECT_EQ(topOf(p, "HexScroll"), topOf(p, "HexEdit"));
    }
}

TEST(AreaLayout, KeepsTheWindowOnItsScreen)
{
    // Free area from 22 to 768; the highest top allowed is 48.
    struct Row {
        const char* name;
        bool lockBottom, reduce;
        int top, oldHeight;
        Areas areas;
        int newTop;
        bool reduceAfter;
    };
    Areas to290 = allClosed();       // 206 high
    to290.top = 1;                   // + 135 = 341
    Areas to206 = allClosed();
    // In the first row the bottom edge stays at 760, so the new top is 760 - 341 = 419 and the
    // flag is used up. Without a lock the window moves only if it would pass the bottom: a height
    // of 206 gives 768 - 206 - 2 = 560. For 721 the same sum gives 45, which is raised to the
    // highest allowed top, 48.
    const Row rows[] = {
        // Window 400 + 360 = 760: within 32 of the bottom, so the bottom edge stays.
        {"bottom lock keeps the bottom", true, true, 400, 360, to290, 419, false},
        {"bottom lock, window high up", true, true, 100, 360, to290, 100, true},
        {"bottom lock without a closed area", true, false, 400, 360, to290, 400, false},
        {"no lock, the window fits", false, true, 400, 360, to290, 400, true},
        {"no lock, bottom past the screen", false, false, 600, 100, allOpen(), 48, false},
        {"no lock, pulled up just enough", false, false, 600, 100, to206, 560, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlacementInput in = baseInput();
        in.areas = row.areas;
        in.lockBottom = row.lockBottom;
        in.reduceWinSize = row.reduce;
        in.windowTop = row.top;
        in.windowHeight = row.oldHeight;
        const Placement p = MposAll(in);
        EXPECT_EQ(p.windowTop, row.newTop);
        EXPECT_EQ(p.reduceWinSize, row.reduceAfter);
    }
}

TEST(AreaLayout, BottomLockOfTheExample)
{
    // A window 400 from the top and 360 high shrinks to 290: its bottom stays at 760.
    PlacementInput in = baseInput();
    in.lockBottom = true;
    in.reduceWinSize = true;
    in.windowTop = 400;
    in.windowHeight = 360;
    // With fitHeight off the closed areas do not shrink the window, so there is no difference in
    // height for the lock to make up.
    in.fitHeight = false;       // the height the window has now
    in.windowHeight = 360;
    Placement p = MposAll(in);
    EXPECT_EQ(p.windowTop, 400);            // the height did not change
    in.fitHeight = true;
    in.areas = allClosed();
    in.areas.top = 1;
    in.areas.topHeight = 84;                // 206 + 84 = 290
    p = MposAll(in);
    EXPECT_EQ(p.windowHeight, 290);
    EXPECT_EQ(p.windowTop, 470);
    EXPECT_EQ(p.windowTop + p.windowHeight, 760);
}

TEST(AreaLayout, FitHeightFalseKeepsTheHeightButReportsIt)
{
    PlacementInput in = baseInput();
    in.areas = allOpen();
    in.fitHeight = false;
    in.windowHeight = 500;
    const Placement p = MposAll(in);
    EXPECT_FALSE(p.heightChanged);
    // 721 is the height the open areas would need, while the window itself stays at 500. The grow
    // box therefore goes to 500 - 15 = 485 and 400 - 15 = 385.
    EXPECT_EQ(p.windowHeight, 721);
    // The grow box sits in the corner of the window as it is.
    EXPECT_EQ(p.find(QStringLiteral("resizer"))->top, 485);
    EXPECT_EQ(p.find(QStringLiteral("resizer"))->left, 385);
}

TEST(AreaLayout, MenuBarRoomMovesEveryTop)
{
    PlacementInput in = baseInput();
    in.areas = allClosed();
    // The room for the menu bar is added to the tops but not to the window's height, which stays
    // at 206.
    in.contentTop = 23;
    const Placement p = MposAll(in);
    EXPECT_EQ(topOf(p, "wdrag", 1), 118 + 23);
    EXPECT_EQ(topOf(p, "WdragTopMain"), 23);
    EXPECT_EQ(topOf(p, "cb3"), 191 + 23);
    EXPECT_EQ(p.windowHeight, 206);
}

TEST(AreaLayout, HeightLimitsFollowTheStates)
{
    struct Row {
        const char* name;
        Areas areas;
        HeightLimits limits;
    };
    Areas previewOwn = allClosed();
    previewOwn.preview = kOwnWindow;
    Areas expanded = allClosed();
    expanded.top = 1;
    // The limits are a minimum and a maximum, and equal values lock the height. An expanded top
    // area only raises both by its 135. A preview in its own window lifts the maximum to 1200
    // although it takes no room here, so the minimum stays at 206.
    const Row rows[] = {
        // Nothing inside: the window cannot be resized in height.
        {"all closed", allClosed(), {206, 206}},
        {"top area expanded", expanded, {341, 341}},
        {"all open", allOpen(), {611, 1200}},
        {"preview torn off", previewOwn, {206, 1200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MsetMinHeight(row.areas, 118, 17), row.limits);
    }
}

TEST(AreaLayout, FitsAnAreaToTheScreen)
{
    struct Row {
        const char* name;
        int height, available, window, threshold, fitted;
    };
    // The room left is the available height less the window and 2 more: 768 - 600 - 2 = 166. A cut
    // area that falls below its threshold becomes 0, as with 768 - 680 - 2 = 86 against 100,
    // whereas exactly the threshold is kept, as with 70. The threshold plays no part when nothing
    // is cut.
    const Row rows[] = {
        {"cut", 200, 768, 600, 100, 166},
        {"cut below the threshold", 200, 768, 680, 100, 0},
        {"fits", 100, 768, 600, 100, 100},
        {"comment cut to 70", 90, 768, 696, 70, 70},
        {"window taller than the screen", 200, 768, 900, 70, 0},
        // Not cut: the comment's first height stays although it lies below its threshold.
        {"stored height below the threshold that fits", 50, 768, 300, 70, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fitToScreen(row.height, row.available, row.window, row.threshold), row.fitted);
    }
}

TEST(AreaLayout, StoredHeightFloorsAndFirstRunValues)
{
    EXPECT_EQ(previewHeightFloor(5), 10);
    EXPECT_EQ(previewHeightFloor(140), 140);
    // Zero and negative heights give 107, which is more than the 100 that a small positive height
    // is raised to.
    EXPECT_EQ(infoHeightFloor(0), 107);
    EXPECT_EQ(infoHeightFloor(-5), 107);
    EXPECT_EQ(infoHeightFloor(50), 100);
    EXPECT_EQ(infoHeightFloor(190), 190);

    // Values not stored yet are replaced by the first-run ones; those already set, as in kept,
    // come through unchanged.
    const FirstRunValues fresh = MopenList({});
    EXPECT_EQ(fresh.styledText, 1);
    EXPECT_EQ(fresh.windowHeight, 550);
    EXPECT_EQ(fresh.windowWidth, 265);
    EXPECT_EQ(fresh.previewHeight, 140);
    EXPECT_EQ(fresh.infoHeight, 190);
    EXPECT_EQ(fresh.commentHeight, 50);
    const FirstRunValues kept = MopenList({2, 400, 300, 60, 120, 80});
    EXPECT_EQ(kept.styledText, 2);
    EXPECT_EQ(kept.windowHeight, 400);
    EXPECT_EQ(kept.previewHeight, 60);
    EXPECT_EQ(kept.commentHeight, 80);
}

TEST(AreaLayout, WindowResetFrames)
{
    struct Row {
        const char* name;
        int width, height, screen;
        int newWidth, newHeight;
    };
    // A width of 215 is replaced by 256, while 216 stays. The height may reach the screen less 40,
    // and this limit has the last word: 200 on a screen of 400 first counts as small and becomes
    // 500, then is cut to 360. Applied the other way round, the window could end up taller than
    // its screen.
    const Row rows[] = {
        {"narrow width widened", 215, 400, 1000, 256, 400},
        {"width 216 kept", 216, 400, 1000, 216, 400},
        {"too tall for the screen", 300, 750, 768, 300, 728},
        {"fits the screen", 300, 700, 768, 300, 700},
        {"small height becomes 500", 300, 280, 1000, 300, 500},
        // Never taller than the screen: a screen 320 high keeps 280.
        {"small screen", 300, 400, 320, 300, 280},
        {"small height on a small screen", 300, 200, 400, 300, 360},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetFrames stored;
        stored.eW1W = row.width;
        stored.ew1h = row.height;
        // A position far from the default shows that the reset replaces the stored one, whatever
        // the size does.
        stored.eW1X = 700;
        stored.ew10x = 1;
        const ResetFrames r = Mwindowreset(stored, row.screen);
        EXPECT_EQ(r.eW1W, row.newWidth);
        EXPECT_EQ(r.ew1h, row.newHeight);
        EXPECT_LE(r.ew1h, row.screen - 40);
        EXPECT_EQ(r.eW1X, 5);
        EXPECT_EQ(r.eW1Y, 50);
    }
    // With nothing stored the size falls back to 256 by 500. The expected values are given by
    // position, so they depend on the order of the fields in ResetFrames and have to be changed
    // together with it.
    const ResetFrames r = Mwindowreset({}, 1000);
    // The History and Path frames are forgotten: those windows open beside the main window.
    const ResetFrames expected{5, 50, 256, 500, 200, 200, 40, 90, 150, 150, 0, 0, 0, 0,
                               0, 0, 0, 0, 300, 50, 360, 300};
    EXPECT_EQ(r, expected);
}

}
