#include "infolist/IPTCFieldProps.h"
#include "prefs/XXprefs.h"
#include "prefs/support/SettingsTest.h"
#include "preview/quickprev.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "windows/AreaWindow.h"
#include "windows/DialogStanding.h"
#include "windows/WindowParking.h"
#include "windows/support/FloatingWindow.h"
#include "windows/support/ScreenStacking.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// The X server's stacking under openbox is the witness: the main window floats above every
// application, and a window the user opens from it must come up in front of it and stay there
// while the main window is clicked or raised by the program (an item shown).
namespace {

class WindowStandingX11 : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        if (!Fixtures::hasTool(QStringLiteral("xdotool")))
            GTEST_SKIP() << "xdotool clicks as the user does";
        DialogStanding::install();
        ASSERT_TRUE(FloatingWindow::show(m_main, QStringLiteral("Pendrimory"), QRect(40, 60, 265, 700)));
        m_savedMainWindow = AreaWindow::mainWindow;
        AreaWindow::mainWindow = [this] { return &m_main; };
    }
    void TearDown() override
    {
        AreaWindow::mainWindow = m_savedMainWindow;
        delete quickprev::existing();
        delete XXprefs::existing();
        delete IPTCFieldProps::existing();
        DialogStanding::uninstall();
        SettingsTest::TearDown();
    }

    // A press and release of the first button where the main window shows, through the X
    // server: the window manager raises and activates the window as for the user's click.
    bool clickMainWindow()
    {
        const QPoint at = m_main.mapToGlobal(QPoint(10, m_main.height() - 10));
        const bool clicked = Fixtures::runTool(QStringLiteral("xdotool"),
                                               {QStringLiteral("mousemove"), QString::number(at.x()),
                                                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")})
                                 .exitCode == 0;
        return clicked && QTest::qWaitForWindowActive(&m_main, 10000);
    }

    QWidget m_main;
    std::function<QWidget*()> m_savedMainWindow;
};

}

TEST_F(WindowStandingX11, AWindowTheUserOpensStandsInFrontOfTheFloatingMainWindow)
{
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } windows[] = {
        {"Quick Preview",
         [] {
             quickprev* window = quickprev::instance();
             window->setVisible(true);
             return window;
         }},
        {"Preferences",
         [] {
             XXprefs::showPrefs();
             return XXprefs::existing();
         }},
        {"Field properties",
         [] {
             IPTCFieldProps::bringUp();
             return IPTCFieldProps::existing();
         }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
        // Over the main window's upper part, as where the Quick Preview opens by default.
        WindowParking::moveWindow(window, 60, 100);
        EXPECT_TRUE(ScreenStacking::waitInFront(window, {&m_main}));

        ASSERT_TRUE(clickMainWindow());
        EXPECT_EQ(ScreenStacking::frontToBack({&m_main, window}).first(), window);
        // Raised by the program, as showing an item may.
        m_main.raise();
        m_main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_main, 10000));
        EXPECT_EQ(ScreenStacking::frontToBack({&m_main, window}).first(), window);
        window->close();
    }
}
