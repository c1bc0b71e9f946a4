#include "settings/Masse.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "support/Fixtures.h"
#include "windows/StandardWin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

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
