#include "windows/AlertWindow.h"

#include "controls/Pushbutton12p.h"
#include "foundation/globalrunning.h"
#include "desktop/AlertPresenter.h"
#include "desktop/WindowLevels.h"
#include "windows/AlertWindowPresenter.h"
#include "windows/DialogStanding.h"
#include "windows/TBMacWindows.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// The window manager's own stacking (_NET_CLIENT_LIST_STACKING) is the witness:
// an alert under a window that floats above every application looks like a frozen program.
TEST(AlertWindowX11, AlertComesUpAboveAFloatingWindowOfTheProgram)
{
    AlertWindowPresenter::install();
    DialogStanding::install();
    QWidget tips(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    tips.setWindowTitle(QStringLiteral("Tips"));
    tips.setGeometry(400, 300, 393, 265);
    tips.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tips));
    ASSERT_EQ(WindowLevels::current().layer(&tips), WindowLevels::Layer::AboveAllWindows);

    bool alertInFront = false;
    QTimer::singleShot(0, [&] {
        auto* alert = qobject_cast<AlertWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        // Placing the alert over the tips window is the window manager's step: wait for it.
        alertInFront = QTest::qWaitFor([&] {
            return WindowLevels::current().frontToBack({&tips, alert}).first() == alert;
        });
        alert->OK->click();
    });
    AlertRequest request;
    request.message = QStringLiteral("The hot key could not be registered.");
    EXPECT_EQ(AlertPresenter::current().ask(request), 1);
    EXPECT_TRUE(alertInFront);
    EXPECT_EQ(globalrunning::EdialogLock, 0);
    AlertPresenter::install(nullptr);
    DialogStanding::uninstall();
}
