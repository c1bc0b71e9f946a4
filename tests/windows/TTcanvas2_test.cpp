/*
 * Checks the tooltip behaviour of a canvas control: the delay, the text chosen by the held
 * modifier, what cancels it, and where and how large the tooltip window is. Events sent to the
 * control start or stop its timer, the fake clock fires it, and the control then fills the shared
 * window behind ttWindow(). Some tests call setTT on that window directly, to stand in for another
 * control or to test placement alone.
 */
#include "controls/TTcanvas2.h"
#include "windows/WindowControlHost.h"
#include "windows/ttWindow.h"

#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "multimedia/Graphics.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the moves that still reach the overridable handler, to show that the tooltip handling
// does not swallow them.
class Control : public TTcanvas2 {
public:
    using TTcanvas2::TTcanvas2;
    int moves = 0;

protected:
    void MouseMove(int, int) override { ++moves; }
};

// A window at (200, 100) holding one control at (30, 20), 60 x 18; a fake clock and keyboard.
class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowControlHost::install();
        window.setGeometry(200, 100, 300, 200);
        control = new Control(&window);
        control->setGeometry(30, 20, 60, 18);
        window.show();
        ttWindow()->hide();
    }
    void TearDown() override { ttWindow()->hide(); }

    void enter()
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(control, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(control, &event);
    }
    void move()
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(6, 6), control->mapToGlobal(QPointF(6, 6)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &event);
    }
    bool showing() const { return ttWindow()->isVisible(); }

    // The clock and keyboard are declared before the window, so they outlive the control that the
    // window deletes as its child.
    FakeTimerClock clock;
    FakeKeyTracker keys;
    QWidget window;
    Control* control = nullptr;
};

}

TEST_F(TooltipTest, DelayFollowsTtTimeAndTextChangesRearmWithTheDefault)
{
    // A ttTime of 0 means the default of 500 ms; other values are taken as they are, whether
    // longer or shorter.
    const struct {
        int ttTime;
        qint64 delay;
    } cases[] = {{0, 500}, {1000, 1000}, {120, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ttTime);
        control->setTtTime(c.ttTime);
        // The row's number is part of the text, so a tooltip left over from an earlier row could
        // not pass for this one.
        const QString item = QStringLiteral("Open the item %1").arg(c.ttTime);
        const QString folder = QStringLiteral("Open the folder %1").arg(c.ttTime);
        control->setBalloonhelp(item);
        enter();
        clock.advance(c.delay - 1);
        EXPECT_FALSE(showing());
        clock.advance(1);
        ASSERT_TRUE(showing());
        EXPECT_EQ(ttWindow()->text, item);
        // The tooltip sits at the control's bottom-left corner: x 200 + 30 = 230, y 100 + 20 + 18
        // = 138.
        EXPECT_EQ(ttWindow()->pos(), QPoint(200 + 30, 100 + 20 + 18));

        // The text changes under the mouse: hidden at once, back after 500 ms whatever ttTime says.
        control->setBalloonhelp(folder);
        // The move is what compares the texts. In the row with ttTime 1000 the first tooltip took
        // 1000 ms, but this one is back after 500.
        move();
        EXPECT_FALSE(showing());
        clock.advance(499);
        EXPECT_FALSE(showing());
        clock.advance(1);
        EXPECT_TRUE(showing());
        EXPECT_EQ(ttWindow()->text, folder);

        // Moving on with the same text neither hides nor re-arms.
        move();
        EXPECT_TRUE(showing());
        leave();
        EXPECT_FALSE(showing());
        EXPECT_EQ(control->ttimer(), nullptr);
    }
    // Three rows with two moves each, counted both when the move hides the tooltip and when it
    // leaves it alone.
    EXPECT_EQ(control->moves, 3 * 2);
}

TEST_F(TooltipTest, HeldModifierChoosesTheTextWithoutFallback)
{
    // No text is set for the option key, so the table below can show what an empty text does.
    control->setBalloonhelp(QStringLiteral("plain"));
    control->setBalloonhelp1(QStringLiteral("command"));
    control->setBalloonhelp3(QStringLiteral("control"));
    control->setBalloonhelp4(QStringLiteral("shift"));
    // The held keys follow Qt's macOS naming, where ControlModifier is Command and MetaModifier is
    // Control. Command and option both win over shift, and the choice is made before the text is
    // looked at: option with shift shows nothing, although a shift text and a plain text exist.
    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
        const char* shown;     // nullptr: nothing shown
    } cases[] = {
        {"none", Qt::NoModifier, "plain"},
        {"command and shift", Qt::ControlModifier | Qt::ShiftModifier, "command"},
        {"option with an empty text", Qt::AltModifier, nullptr},
        {"option and shift", Qt::AltModifier | Qt::ShiftModifier, nullptr},
        {"control", Qt::MetaModifier, "control"},
        {"shift", Qt::ShiftModifier, "shift"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys.setModifiers(c.held);
        enter();
        clock.advance(500);
        EXPECT_EQ(showing(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(ttWindow()->text, QLatin1String(c.shown));
        }
        leave();
    }
}

TEST_F(TooltipTest, ShowNowSwitchesToTheNewModifierOnlyAfterTheDelay)
{
    control->setBalloonhelp(QStringLiteral("plain"));
    control->setBalloonhelp4(QStringLiteral("shift"));
    enter();
    clock.advance(200);
    control->showTTnow();                 // not fired yet: nothing happens
    clock.advance(0);
    EXPECT_FALSE(showing());
    // 200 + 300 makes the original 500 ms, so the early showTTnow neither fired the timer nor
    // started it again.
    clock.advance(300);
    EXPECT_EQ(ttWindow()->text, QStringLiteral("plain"));
    keys.setModifiers(Qt::ShiftModifier);
    // Once the tooltip has been shown, the call hides it at once and leaves the new text to a
    // timer with no delay, which advance(0) then runs.
    control->showTTnow();
    EXPECT_FALSE(showing());
    clock.advance(0);                     // the next turn of the event loop
    EXPECT_TRUE(showing());
    EXPECT_EQ(ttWindow()->text, QStringLiteral("shift"));
}

TEST_F(TooltipTest, SilencedHiddenOrPressedControlsShowNothing)
{
    control->setBalloonhelp(QStringLiteral("text"));
    // "-" as the disabled help: no timer, yet a press still hides another control's tooltip.
    control->setDisabledHelp(QStringLiteral("-"));
    enter();
    EXPECT_EQ(control->ttimer(), nullptr);
    // Put up directly, so this tooltip belongs to no timer of the control. It survives the leave
    // but not the press.
    ttWindow()->setTT(false, QStringLiteral("someone else's"), 10, 10);
    leave();
    EXPECT_TRUE(showing());               // no timer, so leaving hides nothing
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(showing());
    clock.advance(2000);
    EXPECT_FALSE(showing());

    // An empty disabled help lifts the silence, so the next enter arms the timer again.
    control->setDisabledHelp(QString());
    enter();
    control->hide();                      // made invisible while the timer runs
    clock.advance(500);
    EXPECT_FALSE(showing());
    control->show();

    enter();
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(3, 3));   // stops the timer
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(3, 3));
    // A press stops the timer but keeps the object, whereas leaving resets ttimer() to null.
    ASSERT_NE(control->ttimer(), nullptr);
    clock.advance(2000);
    EXPECT_FALSE(showing());
}

TEST_F(TooltipTest, StartColumnAndWindowSize)
{
    // Without a start column the tooltip would begin at the control's left edge, 200 + 30 = 230.
    control->setTTstart(40);
    control->setBalloonhelp(QStringLiteral("short"));
    enter();
    clock.advance(500);
    EXPECT_EQ(ttWindow()->x(), 240);      // window left 200 + 40, wherever the control is

    // The expected size is worked out with the tooltip's own font settings instead of fixed
    // pixels, because text widths differ between machines. The window adds 10 to the width and 4
    // to the height.
    Graphics measure(ttWindow());
    measure.setTextFont(QStringLiteral("System"));
    measure.setTextSize(11);
    const int oneLine = measure.stringWidth(QStringLiteral("short"));
    EXPECT_EQ(ttWindow()->width(), oneLine + 10);
    EXPECT_EQ(ttWindow()->height(), measure.textHeight() + 4);

    leave();
    QString longText;
    // Two hundred characters are too wide for one line. The window stops growing at 310 pixels and
    // the text wraps, so the height must hold at least two lines.
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("word ");
    control->setBalloonhelp(longText);
    enter();
    clock.advance(500);
    EXPECT_EQ(ttWindow()->width(), 310);
    EXPECT_GE(ttWindow()->height(), 2 * measure.textHeight() + 4);
}

TEST_F(TooltipTest, StaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The requested corner leaves room for only a few pixels either way, so the window has to be
    // pushed back along both axes.
    ttWindow()->setTT(false, QStringLiteral("near the corner"), screen.right() - 5, screen.bottom() - 3);
    // QRect::right() and bottom() name the last pixel inside the rectangle, so equality means the
    // tooltip ends flush with the screen edge.
    EXPECT_EQ(ttWindow()->geometry().right(), screen.right());
    EXPECT_EQ(ttWindow()->geometry().bottom(), screen.bottom());
    ttWindow()->setTT(false, QStringLiteral("well inside"), screen.left() + 20, screen.top() + 20);
    EXPECT_EQ(ttWindow()->pos(), QPoint(screen.left() + 20, screen.top() + 20));
}
