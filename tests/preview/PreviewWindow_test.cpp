/*
 * Checks where the two preview windows put their views and how they keep their frames.
 * PreviewLayout::compute() is tested first by itself, with plain sizes and groups. The window
 * tests then compare real widgets with its results. They write a frame into the Masse fields, get
 * the window from instance(), and call Mopen() to place it from those fields. The windows, the
 * fields and PreviewWindow::groupsSource are shared static state, so the tests have to reset what
 * they change.
 */
#include "platform/support/MovieMaking.h"
#include "preview/MPClass.h"
#include "preview/PreviewLayout.h"
#include "preview/PreviewWindow.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/list2.h"
#include "preview/quickprev.h"
#include "preview/support/AreaWindowTest.h"
#include "settings/Masse.h"
#include "windows/WindowParking.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The arguments come in the order text bar, hex panel, hex values, which is how the tables below
// read.
PreviewLayout::Groups groups(bool textBar, bool hexPanel, bool hexValues)
{
    PreviewLayout::Groups g;
    g.textBar = textBar;
    g.hexPanel = hexPanel;
    g.hexValues = hexValues;
    return g;
}

// make() hands out the shared instance, so calling it again gives the same window until that
// window is deleted. The name labels failures and also tells the two windows apart in the Mopen
// test.
struct Both {
    const char* name;
    std::function<PreviewWindow*()> make;
};

class PreviewWindowsTest : public AreaWindowTest {
protected:
    // The ew2 fields hold the torn-off window's frame and the ewQ fields the quick preview's, each
    // as left, top, width and height.
    PreviewWindowsTest()
        : AreaWindowTest({&Masse::ew2x, &Masse::ew2y, &Masse::ew2w, &Masse::ew2h, &Masse::ewQx, &Masse::ewQy,
                          &Masse::ewQw, &Masse::ewQh})
    {
    }
    void TearDown() override
    {
        // Either window may never have been made or may already be gone; existing() then gives
        // null, which delete accepts. Deleting here makes the next test open its windows anew.
        delete list2::existing();
        delete quickprev::existing();
        // The hook is static, so a test that stopped early would otherwise pass its groups on to
        // the next one.
        PreviewWindow::groupsSource = nullptr;
        AreaWindowTest::TearDown();
    }
    // The Mopen test compares against the text "quick preview", so renaming that entry means
    // changing the comparison too.
    const Both kBoth[2] = {
        {"quick preview", [] { return static_cast<PreviewWindow*>(quickprev::instance()); }},
        {"torn-off window", [] { return static_cast<PreviewWindow*>(list2::instance()); }},
    };
};

}

// The designed size, 359 x 238, under a 16-pixel header strip.
TEST(PreviewLayoutTest, TheViewsAtTheDesignedSize)
{
    const QSize designed(359, 238);
    const struct {
        const char* name;
        PreviewLayout::Groups groups;
        // A group that is off is parked above the window, the bar at y -50 and the panel at y
        // -100. With the bar on, the text view starts at 16 + 18 = 34 and is 238 - 34 - 16 = 188
        // high. The hex view ends 10 above the bottom: under the 67-pixel panel it starts at 83
        // and gets 238 - 83 - 10 = 145. It leaves 15 of the width to its scroll bar, 359 - 15 =
        // 344.
        QRect editT, wasteR, textBar, hexPanel, hexView, hexScroll;
    } cases[] = {
        {"text bar on", groups(true, false, false), QRect(1, 34, 358, 188), QRect(1, 36, 358, 187),
         QRect(0, 16, 359, 18), QRect(0, -100, 359, 0), QRect(0, 16, 344, 212), QRect(344, 16, 15, 212)},
        {"text bar off", groups(false, false, false), QRect(1, 16, 358, 206), QRect(1, 16, 358, 206),
         QRect(0, -50, 359, 18), QRect(0, -100, 359, 0), QRect(0, 16, 344, 212), QRect(344, 16, 15, 212)},
        {"hex panel with values", groups(false, true, true), QRect(1, 16, 358, 206), QRect(1, 16, 358, 206),
         QRect(0, -50, 359, 18), QRect(0, 16, 359, 67), QRect(0, 83, 344, 145), QRect(344, 83, 15, 145)},
        {"hex panel without values", groups(false, true, false), QRect(1, 16, 358, 206), QRect(1, 16, 358, 206),
         QRect(0, -50, 359, 18), QRect(0, 16, 359, 20), QRect(0, 36, 344, 192), QRect(344, 36, 15, 192)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewLayout l = PreviewLayout::compute(designed, c.groups);
        EXPECT_EQ(l.editT, c.editT);
        EXPECT_EQ(l.wasteR, c.wasteR);
        EXPECT_EQ(l.textBar, c.textBar);
        // The drag strip copies the text view's top and size but starts at x 0 instead of 1, so
        // its expectation is derived rather than listed.
        EXPECT_EQ(l.dragC, QRect(0, c.editT.top(), c.editT.width(), c.editT.height()));
        EXPECT_EQ(l.hexPanel, c.hexPanel);
        EXPECT_EQ(l.hexView, c.hexView);
        EXPECT_EQ(l.hexScroll, c.hexScroll);
        // The picture view gets 210, keeps 15 for its bar and spans 16 to 211.
        EXPECT_EQ(l.picturePos, QPoint(0, 16));
        EXPECT_EQ(l.pictureHeight, 210);
        EXPECT_EQ(l.movie, QRect(0, 16, 359, 222));
    }
}

TEST(PreviewLayoutTest, TheHexBarLeavesBelowFiftyAndNoSizeGoesBelowZero)
{
    const struct {
        const char* name;
        QSize window;
        PreviewLayout::Groups groups;
        // At 50 the bar sits at 300 - 15 = 285. At 49 it moves to x 300, just past the right edge,
        // while the hex view keeps its width of 285.
        QRect hexView, hexScroll;
        // The text view keeps 16 free below it: 143 - 16 - 16 = 111 without the text bar, 70 - 34
        // - 16 = 20 with it. In the 20-pixel window 20 - 34 - 16 = -30 has to come out as 0.
        int editHeight;
    } cases[] = {
        // 16 + 67 + 50 + 10
        {"hex view exactly 50 high", QSize(300, 143), groups(false, true, true), QRect(0, 83, 285, 50),
         QRect(285, 83, 15, 50), 111},
        {"hex view 49 high", QSize(300, 142), groups(false, true, true), QRect(0, 83, 285, 49),
         QRect(300, 83, 15, 49), 110},
        // 70 - 16 - 67 - 10 = -23 and 70 - 16 - 18 - 17 = 19: the quick preview at its lowest.
        {"lowest quick preview", QSize(128, 70), groups(true, true, true), QRect(0, 83, 113, 0),
         QRect(128, 83, 15, 0), 20},
        {"no room at all", QSize(10, 20), groups(true, true, true), QRect(0, 83, 0, 0), QRect(10, 83, 15, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewLayout l = PreviewLayout::compute(c.window, c.groups);
        EXPECT_EQ(l.hexView, c.hexView);
        EXPECT_EQ(l.hexScroll, c.hexScroll);
        EXPECT_EQ(l.editT.height(), c.editHeight);
        // Also covers the rectangles the table does not list, since any of them could go negative
        // in a tiny window.
        for (const QRect& r : {l.editT, l.wasteR, l.textBar, l.dragC, l.hexPanel, l.hexView, l.hexScroll, l.movie}) {
            EXPECT_GE(r.width(), 0);
            EXPECT_GE(r.height(), 0);
        }
        EXPECT_GE(l.pictureHeight, 0);
    }
}

TEST_F(PreviewWindowsTest, BothWindowsPlaceTheirViewsAsTheLayoutSays)
{
    // Set before the windows are made, so that Mopen() opens both at the designed size that the
    // expectations are computed for.
    Masse::ewQx = Masse::ew2x = 300;
    Masse::ewQy = Masse::ew2y = 200;
    Masse::ewQw = Masse::ew2w = 359;
    Masse::ewQh = Masse::ew2h = 238;
    const PreviewLayout::Groups shown[] = {groups(true, false, false), groups(false, true, true),
                                           groups(false, true, false)};
    for (const Both& w : kBoth) {
        PreviewWindow* window = w.make();
        window->Mopen();
        window->show();
        for (const PreviewLayout::Groups& g : shown) {
            SCOPED_TRACE(std::string(w.name) + (g.textBar ? ", text bar" : g.hexValues ? ", hex values" : ", hex"));
            // The layout asks this hook for its groups, so it has to be set before Mresize() runs.
            PreviewWindow::groupsSource = [g] { return g; };
            window->Mresize();
            const PreviewLayout l = PreviewLayout::compute(QSize(359, 238), g);
            EXPECT_EQ(window->size(), QSize(359, 238));
            EXPECT_EQ(window->EditT()->geometry(), l.editT);
            EXPECT_EQ(window->WASTEr()->geometry(), l.wasteR);
            EXPECT_EQ(window->Tbar()->geometry(), l.textBar);
            EXPECT_EQ(window->dragC()->geometry(), l.dragC);
            EXPECT_EQ(window->Hexh()->geometry(), l.hexPanel);
            EXPECT_EQ(window->HexEdit()->geometry(), l.hexView);
            EXPECT_EQ(window->HexScroll()->geometry(), l.hexScroll);
            // The picture view is the layout's 210 less 15 for its bar. Like the movie view, it
            // stays the same whichever groups are shown.
            EXPECT_EQ(window->c1()->geometry(), QRect(0, 16, 359, 195));
            EXPECT_EQ(window->mp()->geometry(), QRect(0, 16, 359, 222));
        }
        // A live resize lays the views out again.
        window->resize(500, 400);
        EXPECT_EQ(window->mp()->geometry(), QRect(0, 16, 500, 384));
        // The hook still answers with the last groups of the loop, which is why shown[2] is the
        // one to compare with. No Mresize() is called here; the resize alone must do the work.
        EXPECT_EQ(window->HexEdit()->geometry(), PreviewLayout::compute(QSize(500, 400), shown[2]).hexView);
        // Cleared here so that the second window is not opened with the first one's groups.
        PreviewWindow::groupsSource = nullptr;
    }
}

TEST_F(PreviewWindowsTest, MopenGivesTheUsualSizeAndMovesAWindowOnNoScreenOntoTheFirst)
{
    const struct {
        const char* name;
        QPoint stored;
        QSize storedSize;
        QPoint opened;
        // Width and height are accepted or replaced as a pair: a stored 400 x 0 loses its 400 as
        // well. The limits differ, so 200 x 100 stands for the quick preview but gives the
        // torn-off window its usual 360 x 280.
        QSize quickSize, tornSize;
    } cases[] = {
        {"nothing stored but the place", QPoint(300, 200), QSize(0, 0), QPoint(300, 200), QSize(580, 420),
         QSize(360, 280)},
        {"only the width stored", QPoint(300, 200), QSize(400, 0), QPoint(300, 200), QSize(580, 420), QSize(360, 280)},
        // The screen's usable area starts under the 24-pixel menu bar: +10, +30 from there.
        {"on no screen", QPoint(-3000, 5000), QSize(400, 300), QPoint(10, 54), QSize(400, 300), QSize(400, 300)},
        {"at the smallest size", QPoint(300, 200), QSize(128, 128), QPoint(300, 200), QSize(128, 128),
         QSize(128, 128)},
        {"lower than the torn-off window may be", QPoint(300, 200), QSize(200, 100), QPoint(300, 200),
         QSize(200, 100), QSize(360, 280)},
    };
    for (const auto& c : cases) {
        // Both windows get the same stored frame, so any difference in the outcome comes from the
        // window's own limits.
        Masse::ewQx = Masse::ew2x = c.stored.x();
        Masse::ewQy = Masse::ew2y = c.stored.y();
        Masse::ewQw = Masse::ew2w = c.storedSize.width();
        Masse::ewQh = Masse::ew2h = c.storedSize.height();
        for (const Both& w : kBoth) {
            SCOPED_TRACE(std::string(c.name) + ", " + w.name);
            const bool quick = QByteArray(w.name) == "quick preview";
            PreviewWindow* window = w.make();
            window->Mopen();
            const QSize size = quick ? c.quickSize : c.tornSize;
            EXPECT_EQ(window->size(), size);
            EXPECT_EQ(QPoint(WindowParking::windowLeft(window), WindowParking::windowTop(window)), c.opened);
            // Mopen() also writes the frame it settled on back into the fields. In the first row a
            // stored 0 x 0 becomes 580 x 420 for the quick preview.
            const QRect stored = quick ? QRect(Masse::ewQx, Masse::ewQy, Masse::ewQw, Masse::ewQh)
                                       : QRect(Masse::ew2x, Masse::ew2y, Masse::ew2w, Masse::ew2h);
            EXPECT_EQ(stored, QRect(c.opened, size));
        }
        // Without this the next row would get the windows already opened here instead of new ones.
        delete list2::existing();
        delete quickprev::existing();
    }
}

TEST_F(PreviewWindowsTest, TheQuickPreviewStoresItsFrameOnlyOncePlacedAndHidesWhenClosed)
{
    Masse::ewQx = 300;
    Masse::ewQy = 200;
    Masse::ewQw = 400;
    Masse::ewQh = 300;
    quickprev* window = quickprev::instance();
    window->show();
    // Parked off screen while it is first made: nothing is stored.
    WindowParking::moveWindow(window, 700, 500);
    window->resize(450, 350);
    // Still the values seeded above: neither the move to 700, 500 nor the resize to 450 x 350 was
    // stored.
    EXPECT_EQ(QRect(Masse::ewQx, Masse::ewQy, Masse::ewQw, Masse::ewQh), QRect(300, 200, 400, 300));
    // This call is the turning point: from here on, moves and resizes are written to the fields.
    window->Mopen();
    EXPECT_TRUE(window->movingallowed());
    WindowParking::moveWindow(window, 420, 310);
    window->resize(333, 222);
    EXPECT_EQ(QRect(Masse::ewQx, Masse::ewQy, Masse::ewQw, Masse::ewQh), QRect(420, 310, 333, 222));

    // The close box hides it; the window and its frame stay for the next opening.
    int closedByUser = 0;
    QObject::connect(window, &quickprev::closedByUser, [&closedByUser] { ++closedByUser; });
    // close() returns false because the window refuses the close event and hides itself instead.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(closedByUser, 1);
    EXPECT_EQ(quickprev::existing(), window);
    EXPECT_FALSE(window->isVisible());
    // Shown again without Mopen(), so the frame checked next is the one the window itself kept.
    window->show();
    EXPECT_EQ(QPoint(WindowParking::windowLeft(window), WindowParking::windowTop(window)), QPoint(420, 310));
    EXPECT_EQ(window->size(), QSize(333, 222));
}

TEST_F(PreviewWindowsTest, TheFloatSwitchFloatsTheWindowThroughTheWindowLevels)
{
    Masse::ewQx = Masse::ew2x = 300;
    Masse::ewQy = Masse::ew2y = 200;
    for (const Both& w : kBoth) {
        SCOPED_TRACE(w.name);
        PreviewWindow* window = w.make();
        auto* strip = new QWidget;
        strip->resize(window->width(), 16);
        // The heading strip is the widget that carries the Float action, so it must be set before
        // its actions are checked.
        window->setHeading(strip);
        QAction* action = window->floatAction();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QLatin1String("Float"));
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(strip->actions().contains(action));
        window->show();
        // trigger() flips the checkable action as a click in the menu would, so the first call
        // floats the window and the second brings it back.
        action->trigger();
        EXPECT_TRUE(action->isChecked());
        EXPECT_TRUE(window->floating);
        // The test asks only that the window leaves the normal layer, not which layer it gets. The
        // flag and the layer must change together.
        EXPECT_NE(m_levels.layer(window), WindowLevels::Layer::Normal);
        action->trigger();
        EXPECT_FALSE(action->isChecked());
        EXPECT_EQ(m_levels.layer(window), WindowLevels::Layer::Normal);
    }
}

TEST_F(PreviewWindowsTest, EveryWayOfHidingTheQuickPreviewReleasesItsPlayingMovie)
{
    // The clip is made with ffmpeg during the test, so without it there is nothing to play.
    if (!MovieMaking::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is missing";
    const QString path = workPath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(MovieMaking::testPicture(path, 320, 240, 2));
    Masse::ewQx = 300;
    Masse::ewQy = 200;
    const struct {
        const char* name;
        std::function<void(quickprev&)> hide;
    } ways[] = {
        {"its close box", [](quickprev& w) { EXPECT_FALSE(w.close()); }},
        {"made invisible", [](quickprev& w) { w.setVisible(false); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Hiding keeps the instance, so the second way gets the same window and also shows that a
        // movie can be loaded again after a release.
        quickprev* window = quickprev::instance();
        window->Mopen();
        window->show();
        window->mp()->setMov(FolderItem::fromNativePath(QFile::encodeName(path)));
        window->mp()->show();
        window->mp()->calcMp();
        window->mp()->play();
        // Stops the test if no movie was loaded, because the checks after hiding would then pass
        // without proving anything.
        ASSERT_TRUE(window->mpp()->movie());
        way.hide(*window);
        EXPECT_FALSE(window->isVisible());
        // The player and the movie view each report a movie of their own, and both have to let go
        // of it. The player must also be hidden and stopped.
        EXPECT_FALSE(window->mpp()->movie());
        EXPECT_FALSE(window->mp()->movie());
        EXPECT_FALSE(window->mpp()->isVisible());
        EXPECT_FALSE(window->mpp()->isPlaying());
    }
}
