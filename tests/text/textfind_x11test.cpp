#include "text/textfind.h"

#include "settings/Masse.h"
#include "support/WindowFrame.h"
#include "text/Textmodul.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// The panel opens where it last closed, 0,0 the first time; its frame, as the window manager
// draws it, must stay on the screen, or its title bar cannot be grabbed.
TEST(textfindX11, OpensWithItsTitleBarOnTheScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    textfind::install();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        int left;
        int top;
    } cases[] = {
        {"first opening", 0, 0},
        {"closed with its content at the top", 300, free.top()},
        {"closed with its title bar half off", 300, free.top() + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::Etfx = c.left;
        Masse::Etfy = c.top;
        textfind* panel = textfind::get();
        panel->openOn(nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        QWindow* window = panel->windowHandle();
        ASSERT_TRUE(waitForFrame(window, 10000));
        EXPECT_TRUE(free.contains(window->frameGeometry().topLeft())) << window->frameGeometry().y();
        panel->close();
        delete textfind::existing();
    }
    Textmodul::openFindPanel = nullptr;
    Textmodul::currentViewChanged = nullptr;
}
