/*
 * Checks the decisions a canvas takes on mouse and key input, each as a plain call with a result
 * to compare: cursor, drag kind, zoom on release, click kinds, button areas and the moved offset.
 * The first test reads the keys through a fake tracker; the others pass key states and points by
 * hand, so no window or event is involved. Table rows sit on both sides of each threshold where
 * there is one.
 */
#include "preview/ScrollCanvasGestures.h"

#include "desktop/FakeKeyTracker.h"

#include <gtest/gtest.h>

using namespace ScrollCanvasGestures;

namespace {

// The order command, option, control, space matters to every table below: four bare bools look
// alike, and a swapped pair would compile and test another combination.
Keys keys(bool command, bool option, bool control, bool space)
{
    Keys k;
    k.command = command;
    k.option = option;
    k.control = control;
    k.space = space;
    return k;
}

}

TEST(ScrollCanvasGestures, KeysComeFromTheTrackerAtTheMomentOfAsking)
{
    FakeKeyTracker tracker;
    // Qt's ControlModifier counts as command and MetaModifier as control, the pairing Qt itself
    // uses on macOS; Alt is option. Space is no modifier, so it is pressed as a key.
    tracker.setModifiers(Qt::ControlModifier | Qt::AltModifier);
    tracker.press(Qt::Key_Space);
    Keys now = Keys::now();
    EXPECT_TRUE(now.command);
    EXPECT_TRUE(now.option);
    EXPECT_FALSE(now.control);
    EXPECT_TRUE(now.space);
    tracker.release(Qt::Key_Space);
    tracker.setModifiers(Qt::MetaModifier);
    // Keys holds plain flags taken at one moment, so the changed keyboard shows only after asking
    // again.
    now = Keys::now();
    EXPECT_FALSE(now.command);
    EXPECT_FALSE(now.option);
    EXPECT_TRUE(now.control);
    EXPECT_FALSE(now.space);
}

TEST(ScrollCanvasGestures, TheFirstMatchingCursorRowWins)
{
    // The state's flags are, in order: a button is pressed, a percentage is shown, the mouse
    // button is down. The order of the rules matters because their keys overlap: command and space
    // with option also satisfies the ZoomIn rule, so ZoomOut has to be tried first.
    const struct {
        const char* name;
        Keys keys;
        CursorState state;
        Cursor cursor;
    } cases[] = {
        {"pressed button beats zoom keys", keys(true, false, false, true), {true, true, false}, Cursor::Arrow},
        {"command space option", keys(true, true, false, true), {false, true, false}, Cursor::ZoomOut},
        {"command space", keys(true, false, false, true), {false, true, true}, Cursor::ZoomIn},
        {"command space control", keys(true, false, true, true), {}, Cursor::ZoomIn},
        {"command alone", keys(true, false, false, false), {false, true, false}, Cursor::ReadOut},
        {"command option without space", keys(true, true, false, false), {}, Cursor::ReadOut},
        {"percentage, button up", keys(false, false, false, false), {false, true, false}, Cursor::OpenHand},
        {"percentage, button down", keys(false, false, false, false), {false, true, true}, Cursor::GrabbingHand},
        {"percentage, space only", keys(false, false, false, true), {false, true, false}, Cursor::OpenHand},
        {"percentage, option only", keys(false, true, false, false), {false, true, false}, Cursor::OpenHand},
        {"percentage, control", keys(false, false, true, false), {false, true, true}, Cursor::Arrow},
        {"no percentage shown", keys(false, false, false, false), {false, false, true}, Cursor::Arrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cursorFor(c.keys, c.state), c.cursor);
    }
}

TEST(ScrollCanvasGestures, DragKindFollowsKeysAndDistance)
{
    // With command and space, 2 px is still a move and 3 px on one axis, in either direction,
    // starts the zoom rectangle. The axes are not added up: 98, 98 is 2 px off on both and stays a
    // move. Space alone moves the picture at distance even if the host does not; without space,
    // canMove decides between moving and repainting.
    const QPoint press(100, 100);
    const struct {
        const char* name;
        Keys keys;
        bool canMove;
        QPoint now;
        Drag drag;
    } cases[] = {
        {"command space, 2 px right", keys(true, false, false, true), false, {102, 100}, Drag::MovePicture},
        {"command space, 2 px up-left", keys(true, false, false, true), false, {98, 98}, Drag::MovePicture},
        {"command space, 3 px right", keys(true, false, false, true), false, {103, 100}, Drag::ZoomRect},
        {"command space, 3 px up", keys(true, false, false, true), false, {100, 97}, Drag::ZoomRect},
        {"command space option, 3 px", keys(true, true, false, true), true, {100, 103}, Drag::ZoomRect},
        {"space only, far", keys(false, false, false, true), false, {300, 300}, Drag::MovePicture},
        {"plain drag, host moves", keys(false, false, false, false), true, {300, 300}, Drag::MovePicture},
        {"command drag, host moves", keys(true, false, false, false), true, {300, 300}, Drag::MovePicture},
        {"plain drag, host does not move", keys(false, false, false, false), false, {300, 300}, Drag::RepaintOnly},
        {"command drag, host does not move", keys(true, false, false, false), false, {300, 300}, Drag::RepaintOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dragFor(c.keys, c.canMove, press, c.now), c.drag);
    }
}

TEST(ScrollCanvasGestures, OnlyACommandSpaceReleaseZooms)
{
    // Command and space are both needed, option only turns In into Out, and noZoom overrides them
    // all.
    const struct {
        const char* name;
        Keys keys;
        bool noZoom;
        Zoom zoom;
    } cases[] = {
        {"command space", keys(true, false, false, true), false, Zoom::In},
        {"command space option", keys(true, true, false, true), false, Zoom::Out},
        {"command space, zoom off", keys(true, false, false, true), true, Zoom::None},
        {"command only", keys(true, false, false, false), false, Zoom::None},
        {"space option", keys(false, true, false, true), false, Zoom::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(releaseZoom(c.keys, c.noZoom), c.zoom);
    }
    // The read-out needs command without space; option and control do not disturb it.
    EXPECT_TRUE(showsReadOut(keys(true, true, true, false)));
    EXPECT_FALSE(showsReadOut(keys(true, false, false, true)));
    EXPECT_TRUE(isContextClick(Qt::RightButton, keys(false, false, false, false)));
    // Control turns a left click into a context click; command, option and space do not.
    EXPECT_TRUE(isContextClick(Qt::LeftButton, keys(false, false, true, false)));
    EXPECT_FALSE(isContextClick(Qt::LeftButton, keys(true, true, false, true)));
}

TEST(ScrollCanvasGestures, QuickClickAndPreviewButtonAreas)
{
    // The limit is exclusive: a difference of 29 is quick, 30 is not. One pixel of movement spoils
    // the click however short it was.
    EXPECT_TRUE(isQuickClick(1000, 1029, {50, 60}, {50, 60}));
    EXPECT_FALSE(isQuickClick(1000, 1030, {50, 60}, {50, 60}));
    EXPECT_FALSE(isQuickClick(1000, 1001, {50, 60}, {51, 60}));

    // Both areas start at 11 on each axis, but the press area runs to 35 and the release area only
    // to 29. A press at 33, 33 therefore counts while a release at the same point does not.
    const struct {
        QPoint point;
        bool press;
        bool release;
    } cases[] = {
        {{10, 10}, false, false}, {{11, 11}, true, true},  {{29, 29}, true, true},
        {{30, 20}, true, false},  {{20, 30}, true, false}, {{33, 33}, true, false},
        {{35, 35}, true, false},  {{36, 20}, false, false}, {{20, 36}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(inButtonPressArea(c.point), c.press);
        EXPECT_EQ(inButtonReleaseArea(c.point), c.release);
    }
}

TEST(ScrollCanvasGestures, MovingStopsWhereTheImageEdgesMeetTheView)
{
    // The result is the negated delta held between view - image and 0; the old offset is not
    // added. For 2000 in 500 the range is -1500 to 0, so delta 700 gives -700 from offset -10, and
    // delta 0 gives 0 even from -700. The old offset comes back only when the image is no wider
    // than the view. 1000.7 counts as 1000, which makes the limit -500.
    const struct {
        const char* name;
        int offset;
        int delta;
        double image;
        int view;
        int moved;
    } cases[] = {
        {"far left stops at the right edge", -10, 5000, 2000, 500, -1500},
        {"within", -10, 700, 2000, 500, -700},
        {"just before the edge", 0, 1499, 2000, 500, -1499},
        {"far right stops at the left edge", -700, -300, 2000, 500, 0},
        {"no movement is the left edge", -700, 0, 2000, 500, 0},
        {"narrower image keeps its place", 37, 5000, 400, 500, 37},
        {"image as wide as the view keeps its place", 0, 50, 500, 500, 0},
        {"fractional size truncates", 0, 5000, 1000.7, 500, -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(movedOffset(c.offset, c.delta, c.image, c.view), c.moved);
    }
}
