/*
 * Runs the same floating calls against a live X server through X11WindowLevels and asks
 * command-line tools what came of them. The fixture installs the real levels object, a test shows
 * plain widgets, changes their floating state or group, and then polls the tool output until the
 * change has arrived. Changes must be awaited with eventually, since the window manager acts on
 * its own time. The run needs Qt's xcb platform.
 */
#include "windows/TBMacWindows.h"

#include "desktop/WindowLevels.h"
#include "desktop/X11WindowLevels.h"
#include "support/Fixtures.h"
#include "windows/StandardWin.h"
#include "windows/WindowGroups.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

// xprop and xwininfo are the outside witnesses: what the X server and the window manager
// really hold for our windows.
namespace {

// The native window, which Qt may have remade since the widget first cached its id.
QString nativeId(const QWidget& w)
{
    // windowHandle() is null until the widget has a native window, so the widget must have been
    // shown first. The id is read afresh for each query and not kept.
    return QString::number(w.windowHandle()->winId());
}

QByteArray xprop(const QWidget& w, const char* property)
{
    return Fixtures::runTool(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), nativeId(w), QString::fromLatin1(property)})
        .out;
}

QByteArray xwininfo(const QWidget& w)
{
    return Fixtures::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), nativeId(w)}).out;
}

// The window manager answers asynchronously; wait for it by spinning the event loop.
bool eventually(const std::function<bool()>& condition)
{
    // A timeout after 10 seconds only returns false; the caller's expectation turns that into a
    // failure.
    return QTest::qWaitFor(condition, 10000);
}

std::unique_ptr<QWidget> shownWindow(const QString& title)
{
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(title);
    w->resize(160, 90);
    w->show();
    // Waiting here gives callers a mapped window with a native id. It is an EXPECT because the
    // ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

}

class FloatingOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no X11 query is made on
        // another platform.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(X11WindowLevels::isAvailable());
        m_levels = std::make_unique<X11WindowLevels>();
        // Only a raw pointer is handed over; the fixture keeps ownership through m_levels.
        WindowLevels::install(m_levels.get());
        // The flag is static, and a value left by another test would change the layer a floating
        // window gets.
        TBMacWindows::slideshowtoback = false;
    }

    std::unique_ptr<X11WindowLevels> m_levels;
};

TEST_F(FloatingOnX11, AGloballyFloatingWindowStandsAboveAndANormalOneDoesNot)
{
    auto normal = shownWindow(QStringLiteral("Normal"));
    auto floater = shownWindow(QStringLiteral("History"));
    ASSERT_EQ(TBMacWindows::MsetWindowFloating(floater.get(), true), 0);
    EXPECT_TRUE(eventually([&] { return xprop(*floater, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"); }))
        << xprop(*floater, "_NET_WM_STATE").toStdString();
    // No waiting here: the floater's state has already arrived, and the normal window was never
    // asked to change.
    EXPECT_FALSE(xprop(*normal, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
    EXPECT_TRUE(floater->isVisible());
    EXPECT_TRUE(eventually([&] { return xprop(*floater, "WM_NAME").contains("History:Floating"); }));

    TBMacWindows::MsetWindowFloating(floater.get(), false);
    EXPECT_TRUE(eventually([&] { return !xprop(*floater, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"); }));
}

TEST_F(FloatingOnX11, LocalFloatingMakesAToolWindowOfTheProgram)
{
    auto main = shownWindow(QStringLiteral("Main"));
    auto palette = shownWindow(QStringLiteral("Palette"));
    TBMacWindows::SetWindowGroup(palette.get(), WindowGroups::kFloatingGroup);
    // Visibility is tested first so that xprop is not run while the palette is hidden. The id is
    // looked up again on each poll, which keeps the query right if the native window was remade.
    EXPECT_TRUE(eventually([&] { return palette->isVisible() && xprop(*palette, "WM_TRANSIENT_FOR").contains("window id"); }))
        << xprop(*palette, "WM_TRANSIENT_FOR").toStdString();
    EXPECT_TRUE(xprop(*palette, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_FALSE(xprop(*main, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_UTILITY"));

    TBMacWindows::SetWindowGroup(palette.get(), WindowGroups::kDocumentGroup);
    EXPECT_TRUE(eventually([&] { return palette->isVisible() && !xprop(*palette, "_NET_WM_WINDOW_TYPE").contains("UTILITY"); }));
}

TEST_F(FloatingOnX11, LeveledWindowsBypassTheWindowManagerAndStackByLevel)
{
    auto upper = shownWindow(QStringLiteral("Upper"));
    auto lower = shownWindow(QStringLiteral("Lower"));
    const int upperGroup = TBMacWindows::CreateWindowGroup(0);
    // The levels are set before the windows join, so joining the group is what has to apply them.
    TBMacWindows::SetWindowGroupLevel(upperGroup, TBMacWindows::kZoomCornerLevel);
    const int lowerGroup = TBMacWindows::CreateWindowGroup(0);
    TBMacWindows::SetWindowGroupLevel(lowerGroup, TBMacWindows::kTooltipLevel);
    TBMacWindows::SetWindowGroup(upper.get(), upperGroup);
    TBMacWindows::SetWindowGroup(lower.get(), lowerGroup);
    // Override-redirect windows are not reparented into a window manager's frame. They stay direct
    // children of the root, which is why the listing below can find them by their own ids.
    EXPECT_TRUE(eventually([&] { return xwininfo(*upper).contains("Override Redirect State: yes")
                                     && xwininfo(*lower).contains("Override Redirect State: yes"); }));

    // xwininfo lists the root's children as the server keeps them, bottom to top.
    const QByteArray stack = Fixtures::runTool(QStringLiteral("xwininfo"),
                                               {QStringLiteral("-root"), QStringLiteral("-children")}).out;
    // xwininfo prints ids in hexadecimal, so id 4194311 is searched as "0x400007". The space added
    // at the searches stops a shorter id from matching the start of a longer one.
    const auto idOf = [](const QWidget& w) { return QByteArray("0x") + QByteArray::number(qulonglong(w.windowHandle()->winId()), 16); };
    const qsizetype upperAt = stack.indexOf(idOf(*upper) + ' ');
    const qsizetype lowerAt = stack.indexOf(idOf(*lower) + ' ');
    // indexOf answers -1 for a missing window, and comparing positions would mean nothing then, so
    // both must be found first.
    ASSERT_GE(upperAt, 0) << stack.toStdString();
    ASSERT_GE(lowerAt, 0);
    EXPECT_GT(upperAt, lowerAt);
}
