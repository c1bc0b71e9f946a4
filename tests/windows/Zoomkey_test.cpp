/*
 * Runs the hot key dialog against a fake clock and a fake keyboard and checks what it records,
 * returns and leaves behind. The helper record queues a script, opens the dialog and hands back an
 * Outcome; the script runs inside the dialog's own event loop and ends it by pressing a button.
 * The lock, the current dialog window and the menu blocker are shared static state, so the tests
 * also check that they come back as they were and reset what they set themselves.
 */
#include "settings/Masse.h"
#include "foundation/globalrunning.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "windows/WindowShell.h"
#include "windows/Zoomkey.h"
#include "windows/support/RecordingWindowShell.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Tick {
    QList<int> qtKeys;                 // held during this tick
    Qt::KeyboardModifiers modifiers;
};

struct Outcome {
    QString keys;
    QString names;
    QString shown;       // resultkey's text when the button was pressed
    // Starts at a value the lock is not expected to have, so a script that never ran cannot pass
    // the check for 1.
    int lockWhileOpen = -1;
    bool dialogHoldsTheLock = false;
    bool menusBlocked = false;
};

// Opens the dialog, plays the ticks on a fake clock and keyboard, then presses a button.
Outcome record(const QList<Tick>& ticks, bool ok, const QString& current = QString())
{
    FakeTimerClock clock;
    FakeKeyTracker keyboard;
    Outcome outcome;
    Zoomkey* dialog = Zoomkey::get();
    // Queued before showhcwin because that call returns only after a button is pressed. The
    // captured locals stay alive for the same reason.
    QTimer::singleShot(0, [&] {
        outcome.lockWhileOpen = globalrunning::EdialogLock;
        outcome.dialogHoldsTheLock = Masse::EcurrdialogWin == dialog && !dialog->AmItheDialog();
        outcome.menusBlocked = WindowShell::Menublocker;
        for (const Tick& tick : ticks) {
            for (const int key : tick.qtKeys)
                keyboard.press(key);
            keyboard.setModifiers(tick.modifiers);
            // Time moves only while the keys are down. They are let go with the clock standing
            // still, so the dialog's timer sees one tick's keys followed directly by the next
            // tick's, with no empty reading between them.
            clock.advance(50);
            for (const int key : tick.qtKeys)
                keyboard.release(key);
            keyboard.setModifiers(Qt::NoModifier);
        }
        // Read before the click, which ends the dialog.
        outcome.shown = dialog->resultkey->text();
        (ok ? dialog->PushButton1 : dialog->PushButton2)->click();
    });
    // The same string carries the current names in and the recorded key codes out.
    outcome.keys = current;
    dialog->showhcwin(outcome.keys, outcome.names);
    return outcome;
}

}

TEST(Zoomkey, RecordsTheKeysHeld)
{
    // The codes come out in ascending order, but the names have their own: a function key, then
    // the modifiers, then an ordinary key. So Command-F5 gives "55, 96" but " F5 Command". An
    // empty tick keeps the last combination, while a tick with only Command left replaces it by
    // "55". With four keys the codes are taken but the names stay as they were.
    const struct {
        const char* name;
        QList<Tick> ticks;
        const char* keys;
        const char* names;
    } cases[] = {
        {"Command-Q", {{{Qt::Key_Q}, Qt::ControlModifier}}, "12, 55", " Command Q"},
        {"F1 alone", {{{Qt::Key_F1}, Qt::NoModifier}}, "122", " F1"},
        {"Command-F5", {{{Qt::Key_F5}, Qt::ControlModifier}}, "55, 96", " F5 Command"},
        {"Command-A names the A key", {{{Qt::Key_A}, Qt::ControlModifier}}, "0, 55", " Command A"},
        {"the A key alone", {{{Qt::Key_A}, Qt::NoModifier}}, "0", " A"},
        {"Command-Option-I", {{{Qt::Key_I}, Qt::ControlModifier | Qt::AltModifier}}, "34, 55, 58", " Command Option I"},
        {"Return is recorded", {{{Qt::Key_Return}, Qt::NoModifier}}, "36", " Return"},
        {"Escape is recorded", {{{Qt::Key_Escape}, Qt::NoModifier}}, "53", " Esc"},
        {"later combination replaces", {{{Qt::Key_F1}, Qt::NoModifier}, {{Qt::Key_F2}, Qt::ShiftModifier}}, "56, 120", " F2 Shift"},
        {"released keys leave the last one", {{{Qt::Key_F3}, Qt::NoModifier}, {{}, Qt::NoModifier}}, "99", " F3"},
        {"ordinary key released first", {{{Qt::Key_Q}, Qt::ControlModifier}, {{}, Qt::ControlModifier}}, "55", " Command"},
        {"four keys keep the names of the tick before",
         {{{Qt::Key_Q}, Qt::ControlModifier}, {{Qt::Key_Q}, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier}},
         "12, 55, 56, 58", " Command Q"},
        {"nothing pressed", {{{}, Qt::NoModifier}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = record(c.ticks, true);
        EXPECT_EQ(outcome.keys, QString::fromLatin1(c.keys));
        EXPECT_EQ(outcome.names, QString::fromLatin1(c.names));
        EXPECT_EQ(outcome.lockWhileOpen, 1);
        EXPECT_EQ(globalrunning::EdialogLock, 0);
    }
}

TEST(Zoomkey, CancelReturnsNothingAndTheLabelStartsWithTheCurrentNames)
{
    const Outcome cancelled = record({{{Qt::Key_F1}, Qt::NoModifier}}, false);
    EXPECT_TRUE(cancelled.keys.isEmpty());
    EXPECT_TRUE(cancelled.names.isEmpty());
    EXPECT_EQ(cancelled.shown, QStringLiteral(" F1"));

    const struct {
        const char* name;
        QString current;
        QString label;
    } cases[] = {
        {"undefined hot key", QString(), QStringLiteral("Not defined")},
        {"defined hot key", QStringLiteral(" Command F1"), QStringLiteral(" Command F1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // OK without a key pressed still empties the string that came in, so the caller gets no
        // codes rather than the old names.
        const Outcome outcome = record({}, true, c.current);
        EXPECT_EQ(outcome.shown, c.label);
        EXPECT_TRUE(outcome.keys.isEmpty());
    }
}

TEST(Zoomkey, EveryUseIsANewDialog)
{
    Zoomkey* first = Zoomkey::get();
    EXPECT_EQ(Zoomkey::get(), first);
    record({}, true);
    // Qt destroys an object given to deleteLater only when this event is delivered, and no event
    // loop is running here, so it is delivered by hand before the next get.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Zoomkey* second = Zoomkey::get();
    EXPECT_TRUE(second->keystring.isEmpty());
    EXPECT_EQ(second->hk1, 0);
    // Closed and delivered again so that the unused dialog does not stay for a later test.
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Zoomkey, HoldsTheLockAndBlocksTheMenusOnlyWhileOpen)
{
    RecordingWindowShell app;
    int passes = 0;
    // The enabler captures a local by reference, so it has to be taken out again before the test
    // returns.
    ApplicationMenuBar::setEnabler([&] { ++passes; });
    // An alert's lock from before is given back as it was.
    globalrunning::EdialogLock = 2;
    QWidget alert;
    Masse::EcurrdialogWin = &alert;
    const Outcome outcome = record({{{Qt::Key_F1}, Qt::NoModifier}}, true);
    EXPECT_EQ(outcome.lockWhileOpen, 1);
    EXPECT_TRUE(outcome.dialogHoldsTheLock);
    EXPECT_TRUE(outcome.menusBlocked);
    EXPECT_FALSE(WindowShell::Menublocker);
    EXPECT_EQ(passes, 2);                     // when it opens and when it closes
    EXPECT_EQ(globalrunning::EdialogLock, 2);
    EXPECT_EQ(Masse::EcurrdialogWin, &alert);
    ApplicationMenuBar::setEnabler({});
    globalrunning::EdialogLock = 0;
    // The alert lives on the stack; the static pointer must not outlast it.
    Masse::EcurrdialogWin = nullptr;
}
