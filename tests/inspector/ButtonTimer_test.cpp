/*
 * Tests the menu that a press held on a command button brings up. show() puts items on display,
 * which fills the history; holdAndChoose() then scripts an answer, starts the timer and moves the
 * clock to the end of the hold period, when the menu appears and the choice is carried out. The
 * tests read the menu's texts from the chooser and the outcome from the history, the model and the
 * shell.
 */
#include "inspector/ButtonTimer.h"

#include "controls/HCMenu.h"
#include "infolist/InfoListShell.h"
#include "inspector/CommandButton.h"
#include "inspector/support/DisplayFixture.h"
#include "desktop/MenuChooser.h"
#include "inspector/InspectorShell.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class HistoryWindowOpener : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell> {
public:
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}
    void MshowHistorywindow() override { ++opened; }
    int opened = 0;
};

class HeldButton : public CommandButton {
public:
    void XXshowcount(const QString&) override {}
    void redraw() override {}
};

class ButtonTimerTest : public DisplayTest {
protected:
    void show(const QString& name)
    {
        m_set->setF(file(name));
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    }

    // The timer of a press held on button, fired as the clock passes the half second.
    void holdAndChoose(const QStringList& path)
    {
        // Scripted before the clock moves, because the menu asks for its answer within advance().
        // An empty path means the menu is dismissed.
        path.isEmpty() ? m_chooser.answerNothing() : m_chooser.answerWithPath(path);
        ButtonTimer timer;
        timer.hold(&m_button, 30, 70);
        timer.setPeriod(ButtonTimer::kHoldPeriod);
        timer.setMode(Timer::ModeSingle);
        // The chooser keeps the showings of earlier calls, so only the difference counts.
        const std::size_t before = m_chooser.showings().size();
        m_clock.advance(ButtonTimer::kHoldPeriod - 1);
        EXPECT_EQ(m_chooser.showings().size(), before) << "a shorter press shows no menu";
        m_clock.advance(1);
    }

    ScriptedMenuChooser m_chooser;
    // Declared after m_chooser, which it refers to, so it is built later and destroyed earlier.
    MenuChooser::Installed m_installed{m_chooser};
    HistoryWindowOpener m_app;
    HeldButton m_button;
};

}

TEST_F(ButtonTimerTest, HeldHalfASecondShowsTheHistoryMenuUnderTheButton)
{
    for (const char* name : {"A", "B", "-dash", "C"})
        show(QString::fromLatin1(name));
    ASSERT_TRUE(QFile::remove(workPath("B")));

    holdAndChoose({});
    ASSERT_EQ(m_chooser.showings().size(), 1u);
    EXPECT_EQ(m_chooser.showings().back().point, QPoint(30, 70));
    // Newest first. B is left out because its file is gone, and "-dash" gets a leading space,
    // unlike the lone "-" of the separator.
    EXPECT_EQ(m_chooser.lastTexts(),
              QStringList({"Show History Window", "Delete History", "-", "C", " -dash", "A"}));
    EXPECT_TRUE(m_button.timeMenuBlock()) << "the release runs no command";

    // The history keeps its four entries although the menu offers three items. "Delete History"
    // empties it but leaves A on display.
    const struct {
        const char* name;
        QStringList choice;
        int index;
        int windows;
        int entries;
        const char* shown;
    } cases[] = {
        {"an entry: shown, the index on it", {"A"}, 0, 0, 4, "A"},
        {"the History window", {"Show History Window"}, 0, 1, 4, "A"},
        {"dismissed", {}, 0, 0, 4, "A"},
        {"Delete History", {"Delete History"}, 0, 0, 0, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_app.opened = 0;
        holdAndChoose(c.choice);
        // Lets a display request from the choice come due before the shown item is checked.
        m_clock.advance(ItemDisplay::kRequestPeriod);
        EXPECT_EQ(m_history->EHistoryIndex0(), c.index);
        EXPECT_EQ(m_app.opened, c.windows);
        EXPECT_EQ(m_history->EHistory0().size(), c.entries);
        EXPECT_EQ(m_model.shownItem().Name(), c.shown);
    }
    holdAndChoose({});
    EXPECT_EQ(m_chooser.lastTexts(), QStringList({"Show History Window", "Delete History", "-"}));
}
