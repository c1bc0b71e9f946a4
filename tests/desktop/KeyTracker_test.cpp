#include "desktop/AppKeyTracker.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/GuiKeyTracker.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(KeyTracker, FakeAnswersWhileInstalled)
{
    {
        FakeKeyTracker keys;
        EXPECT_EQ(&KeyTracker::current(), &keys);
        keys.setModifiers(Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(KeyTracker::current().commandKey());
        EXPECT_TRUE(KeyTracker::current().shiftKey());
        EXPECT_FALSE(KeyTracker::current().optionKey());
        EXPECT_FALSE(KeyTracker::current().controlKey());
        keys.press(Qt::Key_Space);
        EXPECT_TRUE(KeyTracker::current().isKeyDown(Qt::Key_Space));
    }
    EXPECT_NE(dynamic_cast<AppKeyTracker*>(&KeyTracker::current()), nullptr);
}

TEST(KeyTracker, RealTrackerFollowsKeyEventsOfAnyWidget)
{
    KeyTracker& real = KeyTracker::current();
    QWidget widget;
    QTest::keyPress(&widget, Qt::Key_Escape);
    EXPECT_TRUE(real.isKeyDown(Qt::Key_Escape));
    QTest::keyRelease(&widget, Qt::Key_Escape);
    EXPECT_FALSE(real.isKeyDown(Qt::Key_Escape));
}

namespace {

class CountingWidget : public QWidget {
public:
    int keys = 0;
    int clicks = 0;
    int closes = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
    void closeEvent(QCloseEvent*) override { ++closes; }
};

}

// A long job on the window thread takes in the waiting input now and then: the presses are
// answered (even one released since), no window acts on the input, queued calls still run.
TEST(KeyTracker, RealTrackerTakesTheWaitingInputAndKeepsItFromTheWindows)
{
    AppKeyTracker tracker;
    CountingWidget widget;
    bool queuedCallRan = false;
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier));
    QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&widget, new QCloseEvent);
    QMetaObject::invokeMethod(&widget, [&queuedCallRan] { queuedCallRan = true; }, Qt::QueuedConnection);

    EXPECT_EQ(tracker.takeWaitingPresses(),
              (QList<QKeyCombination>{QKeyCombination(Qt::Key_Escape),
                                      QKeyCombination(Qt::ControlModifier, Qt::Key_Period)}));
    EXPECT_EQ(widget.keys, 0);
    EXPECT_EQ(widget.clicks, 0);
    EXPECT_EQ(widget.closes, 0);
    EXPECT_TRUE(queuedCallRan);
    EXPECT_FALSE(tracker.isKeyDown(Qt::Key_Escape));
    EXPECT_TRUE(tracker.isKeyDown(Qt::Key_Period));
    EXPECT_TRUE(tracker.takeWaitingPresses().isEmpty());

    // Outside a job the input goes where it was sent.
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    QCoreApplication::postEvent(&widget, new QCloseEvent);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.keys, 1);
    EXPECT_EQ(widget.closes, 1);
    EXPECT_TRUE(tracker.isKeyDown(Qt::Key_A));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_FALSE(tracker.isKeyDown(Qt::Key_A));
}

namespace {

// The presses of other keys than the modifiers: QtTest presses Ctrl before Ctrl-period.
QList<QKeyCombination> withoutModifierKeys(const QList<QKeyCombination>& presses)
{
    QList<QKeyCombination> kept;
    for (const QKeyCombination press : presses) {
        if (press.key() != Qt::Key_Control && press.key() != Qt::Key_Shift && press.key() != Qt::Key_Alt
            && press.key() != Qt::Key_Meta)
            kept << press;
    }
    return kept;
}

}

// While a job runs, a tap taken in by any event loop is over before the job looks: it is kept
// for the job. A tap that goes to a modal window is the alert's own, and one made before or
// after the job is not the job's.
TEST(KeyTracker, ProgramTrackerKeepsTheTapsMadeWhileAJobRuns)
{
    GuiKeyTracker tracker;
    CountingWidget window;
    window.resize(60, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Escape);   // before the job

    tracker.keepPresses(true);
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Period, Qt::ControlModifier);
    {
        QWidget alert;
        alert.setWindowModality(Qt::ApplicationModal);
        alert.resize(60, 60);
        alert.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alert));
        QTest::keyClick(&alert, Qt::Key_Escape);
    }
    EXPECT_FALSE(tracker.isKeyDown(Qt::Key_Escape));
    EXPECT_EQ(withoutModifierKeys(tracker.takeKeptPresses()),
              (QList<QKeyCombination>{QKeyCombination(Qt::Key_Escape),
                                      QKeyCombination(Qt::ControlModifier, Qt::Key_Period)}));
    EXPECT_TRUE(tracker.takeKeptPresses().isEmpty());

    QTest::keyClick(&window, Qt::Key_Escape);   // left when the job ends
    tracker.keepPresses(false);
    QTest::keyClick(&window, Qt::Key_Escape);   // after it
    EXPECT_TRUE(tracker.takeKeptPresses().isEmpty());
    EXPECT_TRUE(tracker.takeWaitingPresses().isEmpty());
}
