#include "settings/Masse.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/SlideshowMaster.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "support/Fixtures.h"
#include "windows/StandardWin.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

// On a real X server under a window manager: the presentation covers the screen it was given,
// and the other windows' transparency reaches the window manager as their opacity property.
namespace {

// The window's _NET_WM_WINDOW_OPACITY as xprop reads it; empty when it is not set.
QString opacityOf(const QWidget& window)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_WINDOW_OPACITY")});
    const QString out = QString::fromLatin1(r.out).trimmed();
    const qsizetype equals = out.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : out.mid(equals + 1).trimmed();
}

// A field of xwininfo's report on a window ("Absolute upper-left X", "Root window id", ...).
QString windowField(quint64 id, const QString& field)
{
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("xwininfo"),
                          {QStringLiteral("-id"), QString::number(id), QStringLiteral("-tree"), QStringLiteral("-stats")});
    const QString out = QString::fromLatin1(r.out);
    const qsizetype at = out.indexOf(field + QLatin1Char(':'));
    return at < 0 ? QString()
                  : out.mid(at + field.size() + 1).section(QLatin1Char('\n'), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0);
}

// The root window of X screen number screen of the display the program runs on.
QString rootOf(int screen)
{
    const QString display = qEnvironmentVariable("DISPLAY").section(QLatin1Char('.'), 0, 0);
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("xwininfo"),
        {QStringLiteral("-display"), display + QStringLiteral(".%1").arg(screen), QStringLiteral("-root")});
    const QString out = QString::fromLatin1(r.out);
    const qsizetype at = out.indexOf(QStringLiteral("Window id: "));
    return at < 0 ? QString() : out.mid(at + 11).section(QLatin1Char(' '), 0, 0);
}

class SlideshowwinX11 : public SlideshowTest {};

TEST_F(SlideshowwinX11, CoversTheScreenAndDimsTheOthers)
{
    StandardWin other;
    other.setWindowTitle(QStringLiteral("Other"));
    other.resize(200, 150);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, 10000));
    Masse::Eslideshowtransparency = 40;
    Masse::ETranslist = 0;
    Masse::ESlideshowCanvasSize = 50;

    Slideshowwin* window = Slideshowwin::instance();
    window->ShowTheShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect expected(screen.left(), available.top(), screen.width(), screen.height());
    // The window manager has the last word on the frame: it must leave it where it was put.
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), expected, 10000);
    EXPECT_EQ(window->pictureArea(), SlideshowLayout::pictureArea(expected.width(), expected.height(), 50));
    // 60 percent of 0xffffffff.
    QTRY_COMPARE_WITH_TIMEOUT(opacityOf(other), QStringLiteral("2576980377"), 10000);
    EXPECT_TRUE(opacityOf(*window).isEmpty());

    window->mcloseme(true);
    // Opaque again: the property is gone or full.
    QTRY_VERIFY_WITH_TIMEOUT(opacityOf(other).isEmpty() || opacityOf(other) == QStringLiteral("4294967295"), 10000);
}

}

// Runs on a display of its own (the case below): the presentation on screen 2 covers that
// screen, on the X screen it belongs to, its name on it; the panel stands on the same desktop,
// transient for it; screen 1 and back again.
TEST_F(SlideshowwinX11, DISABLED_OnTheSecondScreen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    // One X screen per desktop: screens sharing a desktop are monitors of X screen 0.
    const int secondX = screens[0]->virtualSiblings().contains(screens[1]) ? 0 : 1;
    m_set->fill({file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt"))});
    Masse::ESlideshowautostart = false;
    Masse::ESlideshowCanvasSize = 50;
    Masse::EslideshowScreen = 1;
    SlideshowHosts hosts;
    ASSERT_TRUE(hosts.ShowTheShow());
    Slideshowwin* window = Slideshowwin::current();
    SlideshowMaster* panel = SlideshowMaster::current();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(panel, nullptr);
    const auto expectOn = [&](int index, int xScreen) {
        SCOPED_TRACE(index);
        QScreen* target = screens[index];
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 10000));
        const quint64 id = window->windowHandle()->winId();
        const QRect full = target->geometry();
        EXPECT_EQ(windowField(id, QStringLiteral("Root window id")), rootOf(xScreen));
        EXPECT_EQ(windowField(id, QStringLiteral("Absolute upper-left X")).toInt(), full.left());
        EXPECT_EQ(windowField(id, QStringLiteral("Absolute upper-left Y")).toInt(), target->availableGeometry().top());
        EXPECT_EQ(windowField(id, QStringLiteral("Width")).toInt(), full.width());
        EXPECT_EQ(windowField(id, QStringLiteral("Height")).toInt(), full.height());
        EXPECT_EQ(window->pictureArea(), SlideshowLayout::pictureArea(full.width(), full.height(), 50)) << "centred";
        const QRect name(window->itemname()->mapToGlobal(QPoint(0, 0)), window->itemname()->size());
        EXPECT_TRUE(full.contains(name)) << "the name on the screen";
        EXPECT_EQ(windowField(panel->windowHandle()->winId(), QStringLiteral("Root window id")), rootOf(xScreen));
        const Fixtures::ToolResult transient = Fixtures::runTool(
            QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(panel->windowHandle()->winId()), QStringLiteral("WM_TRANSIENT_FOR")});
        EXPECT_TRUE(transient.out.contains(QStringLiteral("0x%1").arg(id, 0, 16).toLatin1())) << transient.out.constData();
    };
    expectOn(1, secondX);
    window->moveToScreen(0);
    expectOn(0, 0);
    window->moveToScreen(1);
    expectOn(1, secondX);
    window->mcloseme(true);
}

// "Screen 2" is the second X screen of a display that has two, and the second monitor of one
// X screen that has two: each display an X server of its own, which the case above runs on.
TEST_F(SlideshowwinX11, ScreenTwoIsTheSecondXScreenOrMonitor)
{
    for (const char* tool : {"Xvfb", "xrandr", "xwininfo", "xprop"})
        if (!Fixtures::hasTool(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is needed for a display of the test's own";
    const struct {
        const char* name;
        QStringList screens;
        QList<QStringList> monitors;
    } displays[] = {
        {"two X screens",
         {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-screen"),
          QStringLiteral("1"), QStringLiteral("1280x1024x24")},
         {}},
        {"two monitors on one X screen",
         {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("2880x1024x24")},
         {{QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("1600/406x1000/254+0+0"),
           QStringLiteral("screen")},
          {QStringLiteral("--setmonitor"), QStringLiteral("right"), QStringLiteral("1280/325x1024/260+1600+0"),
           QStringLiteral("none")}}},
    };
    for (const auto& d : displays) {
        SCOPED_TRACE(d.name);
        // Not reset when its last client goes, so the monitors set stay.
        QProcess server;
        server.start(QStringLiteral("Xvfb"), QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                         QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                                                         QStringLiteral("tcp")} + d.screens);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine() || server.state() == QProcess::NotRunning; }, 30000));
        const QString display = QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());
        ASSERT_GT(display.size(), 1) << server.readAllStandardError().constData();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        for (const QStringList& monitor : d.monitors) {
            QProcess xrandr;
            xrandr.setProcessEnvironment(environment);
            xrandr.start(QStringLiteral("xrandr"), monitor);
            ASSERT_TRUE(xrandr.waitForFinished(30000));
            ASSERT_EQ(xrandr.exitCode(), 0) << xrandr.readAllStandardError().constData();
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SlideshowwinX11.DISABLED_OnTheSecondScreen"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(180000));
        const QByteArray report = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << report.constData();
        EXPECT_TRUE(report.contains("[  PASSED  ] 1 test")) << report.constData();
        server.terminate();
        server.waitForFinished(10000);
    }
}
