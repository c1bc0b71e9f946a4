/*
 * Tests two mouse handlers of the list window: a press on its background and the pointer leaving
 * it. Both depend on global flags that tell whether the areas are being laid out or a dialog is
 * open, and in those states they do nothing. A press takes the focus from the controls and may
 * open a menu through a callback, while leaving hides the ttWindow and clears the drag flag after
 * a delay.
 */
#include "inspector/ListEvents.h"

#include "foundation/globalrunning.h"
#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "settings/Masse.h"
#include "windows/StandardWin.h"
#include "windows/support/WindowTest.h"
#include "windows/ttWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QTest>

namespace {

class ListEventsTest : public WindowTest {
protected:
    // The flags are globals that outlive a test, so they are reset before and after each one.
    void SetUp() override
    {
        WindowTest::SetUp();
        globalrunning::Eresizeredraw = false;
        globalrunning::gOpenDialog = false;
        Masse::Edragbug = false;
    }
    void TearDown() override
    {
        globalrunning::Eresizeredraw = false;
        globalrunning::gOpenDialog = false;
        Masse::Edragbug = false;
        delete globalrunning::drbt.data();
        WindowTest::TearDown();
    }
};

}

TEST_F(ListEventsTest, ABackgroundClickTakesTheFocusFromTheControlsAndOpensTheMenuOnAContextualClick)
{
    FakeKeyTracker keys;
    StandardWin window;
    auto* field = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    // A field has the focus only inside the active window, so without this the check at the start
    // of each case could fail.
    QApplication::setActiveWindow(&window);

    const struct {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool laidOut;
        bool menu;
        bool focusKept;
    } cases[] = {
        {"a plain click", Qt::LeftButton, Qt::NoModifier, false, false, false},
        {"the secondary button", Qt::RightButton, Qt::NoModifier, false, true, false},
        {"Control-click", Qt::LeftButton, Qt::MetaModifier, false, true, false},
        {"while the areas are laid out anew", Qt::RightButton, Qt::NoModifier, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have taken the focus away, so each one gives it back first.
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        globalrunning::Eresizeredraw = c.laidOut;
        int menus = 0;
        QPoint at;
        // The point is handed on to the callback unchanged, already in global coordinates.
        ListEvents::mousedown(window, c.button, c.modifiers, QPoint(300, 200), [&](const QPoint& global) {
            ++menus;
            at = global;
        });
        EXPECT_EQ(menus, c.menu ? 1 : 0);
        if (c.menu) {
            EXPECT_EQ(at, QPoint(300, 200));
        }
        EXPECT_EQ(field->hasFocus(), c.focusKept);
    }
}

TEST_F(ListEventsTest, LeavingTheWindowClearsTheDragFlagHalfASecondLaterUnlessADialogIsOpen)
{
    // Set up before the handler runs, so that the delay is counted on this clock and no real time
    // passes.
    FakeTimerClock clock;
    ttWindow()->show();
    // With a dialog open the exit must neither hide the window nor start the delay. 1000 is twice
    // the delay, so a timer started by mistake would show.
    globalrunning::gOpenDialog = true;
    Masse::Edragbug = true;
    ListEvents::MouseExit();
    clock.advance(1000);
    EXPECT_TRUE(Masse::Edragbug);
    EXPECT_TRUE(ttWindow()->isVisible());

    globalrunning::gOpenDialog = false;
    ListEvents::MouseExit();
    // Hiding happens at once and only the flag waits: it is still set at 499 and clear at 500.
    EXPECT_FALSE(ttWindow()->isVisible());
    clock.advance(499);
    EXPECT_TRUE(Masse::Edragbug);
    clock.advance(1);
    EXPECT_FALSE(Masse::Edragbug);
}
