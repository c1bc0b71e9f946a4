#include "inspector/AreaLayoutModel.h"
#include "preview/TembryScrollCanvas2.h"
#include "settings/Masse.h"
#include "slideshow/SlideshowLayout.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Two screens side by side: 1024 x 768 at 0,0 and 1280 x 1024 at 1024,0.
class TwoScreensTest : public SlideshowTest {
protected:
    void SetUp() override
    {
        SlideshowTest::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
    }
    static QRect screen(int index) { return QGuiApplication::screens().at(index)->geometry(); }
    Slideshowwin* start()
    {
        Slideshowwin* window = Slideshowwin::instance();
        window->ShowTheShow();
        return window;
    }
};

// The stored screen is used; choosing the other moves the window there and stores it; the
// cover stands only while the presentation is on the main screen.
TEST_F(TwoScreensTest, ChoosingAScreenMovesTheWindowAndStoresIt)
{
    Masse::EslideshowScreen = 1;
    Slideshowwin* window = start();
    EXPECT_EQ(window->geometry(), screen(1));
    EXPECT_EQ(window->screenIndex(), 1);
    EXPECT_FALSE(m_cover.shown);

    window->moveToScreen(0);
    EXPECT_EQ(window->geometry(), screen(0));
    EXPECT_EQ(Masse::EslideshowScreen, 0);
    EXPECT_TRUE(m_cover.shown);

    window->moveToScreen(1);
    EXPECT_EQ(window->geometry(), screen(1));
    EXPECT_EQ(Masse::EslideshowScreen, 1);
    EXPECT_FALSE(m_cover.shown);
    // Back on screen 1, the program coming forward again shows no cover there.
    window->Overlayvisible(false);
    window->Overlayvisible(true);
    EXPECT_FALSE(m_cover.shown);

    // A screen that is not there changes nothing.
    window->moveToScreen(2);
    EXPECT_EQ(window->geometry(), screen(1));
    EXPECT_EQ(Masse::EslideshowScreen, 1);
}

// The layout on the 1024 x 768 screen, with the picture view where the model puts it.
TEST_F(TwoScreensTest, LayoutOnTheMainScreen)
{
    Masse::ESlideshowCanvasSize = 50;
    Slideshowwin* window = start();
    ASSERT_EQ(window->size(), QSize(1024, 768));
    EXPECT_EQ(window->pictureArea(), (SlideshowLayout::Area{260, 204, 504, 359}));
    EXPECT_EQ(window->c1()->pos(), QPoint(260, 204));
    EXPECT_EQ(window->editT()->geometry(), QRect(260, 204, 504, 359));
    window->moveToScreen(1);
    EXPECT_EQ(window->pictureArea(), SlideshowLayout::pictureArea(1280, 1024, 50));
    EXPECT_EQ(window->editT()->geometry(), SlideshowLayout::pictureArea(1280, 1024, 50).rect());
}

// A stored screen that is gone: the main screen for this run, the setting kept.
TEST_F(TwoScreensTest, MissingStoredScreenFallsBackToTheMainScreen)
{
    Masse::EslideshowScreen = 3;
    Slideshowwin* window = start();
    EXPECT_EQ(window->geometry(), screen(0));
    EXPECT_EQ(window->screenIndex(), 0);
    EXPECT_EQ(Masse::EslideshowScreen, 3);
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 1);
}

// The presentation's screen goes away: it moves to the main screen; another screen going
// leaves it where it is.
TEST_F(TwoScreensTest, RemovedScreenMovesThePresentation)
{
    Masse::EslideshowScreen = 1;
    Slideshowwin* window = start();
    window->screenRemoved(QGuiApplication::screens().at(0));
    EXPECT_EQ(window->geometry(), screen(1));
    EXPECT_EQ(window->screenIndex(), 0);
    // Still there for this process: its turn comes again.
    window->moveToScreen(1);
    window->screenRemoved(QGuiApplication::screens().at(1));
    EXPECT_EQ(window->geometry(), screen(0));
    EXPECT_EQ(window->screenIndex(), 0);
    EXPECT_TRUE(m_cover.shown);
}

}
