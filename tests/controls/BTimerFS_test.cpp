/*
 * Tests the timer that opens a menu of script names below a button after a delay and runs the
 * chosen one. Clock and menu chooser are fakes: a test starts the timer, scripts the answer and
 * advances the clock, which brings up the menu. The chosen index arrives in ran through the static
 * runScript hook.
 */
#include "controls/BTimerFS.h"
#include "controls/TembryAppleScriptsModul.h"
#include "platform/FakeTimerClock.h"
#include "desktop/MenuChooser.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class ScriptButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook is static but captures this fixture, so TearDown has to unset it.
        TembryAppleScriptsModul::runScript = [this](int index) { ran.push_back(index); };
        auto* layout = new QVBoxLayout(&window);
        // The margins and the moved window keep button, window and screen origins apart, so
        // mixed-up coordinates fail the position check.
        layout->setContentsMargins(30, 20, 0, 0);
        button = new QPushButton("Scripts", &window);
        layout->addWidget(button);
        window.move(200, 150);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        TembryAppleScriptsModul::runScript = nullptr;
        TembryAppleScriptsModul::SASnames.clear();
    }

    FakeTimerClock clock;
    ScriptedMenuChooser chooser;
    // Declared after chooser, so it is destroyed while the chooser still exists.
    MenuChooser::Installed installed{chooser};
    QWidget window;
    QPushButton* button = nullptr;
    std::vector<int> ran;
};

}

TEST_F(ScriptButton, WithoutScriptsNothingCanBeChosen)
{
    auto timer = BTimerFS::startFor(button);
    // value(0) gives null on an empty list, so the answer is no choice.
    chooser.answer([](QMenu& menu) { return menu.actions().value(0); });
    clock.advance(BTimerFS::kDelay);
    ASSERT_EQ(chooser.showings().size(), 1u);
    EXPECT_TRUE(chooser.showings()[0].entries.empty());
    EXPECT_TRUE(ran.empty());
}

TEST_F(ScriptButton, ChosenNameRunsItsIndexAfterTheDelay)
{
    TembryAppleScriptsModul::SASnames = {"Backup", "Resize", "Upload", "Archive"};
    auto timer = BTimerFS::startFor(button);
    chooser.answerWithPath({"Upload"});
    clock.advance(BTimerFS::kDelay - 1);
    EXPECT_TRUE(chooser.showings().empty());
    clock.advance(1);
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_EQ(chooser.lastTexts(), (QStringList{"Backup", "Resize", "Upload", "Archive"}));
    ASSERT_TRUE(timer->menu());
    EXPECT_EQ(timer->menu()->Items()[3]->UserData().toInt(), 3);

    // One pixel right of the button's left edge and one below its bottom, on the screen.
    const QPoint buttonTopLeft = window.geometry().topLeft() + button->mapTo(&window, QPoint(0, 0));
    // With the window at (200, 150) and the button at (30, 20) in it, x is 231 and y is 171 plus
    // the button's height.
    const QPoint expected(buttonTopLeft.x() + 1, buttonTopLeft.y() + button->height() + 1);
    EXPECT_EQ(QPoint(timer->x(), timer->y()), expected);
    EXPECT_EQ(chooser.showings().back().point, expected);
}

TEST_F(ScriptButton, ClosingTheMenuRunsNothing)
{
    TembryAppleScriptsModul::SASnames = {"Backup"};
    auto timer = BTimerFS::startFor(button);
    chooser.answerNothing();
    clock.advance(BTimerFS::kDelay);
    EXPECT_TRUE(ran.empty());
}

TEST_F(ScriptButton, ASecondPressReplacesTheFirstTimer)
{
    TembryAppleScriptsModul::SASnames = {"Backup", "Resize"};
    std::unique_ptr<BTimerFS> held = BTimerFS::startFor(button);
    // The steps fit a delay above 200 and up to 400: at 400 the first timer would be due but the
    // second, started at 200, is not; by 600 it is.
    clock.advance(200);
    held = BTimerFS::startFor(button);   // the button keeps only its latest timer
    chooser.answerWithPath({"Resize"});
    clock.advance(200);
    EXPECT_TRUE(chooser.showings().empty());
    clock.advance(200);
    EXPECT_EQ(chooser.showings().size(), 1u);
    EXPECT_EQ(ran, std::vector<int>{1});
    clock.advance(5000);
    EXPECT_EQ(chooser.showings().size(), 1u);
}
