/*
 * Drives the zoom panel with mouse and keyboard and checks the result at both ends: the view's
 * factor or page, and the values the panel holds afterwards. A click on the panel changes the zoom
 * directly, opens the menu or opens the entry field; a choice or typed number then acts on the
 * view, which passes its new state back to the panel. The fixture's scripted menu chooser, beep
 * counter and fake clock stand in for the user, the sound and the timers. An answer for the menu
 * has to be set before the click that opens it.
 */
#include "preview/tembryScrollCanvas2Zoom.h"

#include "controls/TembryThemes.h"
#include "platform/FakeTimerClock.h"
#include "items/FolderItem.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "preview/PPictureClass.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/TembryScrollCanvas2Editfield.h"
#include "support/PaintCounter.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A window holding a picture view with its panel and entry field, the view showing a 200 x 100
// picture at 100 %. Timers wait for the fake clock, so no reload runs behind the test's back.
class ZoomPanelTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The themes are global and stay for later tests, so they are made only when none exist
        // yet.
        if (!TembryThemesModul::SThemes)
            TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
        window.resize(600, 400);
        view = new TembryScrollCanvas2(&window);
        view->setGeometry(0, 0, 400, 300);
        view->setHasZoomViewer(true);
        panel = new tembryScrollCanvas2Zoom(&window);
        panel->setGeometry(0, 300, 94, 20);
        field = new TembryScrollCanvas2Editfield(&window);
        field->setGeometry(300, 350, 77, 11);
        field->hide();
        window.show();
        view->Open();
        const QString path = workPath(QStringLiteral("picture.png"));
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(path, "PNG"));
        holder->PPloadfile(FolderItem::fromPath(path));
        view->LoadImageFromPictureClass(holder, 0);
        ASSERT_NE(view->originalPic(), nullptr);
        // Starting at exactly 100 % lets the tests name the factor to expect: one "+" gives 1.5,
        // and a click without effect leaves 1.
        ASSERT_TRUE(view->ZoomTo(100));
    }

    void click(int x, int y = 7)
    {
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(x, y));
    }
    // Formats the value the panel holds, so it tells what the view handed over, not what has been
    // painted.
    QString readOut() const { return tembryScrollCanvas2Zoom::zoomText(panel->Zoomvalue()); }

    // Members are destroyed in reverse order: the window and its children go while the clock, beep
    // counter and chooser still exist. The installed chooser is a reference, so chooser has to be
    // declared before it.
    FakeTimerClock clock;
    CountingBeep beeps;
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed{chooser};
    QWidget window;
    std::shared_ptr<PPictureClass> holder = std::make_shared<PPictureClass>();
    // The window owns these three as their parent; the pointers must not be deleted here.
    TembryScrollCanvas2* view = nullptr;
    tembryScrollCanvas2Zoom* panel = nullptr;
    TembryScrollCanvas2Editfield* field = nullptr;
};

// A document of three pages whose every page is a small red picture.
class PagedHolder : public PPictureClass {
public:
    PagedHolder()
    {
        {
            // The description is changed in a local copy and takes effect only through setIdc().
            // Its three frames are what the panel later reports as the total count.
            TembryImagedescription measured = idc();
            measured.width = 300;
            measured.height = 200;
            measured.frames = 3;
            setIdc(measured);
        }
    }
    // Whatever size or page is asked for, the same picture comes back, so the page tests depend on
    // the page number alone.
    PictureRef PPgetfitPreview(int, int, int, int, int, bool) override
    {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return std::make_shared<Picture>(image);
    }
    bool originalWasLoaded() const override { return false; }
};

// Points within the panel's fields, not their edges. Minus and plus lie on either side of x 49,
// which belongs to neither.
constexpr int kMinus = 43;
constexpr int kPlus = 55;
constexpr int kReadOut = 18;
constexpr int kMenu = 66;

}

TEST(ZoomPanelText, ReadOutShowsTheRealPercentageOrAMarker)
{
    // Small values keep decimals, rounded to two at most: 4.6875 reads "4.69%" and 20 reads
    // "20.0%", while 25 has none. Of the negative values only -1 and -2 have a marker; -3 reads
    // like 0.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5%"}, {20, "20.0%"}, {3.125, "3.13%"}, {4.6875, "4.69%"}, {25, "25%"}, {150, "150%"},
        {1999, "1999%"}, {2000, "2000%"}, {2147483647, "2147483647%"}, {0.5, "0.5%"},
        {-1, "I / P"}, {-2, "Exif"}, {0, "0%"}, {-3, "0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(tembryScrollCanvas2Zoom::zoomText(c.value), QLatin1String(c.text));
    }
}

TEST_F(ZoomPanelTest, PlusAndMinusWalkTheZoomTableAndStopAtItsEnds)
{
    // To 25 % through the menu, then every "+" up to 1200 % and every "-" down to 3.125 %.
    chooser.answerWithPath({QStringLiteral("Zoom To 25%")});
    click(kMenu);
    ASSERT_EQ(readOut(), QLatin1String("25%"));
    // The table is uneven: steps of 50 from 100 to 400, then of 100 up to 1200. The last row in
    // each direction repeats the one before it, which shows that a further click at the end
    // changes nothing.
    const struct {
        int x;
        const char* shown;
        double factor;
    } steps[] = {
        {kPlus, "50%", 0.5}, {kPlus, "75%", 0.75}, {kPlus, "100%", 1}, {kPlus, "150%", 1.5}, {kPlus, "200%", 2},
        {kPlus, "250%", 2.5}, {kPlus, "300%", 3}, {kPlus, "350%", 3.5}, {kPlus, "400%", 4}, {kPlus, "500%", 5},
        {kPlus, "600%", 6}, {kPlus, "700%", 7}, {kPlus, "800%", 8}, {kPlus, "900%", 9}, {kPlus, "1000%", 10},
        {kPlus, "1100%", 11}, {kPlus, "1200%", 12}, {kPlus, "1200%", 12},
        {kMinus, "1100%", 11}, {kMinus, "1000%", 10}, {kMinus, "900%", 9}, {kMinus, "800%", 8},
        {kMinus, "700%", 7}, {kMinus, "600%", 6}, {kMinus, "500%", 5}, {kMinus, "400%", 4}, {kMinus, "350%", 3.5},
        {kMinus, "300%", 3}, {kMinus, "250%", 2.5}, {kMinus, "200%", 2}, {kMinus, "150%", 1.5}, {kMinus, "100%", 1},
        {kMinus, "75%", 0.75}, {kMinus, "50%", 0.5}, {kMinus, "25%", 0.25}, {kMinus, "12.5%", 0.125},
        {kMinus, "9.38%", 0.09375}, {kMinus, "6.25%", 0.0625}, {kMinus, "4.69%", 0.046875},
        {kMinus, "3.13%", 0.03125}, {kMinus, "3.13%", 0.03125},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++step << (s.x == kPlus ? " +" : " -"));
        click(s.x);
        EXPECT_EQ(readOut(), QLatin1String(s.shown));
        // The factor is compared as well because the read-out is rounded: "9.38%" stands for
        // 9.375, a factor of 0.09375.
        EXPECT_DOUBLE_EQ(view->zoomvalue(), s.factor);
    }
    // Clicking on at either end is silent, unlike a typed value that is refused.
    EXPECT_EQ(beeps.count, 0);
}

TEST_F(ZoomPanelTest, TypedPercentagesZoomOrBeep)
{
    // The leading number counts, so "12.5abc" gives 12.5. A huge value is cut to 2147483647
    // percent, which is the factor 21474836.47. "1e400" is beyond the range of a double and is
    // refused with a beep, as are zero and plain text; the zoom then stays at 100 %.
    const struct {
        const char* typed;
        double factor;          // the view's factor afterwards
        const char* shown;
        int beeps;
    } cases[] = {
        {"50", 0.5, "50%", 0},
        {"12.5abc", 0.125, "12.5%", 0},
        {"1e400", 1, "100%", 1},
        {"99999999999", 21474836.47, "2147483647%", 0},
        {"0", 1, "100%", 1},
        {"abc", 1, "100%", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(view->ZoomTo(100));
        beeps.count = 0;
        click(kReadOut);
        ASSERT_TRUE(field->isVisible());
        EXPECT_EQ(field->text(), QLatin1String("100"));
        // The old number has to be selected so that typing replaces it; otherwise "50" would be
        // added to the "100" already there.
        EXPECT_EQ(field->selectedText(), QLatin1String("100"));
        EXPECT_EQ(field->type(), QLatin1String("zoom"));
        QTest::keyClicks(field, QLatin1String(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(field->isVisible());
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_DOUBLE_EQ(view->zoomvalue(), c.factor);
        EXPECT_EQ(readOut(), QLatin1String(c.shown));
        EXPECT_EQ(beeps.count, c.beeps);
    }
}

TEST_F(ZoomPanelTest, OnlyAPressAndReleaseInsideOneFieldActs)
{
    // A y of -5 lies above the panel. Leaving it once cancels the press for good: coming back to y
    // 7 before the release still leaves the factor at 1.
    const struct {
        const char* name;
        int pressX;
        std::vector<QPoint> drags;
        int releaseX;
        double factor;
    } cases[] = {
        {"click on plus", kPlus, {}, kPlus, 1.5},
        {"on the boundary", 49, {}, 49, 1},
        {"right of the fields", 190, {}, 190, 1},
        {"released on minus", kPlus, {}, kMinus, 1},
        {"dragged out", kPlus, {QPoint(kPlus, -5)}, kPlus, 1},
        {"dragged out and back", kPlus, {QPoint(kPlus, -5), QPoint(kPlus, 7)}, kPlus, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(view->ZoomTo(100));
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(c.pressX, 7));
        for (const QPoint& at : c.drags)
            QTest::mouseMove(panel, at);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(c.releaseX, 7));
        EXPECT_DOUBLE_EQ(view->zoomvalue(), c.factor);
        // The held field is back at -1 after every release, whether the click acted or not, so the
        // next press starts afresh.
        EXPECT_EQ(panel->buttonn(), -1);
    }
}

TEST_F(ZoomPanelTest, TheMenuShowsItsItemsInTheStateOfTheView)
{
    const QStringList texts = {"Load Original", "Create Preview", "-", "Use Current Preset", "-", "Zoom To Fit",
                               "Zoom To Printsize", "-", "Zoom To 12,5%", "Zoom To 25%", "Zoom To 50%",
                               "Zoom To 75%", "Zoom To 100%", "Zoom To 200%", "Zoom To 300%", "Zoom To 400%",
                               "Zoom To 500%", "Zoom To 1000%"};
    // A limit of 18 enables entries 1 to 17, a limit of 2 leaves only "Create Preview", and 0
    // leaves none. Entry 0 is expected disabled in all four states.
    const struct {
        const char* name;
        std::function<void(TembryScrollCanvas2&)> set;
        const char* first;
        int enabledUpTo;        // items from 1 up to before it enabled (separators aside)
    } cases[] = {
        {"a picture", [](TembryScrollCanvas2&) {}, "Load Original", 18},
        {"a movie", [](TembryScrollCanvas2& v) {
             v.setIsmovie(true);
             v.setNoZoom(true);
         }, "Show Controller", 2},
        {"an icon", [](TembryScrollCanvas2& v) { v.setIsicon(true); }, "Load Original", 0},
        {"no picture", [](TembryScrollCanvas2& v) { v.setOriginalPic(nullptr); }, "Load Original", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*view);
        view->ShowZoom();
        // The menu is recorded but nothing is chosen, so looking at it does not alter the view.
        chooser.answerNothing();
        click(kMenu);
        ASSERT_FALSE(chooser.showings().empty());
        const auto& entries = chooser.showings().back().entries;
        ASSERT_EQ(int(entries.size()), int(texts.size()));
        for (int i = 0; i < int(entries.size()); ++i) {
            SCOPED_TRACE(i);
            // The "-" entries in texts only keep both lists at the same index; a separator's own
            // text is not compared.
            if (entries[i].separator)
                continue;
            EXPECT_EQ(entries[i].text, i == 0 ? QLatin1String(c.first) : texts[i]);
            // The small picture is its own original: "Load Original" is done and checked.
            EXPECT_EQ(entries[i].enabled, i > 0 && i < c.enabledUpTo);
        }
        ASSERT_TRUE(holder->originalWasLoaded());
        EXPECT_TRUE(entries[0].checked);
        // The menu opens under the panel's lower-left corner.
        EXPECT_EQ(chooser.showings().back().point, panel->mapToGlobal(QPoint(0, panel->height())));
        // The flags are cleared before the picture is loaded again, so that the next state starts
        // from a plain picture. The reload also brings back the picture that the last state takes
        // away.
        view->setIsmovie(false);
        view->setNoZoom(false);
        view->setIsicon(false);
        view->LoadImageFromPictureClass(holder, 0);
    }
}

// The read-out stays inside its field, whatever its length: nothing of it reaches the gap
// before the minus sign (x 36 to 39), and it is drawn all the same.
TEST_F(ZoomPanelTest, ALongReadOutKeepsToItsField)
{
    for (const double value : {100.0, 12.5, 18.18, 1200.0, 1999.0}) {
        SCOPED_TRACE(value);
        // The value is set on the panel directly, so odd ones such as 18.18 need no matching zoom
        // of the view.
        panel->setZoomvalue(value);
        const QImage shown = panel->grab().toImage();
        int inField = 0;
        int beyond = 0;
        // Row 0 is left out, and columns stop at 39, so dark pixels of the minus sign are not
        // taken for text. A pixel counts as text when its grey value is below 128.
        for (int y = 1; y < shown.height(); ++y) {
            for (int x = 0; x < 40; ++x) {
                if (qGray(shown.pixel(x, y)) >= 128)
                    continue;
                if (x < 36)
                    ++inField;
                else
                    ++beyond;
            }
        }
        // Without this lower bound a panel that drew no text at all would pass.
        EXPECT_GT(inField, 10);
        EXPECT_EQ(beyond, 0);
    }
}

// The view hands the panel its state after every zoom and load; the panel shows it without the
// view asking for a repaint.
TEST_F(ZoomPanelTest, ThePanelRepaintsForEachStateTheViewHandsIt)
{
    PaintCounter counter(panel);
    // Paints still pending from SetUp are worked off until a pass adds none; otherwise one of them
    // could pass for the repaint under test. Starting at -1 makes sure that at least one pass
    // runs.
    for (int last = -1; last != counter.paints;) {
        last = counter.paints;
        QCoreApplication::processEvents();
    }
    const struct {
        const char* name;
        double zoom;
        int page;
    } states[] = {
        {"another zoom", 50, 0},
        {"a reduced picture", -1, 0},
        {"another page", -1, 2},
    };
    // Each state differs from the one before it, the last only in its page, so a panel that
    // compared nothing but the zoom would fail there.
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        ZoomPanelState state;
        state.Zoomvalue = s.zoom;
        state.imagecount = s.page;
        state.totalcount = 3;
        const int before = counter.paints;
        panel->takeZoomState(state);
        // The repaint may only be scheduled by the call, so the events have to run before the
        // count is compared.
        QCoreApplication::processEvents();
        EXPECT_GT(counter.paints, before);
    }
}

TEST_F(ZoomPanelTest, TypedPagesGoToTheClampedPage)
{
    const auto document = std::make_shared<PagedHolder>();
    view->LoadImageFromPictureClass(document, 0);
    ASSERT_EQ(panel->totalcount(), 3);
    // Numbers are cut to whole pages and then held within 1 to 3: "2.9" goes to 2, "0" to 1 and
    // "99" to 3. Plain text ends on page 1 without a beep, unlike in the zoom entry; only the
    // overflowing "1e400" beeps.
    const struct {
        const char* typed;
        int page;
        int beeps;
    } cases[] = {
        {"2", 2, 0}, {"0", 1, 0}, {"99", 3, 0}, {"2.9", 2, 0}, {"1e400", 1, 1}, {"abc", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The case before may have left the view on another page; both the "1" expected in the
        // field and the results for refused input rely on starting at page 1.
        view->ToStart();
        beeps.count = 0;
        // The page field lies to the right of the 94 pixels the panel was given in SetUp.
        click(140);
        ASSERT_TRUE(field->isVisible());
        EXPECT_EQ(field->type(), QLatin1String("choosepic"));
        EXPECT_EQ(field->text(), QLatin1String("1"));
        QTest::keyClicks(field, QLatin1String(c.typed));
        // The keypad's Enter finishes the entry just as Return does in the zoom test.
        QTest::keyClick(field, Qt::Key_Enter);
        EXPECT_FALSE(field->isVisible());
        EXPECT_EQ(view->page(), c.page);
        EXPECT_EQ(panel->imagecount(), c.page);
        EXPECT_EQ(beeps.count, c.beeps);
    }
}
