#include "icons/iconFamilyPop.h"

#include "commands/XXIconFam.h"
#include "desktop/WindowLevels.h"
#include "windows/DialogStanding.h"
#include "windows/support/FloatingWindow.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// The pop-up opens under the icon-family button, over the main window; while that window
// floats the pop-up came up beneath it. The window manager's stacking is the witness.
TEST(iconFamilyPopX11, OpensAboveTheFloatingMainWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    DialogStanding::install();
    QWidget main;
    auto* button = new XXIconFam(&main);
    button->setGeometry(10, 130, 20, 16);
    ASSERT_TRUE(FloatingWindow::show(main, QStringLiteral("Pendrimory"), QRect(10, 50, 265, 700)));

    IconFamilyPopups popups;
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    ASSERT_TRUE(popups.mshowicons(*button, below.x(), below.y(), FolderItem()));
    iconFamilyPop* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* pop = qobject_cast<iconFamilyPop*>(w))
            window = pop;
    }
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return WindowLevels::current().frontToBack({&main, window}).first() == window;
    }, 10000));
    DialogStanding::uninstall();
}
