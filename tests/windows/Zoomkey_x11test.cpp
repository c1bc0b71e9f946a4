#include "desktop/WindowLevels.h"
#include "support/Fixtures.h"
#include "windows/DialogStanding.h"
#include "windows/Zoomkey.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool xdotool(const QStringList& arguments)
{
    return Fixtures::runTool(QStringLiteral("xdotool"), arguments).exitCode == 0;
}

}

// Keys held on the X server, whichever window has the focus, end up in the dialog.
TEST(ZoomkeyX11, RecordsKeysHeldOnTheDesktop)
{
    Zoomkey* dialog = Zoomkey::get();
    bool recorded = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+q")}));
        // The dialog reads the keys held from the server on a timer: a loaded machine takes its time.
        recorded = QTest::qWaitFor([&] { return dialog->keystring == QLatin1String("12, 55"); }, 30000);
        EXPECT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+q")}));
        dialog->PushButton1->click();
    });
    QString keys;
    QString names;
    dialog->showhcwin(keys, names);
    EXPECT_TRUE(recorded);
    EXPECT_EQ(keys, QStringLiteral("12, 55"));
    EXPECT_EQ(names, QStringLiteral(" Command Q"));
}

// The dialog everything waits for comes up above a window of the program that floats above
// every application (the tips window at a first start); the window manager's stacking tells.
TEST(ZoomkeyX11, ComesUpAboveAFloatingWindowOfTheProgram)
{
    DialogStanding::install();
    QWidget tips(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    tips.setGeometry(400, 300, 393, 265);
    tips.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tips));
    ASSERT_EQ(WindowLevels::current().layer(&tips), WindowLevels::Layer::AboveAllWindows);

    Zoomkey* dialog = Zoomkey::get();
    bool inFront = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        inFront = QTest::qWaitFor([&] { return WindowLevels::current().frontToBack({&tips, dialog}).first() == dialog; });
        dialog->PushButton2->click();
    });
    QString keys = QStringLiteral(" F1");
    QString names;
    dialog->showhcwin(keys, names);
    EXPECT_TRUE(inFront);
    EXPECT_TRUE(keys.isEmpty());
    DialogStanding::uninstall();
}
