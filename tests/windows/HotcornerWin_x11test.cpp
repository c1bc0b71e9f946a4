#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "windows/HotcornerWin.h"
#include "windows/support/RecordingAppCommands.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool moveMouse(int x, int y)
{
    return Fixtures::runTool(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(x), QString::number(y)})
               .exitCode == 0;
}

}

TEST(HotcornerWinX11, MovingTheMouseIntoTheCornerZooms)
{
    RecordingAppCommands app;
    Masse::Ezoomcorner = 1;
    Masse::EzoomcornerE = 1;      // top right
    Masse::ZoomcornerMark = 1;
    Masse::ezu1 = 1;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(moveMouse(screen.width() / 2, screen.height() / 2));
    zoomcornermodul::showzoomcorner();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoomcornermodul::hcwin.data()));

    ASSERT_TRUE(moveMouse(screen.width() - 3, 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.calls.isEmpty(); }));
    EXPECT_EQ(app.take(), QStringList{"Mzoomout"});

    // Out and in again: the other way.
    ASSERT_TRUE(moveMouse(screen.width() / 2, screen.height() / 2));
    ASSERT_TRUE(moveMouse(screen.width() - 5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.calls.isEmpty(); }));
    EXPECT_EQ(app.take(), QStringList{"Mzoomin"});

    zoomcornermodul::hidezoomcorner();
    Masse::ezu1 = 1;
}
