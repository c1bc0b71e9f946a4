/*
 * Clicks into windows that carry a blocker and checks whether the press reaches the control
 * beneath. The blocker first focuses its window, then consults the dialog lock: a standard window
 * under a lock held by someone else loses the press, otherwise the window's mousedown handler runs
 * and decides whether the click goes on. A press with Command held skips the focusing but still
 * reaches the handler.
 */
#include "windows/WinAbdecker.h"

#include "desktop/FakeKeyTracker.h"
#include "windows/DialogLockGuard.h"
#include "windows/StandardWin.h"
#include "windows/support/RecordingWindowShell.h"
#include "windows/support/WindowTest.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Who holds the dialog lock: nobody known, a separate window, or the very window being clicked.
enum class Dialog { None, Other, Self };
enum class Focused { Dialog, Own };

}

class WinAbdeckerTest : public WindowTest {};

TEST_F(WinAbdeckerTest, APressIsJudgedByTheDialogLock)
{
    const struct {
        const char* name;
        bool standard;
        int lock;
        Dialog dialog;
        bool answer;          // what the window's own handler answers
        int beeps;
        bool passed;          // the control beneath got the click
        bool handled;         // the window's handler ran
        Focused focused;
    } cases[] = {
        {"alert up", true, 1, Dialog::Other, false, 1, false, false, Focused::Dialog},
        // Every press focuses its window first; only an alert takes the focus back.
        {"system dialog up", true, 1, Dialog::None, false, 1, false, false, Focused::Own},
        {"the window is the dialog", true, 1, Dialog::Self, false, 0, true, true, Focused::Own},
        {"icon tool up", true, 2, Dialog::None, false, 0, false, false, Focused::Own},
        {"lock free", true, 0, Dialog::None, false, 0, true, true, Focused::Own},
        {"lock free, handler takes the press", true, 0, Dialog::None, true, 0, false, true, Focused::Own},
        {"alert window itself is no standard window", false, 1, Dialog::Other, false, 0, true, true, Focused::Own},
        {"icon tool over an alert window", false, 2, Dialog::None, false, 0, true, true, Focused::Own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindowShell app;
        std::unique_ptr<QWidget> window = c.standard ? std::make_unique<StandardWin>() : std::make_unique<QWidget>();
        window->resize(200, 120);
        auto* button = new QPushButton(QStringLiteral("Go"), window.get());
        button->setGeometry(20, 20, 80, 30);
        auto* blocker = new WinAbdecker(window.get());
        bool handled = false;
        // Answering true means the handler has used up the press, so the button gets no click;
        // false lets it through.
        blocker->mousedown = [&](int, int) { handled = true; return c.answer; };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        StandardWin dialog;
        dialog.resize(100, 60);
        QWidget* holder = c.dialog == Dialog::Other ? &dialog : c.dialog == Dialog::Self ? window.get() : nullptr;
        // Another window has the focus, so focusing one of these shows in EactualFocus.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        // Cleared so that the value checked later can come only from the click.
        WindowModul::EactualFocus = nullptr;

        QSignalSpy clicked(button, &QPushButton::clicked);
        {
            // The lock has to last just for the click; the inner scope releases it before the
            // results are checked.
            DialogLockGuard lock(c.lock, holder);
            // The click is sent to the button, not to the blocker, so the blocker has to catch
            // presses meant for other widgets of its window.
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(app.beeps, c.beeps);
        EXPECT_EQ(clicked.count(), c.passed ? 1 : 0);
        EXPECT_EQ(handled, c.handled);
        QWidget* expected = c.focused == Focused::Dialog ? static_cast<QWidget*>(&dialog) : window.get();
        EXPECT_EQ(WindowModul::EactualFocus.data(), expected);
        if (c.focused == Focused::Dialog) {
            EXPECT_TRUE(dialog.isVisible());    // the dialog is brought forward
        }
    }
}

TEST_F(WinAbdeckerTest, ACommandClickIsNotAFocusClick)
{
    FakeKeyTracker keys;
    QWidget window;
    auto* blocker = new WinAbdecker(&window);
    int presses = 0;
    blocker->mousedown = [&](int, int) { ++presses; return false; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The held keys are set in the tracker as well as in the click below, so both sources report
    // Command.
    keys.setModifiers(Qt::ControlModifier);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(WindowModul::EactualFocus.data(), nullptr);
}

TEST_F(WinAbdeckerTest, TheBlockerCoversTheWholeWindowThroughResizes)
{
    QWidget window;
    window.resize(200, 120);
    auto* blocker = new WinAbdecker(&window);
    // This small rectangle must not survive: showing the window stretches the blocker over all of
    // it, and later resizes carry it along.
    blocker->setGeometry(30, 30, 10, 10);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(blocker->geometry(), QRect(0, 0, 200, 120));
    window.resize(320, 240);
    EXPECT_EQ(blocker->geometry(), QRect(0, 0, 320, 240));
}
