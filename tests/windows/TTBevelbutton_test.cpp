/*
 * Checks when a bevel button's help text appears, changes and stays away. Synthetic enter, move
 * and leave events drive the button, a fake clock runs its delay, and the result is read from the
 * single tooltip window that ttWindow() returns. Since that window is shared, it is hidden before
 * and after each test.
 */
#include "controls/TTBevelbutton.h"
#include "windows/WindowControlHost.h"
#include "windows/ttWindow.h"

#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class BevelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowControlHost::install();
        window.setGeometry(100, 50, 200, 100);
        button = new TTBevelbutton(&window);
        button->setGeometry(10, 20, 40, 24);
        window.show();
        ttWindow()->hide();
    }
    void TearDown() override { ttWindow()->hide(); }
    void enter()
    {
        // sendEvent delivers straight to the button and returns when it has been handled, so the
        // real pointer plays no part.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(button, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(button, &event);
    }
    void move()
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(6, 6), button->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }
    bool showing() const { return ttWindow()->isVisible(); }

    // Members are destroyed in reverse order: window goes first and deletes its child button,
    // while the fake clock and keys still exist.
    FakeTimerClock clock;
    FakeKeyTracker keys;
    QWidget window;
    TTBevelbutton* button = nullptr;
};

}

TEST_F(BevelTest, HelpTextShowsAfterTheDelayWhateverTheModifiers)
{
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::ControlModifier, Qt::AltModifier | Qt::ShiftModifier};
    button->setToolTip(QStringLiteral("Find Panel..."));
    for (const auto modifiers : held) {
        SCOPED_TRACE(static_cast<int>(modifiers));
        keys.setModifiers(modifiers);
        enter();
        // Stopping at 499 and then adding 1 pins the delay to exactly 500 ms.
        clock.advance(499);
        EXPECT_FALSE(showing());
        clock.advance(1);
        ASSERT_TRUE(showing());
        EXPECT_EQ(ttWindow()->text, QStringLiteral("Find Panel..."));
        EXPECT_FALSE(ttWindow()->isBold());
        // The tooltip's corner is the button's bottom-left on the screen: x 100 + 10 = 110, y 50 +
        // 20 + 24 = 94.
        EXPECT_EQ(ttWindow()->pos(), QPoint(100 + 10, 50 + 20 + 24));
        leave();
        EXPECT_FALSE(showing());
    }
}

TEST_F(BevelTest, ChangedHelpWaitsForTheNextMove)
{
    button->setToolTip(QStringLiteral("Save"));
    enter();
    move();                                   // takes "Save" as seen
    clock.advance(500);
    EXPECT_EQ(ttWindow()->text, QStringLiteral("Save"));
    button->setToolTip(QStringLiteral("Print..."));
    // Setting a new text neither updates the open tooltip nor starts a timer, however long the
    // pointer rests. The move below notices the difference, hides the old text and starts a new
    // 500 ms wait.
    clock.advance(1000);
    EXPECT_EQ(ttWindow()->text, QStringLiteral("Save"));
    move();
    EXPECT_FALSE(showing());
    clock.advance(500);
    EXPECT_TRUE(showing());
    EXPECT_EQ(ttWindow()->text, QStringLiteral("Print..."));
}

TEST_F(BevelTest, EmptyOrSilencedHelpShowsNothing)
{
    // Both rows show nothing, but for different reasons: an empty text still arms the timer and is
    // dropped when it fires, while "-" as the disabled help keeps the timer from being created at
    // all.
    const struct {
        const char* name;
        const char* help;
        const char* disabledHelp;
        bool arms;
    } cases[] = {
        {"empty help", "", "", true},
        {"silenced", "Save", "-", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->setToolTip(QLatin1String(c.help));
        button->setDisabledHelp(QLatin1String(c.disabledHelp));
        enter();
        EXPECT_EQ(button->ttimer() != nullptr, c.arms);
        clock.advance(1000);
        EXPECT_FALSE(showing());
        leave();
    }
}
