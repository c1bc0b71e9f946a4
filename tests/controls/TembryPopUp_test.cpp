/*
 * Runs a pop-up control against a scripted chooser that stands in for the real menu, so a press
 * returns with the choice the test prepared. The value changes in two ways, by stepping and by
 * choosing from the menu, and both report through the same event. A step reports an empty user
 * text, while a menu choice also passes the user data as text, so the records read "C 30" and "C
 * 30 30". Items and user data are matched by index, and a missing entry counts as 0.
 */
#include "controls/TembryPopUp.h"
#include "controls/TembryThemes.h"

#include "multimedia/Graphics.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "support/DrawnControls.h"

#include <gtest/gtest.h>

namespace {

// A 122 x 17 pop-up at (3, 216) in a window at (100, 50) holding A, B and C with user data 10,
// 20 and 30; every EReturnMenuText is recorded as "text value userText".
class PopUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrawnControls::ensureThemes();
        // The position matters to the test that works out where on the screen the menu opens.
        window.setGeometry(100, 50, 300, 260);
        pop = new TembryPopUp(&window);
        pop->setGeometry(3, 216, 122, 17);
        pop->events.Eopen = [this] { reported.append(QStringLiteral("Eopen")); };
        pop->events.EReturnMenuText = [this](const QString& text, int value, const QString& userText) {
            // An empty user text would leave a space at the end; trimming turns "B 0 " into "B 0".
            reported.append(QStringLiteral("%1 %2 %3").arg(text).arg(value).arg(userText).trimmed());
            return true;
        };
        window.show();
        // Cleared before the list, data and caption are set: tests that expect no report without
        // clearing again also prove that these setters report nothing.
        reported.clear();
        pop->setMenuItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        pop->setMenuuserdata({10, 20, 30});
        pop->setCaption(QStringLiteral("B"));
    }

    QImage face()
    {
        return DrawnControls::drawnOnWhite(pop->size(), [this](Graphics& g) { pop->Draw(g); });
    }

    // Declared before the installation that refers to it, and so destroyed after it.
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed{chooser};
    QWidget window;
    TembryPopUp* pop = nullptr;
    QStringList reported;
};

}

TEST_F(PopUpTest, StepsWrapAroundAndReportTheUserDataOfTheValueShown)
{
    using Step = void (TembryPopUp::*)();
    // Each row starts from the value the row before left: B, C, A, C and back to B. Reordering the
    // rows changes the expected reports.
    const struct {
        const char* name;
        Step step;
        const char* caption;
        const char* report;
    } steps[] = {
        {"next from B", &TembryPopUp::NextValue, "C", "C 30"},
        {"next wraps to the first", &TembryPopUp::NextValue, "A", "A 10"},
        {"previous wraps to the last", &TembryPopUp::PreviousValue, "C", "C 30"},
        {"previous", &TembryPopUp::PreviousValue, "B", "B 20"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        reported.clear();
        (pop->*s.step)();
        EXPECT_EQ(pop->Caption(), QLatin1String(s.caption));
        EXPECT_EQ(pop->state(), 1);
        EXPECT_EQ(reported, QStringList{QLatin1String(s.report)});
    }
}

TEST_F(PopUpTest, SteppingFromAValueNotInTheListAndWithShortUserData)
{
    const struct {
        const char* name;
        bool next;
        QVariantList userData;
        const char* report;
    } cases[] = {
        {"next takes the first", true, {10, 20, 30}, "A 10"},
        {"previous takes the last", false, {10, 20, 30}, "C 30"},
        {"a value without user data reports 0", false, {10, 20}, "C 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, because the step before left a value that is in the list.
        pop->setCaption(QStringLiteral("Z"));
        // In the last row the step lands on C at index 2, but the data ends at index 1, so 0 is
        // reported.
        pop->setMenuuserdata(c.userData);
        reported.clear();
        c.next ? pop->NextValue() : pop->PreviousValue();
        EXPECT_EQ(reported, QStringList{QLatin1String(c.report)});
    }
}

TEST_F(PopUpTest, SteppingAnEmptyListDoesNothing)
{
    pop->setMenuItems({});
    pop->NextValue();
    pop->PreviousValue();
    // The caption stays although B is no longer in the list.
    EXPECT_EQ(pop->Caption(), QStringLiteral("B"));
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PopUpTest, MenuShowsTheValuesWithTheCurrentOneMarkedAtTheControlsCorner)
{
    // The answer must be ready before the press, which shows the menu and handles the choice
    // before it returns.
    chooser.answerWithPath({QStringLiteral("C")});
    DrawnControls::press(pop, {5, 5});
    // Stops the test here if no menu was shown, since front() on an empty list is undefined.
    ASSERT_EQ(chooser.showings().size(), 1u);
    const auto& shown = chooser.showings().front();
    // Window origin plus control position plus 1: with the window at (100, 50) this is (104, 267).
    // The origin is read back because the window system may place the window elsewhere.
    EXPECT_EQ(shown.point, QPoint(window.geometry().x() + 3 + 1, window.geometry().y() + 216 + 1));
    ASSERT_EQ(shown.entries.size(), 3u);
    EXPECT_EQ(shown.entries[1].text, QStringLiteral("B"));
    EXPECT_EQ(shown.entries[1].mark, StringKonstanten::kCheckMark);
    EXPECT_TRUE(shown.entries[0].mark.isEmpty());
    EXPECT_EQ(pop->menu()->FontSize(), Masse::Emenufontsize);
    EXPECT_EQ(pop->Caption(), QStringLiteral("C"));
    EXPECT_EQ(reported, QStringList{QStringLiteral("C 30 30")});
    EXPECT_EQ(pop->state(), 1);
}

TEST_F(PopUpTest, ChoicesWithAndWithoutUserData)
{
    // Covers only A at index 0, so B and C have no user data.
    pop->setMenuuserdata({10});
    const struct {
        const char* choose;
        const char* report;
    } cases[] = {
        {"B", "B 0"},   // no user data: 0 and an empty user text
        {"B", "B 0"},   // the current value again still reports
        {"A", "A 10 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        reported.clear();
        chooser.answerWithPath({QLatin1String(c.choose)});
        DrawnControls::press(pop, {5, 5});
        EXPECT_EQ(reported, QStringList{QLatin1String(c.report)});
    }
}

TEST_F(PopUpTest, MenuClosedWithoutChoiceLeavesTheValueAndLooksNormalAgain)
{
    chooser.answerNothing();
    DrawnControls::press(pop, {5, 5});
    EXPECT_EQ(pop->Caption(), QStringLiteral("B"));
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(pop->state(), 1);
    // Compares the face after the closed menu with one drawn after state 1 is set by hand.
    EXPECT_EQ(face(), [this] {
        pop->setState(1);
        return face();
    }());
}

TEST_F(PopUpTest, APressWhileTheMenuIsOpenOpensNoSecondAndAPopUpGoneMeanwhileReportsNothing)
{
    // This runs while the menu counts as open, so the showMenu call inside it plays the second
    // press. It must be ignored: one showing is recorded, and the choice of C is still reported.
    chooser.answer([this](QMenu& menu) {
        pop->showMenu();
        return ScriptedMenuChooser::findPath(menu, {QStringLiteral("C")});
    });
    DrawnControls::press(pop, {5, 5});
    EXPECT_EQ(chooser.showings().size(), 1u);
    EXPECT_EQ(reported, QStringList{QStringLiteral("C 30 30")});

    reported.clear();
    // Deletes the control while its own menu is open and then still returns a choice, so the code
    // after the menu must notice that the control is gone.
    chooser.answer([this](QMenu& menu) {
        delete pop;
        // Lets the check after the press prove that this answer really ran.
        pop = nullptr;
        return ScriptedMenuChooser::findPath(menu, {QStringLiteral("A")});
    });
    DrawnControls::press(pop, {5, 5});
    EXPECT_FALSE(pop);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PopUpTest, EmptyListShowsNoMenu)
{
    pop->setMenuItems({});
    DrawnControls::press(pop, {5, 5});
    EXPECT_TRUE(chooser.showings().empty());
    EXPECT_TRUE(reported.isEmpty());
    // With nothing to choose from, the press leaves both the caption and the normal state as they
    // were.
    EXPECT_EQ(pop->Caption(), QStringLiteral("B"));
    EXPECT_EQ(pop->state(), 1);
}

TEST_F(PopUpTest, FaceCarriesTheCaptionAndShowsThePress)
{
    pop->setState(1);
    const QImage normal = face();
    pop->setState(2);
    const QImage pressed = face();
    EXPECT_NE(normal, pressed);
    pop->setState(1);
    // Both faces compared below have state 1, so the caption is their only difference.
    pop->setCaption(QString());
    const QImage empty = face();
    int captionPixels = 0;
    // Columns 4 to 103 are compared, leaving out the left edge and the last 18 columns.
    for (int y = 0; y < 17; ++y)
        for (int x = 4; x < 122 - 18; ++x)
            captionPixels += normal.pixel(x, y) != empty.pixel(x, y) ? 1 : 0;
    EXPECT_GT(captionPixels, 5);

    auto themes = std::move(TembryThemesModul::SThemes);
    const QImage bare = face();
    TembryThemesModul::SThemes = std::move(themes);
    // A pixel near the middle of the 122 x 17 face stays white, because the control's body needs
    // the theme.
    EXPECT_EQ(bare.pixel(60, 8), qRgb(255, 255, 255));
}

TEST_F(PopUpTest, OpenRaisesEopenWithTheActiveLook)
{
    TembryPopUp fresh(&window);
    // Records the state inside the handler, which proves that it is already 1 when the event is
    // raised.
    fresh.events.Eopen = [&] { reported.append(QStringLiteral("Eopen %1").arg(fresh.state())); };
    fresh.ensureOpened();
    EXPECT_EQ(reported, QStringList{QStringLiteral("Eopen 1")});
}
