#include "support/Fixtures.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Runs only under the X server scripts/test starts; xprop is the outside witness that the
// window really exists on that display.
TEST(HarnessX11, WindowIsMappedOnTheXServer)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Harness window"));
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString id = QString::number(window.winId());
    const Fixtures::ToolResult name =
        Fixtures::runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_NAME")});
    ASSERT_EQ(name.exitCode, 0) << name.err.toStdString();
    EXPECT_TRUE(name.out.contains("\"Harness window\"")) << name.out.toStdString();
    const Fixtures::ToolResult state =
        Fixtures::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    ASSERT_EQ(state.exitCode, 0);
    EXPECT_TRUE(state.out.contains("IsViewable")) << state.out.toStdString();
}
