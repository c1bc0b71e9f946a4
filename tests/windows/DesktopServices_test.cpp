/*
 * Checks that the installed services for keys, beep, busy cursor and processes are the window
 * system's own, and that they follow live Qt state. The tests reach each of them through a static
 * current(), so an installation holds for the whole process and the fixture has to undo it. Key
 * events go through sendEvent, which delivers before it returns, so the tracker can be asked on
 * the next line.
 */
#include "windows/DesktopServices.h"

#include "desktop/AppBusyCursor.h"
#include "multimedia/ApplicationBeep.h"
#include "desktop/GuiKeyTracker.h"
#include "desktop/WaitCursor.h"
#include "desktop/WindowProcessTable.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The program installs these at start; each test puts the standard ones back after it.
class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override { DesktopServices::install(); }
    void TearDown() override
    {
        KeyTracker::install(nullptr);
        SystemBeep::install(nullptr);
        BusyCursor::install(nullptr);
        ProcessTable::install(nullptr);
    }
};

}

TEST_F(DesktopServicesTest, TheWindowSystemBackendsAnswer)
{
    EXPECT_NE(dynamic_cast<GuiKeyTracker*>(&KeyTracker::current()), nullptr);
    EXPECT_NE(dynamic_cast<ApplicationBeep*>(&SystemBeep::current()), nullptr);
    EXPECT_NE(dynamic_cast<AppBusyCursor*>(&BusyCursor::current()), nullptr);
    EXPECT_NE(dynamic_cast<WindowProcessTable*>(&ProcessTable::current()), nullptr);
}

// The modifiers are the window system's, asked at the moment of the question; the keys down
// still follow the application's events.
TEST_F(DesktopServicesTest, ModifiersAreAskedOfTheWindowSystem)
{
    QWidget widget;
    QKeyEvent pressed(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier);
    QCoreApplication::sendEvent(&widget, &pressed);
    // The event carries Alt, but the expected value is what the window system reports now, so a
    // tracker that copied the event's modifiers would fail here.
    EXPECT_EQ(KeyTracker::current().modifiers(), QGuiApplication::queryKeyboardModifiers());
    EXPECT_TRUE(KeyTracker::current().isKeyDown(Qt::Key_A));
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &released);
    EXPECT_EQ(KeyTracker::current().modifiers(), QGuiApplication::queryKeyboardModifiers());
    EXPECT_FALSE(KeyTracker::current().isKeyDown(Qt::Key_A));
}

TEST_F(DesktopServicesTest, APauseLiftsTheWaitCursor)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    {
        const WaitCursor::Pause pause;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Asserted because the next line dereferences the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Override cursors form an application-wide stack; without this pop the wait cursor would stay
    // for later tests.
    QGuiApplication::restoreOverrideCursor();
}

TEST_F(DesktopServicesTest, OurProcessIsHiddenWhenEveryShownWindowIsMinimised)
{
    QWidget window;
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    window.windowHandle()->setWindowStates(Qt::WindowMinimized);
    // Starts as the opposite of the expected answer, so false can only come from isVisible writing
    // it.
    bool visible = true;
    ASSERT_TRUE(ProcessTable::current().isVisible(getpid(), visible));
    EXPECT_FALSE(visible);
    // Showing the process acts on its windows: the minimised flag must be gone as well.
    EXPECT_TRUE(ProcessTable::current().setVisible(getpid(), true));
    EXPECT_FALSE(window.windowHandle()->windowStates().testFlag(Qt::WindowMinimized));
    ASSERT_TRUE(ProcessTable::current().isVisible(getpid(), visible));
    EXPECT_TRUE(visible);
}
