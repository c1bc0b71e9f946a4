/*
 * Tests how a change of the window's height is shared out among the info, preview and comment
 * areas. One overload of Mresized is plain arithmetic on heights, states and a difference. The
 * other takes the new window size, works out the difference from the size stored in Masse, and
 * stores the new heights and size for the next call. The stored size therefore has to be right
 * after every step of a drag, or a change would be counted twice.
 */
#include "inspector/ListResizing.h"

#include "inspector/AreaLayoutModel.h"
#include "inspector/support/SavedWindowSettings.h"
#include "settings/Masse.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using ListResizing::AreaHeights;
using ListResizing::AreaStates;
using ListResizing::Outcome;

constexpr int kClosed = 0;
constexpr int kInside = 1;
constexpr int kOwnWindow = 2;

// For the tests that write the global sizes and area states. The table test passes everything by
// value and does without it.
class ListResizingTest : public ::testing::Test {
private:
    SavedWindowSettings m_saved;
};

}

TEST(ListResizingAreas, GrowthGoesToTheFirstAreaInsideAndAShrinkStopsAtEachMinimum)
{
    // Growth goes whole to the first area inside the window. A shrink runs through them in the
    // order info, preview, comment, and each gives what it has above its minimum of 100, 100 or
    // 70. A preview of 60 shrunk by 10 is first raised to 100, so the comment gives 40 + 10 and
    // goes from 150 to 100.
    const struct {
        const char* name;
        AreaHeights before;
        AreaStates states;
        int delta;
        AreaHeights after;
    } cases[] = {
        {"info alone, 300 px, shrunk by 250: it stops at 100 and 50 px go to no area",
         {300, 200, 150}, {kInside, kClosed, kClosed}, -250, {100, 200, 150}},
        {"info 120 and preview 300 shrunk by 50: info gives 20, preview 30",
         {120, 300, 150}, {kInside, kInside, kClosed}, -50, {100, 270, 150}},
        {"preview below its minimum is raised and the comment gives the difference too",
         {250, 60, 150}, {kOwnWindow, kInside, kInside}, -10, {250, 100, 100}},
        {"grown by 80 with info in its own window: the preview takes it all",
         {250, 200, 150}, {kOwnWindow, kInside, kInside}, 80, {250, 280, 150}},
        {"grown with info inside: info takes it, without an upper limit",
         {250, 200, 150}, {kInside, kInside, kInside}, 5000, {5250, 200, 150}},
        {"grown with only the comment inside", {250, 200, 150}, {kClosed, kOwnWindow, kInside}, 30,
         {250, 200, 180}},
        {"grown with no area inside: nobody takes it", {250, 200, 150}, {kClosed, kOwnWindow, kClosed}, 30,
         {250, 200, 150}},
        {"the width only: no height changes", {120, 60, 50}, {kInside, kInside, kInside}, 0, {120, 60, 50}},
        {"a shrink the comment's minimum stops", {100, 100, 90}, {kInside, kInside, kInside}, -40,
         {100, 100, 70}},
        {"areas outside the window give nothing", {400, 400, 400}, {kOwnWindow, kClosed, kInside}, -100,
         {400, 400, 300}},
        {"a shrink taken by the first area stops there", {400, 300, 200}, {kInside, kInside, kInside}, -50,
         {350, 300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaHeights after = ListResizing::Mresized(c.before, c.states, c.delta);
        EXPECT_EQ(after.info, c.after.info);
        EXPECT_EQ(after.preview, c.after.preview);
        EXPECT_EQ(after.comment, c.after.comment);
    }
}

TEST_F(ListResizingTest, EachCallTakesOnlyTheChangeSinceTheSizeStoredBefore)
{
    AreaLayoutModel::current().setEzu3(kInside);
    AreaLayoutModel::current().setEzu2(kInside);
    AreaLayoutModel::current().setEzu4(kClosed);
    Masse::eb3h = 120;
    Masse::eb2h = 300;
    Masse::ew1h = 600;
    Masse::eW1W = 265;

    // A drag in steps: 600 -> 590 -> 550 is the 50 px of one shrink, never 10 + 50.
    EXPECT_EQ(ListResizing::Mresized(590, 265), Outcome::kAdjusted);
    EXPECT_EQ(ListResizing::Mresized(550, 265), Outcome::kAdjusted);
    EXPECT_EQ(Masse::eb3h, 100);
    EXPECT_EQ(Masse::eb2h, 270);
    EXPECT_EQ(Masse::ew1h, 550);

    // The same size again changes nothing but is stored.
    EXPECT_EQ(ListResizing::Mresized(550, 265), Outcome::kSameSize);
    EXPECT_EQ(Masse::eb2h, 270);

    // The width alone: the controls are laid out again, the heights stay.
    EXPECT_EQ(ListResizing::Mresized(550, 300), Outcome::kAdjusted);
    EXPECT_EQ(Masse::eW1W, 300);
    EXPECT_EQ(Masse::eb3h, 100);
    EXPECT_EQ(Masse::eb2h, 270);
}

TEST_F(ListResizingTest, AWindowCollapsedToItsTitleBarChangesNothing)
{
    // The other two states can stay as they are: the growth at the end goes to info, the first
    // area, whatever they say.
    AreaLayoutModel::current().setEzu3(kInside);
    Masse::eb3h = 300;
    Masse::ew1h = 500;
    Masse::eW1W = 265;
    for (const int height : {19, 0, -5}) {
        SCOPED_TRACE(height);
        // The width of 100 passed along is not stored either.
        EXPECT_EQ(ListResizing::Mresized(height, 100), Outcome::kCollapsed);
        EXPECT_EQ(Masse::eb3h, 300);
        EXPECT_EQ(Masse::ew1h, 500);
        EXPECT_EQ(Masse::eW1W, 265);
    }
    // Unfolded again, the change is the one since before the collapse.
    EXPECT_EQ(ListResizing::Mresized(520, 265), Outcome::kAdjusted);
    EXPECT_EQ(Masse::eb3h, 320);
}
