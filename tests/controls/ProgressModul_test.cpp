/*
 * Runs a progress bar through start, update and end and checks its visibility, maximum and value
 * along the way. The calls take no widget, so the fixture puts up a window named "list" with a bar
 * "cb0" for them to work on. The last test does without the fixture and makes the same calls with
 * no bar to be found.
 */
#include "controls/ProgressModul.h"
#include "controls/tembryProgressbar.h"

#include <gtest/gtest.h>

namespace {

// A stand-in for the main window: named "list", holding the bar "cb0", shown.
class ProgressModulTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setObjectName(QStringLiteral("list"));
        main.resize(300, 60);
        bar = new tembryProgressbar(&main);
        bar->setObjectName(QStringLiteral("cb0"));
        // An explicit hide() is needed, or main.show() would bring the bar up along with its
        // parent.
        bar->hide();
        main.show();
    }

    QWidget main;
    tembryProgressbar* bar = nullptr;
};

}

TEST_F(ProgressModulTest, AJobShowsFillsAndRemovesTheBar)
{
    ASSERT_EQ(ProgressModul::bar(), bar);
    ProgressModul::PRStartProgress(4);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->value(), 0);
    for (int item = 1; item <= 4; ++item) {
        ProgressModul::PRUpdateProgress(item);
        EXPECT_EQ(bar->value(), item);
    }
    // A second start without an end restarts with the new maximum.
    ProgressModul::PRStartProgress(10);
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), 0);
    ProgressModul::PRDeleteProgress();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
    // Ending twice changes nothing more.
    ProgressModul::PRDeleteProgress();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ProgressModulTest, AnUpdateBeforeTheStartLeavesTheBarHidden)
{
    bar->setMaximum(8);
    ProgressModul::PRUpdateProgress(3);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_FALSE(bar->isVisible());
}

TEST(ProgressModul, WithoutTheMainWindowNothingHappens)
{
    EXPECT_EQ(ProgressModul::bar(), nullptr);
    ProgressModul::PRStartProgress(3);
    ProgressModul::PRUpdateProgress(1);
    ProgressModul::PRDeleteProgress();
}
