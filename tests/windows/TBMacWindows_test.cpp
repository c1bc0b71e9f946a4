/*
 * Checks how TBMacWindows floats windows and how a dialog lock suspends that, against recorded
 * window levels instead of a real desktop. A float request goes through MsetWindowFloating, which
 * sets the window's layer and title, and the checks read the result back from m_levels. The
 * application switch reaches the same layers through flags on the windows. Presentation and lock
 * state live in statics (slideshowtoback, EdialogLock, EcurrdialogWin), so the tests set them or
 * check that they return to their earlier values.
 */
#include "windows/TBMacWindows.h"

#include "windows/DialogLockGuard.h"
#include "windows/StandardWin.h"
#include "windows/WINtitle.h"
#include "windows/WindowGroups.h"
#include "windows/support/RecordingWindowShell.h"
#include "windows/support/WindowTest.h"
#include "support/LoggedExceptions.h"

#include <QWidget>

#include <stdexcept>

namespace {

using Layer = WindowLevels::Layer;

// Layer and level belong together: the level tells windows apart inside Layer::Leveled, while the
// other layers expected here go with level 0.
struct Placed {
    Layer layer;
    int level;
};

}

class Floating : public WindowTest {
protected:
    Placed placed(const QWidget* w) const { return {m_levels->layer(w), m_levels->level(w)}; }
};

TEST_F(Floating, FloatingAddsTheTitleSuffixOnceAndUnfloatingTakesItAway)
{
    QWidget history;
    history.setWindowTitle(QStringLiteral("History"));
    TBMacWindows::MsetWindowFloating(&history, true);
    // The repeated call matters, because a suffix appended without a check would give
    // "History:Floating:Floating", and a single removal would then leave "History:Floating".
    TBMacWindows::MsetWindowFloating(&history, true);
    EXPECT_EQ(history.windowTitle(), QStringLiteral("History:Floating"));
    EXPECT_EQ(m_levels->layer(&history), Layer::AboveAllWindows);
    TBMacWindows::MsetWindowFloating(&history, false);
    EXPECT_EQ(history.windowTitle(), QStringLiteral("History"));
    EXPECT_EQ(m_levels->layer(&history), Layer::Normal);
}

TEST_F(Floating, AnInvisiblyFloatingWindowKeepsItsTitle)
{
    StandardWin window;
    // The flag holds back the title suffix but not the move to the upper layer, so both are
    // checked.
    window.hasinvisiblefloat = true;
    window.setWindowTitle(QStringLiteral("Preview"));
    TBMacWindows::MsetWindowFloating(&window, true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(m_levels->layer(&window), Layer::AboveAllWindows);
}

TEST_F(Floating, APresentationPutsFloatingWindowsIntoItsLayers)
{
    // toBack counts only during a presentation. There, underfloating picks the lower of two levels
    // in the Leveled layer, or, with the show sent to back, AboveOwnWindows instead of
    // AboveAllWindows. Without a presentation underfloating changes nothing.
    const struct {
        const char* name;
        bool presenting;
        bool toBack;
        bool under;
        Placed expected;
    } cases[] = {
        {"no presentation", false, false, false, {Layer::AboveAllWindows, 0}},
        {"no presentation, under", false, false, true, {Layer::AboveAllWindows, 0}},
        {"presentation", true, false, false, {Layer::Leveled, TBMacWindows::kUpperPresentationLevel}},
        {"presentation, under", true, false, true, {Layer::Leveled, TBMacWindows::kLowerPresentationLevel}},
        {"to back", true, true, false, {Layer::AboveAllWindows, 0}},
        {"to back, under", true, true, true, {Layer::AboveOwnWindows, 0}},
    };
    RecordingWindowShell app;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.presentation = c.presenting ? 1 : 0;
        // This is static state shared by all windows, so it has to be set for the row before the
        // window floats.
        TBMacWindows::slideshowtoback = c.toBack;
        StandardWin window;
        window.underfloating = c.under;
        EXPECT_EQ(TBMacWindows::MsetWindowFloating(&window, true), 0);
        EXPECT_EQ(placed(&window).layer, c.expected.layer);
        EXPECT_EQ(placed(&window).level, c.expected.level);
    }
}

TEST_F(Floating, NoWindowIsAFailureNotASuccess)
{
    const ExpectedExceptions expected;
    EXPECT_NE(TBMacWindows::MsetWindowFloating(nullptr, true), 0);
    EXPECT_NE(TBMacWindows::SetWindowGroup(nullptr, WindowGroups::kFloatingGroup), 0);
}

TEST_F(Floating, ChangingAGroupLevelRestacksItsWindows)
{
    QWidget corner;
    const int group = TBMacWindows::CreateWindowGroup(0);
    TBMacWindows::SetWindowGroupLevel(group, 27);
    ASSERT_EQ(TBMacWindows::SetWindowGroup(&corner, group), 0);
    EXPECT_EQ(m_levels->level(&corner), 27);
    // The window is not assigned to the group again, so the new level has to reach a window that
    // joined earlier.
    TBMacWindows::SetWindowGroupLevel(group, TBMacWindows::kZoomCornerLevel);
    EXPECT_EQ(m_levels->level(&corner), TBMacWindows::kZoomCornerLevel);
}

TEST_F(Floating, ApplicationSwitchesFloatAndUnfloatByTheWindowsOwnRules)
{
    // One window stands for each rule: a user window floats, HasFloat needs floating as well, the
    // title "tooltip" is enough by itself, and a plain widget stays where it is.
    StandardWin user;
    user.isUserWin = true;
    user.setWindowTitle(QStringLiteral("Main"));
    StandardWin pinned;
    pinned.HasFloat = true;
    pinned.floating = true;
    pinned.setWindowTitle(QStringLiteral("History"));
    StandardWin unpinned;
    unpinned.HasFloat = true;
    unpinned.setWindowTitle(QStringLiteral("Path"));
    QWidget tooltip;
    tooltip.setWindowTitle(QStringLiteral("tooltip"));
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    QWidget titled;
    titled.setWindowTitle(QStringLiteral("Titled"));
    // The parent is a bare QWidget without float flags, so the switch has to find them on this
    // child and apply them to the parent.
    auto* canvas = new WINtitle(&titled);
    canvas->HasFloat = true;
    canvas->floating = true;

    TBMacWindows::MsetAllWinsToFloatInFinder(true, false);
    EXPECT_EQ(m_levels->layer(&user), Layer::AboveAllWindows);
    EXPECT_EQ(m_levels->layer(&pinned), Layer::AboveAllWindows);
    EXPECT_EQ(m_levels->layer(&unpinned), Layer::Normal);
    EXPECT_EQ(m_levels->layer(&tooltip), Layer::AboveAllWindows);
    EXPECT_EQ(m_levels->layer(&plain), Layer::Normal);
    EXPECT_EQ(m_levels->layer(&titled), Layer::AboveAllWindows);

    TBMacWindows::MsetAllWinsToFloatInFinder(false, true);
    EXPECT_EQ(m_levels->layer(&user), Layer::Normal);
    EXPECT_EQ(m_levels->layer(&pinned), Layer::Normal);
    EXPECT_TRUE(pinned.floating);    // pinned stays pinned: the next switch floats it again
    EXPECT_EQ(m_levels->layer(&tooltip), Layer::AboveAllWindows);    // even on the way out
    EXPECT_EQ(m_levels->layer(&titled), Layer::Normal);

    // No flag is set again before this call. The pinned window can float a second time because
    // unfloating left its floating flag alone.
    TBMacWindows::MsetAllWinsToFloatInFinder(true, false);
    EXPECT_EQ(m_levels->layer(&pinned), Layer::AboveAllWindows);
    EXPECT_EQ(m_levels->layer(&tooltip), Layer::AboveAllWindows);
}

TEST_F(Floating, ThePinnedWindowGoesBehindOnTheWayOut)
{
    StandardWin pinned;
    pinned.HasFloat = true;
    pinned.floating = true;
    QWidget other;
    m_levels->raise(&pinned);
    m_levels->raise(&other);
    // The pinned window starts in front, so finding it behind the other one afterwards must come
    // from the switch.
    m_levels->raise(&pinned);
    TBMacWindows::MsetAllWinsToFloatInFinder(false, true);
    EXPECT_EQ(m_levels->frontToBack({&pinned, &other}), (QList<QWidget*>{&other, &pinned}));
}

TEST_F(Floating, SystemDialogsUnfloatTheUserWindowsWhileTheyAreUp)
{
    StandardWin user;
    user.isUserWin = true;
    // The window has to float before the guard exists, otherwise there would be nothing to take
    // down and nothing to bring back.
    TBMacWindows::MsetWindowFloating(&user, true);
    {
        // Floating::Block is what unfloats the user window. The lock is held without a dialog
        // widget, so EcurrdialogWin stays null, and the end of the scope undoes the rest.
        DialogLockGuard chooser(1, nullptr, DialogLockGuard::Floating::Block);
        EXPECT_EQ(globalrunning::EdialogLock, 1);
        EXPECT_EQ(Masse::EcurrdialogWin, nullptr);
        EXPECT_EQ(m_levels->layer(&user), Layer::Normal);
    }
    EXPECT_EQ(globalrunning::EdialogLock, 0);
    EXPECT_EQ(m_levels->layer(&user), Layer::AboveAllWindows);
}

TEST_F(Floating, DialogStopIsNotACounter)
{
    QWidget alert;
    TBMacWindows::DialogStop(1, &alert);
    TBMacWindows::DialogStop(0);
    EXPECT_EQ(globalrunning::EdialogLock, 0);
    EXPECT_EQ(Masse::EcurrdialogWin, nullptr);
}

TEST_F(Floating, TheLockGuardGivesBackWhatItFoundOnEveryWayOut)
{
    QWidget alert;
    QWidget renamer;
    const struct {
        const char* name;
        bool throws;
    } cases[] = {{"normal end", false}, {"an error unwinds", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DialogLockGuard outer(1, &alert);
            try {
                // The inner guard must put back the outer guard's values, lock 1 and &alert.
                // Clearing to 0 and null would drop the outer dialog's lock while it is still up.
                DialogLockGuard inner(1, &renamer);
                EXPECT_EQ(Masse::EcurrdialogWin, &renamer);
                // Unwinding destroys the inner guard before the catch block runs, so the checks
                // after it see the restored state on both paths.
                if (c.throws)
                    throw std::runtime_error("dialog failed");
            } catch (const std::runtime_error&) {
            }
            EXPECT_EQ(globalrunning::EdialogLock, 1);
            EXPECT_EQ(Masse::EcurrdialogWin, &alert);
            if (c.throws)
                throw std::runtime_error("alert failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(globalrunning::EdialogLock, 0);
        EXPECT_EQ(Masse::EcurrdialogWin, nullptr);
    }
}
