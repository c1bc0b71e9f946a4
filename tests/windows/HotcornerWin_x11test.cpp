#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "windows/HotcornerWin.h"
#include "windows/TBMacWindows.h"
#include "windows/support/RecordingWindowShell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

bool moveMouse(int x, int y)
{
    return Fixtures::runTool(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(x), QString::number(y)})
               .exitCode == 0;
}

// What the screen shows in a rectangle: the root window's image as the X server composes it,
// read on a connection of the test's own.
QImage screenArea(const QRect& area)
{
    QImage image;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(area.x()), int16_t(area.y()),
                          uint16_t(area.width()), uint16_t(area.height()), ~0u),
            nullptr);
        const int bytesPerLine = area.width() * 4;
        if (reply && reply->depth == 24
            && xcb_get_image_data_length(reply) == bytesPerLine * area.height())
            image = QImage(xcb_get_image_data(reply), area.width(), area.height(), bytesPerLine,
                           QImage::Format_RGB32)
                        .copy();
        std::free(reply);
    }
    xcb_disconnect(c);
    return image;
}

// For a failure message: how much of the image is white.
QString whiteShare(const QImage& image)
{
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    return QStringLiteral("%1 of %2 pixels white").arg(white).arg(image.width() * image.height());
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class HotcornerWinX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        Masse::Ezoomcorner = 1;
        Masse::EzoomcornerE = 1;      // top right
        ASSERT_TRUE(moveMouse(m_screen.width() / 2, m_screen.height() / 2));
        m_desktop = screenArea(m_corner);
        ASSERT_FALSE(m_desktop.isNull());
    }
    void TearDown() override
    {
        zoomcornermodul::hidezoomcorner();
        moveMouse(m_screen.width() / 2, m_screen.height() / 2);
    }

    // Moves the pointer from the middle of the screen into the corner and takes what it zoomed.
    QStringList enterCorner(int inset)
    {
        if (!moveMouse(m_screen.width() / 2, m_screen.height() / 2)
            || !moveMouse(m_screen.width() - 1 - inset, inset))
            return {QStringLiteral("pointer not moved")};
        (void)QTest::qWaitFor([&] { return !m_app.calls.isEmpty(); });
        return m_app.take();
    }
    bool cornerShows(const QImage& wanted)
    {
        return QTest::qWaitFor([&] { return screenArea(m_corner) == wanted; });
    }

    RecordingWindowShell m_app;
    const QSize m_screen = QGuiApplication::primaryScreen()->geometry().size();
    const QRect m_corner{m_screen.width() - HotcornerWin::kSize, 0, HotcornerWin::kSize,
                         HotcornerWin::kSize};
    QImage m_desktop;
    const QImage m_mark = filled(m_corner.size(), QColor(100, 100, 100));
};

}

TEST_F(HotcornerWinX11, EveryEntryZoomsAndOnlyTheMarkIsSeen)
{
    const struct {
        const char* name;
        int mark;
        bool drawn;      // dark grey; otherwise the screen stays as it was
    } cases[] = {
        {"marked", 1, true},
        // Faded to 90: without a compositor it was drawn as a white square.
        {"first start", 0, false},
        {"not marked", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ZoomcornerMark = c.mark;
        m_app.zoomedIn = 1;
        // A corner that comes up under the pointer is entered too.
        ASSERT_TRUE(moveMouse(m_screen.width() / 2, m_screen.height() / 2));
        zoomcornermodul::showzoomcorner();
        EXPECT_EQ(enterCorner(0), QStringList{"Mzoomout"});
        // Out and in again, to another pixel of the corner: the other way.
        EXPECT_EQ(enterCorner(4), QStringList{"Mzoomin"});
        EXPECT_EQ(enterCorner(9), QStringList{"Mzoomout"});
        // Two entries after the window came up, its first drawing is on the screen.
        if (c.drawn)
            EXPECT_TRUE(cornerShows(m_mark));
        else
            EXPECT_TRUE(screenArea(m_corner) == m_desktop)
                << whiteShare(screenArea(m_corner)).toStdString();
        zoomcornermodul::hidezoomcorner();
    }
}

TEST_F(HotcornerWinX11, FadedMarkLeavesTheScreenAndTheCornerStillTakesThePointer)
{
    Masse::ZoomcornerMark = 1;
    zoomcornermodul::showzoomcorner();
    ASSERT_TRUE(cornerShows(m_mark));

    zoomcornermodul::poszoomcorner(false);      // another application in front
    EXPECT_TRUE(cornerShows(m_desktop));
    EXPECT_EQ(enterCorner(2), QStringList{"Mzoomout"});
    EXPECT_EQ(enterCorner(6), QStringList{"Mzoomin"});

    zoomcornermodul::poszoomcorner(true);       // ours again
    EXPECT_TRUE(cornerShows(m_mark));
    EXPECT_EQ(enterCorner(2), QStringList{"Mzoomout"});
}

TEST_F(HotcornerWinX11, ReplacedCornerTakesThePointerNoMore)
{
    Masse::ZoomcornerMark = 1;
    zoomcornermodul::showzoomcorner();
    Masse::EzoomcornerE = 3;                    // the preferences pick the bottom left
    zoomcornermodul::hidezoomcorner();
    zoomcornermodul::showzoomcorner();
    EXPECT_TRUE(cornerShows(m_desktop));
    // Through the old corner into the new one: the crossings arrive in this order, so an old
    // corner still taking the pointer would have zoomed first.
    ASSERT_TRUE(moveMouse(m_screen.width() - 3, 3));
    ASSERT_TRUE(moveMouse(m_screen.width() / 2, m_screen.height() / 2));
    ASSERT_TRUE(moveMouse(3, m_screen.height() - 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_app.calls.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_app.take(), QStringList{"Mzoomout"});
}

TEST_F(HotcornerWinX11, LowerLeveledWindowOverTheCornerLeavesItThePointer)
{
    Masse::ZoomcornerMark = 1;
    zoomcornermodul::showzoomcorner();
    ASSERT_TRUE(cornerShows(m_mark));
    // A tooltip comes up over the corner and is raised in its level.
    const int group = TBMacWindows::CreateWindowGroup(0);
    TBMacWindows::SetWindowGroupLevel(group, TBMacWindows::kTooltipLevel);
    QWidget tip;
    tip.setGeometry(m_corner.adjusted(-40, 0, 0, 40));
    ASSERT_EQ(TBMacWindows::SetWindowGroup(&tip, group), 0);
    tip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
    WindowLevels::current().raise(&tip);

    EXPECT_TRUE(cornerShows(m_mark));
    EXPECT_EQ(enterCorner(2), QStringList{"Mzoomout"});
    EXPECT_EQ(enterCorner(6), QStringList{"Mzoomin"});
}
