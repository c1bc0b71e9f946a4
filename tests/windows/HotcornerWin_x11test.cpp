#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "windows/HotcornerWin.h"
#include "windows/support/RecordingAppCommands.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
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

// What the screen shows in a rectangle, read from the X server.
QImage screenArea(const QRect& area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}

TEST(HotcornerWinX11, CornerShowsOnlyItsMarkAndZoomsWhenTheMouseEntersIt)
{
    RecordingAppCommands app;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QRect corner(screen.width() - HotcornerWin::kSize, 0, HotcornerWin::kSize, HotcornerWin::kSize);
    const struct {
        const char* name;
        int mark;
        bool drawn;      // dark grey; otherwise the screen stays as it was
    } cases[] = {
        {"marked", 1, true},
        // The first start's corner: faded, which without a compositor would draw it white.
        {"not marked", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::Ezoomcorner = 1;
        Masse::EzoomcornerE = 1;      // top right
        Masse::ZoomcornerMark = c.mark;
        Masse::ezu1 = 1;
        ASSERT_TRUE(moveMouse(screen.width() / 2, screen.height() / 2));
        const QImage before = screenArea(corner);
        zoomcornermodul::showzoomcorner();
        ASSERT_NE(zoomcornermodul::hcwin->pointerArea(), nullptr);
        ASSERT_TRUE(moveMouse(screen.width() - 3, 3));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !app.calls.isEmpty(); }));
        EXPECT_EQ(app.take(), QStringList{"Mzoomout"});
        // The corner is in place on the server now: only a marked one may be seen.
        const QImage wanted = c.drawn ? filled(corner.size(), QColor(100, 100, 100)) : before;
        EXPECT_TRUE(QTest::qWaitFor([&] { return screenArea(corner) == wanted; }));

        // Out and in again: the other way.
        ASSERT_TRUE(moveMouse(screen.width() / 2, screen.height() / 2));
        ASSERT_TRUE(moveMouse(screen.width() - 5, 5));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !app.calls.isEmpty(); }));
        EXPECT_EQ(app.take(), QStringList{"Mzoomin"});

        zoomcornermodul::hidezoomcorner();
        ASSERT_TRUE(moveMouse(screen.width() / 2, screen.height() / 2));
    }
    Masse::ezu1 = 1;
}
