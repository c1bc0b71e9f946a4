/*
 * Drives the real magnifier window against a view that only counts what it is asked. The fixture
 * zeroes the remembered sizes, opens the window through showinfo() and deletes it if a test leaves
 * it open. Clicks and refreshes go in through the window's controls or set(), and the results are
 * read from its widgets, the view's counters and the static settings. Those settings are shared by
 * all tests in the process, so a test that changes one the fixture does not reset puts it back
 * itself.
 */
#include "preview/IMageinfoWin.h"

#include "controls/TTBevelbutton.h"
#include "preview/ImageInfoCanvas.h"
#include "preview/ImageInfoClient.h"
#include "preview/LiveMagni.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/imageinfoModul.h"
#include "windows/WindowModul.h"

#include "support/PaintCounter.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A view that counts what the window asks of it and closes the window as a view does.
class CountingView : public ImageInfoClient {
public:
    // Becomes null by itself when the window is destroyed, so it never dangles after a test
    // deletes the window directly.
    QPointer<IMageinfoWin> window;
    int updates = 0;
    int closes = 0;
    void iwin_Update(bool create) override
    {
        Q_UNUSED(create)
        ++updates;
    }
    void iwin_close() override
    {
        IMageinfoWin* open = window;
        // Cleared before closeWindow(), so a call that came back here during closing would return
        // early and count nothing; closes goes up once per window.
        window = nullptr;
        if (!open)
            return;
        ++closes;
        open->closeWindow();
    }
};

class IMageinfoWinTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // With no remembered size the window opens at its default 303 x 153 and the loupe at its
        // minimum of 120.
        imageinfoModul::Eimageinfow = 0;
        imageinfoModul::Eimageinfoh = 0;
        imageinfoModul::EimageinfoPsize = 0;
        PPictureClassGlobals::ELupeFactor = 2;
        PPictureClassGlobals::ELupeshow1zu1 = false;
        viewWindow.resize(400, 300);
        viewWindow.show();
    }
    void TearDown() override
    {
        // Already null where the test closed or deleted the window itself.
        if (view.window)
            delete view.window.data();
        imageinfoModul::Eimageinfow = 0;
        imageinfoModul::Eimageinfoh = 0;
        imageinfoModul::EimageinfoPsize = 0;
        PPictureClassGlobals::ELupeshow1zu1 = false;
        TempHomeTest::TearDown();
    }
    IMageinfoWin* open()
    {
        // Replaces the tracked pointer without closing anything, so an earlier window must be
        // closed before this is called again.
        view.window = new IMageinfoWin(&viewWindow);
        view.window->showinfo(50, 60, &view, &viewWindow);
        return view.window;
    }

    QWidget viewWindow;
    CountingView view;
};

}

// The window opens 16 below the view; a view near the screen's bottom had it pulled up over the
// view's window, hiding the picture it measures. It goes beside that window where there is room.
TEST_F(IMageinfoWinTest, OpensBelowTheViewOrBesideItsWindowNeverOverIt)
{
    const QRect screen(0, 0, 1600, 1000);
    // Placement is computed against this one screen of 1600 x 1000, whatever the machine has.
    WindowModul::EscreenSource = [screen] { return QList<ScreenArea>{{screen, screen}}; };
    const struct {
        const char* name;
        QRect viewWindow;
        // Worked out from the view's window. Height 500 from y 50 ends at 550, and 16 more gives
        // 566. Beside it on the right, x is 10 + 265 + 10 = 285 and y is the window's own top. A
        // neighbour from y 50, 200 high, pushes that down to 50 + 200 + 10 = 260.
        QPoint placed;
        QRect neighbour = {};     // another of the program's windows, where not empty
    } cases[] = {
        {"room below", QRect(10, 50, 265, 500), QPoint(12, 566)},
        {"near the bottom: beside, right", QRect(10, 50, 265, 900), QPoint(285, 50)},
        {"at the bottom: beside, right", QRect(10, 50, 265, 940), QPoint(285, 50)},
        {"beside, below the window already there", QRect(10, 50, 265, 900), QPoint(285, 260), QRect(285, 50, 128, 200)},
        {"at the bottom right: beside, left", QRect(1300, 50, 290, 940), QPoint(1300 - 10 - IMageinfoWin::kWidth, 50)},
        {"no side has room: pulled up", QRect(0, 50, 1600, 940), QPoint(2, 1000 - IMageinfoWin::kHeight)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewWindow.setGeometry(c.viewWindow);
        // Lives for one case only, so the next case does not find it on the screen.
        QWidget neighbour;
        if (!c.neighbour.isEmpty()) {
            neighbour.setGeometry(c.neighbour);
            neighbour.show();
        }
        auto* window = new IMageinfoWin(&viewWindow);
        view.window = window;
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of
        // 16.
        window->showinfo(c.viewWindow.x() + 2, c.viewWindow.bottom() + 1 + 16, &view, &viewWindow);
        EXPECT_EQ(window->geometry().topLeft(), c.placed);
        EXPECT_TRUE(screen.contains(window->geometry()));
        // Deleted here rather than in TearDown(), so that no earlier magnifier is around when the
        // next case looks for room.
        delete window;
    }
    // The source is static; an empty function takes the test screen away from later tests.
    WindowModul::EscreenSource = {};
}

// The minus and plus buttons walk the factor from 1 to 9 and leave one to one; "1:1" toggles.
TEST_F(IMageinfoWinTest, TheFactorButtonsStayWithinOneToNine)
{
    IMageinfoWin* window = open();
    const struct {
        const char* name;
        double from;
        QPushButton* button;
        double to;
    } cases[] = {
        {"minus", 3, window->minus(), 2}, {"minus at 1", 1, window->minus(), 1},
        {"plus", 3, window->plus(), 4},   {"plus at 9", 9, window->plus(), 9},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        PPictureClassGlobals::ELupeFactor = row.from;
        // One to one is switched on before each click, so that leaving it shows even at 1 and 9,
        // where the factor itself does not move.
        PPictureClassGlobals::ELupeshow1zu1 = true;
        window->ori()->setChecked(true);
        const int updates = view.updates;
        row.button->click();
        EXPECT_EQ(PPictureClassGlobals::ELupeFactor, row.to);
        EXPECT_FALSE(PPictureClassGlobals::ELupeshow1zu1);
        EXPECT_FALSE(window->ori()->isChecked());
        // Exactly one update per click, also where the factor was already at its limit.
        EXPECT_EQ(view.updates, updates + 1);
    }
    // The last row left one to one off, so the first click turns it on and the second off.
    window->ori()->click();
    EXPECT_TRUE(PPictureClassGlobals::ELupeshow1zu1);
    EXPECT_TRUE(window->ori()->isChecked());
    window->ori()->click();
    EXPECT_FALSE(PPictureClassGlobals::ELupeshow1zu1);

    // The source switch only changes the setting; the next refresh shows it.
    const bool fromOriginal = PPictureClassGlobals::ELupeFromOriginal;
    const int updates = view.updates;
    window->source()->click();
    EXPECT_NE(PPictureClassGlobals::ELupeFromOriginal, fromOriginal);
    EXPECT_EQ(view.updates, updates);
    // The fixture does not reset this setting, so the test restores it.
    PPictureClassGlobals::ELupeFromOriginal = fromOriginal;
}

TEST_F(IMageinfoWinTest, OneRefreshFillsTheControls)
{
    IMageinfoWin* window = open();
    TembryImagedescription idc;
    idc.width = 10;
    const PictureRef lupe = newPicture(120, 120);
    // The flag after the loupe sets the source button; then come the position, which may be
    // negative, and the factor.
    window->set(QColor(10, 0, 255), idc, lupe, true, -3, 41, 0.5);
    EXPECT_EQ(window->c1()->gcolor(), QColor(10, 0, 255));
    EXPECT_EQ(window->c1()->idc()->width, 10);
    // Compares the references: the canvas holds this very picture.
    EXPECT_EQ(window->c2()->lupe(), lupe);
    EXPECT_EQ(window->pos()->text(), "x: -3  y: 41");
    EXPECT_EQ(window->fac()->text(), "x0.5");
    EXPECT_TRUE(window->source()->isChecked());
    // A second refresh without measurements or loupe has to replace the old state. The whole
    // factor 3 reads "x3", without decimals.
    window->set(Qt::black, std::nullopt, nullptr, false, 0, 0, 3);
    EXPECT_EQ(window->fac()->text(), "x3");
    EXPECT_FALSE(window->source()->isChecked());
}

// The window hands each canvas its new values; each then shows them without being told to.
TEST_F(IMageinfoWinTest, ARefreshRepaintsTheValuesAndTheLoupe)
{
    IMageinfoWin* window = open();
    // A window that is not exposed yet gets no paint events, and the counts below would mean
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    PaintCounter values(window->c1());
    PaintCounter loupe(window->c2());
    // Lets the paints of the opening run out, so they are not taken for the refresh's. It stops
    // after a pass that adds none: with 0, then 2, then 2 paints it ends after the second pass.
    // Starting at -1 guarantees one pass.
    for (int last = -1; last != values.paints + loupe.paints;) {
        last = values.paints + loupe.paints;
        QCoreApplication::processEvents();
    }
    TembryImagedescription idc;
    idc.width = 10;
    const struct {
        const char* name;
        QColor colour;
        std::optional<TembryImagedescription> idc;
        PictureRef lupe;
    } refreshes[] = {
        {"first values", QColor(10, 0, 255), idc, newPicture(120, 120)},
        {"nothing measured, no loupe", Qt::black, std::nullopt, nullptr},
    };
    for (const auto& r : refreshes) {
        SCOPED_TRACE(r.name);
        const int valuesBefore = values.paints;
        const int loupeBefore = loupe.paints;
        window->set(r.colour, r.idc, r.lupe, false, 0, 0, 1);
        QCoreApplication::processEvents();
        // More than, not exactly one more: how many paints a refresh takes is left open.
        EXPECT_GT(values.paints, valuesBefore);
        EXPECT_GT(loupe.paints, loupeBefore);
    }
}

// Any press in the view's window, on the window's own surface or on the loupe closes it; the
// last size is kept for the next window, and the loupe follows its canvas.
TEST_F(IMageinfoWinTest, PressesCloseTheWindowWhichRemembersItsSize)
{
    IMageinfoWin* window = open();
    EXPECT_EQ(window->windowTitle(), "Magnifier");
    EXPECT_EQ(window->size(), QSize(303, 153));
    EXPECT_EQ(window->c2()->geometry(), QRect(180, 2, 120, 120));
    window->resize(400, 200);
    // The loupe canvas takes what the window leaves: 400 - 183 = 217 wide and 200 - 33 = 167 high.
    // The buttons follow at 2 + 167 = 169, and the loupe size is the larger side, 217.
    EXPECT_EQ(window->c2()->geometry(), QRect(180, 2, 217, 167));
    EXPECT_EQ(window->minus()->geometry().topLeft(), QPoint(180, 169));
    EXPECT_EQ(imageinfoModul::getimageinfoPsize(), 217);

    QTest::mouseClick(&viewWindow, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view.closes, 1);
    QPointer<IMageinfoWin> closed = window;
    // Closing only schedules the deletion, so the pointer taken above is still valid; this carries
    // the deletion out without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(imageinfoModul::Eimageinfow, 400);
    EXPECT_EQ(imageinfoModul::Eimageinfoh, 200);

    window = open();
    EXPECT_EQ(window->size(), QSize(400, 200));
    QTest::mouseClick(window->c2(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(view.closes, 2);
    closed = window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());

    window = open();
    // Left of the loupe canvas, which starts at x 180, so the press lands on the window itself.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 160));
    EXPECT_EQ(view.closes, 3);
}

// The factor strip under a tall loupe steps the factor without leaving one to one.
TEST_F(IMageinfoWinTest, TheFactorStripUnderATallLoupeSteps)
{
    IMageinfoWin* window = open();
    // This makes the loupe canvas 120 wide and 200 - 33 = 167 high, so y 125 falls below a square
    // of 120.
    window->resize(303, 200);
    PPictureClassGlobals::ELupeFactor = 4;
    PPictureClassGlobals::ELupeshow1zu1 = true;
    // x 7 steps down, 4 to 3; x 20 steps up, twice, 3 to 5. Each step asks the view for one update
    // and none closes the window, unlike a press on the loupe itself.
    QTest::mouseClick(window->c2(), Qt::LeftButton, {}, QPoint(7, 125));
    EXPECT_EQ(PPictureClassGlobals::ELupeFactor, 3);
    QTest::mouseClick(window->c2(), Qt::LeftButton, {}, QPoint(20, 125));
    QTest::mouseClick(window->c2(), Qt::LeftButton, {}, QPoint(20, 125));
    EXPECT_EQ(PPictureClassGlobals::ELupeFactor, 5);
    EXPECT_TRUE(PPictureClassGlobals::ELupeshow1zu1);
    EXPECT_EQ(view.closes, 0);
    EXPECT_EQ(view.updates, 3);
}
