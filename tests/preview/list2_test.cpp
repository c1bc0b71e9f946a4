/*
 * Opens the preview window from stored position and size numbers and checks the frame it takes,
 * the layout inside it and what closing writes back. The four Masse numbers carry the data both
 * ways: a test sets them, list2::instance() builds the window from them, and opening or closing
 * stores the outcome there again. They have to be set before instance(), because the size is
 * expected right after it, even before the window is shown. Between tests the fixture removes a
 * window still open and restores the numbers.
 */
#include "preview/list2.h"

#include "preview/TembryScrollCanvas2.h"
#include "preview/TembryScrollCanvas2Editfield.h"
#include "preview/tembryScrollCanvas2Zoom.h"
#include "preview/support/AreaWindowTest.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "windows/WindowParking.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class PreviewWindowTest : public AreaWindowTest {
protected:
    PreviewWindowTest() : AreaWindowTest({&Masse::ew2x, &Masse::ew2y, &Masse::ew2w, &Masse::ew2h}) {}
    void SetUp() override
    {
        // The base saves the four numbers here, so it has to run before 300 and 200 overwrite
        // them; otherwise TearDown would give back the test's own values.
        AreaWindowTest::SetUp();
        Masse::ew2x = 300;
        Masse::ew2y = 200;
    }
    void TearDown() override
    {
        // A test that ends without closing its window leaves it to this line. The window goes
        // while the fake window levels are still installed; with no window open, deleting null
        // does nothing.
        delete list2::existing();
        StringKonstanten::Estartupfertig = false;
        AreaWindowTest::TearDown();
    }
};

}

TEST_F(PreviewWindowTest, ThePictureViewKeepsRoomForItsScrollBarBelowAndFollowsTheSize)
{
    Masse::ew2w = 359;
    Masse::ew2h = 238;
    list2* window = list2::instance();
    window->Mshow();
    EXPECT_EQ(window->size(), QSize(359, 238));
    // Under the 16-pixel header strip, 15 for the scroll bar and 12 more below it.
    EXPECT_EQ(window->c1()->geometry(), QRect(0, 16, 359, 195));
    window->resize(500, 400);
    // The view takes what the three strips leave of the height: 400 - 16 - 15 - 12 = 357.
    EXPECT_EQ(window->c1()->geometry(), QRect(0, 16, 500, 357));
    // Moving or resizing the open window stores nothing; closing it stores its frame.
    EXPECT_EQ(QSize(Masse::ew2w, Masse::ew2h), QSize(359, 238));
}

TEST_F(PreviewWindowTest, ASizeBeyondALimitOpensAtTheUsualSizeAndClosingStoresTheFrame)
{
    const struct {
        const char* name;
        QSize stored;
        QSize opened;
    } sizes[] = {
        {"within", QSize(400, 300), QSize(400, 300)},
        // The limits themselves are sizes the window takes.
        {"narrowest", QSize(128, 300), QSize(128, 300)},
        {"tallest", QSize(400, 1200), QSize(400, 1200)},
        {"narrower than the narrowest", QSize(127, 300), QSize(360, 280)},
        {"taller than the tallest", QSize(400, 1201), QSize(360, 280)},
        {"none stored", QSize(0, 0), QSize(360, 280)},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        Masse::ew2w = c.stored.width();
        Masse::ew2h = c.stored.height();
        list2* window = list2::instance();
        EXPECT_EQ(window->size(), c.opened);
        // The size actually used is written back on opening. One side beyond its limit replaces
        // both: a stored 127 x 300 becomes 360 x 280, not 128 x 300.
        EXPECT_EQ(QSize(Masse::ew2w, Masse::ew2h), c.opened);
        EXPECT_EQ(QPoint(WindowParking::windowLeft(window), WindowParking::windowTop(window)), QPoint(300, 200));
        delete window;
    }

    // Closed during start-up the area stays in its window; afterwards the area closes.
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "after start-up" : "during start-up");
        StringKonstanten::Estartupfertig = started;
        list2* window = list2::instance();
        QSignalSpy areaClosed(window, &AreaWindow::areaClosed);
        window->show();
        WindowParking::moveWindow(window, 420, 310);
        window->resize(333, 222);
        EXPECT_TRUE(window->close());
        // The window is no longer registered as soon as close() returns, so from here on only the
        // spy and the stored numbers are looked at.
        EXPECT_EQ(list2::existing(), nullptr);
        EXPECT_EQ(areaClosed.count(), started ? 1 : 0);
        EXPECT_EQ(QRect(Masse::ew2x, Masse::ew2y, Masse::ew2w, Masse::ew2h), QRect(420, 310, 333, 222));
    }
}

TEST_F(PreviewWindowTest, ThePictureViewsPanelAndEntryFieldAreMadeHidden)
{
    list2* window = list2::instance();
    window->Mshow();
    ASSERT_NE(window->c1zoom(), nullptr);
    ASSERT_NE(window->TembryScrollCanvas2Editfield1(), nullptr);
    EXPECT_EQ(window->c1zoom()->objectName(), QLatin1String("c1zoom"));
    EXPECT_FALSE(window->c1zoom()->isVisible());
    EXPECT_FALSE(window->TembryScrollCanvas2Editfield1()->isVisible());
    EXPECT_EQ(window->TembryScrollCanvas2Editfield1()->font().pixelSize(), 10);
    EXPECT_EQ(window->TembryScrollCanvas2Editfield1()->palette().color(QPalette::Base), QColor(Qt::white));
    // The panel and the field find the window's view and field by their classes.
    window->c1zoom()->Iniscrollcanvas();
    window->c1zoom()->Geteditfield();
    EXPECT_EQ(window->c1zoom()->mysc(), window->c1());
    EXPECT_EQ(window->c1zoom()->ssce(), window->TembryScrollCanvas2Editfield1());
}
