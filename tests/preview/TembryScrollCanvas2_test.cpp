/*
 * Drives the scroll canvas as a real widget in a shown window and checks what it draws, which
 * pages and pictures it requests, and how its scroll bars and zoom panel follow. The tests load a
 * holder that answers with plain red pictures and keeps tallies, so a pixel or a counter tells
 * what the canvas did. Where delays matter a fake clock replaces real waiting. Canvas, bars and
 * panel are children of one window, and Open() is called once they exist and a slot is connected
 * to the open signal.
 */
#include "preview/TembryScrollCanvas2.h"

#include "platform/FakeTimerClock.h"
#include "multimedia/SystemBeep.h"
#include "preview/PPictureClass.h"
#include "preview/ZoomPanelLink.h"
#include "preview/tembryscrollCanvasBars.h"
#include "support/TempHome.h"

#include <functional>
#include <memory>

namespace {

// A holder of a red image of a given size that counts what the view asks of it and answers
// with a picture of the asked size (the full size when forced).
class CountingHolder : public PPictureClass {
public:
    CountingHolder(int w, int h, int frames = 1)
    {
        {
            TembryImagedescription measured = idc();
            measured.width = w;
            measured.height = h;
            measured.frames = frames;
            setIdc(measured);
        }
    }
    PictureRef PPgetfitPreview(int width, int height, int page, int zoom, int maxOriginal, bool force) override
    {
        Q_UNUSED(zoom) Q_UNUSED(maxOriginal)
        ++requests;
        if (force)
            ++sharper;
        lastPage = page;
        // An unforced answer keeps the aspect ratio inside the asked box: 3000 x 2000 asked for at
        // 800 x 600 gives 800 x 533.
        QSize size = force ? QSize(idc().width, idc().height) : QSize(idc().width, idc().height).scaled(width, height, Qt::KeepAspectRatio);
        // scaled() also enlarges, so the result is cut back to the measured size. The floor of 1 x
        // 1 gives a holder measured as 0 x 0 a valid picture.
        size = size.boundedTo(QSize(idc().width, idc().height)).expandedTo(QSize(1, 1));
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return std::make_shared<Picture>(image);
    }
    bool originalWasLoaded() const override { return false; }
    int requests = 0;
    int sharper = 0;
    int lastPage = 0;
};

// A window holding the view at 0,0, 800 x 600 and its two scroll bars.
class ScrollCanvasTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        view = new TembryScrollCanvas2(window.get());
        view->setGeometry(0, 0, 800, 600);
        hs = new tembryscrollCanvasHs(window.get());
        vs = new tembryscrollCanvasVs(window.get());
        // Plays the owner that answers the open signal. It has to be connected before Open(),
        // otherwise the canvas would count as having no zoom viewer and would give up 15 pixels of
        // height to the horizontal bar.
        QObject::connect(view, &TembryScrollCanvas2::open, view, [this] { view->setHasZoomViewer(true); });
        window->show();
        view->Open();
    }
    void TearDown() override
    {
        // Deleting the window deletes its child widgets, so the raw pointers to them dangle from
        // here on. This happens while the temporary home still exists.
        window.reset();
        TempHomeTest::TearDown();
    }

    std::unique_ptr<QWidget> window;
    TembryScrollCanvas2* view = nullptr;
    tembryscrollCanvasHs* hs = nullptr;
    tembryscrollCanvasVs* vs = nullptr;
    // A fresh fixture is built for each test, so the count needs no reset between tests.
    CountingBeep beeps;
};

}

TEST_F(ScrollCanvasTest, ScrollBarsAtFullSizeAndPanning)
{
    const auto holder = std::make_shared<CountingHolder>(3000, 2000);
    view->LoadImageFromPictureClass(holder, 0);
    EXPECT_TRUE(view->HasZoomViewer());
    EXPECT_EQ(view->sch(), hs);
    EXPECT_EQ(view->scv(), vs);
    ASSERT_TRUE(view->ZoomTo100());
    // The vertical bar takes 16 pixels of the width, while the horizontal bar lies under the
    // canvas and costs no height. Each range is the hidden part of the picture: 3000 - 784 = 2216
    // and 2000 - 600 = 1400.
    EXPECT_EQ(view->size(), QSize(784, 600));
    EXPECT_EQ(hs->maximum(), 2216);
    EXPECT_EQ(hs->singleStep(), 100);
    EXPECT_EQ(hs->pageStep(), 500);
    EXPECT_EQ(vs->maximum(), 1400);
    EXPECT_EQ(vs->singleStep(), 150);
    EXPECT_EQ(vs->pageStep(), 750);
    EXPECT_EQ(vs->geometry().left(), 785);
    EXPECT_EQ(hs->geometry().top(), 600);
    EXPECT_TRUE(hs->isVisible());
    // The outer size includes the bars: 784, a gap of one pixel and 16 for the vertical bar, and
    // in height 600 + 15.
    EXPECT_EQ(view->getwidth(), 784 + 17);
    EXPECT_EQ(view->getheight(), 615);

    hs->setValue(250);
    EXPECT_EQ(view->px(), -250);
    vs->setValue(40);
    EXPECT_EQ(view->py(), -40);

    // Back to a fitting factor: bars hidden, canvas restored.
    ASSERT_TRUE(view->ZoomToFit());
    EXPECT_FALSE(hs->isVisible());
    EXPECT_EQ(view->size(), QSize(800, 600));
    EXPECT_EQ(view->px(), 0);
}

TEST_F(ScrollCanvasTest, ZoomStepsEndInOneSharperRequest)
{
    FakeTimerClock clock;
    const auto holder = std::make_shared<CountingHolder>(3000, 2000);
    view->LoadImageFromPictureClass(holder, 0);
    ASSERT_EQ(holder->sharper, 0);
    // The steps fall at 0, 300 and 600 ms, and each restarts the 800 ms wait. Without the restart
    // the first request would come at 800 ms, only 200 ms after the last step.
    for (int step = 0; step < 3; ++step) {
        if (step > 0)
            clock.advance(300);
        ASSERT_TRUE(view->ZoomUp(-1, -1));
        view->StartCheckTimer();
    }
    clock.advance(799);
    EXPECT_EQ(holder->sharper, 0);
    clock.advance(1);
    EXPECT_EQ(holder->sharper, 1);
    EXPECT_EQ(view->originalPic()->size(), QSize(3000, 2000));
    // The timer fires once per series of steps; a repeating one would raise the count here.
    clock.advance(5000);
    EXPECT_EQ(holder->sharper, 1);

    // A refused zoom starts no timer.
    const double before = view->zoomvalue();
    view->zoomFromMenu(0.02);
    // A count of exactly 1 also shows that the three accepted steps were silent.
    EXPECT_EQ(beeps.count, 1);
    clock.advance(5000);
    EXPECT_EQ(holder->sharper, 1);
    EXPECT_EQ(view->zoomvalue(), before);
}

TEST_F(ScrollCanvasTest, DrawsFromTheCacheWhenZoomedOutAndFillsTheRest)
{
    const auto holder = std::make_shared<CountingHolder>(2000, 1500);
    view->LoadImageFromPictureClass(holder, 0);
    ASSERT_TRUE(view->ZoomTo(25));
    // grab() runs the paint code at once, so the cache can be checked right afterwards. The size
    // check holds at a device pixel ratio of 1.
    const QImage shot = view->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(800, 600));
    // 500 x 375 centred at (150, 112).
    EXPECT_EQ(shot.pixelColor(150, 112), QColor(Qt::red));
    // The last picture pixel is 150 + 500 - 1 = 649 across and 112 + 375 - 1 = 486 down.
    EXPECT_EQ(shot.pixelColor(649, 486), QColor(Qt::red));
    const QColor fill = view->palette().window().color();
    // The first four points lie one pixel beyond the left, right, top and bottom edges, so a
    // picture misplaced by one pixel fails.
    for (QPoint outside : {QPoint(149, 300), QPoint(650, 300), QPoint(400, 111), QPoint(400, 487), QPoint(0, 0)}) {
        // Packs the point into one number: 149300 means (149, 300).
        SCOPED_TRACE(outside.x() * 1000 + outside.y());
        EXPECT_EQ(shot.pixelColor(outside), fill);
    }
    ASSERT_NE(view->CacheP(), nullptr);
    EXPECT_EQ(view->CacheP()->size(), QSize(500, 375));

    ASSERT_TRUE(view->ZoomTo100());
    // Checked twice: the zoom itself drops the cache, and painting at 100 % must not build a new
    // one.
    EXPECT_EQ(view->CacheP(), nullptr);
    view->grab();
    EXPECT_EQ(view->CacheP(), nullptr);
}

TEST_F(ScrollCanvasTest, EmptyViewAndMeasurements)
{
    const auto holder = std::make_shared<CountingHolder>(0, 0);
    {
        TembryImagedescription measured = holder->idc();
        measured.hres = 150;
        holder->setIdc(measured);
    }
    // The holder's 0 x 0 measurement comes with a 1 x 1 picture, which is where the width of 1
    // below comes from.
    view->LoadImageFromPictureClass(holder, 0);
    // Without measured size the loaded picture's own size counts; the missing resolution takes the other.
    EXPECT_EQ(view->opw(), 1);
    EXPECT_EQ(view->ophres(), 150);
    EXPECT_EQ(view->opvres(), 150);

    // Loading a null holder is allowed and empties the view, including the measurements left by
    // the previous picture.
    view->LoadImageFromPictureClass(nullptr, 0);
    EXPECT_EQ(view->originalPic(), nullptr);
    EXPECT_EQ(view->opw(), 0);
    EXPECT_FALSE(hs->isVisible());
    EXPECT_TRUE(view->shownPicture().isNull());
}

TEST_F(ScrollCanvasTest, PagesClampAndBeepAtTheEnds)
{
    const auto holder = std::make_shared<CountingHolder>(600, 800, 5);
    view->LoadImageFromPictureClass(holder, 0);
    ASSERT_EQ(view->pagecount(), 5);
    struct Step {
        const char* name;
        std::function<void()> act;
        int page;
        // Total beeps since the start of the test, not those of this step alone.
        int beeps;
    };
    // The rows run in order on one view, each starting from the page the row before left. Moves
    // past an end beep and stay, while ToPage() clamps silently: 9 becomes 5 and 0 becomes 1.
    const Step steps[] = {
        {"previous on page 1", [this] { view->toprev(); }, 1, 1},
        {"first on page 1", [this] { view->ToStart(); }, 1, 2},
        {"next", [this] { view->ToNext(); }, 2, 2},
        {"page 9", [this] { view->ToPage(9); }, 5, 2},
        {"next on the last", [this] { view->ToNext(); }, 5, 3},
        {"last on the last", [this] { view->ToEnd(); }, 5, 4},
        {"page 0", [this] { view->ToPage(0); }, 1, 4},
        {"last", [this] { view->ToEnd(); }, 5, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(view->page(), s.page);
        // The holder must have been asked for the same page that the view reports.
        EXPECT_EQ(holder->lastPage, s.page);
        EXPECT_EQ(beeps.count, s.beeps);
    }
    // A new load starts on page 1.
    view->LoadGlobal(0);
    EXPECT_EQ(view->page(), 1);
}

namespace {

// A zoom panel that keeps what the view hands it and counts its repaints.
class RecordingPanel : public QWidget, public ZoomPanelLink {
public:
    using QWidget::QWidget;
    QWidget* panelWidget() override { return this; }
    // Fixed, so the horizontal bar's offset and width can be calculated in the test.
    int visiblewidth() const override { return 120; }
    void setwidth(int width) override { resize(width, height()); }
    void setDONTREDRAW(bool on) override { dontRedraw = on; }
    void setvisible(bool visible) override { setVisible(visible); }
    void takeZoomState(const ZoomPanelState& s) override { state = s; }
    void redraw() override { ++redraws; }
    ZoomPanelState state;
    bool dontRedraw = false;
    int redraws = 0;
};

}

TEST(ScrollCanvasPanelTest, ThePanelFollowsZoomsLoadsAndRepaints)
{
    // Declared first and therefore destroyed last, after the window and its children.
    TempHome home;
    QWidget window;
    window.resize(1000, 800);
    auto* view = new TembryScrollCanvas2(&window);
    view->setGeometry(10, 20, 800, 600);
    auto* hs = new tembryscrollCanvasHs(&window);
    new tembryscrollCanvasVs(&window);
    auto* panel = new RecordingPanel(&window);
    QObject::connect(view, &TembryScrollCanvas2::open, view, [view] { view->setHasZoomViewer(true); });
    window.show();
    view->Open();
    ASSERT_EQ(view->mcz(), panel);

    // 700 x 500 that fits, but only a 350 x 250 preview is given: a mark instead of a percentage.
    const auto holder = std::make_shared<CountingHolder>(700, 500, 3);
    {
        // Shrinking the holder's measurements makes it answer with 350 x 250 at most, even when
        // the view asks for more.
        TembryImagedescription measured = holder->idc();
        measured.width = 350;
        measured.height = 250;
        holder->setIdc(measured);
    }
    view->LoadImageFromPictureClass(holder, 0);
    {
        // The load takes over the holder's measurements, so the larger size can only be set on the
        // view afterwards.
        TembryImagedescription measured = view->idc();
        measured.width = 700;
        measured.height = 500;
        view->setIdc(measured);
    }
    view->LoadsyncMeasurements();
    view->ZoomToOrFit();
    EXPECT_EQ(panel->state.Zoomvalue, -1);
    EXPECT_EQ(panel->state.mode, QStringLiteral("O"));
    EXPECT_EQ(panel->state.imagecount, 1);
    EXPECT_EQ(panel->state.totalcount, 3);
    EXPECT_TRUE(panel->state.EnableZoom);

    // 300 % of 700 x 500 is 2100 x 1500, which exceeds the canvas and brings up both bars.
    ASSERT_TRUE(view->ZoomTo(300));
    EXPECT_EQ(panel->state.Zoomvalue, 300);
    // With the bars shown the horizontal one starts right of the panel.
    EXPECT_EQ(hs->geometry().left(), 10 + 120);
    EXPECT_EQ(hs->geometry().width(), 784 - 120);
    // The panel sits at the canvas's left edge and directly below it: 20 + 600 = 620.
    EXPECT_EQ(panel->geometry().topLeft(), QPoint(10, 620));

    const int before = panel->redraws;
    view->scrollH(-10);
    // Only growth is required, because the number of repaints per scroll is not fixed. The flag
    // checked next must not stay on, whatever happened during the scroll.
    EXPECT_GT(panel->redraws, before);
    EXPECT_FALSE(panel->dontRedraw);
}
