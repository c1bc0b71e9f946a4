/*
 * Drives real windows on a running X server and checks which application is reported as being in
 * front and when a launch is announced. The foreign windows come from xmessage and are found and
 * focused with xdotool, while the test's own are Qt widgets. News of a change arrives over the
 * shared XConnection, so the tests sync it before they read an answer or count signals. The
 * mapping from window class to creator code is a plain table check that opens no window.
 */
#include "desktop/FrontApplication.h"
#include "desktop/X11FrontApplication.h"
#include "desktop/XConnection.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Waits through --sync until a window of the class exists and returns the first id printed. Empty
// output gives an empty string through value(0), which the callers check for.
QString windowOf(const QString& windowClass)
{
    const Fixtures::ToolResult found = Fixtures::runTool(
        QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--class"), windowClass});
    return QString::fromLatin1(found.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
}

bool activate(const QString& windowId)
{
    const bool ok = Fixtures::runTool(QStringLiteral("xdotool"),
                                      {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId})
                        .exitCode == 0;
    // Synced before returning, so that events caused by the activation are in before the caller
    // looks.
    XConnection::shared()->sync();
    return ok;
}

}

TEST(X11FrontApplication, FollowsTheActiveWindow)
{
    FrontApplication* front = &FrontApplication::current();
    // This process's own windows are to be reported under this code; the second half of the test
    // waits for it.
    front->setOwnCreatorCode(QStringLiteral("Pnd+"));

    QWidget own;
    own.setWindowTitle(QStringLiteral("own window"));
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));

    // xmessage takes the focus (xclock would not); it sets no _NET_WM_PID.
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("front")});
    ASSERT_TRUE(other.waitForStarted());
    const QString otherWindow = windowOf(QStringLiteral("Xmessage"));
    ASSERT_FALSE(otherWindow.isEmpty());

    QSignalSpy switched(front, &FrontApplication::switched);
    ASSERT_TRUE(activate(otherWindow));
    // The focus change arrives some time after xdotool returns, so the condition syncs on each
    // poll instead of looking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { XConnection::shared()->sync(); return front->creatorCode() == QLatin1String("Xmessage"); }));
    EXPECT_GE(switched.count(), 1);
    // No process to ask: the window's class names it.
    EXPECT_EQ(front->applicationName(), QStringLiteral("Xmessage"));

    ASSERT_TRUE(activate(QString::number(own.winId())));
    EXPECT_TRUE(QTest::qWaitFor([&] { XConnection::shared()->sync(); return front->creatorCode() == QLatin1String("Pnd+"); }));
    EXPECT_EQ(front->processId(), QCoreApplication::applicationPid());
    // The kernel cuts this name to 15 characters and ends it with a newline, so the expected name
    // is read from here and trimmed.
    QFile comm(QStringLiteral("/proc/self/comm"));
    ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
    EXPECT_EQ(front->applicationName(), QString::fromLocal8Bit(comm.readAll()).trimmed());

    other.kill();
    other.waitForFinished();
}

TEST(X11FrontApplication, FileManagersStandForTheFinder)
{
    // A class that is no file manager is its own creator, and an empty class gives four question
    // marks.
    const struct {
        const char* windowClass;
        const char* creator;
    } cases[] = {
        {"org.gnome.Nautilus", "MACS"}, {"Nemo", "MACS"}, {"Thunar", "MACS"}, {"dolphin", "MACS"},
        {"caja", "MACS"},               {"firefox", "firefox"}, {"", "????"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        EXPECT_EQ(FrontApplication::creatorForWindowClass(QString::fromLatin1(c.windowClass)),
                  QString::fromLatin1(c.creator));
    }
}

TEST(X11FrontApplication, AProcessOpeningItsFirstWindowIsALaunch)
{
    // A client without a process id stands first in the desktop's list.
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("listed first")});
    ASSERT_TRUE(other.waitForStarted());
    ASSERT_FALSE(windowOf(QStringLiteral("Xmessage")).isEmpty());

    // Made after xmessage is listed and before this test shows a widget, so first.show() is the
    // change it has to notice.
    X11FrontApplication front(XConnection::shared());
    QSignalSpy launched(&front, &FrontApplication::launched);

    QWidget first;
    first.setWindowTitle(QStringLiteral("first window"));
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    EXPECT_TRUE(QTest::qWaitFor([&] { XConnection::shared()->sync(); return launched.count() == 1; }));

    // A second window of a process already seen launches nothing.
    QWidget second;
    second.setWindowTitle(QStringLiteral("second window"));
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    // The absence of a signal can't be waited for, so a wrong one gets 200 ms to arrive before the
    // count.
    QTest::qWait(200);
    XConnection::shared()->sync();
    QCoreApplication::processEvents();
    EXPECT_EQ(launched.count(), 1);

    other.kill();
    other.waitForFinished();
}
