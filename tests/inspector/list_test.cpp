/*
 * Builds the real main window on a simulated screen and checks its frame, its closing and fading,
 * the windows placed beside it and the complete set of its controls. Frames travel through global
 * settings: a test writes them, list() reads them while it opens the window, corrects them and
 * stores the result back. Settings therefore have to be written before list() is called, and a
 * living window has to be deleted before another frame can be tried. Tests that look only at how
 * controls are made build a window object of their own. A table holds the expected controls in the
 * order in which the window makes them.
 */
#include "inspector/list.h"

#include "controls/TembryButton.h"
#include "controls/EinfoeRectangle.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaOperations.h"
#include "inspector/ControlTimer.h"
#include "inspector/ItemSet.h"
#include "inspector/MainWindowControls.h"
#include "inspector/UnbuiltControl.h"
#include "inspector/XZelmoArray.h"
#include "inspector/WindowControls.h"
#include "inspector/XXWurst.h"
#include "inspector/hist.h"
#include "inspector/path.h"
#include "inspector/support/NavigationSettings.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "support/TempHome.h"
#include "windows/WindowFade.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"
#include "windows/WindowShell.h"
#include "windows/support/RecordingWindowShell.h"

#include <QAbstractButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QHash>

#include <functional>
#include <iterator>
#include <memory>

namespace {

// One screen of 1600 x 1000 whose top 24 pixels the desktop's panel takes.
QList<ScreenArea> oneScreen()
{
    // The whole screen comes first and then the part left for windows: 1000 less the panel's 24
    // gives a height of 976 starting at 24.
    return {{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}};
}

// A fresh main window for every test, made by its getter, on a known screen, with the shell
// recorded; nothing stored about its frame.
class MainWindowTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Installed before any window exists and taken away in TearDown only after the window is
        // deleted, so the window has these levels for its whole life.
        WindowLevels::install(&m_levels);
        WindowModul::EscreenSource = oneScreen;
        Masse::eW1X = Masse::eW1Y = Masse::eW1W = Masse::ew1h = 0;
        Masse::ETranslist = 0;
        Masse::EuseSmoothResize = false;
        // Starts at 0 so that a test can see the opening of the window set it to 1.
        AreaLayoutModel::current().setEzu1(0);
        WindowShell::EFinalQuit = false;
        ZelmoGlobals::XXAutoScan = false;
        // The start-up counts as unfinished by default; the tests that open navigation windows
        // turn this on themselves.
        StringKonstanten::Estartupfertig = false;
        globalrunning::EdialogLock = 0;
    }

    void TearDown() override
    {
        // existingList() only looks for the window, while list() would make one just to have it
        // deleted. Where a test left no window this deletes a null pointer, which does nothing.
        delete existingList();
        WindowModul::EscreenSource = {};
        WindowShell::EFinalQuit = false;
        WindowLevels::install(nullptr);
        TempHomeTest::TearDown();
    }

    static QRect frameOf(const QWidget* w)
    {
        // The corner comes from WindowParking, the same helper that moves the window in these
        // tests, so both speak of the same point. Width and height are those of the widget,
        // without the desktop's window frame.
        return {WindowParking::windowLeft(w), WindowParking::windowTop(w), w->width(), w->height()};
    }

    FakeWindowLevels m_levels;
    RecordingWindowShell m_shell;
};

TEST_F(MainWindowTest, TheStoredFrameIsDefaultedAndKeptWithinTheLimits)
{
    // Left and top are defaulted one by one, each when it is 0, to 10 and 54. The size is kept or
    // replaced as a whole: widths from 252 to 570 and heights from 218 to 1200 pass, limits
    // included, and one bad value discards both. So 251 x 600 opens as 260 x 450 although 600
    // alone would do. A place on no screen loses only its corner and keeps its size.
    const struct {
        const char* name;
        QRect stored;            // Masse.eW1X, eW1Y, eW1W, ew1h
        QRect opened;            // where the window stands, which is also stored back
    } cases[] = {
        {"nothing stored", {0, 0, 0, 0}, {10, 54, 260, 450}},
        {"the first start's size", {0, 0, 265, 550}, {10, 54, 265, 550}},
        {"only the top missing", {200, 0, 265, 550}, {200, 54, 265, 550}},
        {"only the left missing", {0, 300, 265, 550}, {10, 300, 265, 550}},
        {"a stored frame", {120, 140, 300, 600}, {120, 140, 300, 600}},
        {"at the minimum", {120, 140, 252, 218}, {120, 140, 252, 218}},
        {"at the maximum", {120, 140, 570, 1200}, {120, 140, 570, 1200}},
        {"narrower than the minimum", {120, 140, 251, 600}, {120, 140, 260, 450}},
        {"lower than the minimum", {120, 140, 300, 217}, {120, 140, 260, 450}},
        {"wider than the maximum", {120, 140, 571, 600}, {120, 140, 260, 450}},
        {"higher than the maximum", {120, 140, 300, 1201}, {120, 140, 260, 450}},
        {"on no screen", {5000, 5000, 300, 600}, {10, 54, 300, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for every case, because opening the window overwrites all four with the
        // corrected frame.
        Masse::eW1X = c.stored.x();
        Masse::eW1Y = c.stored.y();
        Masse::eW1W = c.stored.width();
        Masse::ew1h = c.stored.height();

        class list* window = list();

        EXPECT_EQ(frameOf(window), c.opened);
        EXPECT_EQ(QRect(Masse::eW1X, Masse::eW1Y, Masse::eW1W, Masse::ew1h), c.opened);
        EXPECT_EQ(AreaLayoutModel::current().ezu1(), 1);
        // list() hands back a window that already exists, so without this the next case would be
        // measured on the old one.
        delete window;
    }
}

TEST_F(MainWindowTest, NavigationWindowsOpenedTheFirstTimeStandBesideTheMainWindow)
{
    NavigationSettings saved;
    StringKonstanten::Estartupfertig = true;
    Masse::eW1X = 10;
    Masse::eW1Y = 54;
    Masse::eW1W = 265;
    Masse::ew1h = 550;
    class list* window = list();
    window->show();
    const QRect main = frameOf(window);

    struct Opening {
        const char* name;
        std::function<NavigationListWindow*()> open;
        // Where the left, top, width and height of the window are stored, in this order, so that
        // one loop can clear, set and check either window.
        int* frame[4];
    };
    const Opening windows[] = {
        {"History", [] { return hist::instance(); }, {&Masse::ew7x, &Masse::ew7y, &Masse::ew7W, &Masse::eW7H}},
        {"Path", [] { return path::instance(); }, {&Masse::ew8x, &Masse::ew8y, &Masse::ew8W, &Masse::ew8h}},
    };

    // Nothing stored: the first stands right of the main window, the second below the first.
    QRect above;
    // The order counts: Path is placed while History is still open, and above then holds the frame
    // of History.
    for (const Opening& w : windows) {
        SCOPED_TRACE(w.name);
        for (int* value : w.frame)
            *value = 0;
        NavigationListWindow* opened = w.open();
        opened->show();
        const QRect placed = frameOf(opened);
        EXPECT_FALSE(placed.intersects(main));
        // In the first turn above is still null, and a null QRect intersects nothing, so this
        // check only bites for the second window.
        EXPECT_FALSE(placed.intersects(above));
        // The first window takes the top of the main window, 54 here. The second goes below the
        // first with 30 between them: under a History window at 54 with a height of 200 it would
        // stand at 284.
        const int top = above.isNull() ? main.y() : above.y() + above.height() + 10 + 20;
        // Both windows share the left edge: 10 + 265 + 10 puts them at 285, ten to the right of
        // the main window.
        EXPECT_EQ(placed.topLeft(), QPoint(main.x() + main.width() + 10, top));
        // The place that was worked out is stored right away, without waiting for the window to
        // close.
        EXPECT_EQ(QPoint(*w.frame[0], *w.frame[1]), placed.topLeft());
        // -1 is the answer for a window on no screen at all.
        EXPECT_NE(WindowModul::MWisWindowOnScreen(opened), -1);
        above = placed;
    }
    // Both go now because instance() would otherwise return the open windows, and the frames
    // stored below would never be read.
    delete hist::existing();
    delete path::existing();

    // A stored frame is used as it stands, even over the main window.
    for (const Opening& w : windows) {
        SCOPED_TRACE(w.name);
        *w.frame[0] = 40;
        *w.frame[1] = 80;
        *w.frame[2] = 150;
        *w.frame[3] = 220;
        NavigationListWindow* opened = w.open();
        // This lies well inside the main window, which covers 265 x 550 from (10, 54). Only an
        // opening without a stored frame looks for a free place.
        EXPECT_EQ(frameOf(opened), QRect(40, 80, 150, 220));
        delete opened;
    }
}

TEST_F(MainWindowTest, ResettingWindowPositionsPutsTheNavigationWindowsBesideTheMainWindow)
{
    NavigationSettings saved;
    StringKonstanten::Estartupfertig = true;
    // Away from (5, 50), where the reset will put the main window, so that the move can be seen.
    Masse::eW1X = 300;
    Masse::eW1Y = 200;
    Masse::eW1W = 265;
    Masse::ew1h = 550;
    class list* window = list();
    window->show();
    // Both open where the user left them, over the main window's place after the reset.
    const std::pair<int*, int*> corners[] = {{&Masse::ew7x, &Masse::ew7y}, {&Masse::ew8x, &Masse::ew8y}};
    for (const auto& [left, top] : corners) {
        *left = 5;
        *top = 50;
    }
    // Sizes other than those of a first opening, so the check of the height below can tell a reset
    // window from one left alone.
    Masse::ew7W = Masse::ew8W = 150;
    Masse::eW7H = Masse::ew8h = 220;
    hist* history = hist::instance();
    history->show();
    path* pathWindow = path::instance();
    pathWindow->show();

    AreaOperations::Mwindowreset();

    // Measured after the reset, because the main window moves too. The places expected below are
    // worked out from this frame and hold for whatever size the reset gives it.
    const QRect main = frameOf(window);
    ASSERT_EQ(main.topLeft(), QPoint(5, 50));
    const QRect first = frameOf(history);
    const QRect second = frameOf(pathWindow);
    EXPECT_EQ(first.topLeft(), QPoint(main.x() + main.width() + 10, main.y()));
    EXPECT_EQ(first.height(), NavigationListWindow::kFallbackHeight);   // the first size, not the user's
    EXPECT_EQ(second.topLeft(), QPoint(first.x(), first.y() + first.height() + 10 + 20));
    EXPECT_FALSE(second.intersects(main));
    // The reset has to reach the stored frames as well as the open windows, or the next opening
    // would go back to the user's old places.
    EXPECT_EQ(QRect(Masse::ew7x, Masse::ew7y, Masse::ew7W, Masse::eW7H), first);
    EXPECT_EQ(QRect(Masse::ew8x, Masse::ew8y, Masse::ew8W, Masse::ew8h), second);
    delete hist::existing();
    delete path::existing();

    // Closed during the reset: the next opening finds no frame and stands beside the window too.
    AreaOperations::Mwindowreset();
    // Four zeros make the same rectangle as a default QRect, which is what a frame never stored
    // looks like.
    EXPECT_EQ(QRect(Masse::ew7x, Masse::ew7y, Masse::ew7W, Masse::eW7H), QRect());
    history = hist::instance();
    history->show();
    EXPECT_EQ(frameOf(history).topLeft(), QPoint(main.x() + main.width() + 10, main.y()));
    delete hist::existing();
}

TEST_F(MainWindowTest, OpeningPublishesTheItemSetAndStartsFollowingWhenItIsOn)
{
    // Both settings come before list(), since the window takes them over while it opens.
    ZelmoGlobals::XXgroupinfo = true;
    ZelmoGlobals::XXAutoScan = true;

    class list* window = list();

    EXPECT_EQ(list(), window);                       // one window, made once
    ASSERT_NE(window->myXZelmoArr(), nullptr);
    // Compares pointers: the shared item set has to work with the very object the window owns up
    // to, not with one of equal content.
    EXPECT_EQ(ItemSet::shared().rules(), window->myXZelmoArr());
    EXPECT_TRUE(window->myXZelmoArr()->groupinfo());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pendrimory"));
    EXPECT_EQ(window->XXautoscantimer()->mode(), Timer::ModeMultiple);
    EXPECT_EQ(window->XXautoscantimer()->period(), 1000);
    EXPECT_TRUE(window->HasFloat);
    EXPECT_TRUE(window->ismetal);
    // The fixture resets the following but not this flag, so the test clears it both in the
    // setting and in the object.
    ZelmoGlobals::XXgroupinfo = false;
    window->myXZelmoArr()->setGroupinfo(false);
}

TEST_F(MainWindowTest, TheInfoEditFieldHidesWithItsFrameAndTheFrameFollowsItsHeight)
{
    class list* window = list();
    window->show();
    // Yields null if the control were built as another class. The cast is needed to reach
    // setnewHeight, which a plain widget does not have.
    auto* field = qobject_cast<InfoEF*>(window->infoes());
    ASSERT_NE(field, nullptr);
    ASSERT_NE(window->r(), nullptr);
    // Both controls start hidden, so they have to be shown first; otherwise the checks for hidden
    // at the end would prove nothing.
    field->show();
    window->r()->show();

    // Emitted by hand, without any typing, so that only the window's reaction is tested. The frame
    // has to end up 2 higher than the field, so 40 gives 42.
    emit field->setnewHeight(40);
    EXPECT_EQ(window->r()->height(), 42);
    emit field->hide();
    EXPECT_FALSE(field->isVisible());
    EXPECT_FALSE(window->r()->isVisible());
}

TEST_F(MainWindowTest, ClosingZoomsOutUnlessTheProgramQuits)
{
    Masse::eW1X = 120;
    Masse::eW1Y = 140;
    Masse::eW1W = 300;
    Masse::ew1h = 600;
    class list* window = list();
    window->show();
    // Set running so that the close can be seen to stop it.
    window->Zoom()->setMode(Timer::ModeMultiple);
    // Drops what the opening recorded, leaving only the calls made by the close.
    m_shell.take();

    // The user's close: the window zooms out and stays open.
    EXPECT_FALSE(window->close());
    // This shell only records the request and moves nothing, so the window is not parked yet and
    // the test has to do that itself further down.
    EXPECT_EQ(m_shell.take(), QStringList{"Mzoomout"});
    EXPECT_EQ(existingList(), window);
    EXPECT_EQ(window->Zoom()->mode(), Timer::ModeOff);

    // Parked as the zoom-out leaves it, after the user had moved and sized it.
    WindowParking::moveWindow(window, 180, 200);
    window->resize(320, 640);
    // Stands for what a real zoom out stores. The quit has to take left, width and height from the
    // window but the top from here, because the window's own top is the parked one by then.
    Masse::eW1Y = 200;
    WindowParking::moveWindow(window, 180, WindowParking::kParkedTop);

    // The quit's close: accepted, and the frame stored with the top from before parking.
    WindowShell::EFinalQuit = true;
    EXPECT_TRUE(window->close());
    // A quit must not ask for a zoom out, which would refuse the close and keep the program from
    // ending.
    EXPECT_TRUE(m_shell.take().isEmpty());
    EXPECT_EQ(QRect(Masse::eW1X, Masse::eW1Y, Masse::eW1W, Masse::ew1h), QRect(180, 200, 320, 640));
}

TEST_F(MainWindowTest, FadingGoesFromTheRestingTransparencyToInvisibleAndBack)
{
    // The fades take their time from this clock, so nothing moves until advance is called.
    FakeTimerClock clock;
    Masse::ETranslist = 20;
    class list* window = list();
    window->show();
    // A transparency of 20 percent is an opacity of 0.8. Times 255 this is 204, a whole number, so
    // the value survives exactly even though the opacity is kept in 8 bits.
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 0.8);
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "at once");
        Masse::EuseSmoothResize = smooth;
        // Counts the fades that have reported their end. The callbacks hold it by reference, so
        // each fade has to finish within its turn of the loop, which the two advances see to.
        int done = 0;
        window->Mzoomout([&] { ++done; });
        // A smooth fade returns at once and goes on with the clock.
        EXPECT_EQ(done, smooth ? 0 : 1);
        // From 20 to 100 percent there are 80 points to go, and 80 steps are enough for them.
        // Without smoothing the fade is already over and the clock changes nothing.
        clock.advance(WindowFade::kStepPeriod * 80);
        EXPECT_DOUBLE_EQ(window->windowOpacity(), 0.0);
        EXPECT_EQ(done, 1);
        window->Mzoomin([&] { ++done; });
        // A smooth fade has only just started and is still near 0, while the other one has already
        // arrived at 0.8.
        EXPECT_NEAR(window->windowOpacity(), smooth ? 0.0 : 0.8, 0.01);
        clock.advance(WindowFade::kStepPeriod * 80);
        EXPECT_NEAR(window->windowOpacity(), 0.8, 0.01);
        // Exactly 2: every fade reports once, and advancing the clock past its end does not make
        // it report again.
        EXPECT_EQ(done, 2);
    }
}

TEST_F(MainWindowTest, TheScreenIndexIsZeroWhenTheWindowIsOnNoScreen)
{
    // Replaces the single screen from SetUp with two side by side, the second starting at x =
    // 1600. TearDown clears the source, so nothing is restored here.
    WindowModul::EscreenSource = [] {
        return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)},
                                 {QRect(1600, 0, 1280, 1024), QRect(1600, 0, 1280, 1024)}};
    };
    class list* window = list();
    const struct {
        const char* name;
        QPoint at;
        int screen;
    } cases[] = {
        {"main screen", {100, 100}, 0},
        {"second screen", {1700, 100}, 1},
        {"no screen", {9000, 9000}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowParking::moveWindow(window, c.at.x(), c.at.y());
        // The point (1700, 100) lies past the first screen's 1600 and gives 1. (9000, 9000) lies
        // on neither and gives 0, so the result can always serve as an index into the screens,
        // unlike the -1 of MWisWindowOnScreen.
        EXPECT_EQ(window->GetMyScreen(), c.screen);
        EXPECT_EQ(window->myScreen(), c.screen);
    }
}

// Every control of the window as it stands once the window is built, before it opens, in the
// order made: name as added, index (-1: none), class, the class it is built as (with the class
// asked for when a later subsystem makes it), shown and enabled.
struct ControlRow {
    const char* name;
    int index;
    const char* className;
    const char* builtAs;
    // Null when the control is built as its real class. Otherwise builtAs is UnbuiltControl and
    // this is the class name that the placeholder has to report.
    const char* unbuiltOf;
    // This and enabled are compared only for widgets inside the window; for other controls and for
    // those that are windows themselves, such as the menu, the values are not looked at.
    bool shown;
    bool enabled;
};

// Row i is compared with the i-th control made, so the order is part of what is tested, even where
// it looks odd: butt 20 comes long after butt 19, and HexHf 1 before HexHf 0. The spelling is that
// of the name as added, hence the single Butt. A control added to the window needs its row at the
// matching place.
const ControlRow kInventory[] = {
        {"hiddenfield", -1, "text engine field", "QTextEdit", nullptr, false, true},
        {"t1", -1, "InfoListbox", "InfoListbox", nullptr, false, true},
        {"Cati", -1, "catinfoListbox", "UnbuiltControl", "catinfoListbox", false, true},
        {"butt", 0, "butt", "UnbuiltControl", "CButton", true, true},
        {"Butt", 1, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 2, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 3, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 4, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 5, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 6, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 7, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 8, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 9, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 10, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 11, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 12, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 13, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 14, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 15, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 16, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 17, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 18, "butt", "UnbuiltControl", "CButton", true, true},
        {"butt", 19, "butt", "UnbuiltControl", "CButton", true, true},
        {"c1", -1, "TembryScrollCanvas2", "UnbuiltControl", "TembryScrollCanvas2", false, true},
        {"editT", -1, "previewfieldclass", "UnbuiltControl", "previewfieldclass", false, true},
        {"clipT", -1, "CommentClass", "CommentClass", nullptr, false, false},
        {"dragC", -1, "EditfieldDragHelper", "EditfieldDragHelper", nullptr, true, true},
        {"wdrag", 2, "wdrag", "UnbuiltControl", "wdragout", true, true},
        {"wdrag", 3, "wdrag", "UnbuiltControl", "wdragout", true, true},
        {"wdrag", 4, "wdrag", "UnbuiltControl", "wdragout", true, true},
        {"popa", 2, "popa", "UnbuiltControl", "Bpop", true, true},
        {"popa", 3, "popa", "UnbuiltControl", "Bpop", true, true},
        {"popa", 4, "popa", "UnbuiltControl", "Bpop", true, true},
        {"Zoom2", -1, "Timer", "ControlTimer", nullptr, false, true},
        {"cb3", -1, "TembryButton", "TembryButton", nullptr, true, true},
        {"cb4", -1, "TembryButton", "TembryButton", nullptr, true, true},
        {"cb5", -1, "TembryButton", "TembryButton", nullptr, true, true},
        {"t1a", -1, "TTcanvas2", "TTcanvas2", nullptr, false, true},
        {"Zoom", -1, "Timer", "ControlTimer", nullptr, false, true},
        {"listicon", -1, "canvas", "Canvas", nullptr, false, true},
        {"mp", -1, "TembryMovieCanvas", "UnbuiltControl", "TembryMovieCanvas", false, true},
        {"mpp", -1, "MPClass", "UnbuiltControl", "MPClass", false, true},
        {"dragCC", -1, "EditfieldDragHelper", "EditfieldDragHelper", nullptr, true, true},
        {"context1", -1, "contextual menu", "QMenu", nullptr, false, true},
        {"ico", -1, "Ficon", "UnbuiltControl", "Ficon", true, true},
        {"icoB", -1, "icondropperintern", "UnbuiltControl", "icondropperintern", true, false},
        {"Searchstringtimer", -1, "Timer", "ControlTimer", nullptr, false, true},
        {"dragbugtimer", -1, "Timer", "ControlTimer", nullptr, false, true},
        {"butt", 20, "butt", "UnbuiltControl", "CButton", true, true},
        {"r", -1, "EinfoeRectangle", "EinfoeRectangle", nullptr, false, true},
        {"infoes", -1, "InfoEF", "InfoEF", nullptr, false, true},
        {"cb", 0, "cb", "UnbuiltControl", "Attributecheckbox2", true, true},
        {"cb", 1, "cb", "UnbuiltControl", "Attributecheckbox2", true, true},
        {"cb", 2, "cb", "UnbuiltControl", "Attributecheckbox2", true, true},
        {"cb", 3, "cb", "UnbuiltControl", "Attributecheckbox2", true, true},
        {"cb", 4, "cb", "UnbuiltControl", "Attributecheckbox2", true, true},
        {"Tbar", -1, "Textbar", "UnbuiltControl", "Textbar", false, true},
        {"EditField1", -1, "Textbarsizefield", "UnbuiltControl", "Textbarsizefield", true, true},
        {"SchriftMenue", -1, "textbarfontmenu", "UnbuiltControl", "textbarfontmenu", true, true},
        {"ttbutt", 0, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 1, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 2, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 3, "ttbutt", "UnbuiltControl", "textbarbutton", true, false},
        {"ttbutt", 4, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 5, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 6, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 7, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"textbarcasechanger", -1, "textbarcaser", "UnbuiltControl", "textbarcaser", true, true},
        {"ttbutt", 8, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 9, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 10, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 11, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"ttbutt", 13, "ttbutt", "UnbuiltControl", "textbarbutton", true, true},
        {"textsiz", -1, "Textsizer", "UnbuiltControl", "Textsizer", true, true},
        {"textbarcolor", -1, "textbarcolormenu", "UnbuiltControl", "textbarcolormenu", true, true},
        {"wasteR", -1, "RtfEditField", "UnbuiltControl", "RtfEditField", false, true},
        {"Hexh", -1, "HexHelper", "UnbuiltControl", "HexHelper", false, true},
        {"HexHf", 1, "HexHf", "UnbuiltControl", "HexHelperField", true, true},
        {"HexHf", 0, "HexHf", "UnbuiltControl", "HexHelperField", true, true},
        {"HexHf", 2, "HexHf", "UnbuiltControl", "HexHelperField", true, true},
        {"HexHf", 3, "HexHf", "UnbuiltControl", "HexHelperField", true, true},
        {"Hexhb", 2, "Hexhb", "UnbuiltControl", "HexHelperButton", true, true},
        {"Hexhb", 3, "Hexhb", "UnbuiltControl", "HexHelperButton", true, true},
        {"HexHf", 4, "HexHf", "UnbuiltControl", "HexHelperField", false, true},
        {"HexEdit", -1, "HexEditor", "UnbuiltControl", "HexEditor", false, true},
        {"HexScroll", -1, "HexEditorScrollbar", "UnbuiltControl", "HexEditorScrollbar", false, true},
        {"Hexhb", 4, "Hexhb", "UnbuiltControl", "HexHelperButton", true, true},
        {"Hexhb", 5, "Hexhb", "UnbuiltControl", "HexHelperButton", true, true},
        {"Hexchecker1", -1, "Hexchecker", "UnbuiltControl", "Hexchecker", true, true},
        {"rena", -1, "RenamerField", "UnbuiltControl", "RenamerField", false, true},
        {"XXautoscantimer", -1, "Timer", "ControlTimer", nullptr, false, true},
        {"wdrag", 1, "wdrag", "UnbuiltControl", "wdragout", true, true},
        {"popa", 1, "popa", "UnbuiltControl", "Bpop", true, true},
        {"cb6", -1, "XXWinmenu", "UnbuiltControl", "XXWinmenu", true, true},
        {"XXarray", -1, "XXarrayMenu", "XXarrayMenu", nullptr, false, false},
        {"cb7", -1, "XXWinmenu", "UnbuiltControl", "XXWinmenu", true, true},
        {"TopLine", -1, "line", "QWidget", nullptr, true, false},
        {"XXpath", -1, "XXmenupath", "UnbuiltControl", "XXmenupath", true, true},
        {"XXdragger", -1, "XXfileDragger", "UnbuiltControl", "XXfileDragger", true, true},
        {"wdragTopPop", -1, "XXwpop", "UnbuiltControl", "XXwpop", true, true},
        {"WdragTopMain", -1, "XXWurst", "XXWurst", nullptr, false, true},
        {"wdragTopB1", -1, "XXWurst", "XXWurst", nullptr, false, true},
        {"WdragTopB2", -1, "XXWurst", "XXWurst", nullptr, false, true},
        {"WdragTopB3", -1, "XXWurst", "XXWurst", nullptr, false, true},
        {"WdragTopB4", -1, "XXWurst", "XXWurst", nullptr, false, true},
        {"icoFam", -1, "XXIconFam", "UnbuiltControl", "XXIconFam", true, false},
        {"LSopener", -1, "TembryLSopener", "UnbuiltControl", "TembryLSopener", false, true},
        {"renacanvas", -1, "RenamerCanvas", "UnbuiltControl", "RenamerCanvas", true, true},
        {"XXgetfinderseltimer", -1, "Timer", "ControlTimer", nullptr, false, true},
        {"PermCHanger", -1, "PermLock", "UnbuiltControl", "PermLock", false, true},
        {"usersp", -1, "PermSuperSpot", "UnbuiltControl", "PermSuperSpot", true, true},
        {"PermPop", 0, "PermPop", "UnbuiltControl", "PermPopOwners", false, false},
        {"PermPop", 1, "PermPop", "UnbuiltControl", "PermPopOwners", false, false},
        {"Permi", 0, "Permi", "UnbuiltControl", "PermPopPerms", false, false},
        {"Permi", 1, "Permi", "UnbuiltControl", "PermPopPerms", false, false},
        {"Permi", 2, "Permi", "UnbuiltControl", "PermPopPerms", false, false},
        {"PermsetEnc", -1, "PermSetEnclosed", "UnbuiltControl", "PermSetEnclosed", false, false},
        {"TembryLSopS", -1, "TembryLSopener", "UnbuiltControl", "TembryLSopener", true, false},
        {"PermCust", -1, "PermCustom", "UnbuiltControl", "PermCustom", false, true},
        {"XXRenaPop", -1, "XXRenaPopUp", "UnbuiltControl", "XXRenaPopUp", true, true},
        {"pt1", -1, "StaticText11p", "StaticText11p", nullptr, true, true},
        {"pt2", -1, "StaticText11p", "StaticText11p", nullptr, true, true},
        {"pt3", -1, "StaticText11p", "StaticText11p", nullptr, true, true},
        {"cb0", -1, "tembryProgressbar", "tembryProgressbar", nullptr, false, true},
        {"morebutts", -1, "CMorebutts", "UnbuiltControl", "CMorebutts", true, true},
        {"tembryscrollCanvasHs1", -1, "tembryscrollCanvasHs", "UnbuiltControl", "tembryscrollCanvasHs", false, true},
        {"tembryscrollCanvasVs1", -1, "tembryscrollCanvasVs", "UnbuiltControl", "tembryscrollCanvasVs", false, true},
        {"tembryScrollCanvas2Zoom1", -1, "tembryScrollCanvas2Zoom", "UnbuiltControl", "tembryScrollCanvas2Zoom", false, true},
        {"TembryScrollCanvas2Editfield1", -1, "TembryScrollCanvas2Editfield", "UnbuiltControl", "TembryScrollCanvas2Editfield", false, true},
        {"Labeli", -1, "LabelCanvas", "UnbuiltControl", "LabelCanvas", true, true},
        {"resizer", -1, "WINResizer", "WINResizer", nullptr, false, true},
        {"titlecanvas", -1, "WINtitle", "WINtitle", nullptr, true, true},
        {"Abdecker", -1, "WinAbdecker", "WinAbdecker", nullptr, true, true},
};

// Index among the parent's children: the stacking order, later in front.
int stackingPlace(const QWidget* w)
{
    // The children list holds pointers that are not const, so indexOf needs the cast; the widget
    // is not changed. The widget must have a parent, which is read without a check.
    return int(w->parentWidget()->children().indexOf(const_cast<QWidget*>(w)));
}

TEST_F(MainWindowTest, EveryControlIsMadeWithItsNameClassIndexAndStateInStackingOrder)
{
    // An object of its own and not the one from list(), because the table describes the window
    // before it is opened.
    class list window;
    const QList<WindowControls::Entry>& made = window.controls().entries();
    // Has to stop the test when it fails, since the loop uses the same index for both lists and
    // would otherwise read past the end of the table.
    ASSERT_EQ(made.size(), int(std::size(kInventory)));

    QHash<const QWidget*, int> lastPlace;     // per parent
    for (int i = 0; i < made.size(); ++i) {
        const ControlRow& row = kInventory[i];
        const WindowControls::Entry& entry = made[i];
        SCOPED_TRACE(testing::Message() << i + 1 << " " << row.name << "(" << row.index << ")");
        EXPECT_EQ(entry.name, QLatin1String(row.name));
        EXPECT_EQ(entry.index, row.index);
        EXPECT_EQ(entry.className, QLatin1String(row.className));
        // The two lookups are not interchangeable: a control that has an index is not found by its
        // name alone.
        QObject* control = row.index < 0 ? window.control(QLatin1String(row.name))
                                         : window.control(QLatin1String(row.name), row.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, entry.object.data());
        // Asks the object for its actual class, whatever type the pointer has. A class declared
        // without Q_OBJECT would answer with the name of its base class here.
        EXPECT_STREQ(control->metaObject()->className(), row.builtAs);
        if (row.unbuiltOf) {
            const auto* stand = qobject_cast<UnbuiltControl*>(control);
            ASSERT_NE(stand, nullptr);
            EXPECT_EQ(stand->className(), QLatin1String(row.unbuiltOf));
        }
        // No timer may run before the window opens. The one that follows the selection is started
        // by the opening, and only if the setting asks for it.
        if (auto* timer = qobject_cast<Timer*>(control)) {
            EXPECT_EQ(timer->mode(), Timer::ModeOff);
        }
        auto* widget = qobject_cast<QWidget*>(control);
        // Timers are no widgets, and a menu is a window of its own, so neither has a state or a
        // stacking place in the window to compare.
        if (!widget || widget->isWindow())
            continue;
        // The window itself is not shown here, so isVisible() would be false for every control;
        // isHidden() tells what was set on the control itself.
        EXPECT_EQ(!widget->isHidden(), row.shown);
        // isEnabled() would also be false inside a disabled parent. This attribute is set only
        // when the control itself was disabled.
        EXPECT_EQ(!widget->testAttribute(Qt::WA_ForceDisabled), row.enabled);
        const QWidget* parent = widget->parentWidget();
        const int place = stackingPlace(widget);
        // Asks only for a later place than the previous control of the same parent, not for the
        // next one, as a parent may have further children. The default of -1 lets a first child at
        // place 0 pass.
        EXPECT_GT(place, lastPlace.value(parent, -1));
        lastPlace[parent] = place;
    }
}

TEST_F(MainWindowTest, ControlsAreFoundByNameAndIndexWithoutRegardToCase)
{
    class list window;
    QObject* member1 = window.control(QStringLiteral("butt"), 1);
    ASSERT_NE(member1, nullptr);
    // The search for butt finds a control that was added as Butt, and its own spelling is kept in
    // the object name.
    EXPECT_EQ(member1->objectName(), QStringLiteral("Butt"));
    EXPECT_EQ(window.control(QStringLiteral("BUTT"), 1), member1);
    // The position in butt() is the index of the control, so both ways lead to the same object.
    EXPECT_EQ(window.butt()[1], member1);
    EXPECT_EQ(window.control(QStringLiteral("WDRAGTOPMAIN")), window.WdragTopMain());

    // Covers gaps within a group, as ttbutt goes from 11 to 13, groups that start above 0, and an
    // index past the end, as butt stops at 20. An index of -1 here means a lookup by name alone,
    // which must fail for a group as it does for an unknown name.
    const struct {
        const char* name;
        int index;
    } absent[] = {
        {"ttbutt", 12}, {"wdrag", 0}, {"popa", 0}, {"Hexhb", 0}, {"Hexhb", 1}, {"butt", 21},
        {"cb", -1}, {"butt", -1}, {"nosuchcontrol", -1},
    };
    for (const auto& a : absent) {
        SCOPED_TRACE(testing::Message() << a.name << "(" << a.index << ")");
        const QString name = QLatin1String(a.name);
        EXPECT_EQ(a.index < 0 ? window.control(name) : window.control(name, a.index), nullptr);
    }
}

TEST_F(MainWindowTest, ResizingFitsTheInfoListsValueColumnAndHidesItsEditField)
{
    class list* window = list();
    window->resize(300, 600);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    InfoListbox* info = window->t1();
    ASSERT_NE(info, nullptr);
    // Growing from 300 to 420 and 570 and then shrinking to 260, all within the widths the window
    // allows. A column that only ever grew would fail in the last turn.
    for (const int width : {420, 570, 260}) {
        SCOPED_TRACE(width);
        // Shown again in every turn, because the resize before has hidden both.
        window->infoes()->show();
        window->r()->show();
        window->resize(width, 600);
        // Delivers the events that the resize has left waiting before anything is measured.
        QCoreApplication::processEvents();
        // The value column reaches the list's right edge, less the scroll bar's room.
        EXPECT_EQ(info->ColumnWidth(0) + info->ColumnWidth(1), info->width() - 16);
        EXPECT_FALSE(window->infoes()->isVisible());
        EXPECT_FALSE(window->r()->isVisible());
    }
}

TEST_F(MainWindowTest, ContainerChildrenAndAnchoredControlsFollowTheWidth)
{
    class list* window = list();
    window->resize(300, 600);
    window->show();
    // The bar starts hidden, as the inventory shows, so the test has to show it.
    window->WdragTopMain()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();

    // Places are relative to the parent, so those of the buttons count from the left edge of their
    // bar. For the 100 added, a control gains 100 in width, moves 100 to the right or stays as it
    // is. The bar stays filled throughout: 90 + 152 + 45 is 287 before, and 90 + 252 + 45 is 387
    // after.
    const struct {
        const char* name;
        QWidget* control;
        QRect at300;
        QRect at400;
    } cases[] = {
        {"header bar stretches", window->WdragTopMain(), {0, 0, 287, 17}, {0, 0, 387, 17}},
        {"header menu stays at the right", window->wdragTopPop(), {287, 0, 13, 17}, {387, 0, 13, 17}},
        {"fetch button stretches in its bar", window->WdragTopB3(), {90, 0, 152, 16}, {90, 0, 252, 16}},
        {"front button stays at the bar's right", window->WdragTopB4(), {242, 0, 45, 16}, {342, 0, 45, 16}},
        {"group button keeps its place", window->WdragTopB2(), {45, 0, 45, 16}, {45, 0, 45, 16}},
        {"unanchored button keeps its place", window->cb()[0], {146, 93, 24, 16}, {146, 93, 24, 16}},
        {"help button follows the right edge", window->cb4(), {263, 1052, 19, 17}, {363, 1052, 19, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->geometry(), c.at300);
    }
    window->resize(400, 600);
    QCoreApplication::processEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->geometry(), c.at400);
    }
}

// A subsystem that makes its controls gets them placed, named and given the properties the
// window sets on its kind of control.
class MadeControls : public MainWindowControls {
public:
    // Notes every request as class and index, for example "textbarbutton(3)", before deciding, so
    // those answered with null are listed too. Two classes get a plain Qt widget, which belongs to
    // the parent passed in.
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        asked << QStringLiteral("%1(%2)").arg(className).arg(index);
        if (className == QLatin1String("textbarbutton"))
            return new QToolButton(parent);
        if (className == QLatin1String("RtfEditField"))
            return new QTextEdit(parent);
        return nullptr;
    }
    QStringList asked;
};

TEST_F(MainWindowTest, ControlsOfLaterSubsystemsComeFromTheirMakerWithTheirDesignProperties)
{
    MadeControls maker;
    MainWindowControls::install(&maker);
    // Installed while the window lives, as the program's makers are: the previews the start
    // does not show are made when first asked for.
    const auto uninstall = qScopeGuard([] { MainWindowControls::install(nullptr); });
    // Made after the maker is installed, because the controls are asked for while the window is
    // built. Being declared last it is also destroyed first; then the guard uninstalls the maker,
    // and only then does the maker itself go.
    class list window;

    // Exactly one request: the control named Butt is asked for by its class and index like the
    // rest of its group, and not a second time.
    EXPECT_EQ(maker.asked.count(QStringLiteral("CButton(1)")), 1);
    // Index 12 is the gap in the group, so the maker must not be asked to fill it.
    EXPECT_EQ(maker.asked.count(QStringLiteral("textbarbutton(12)")), 0);
    // Four buttons that differ in every property: a bold one that toggles, a plain one that
    // toggles, a bold one that does not, and one with neither and no caption. Index 13 shows that
    // the gap does not shift the later buttons.
    const struct {
        int index;
        const char* caption;
        bool toggles;
        bool bold;
    } bevels[] = {{0, "B", true, true}, {1, "I", true, false}, {13, "i", false, true}, {3, "", false, false}};
    for (const auto& b : bevels) {
        SCOPED_TRACE(b.index);
        // Succeeds only for the maker's own QToolButton; a placeholder in its position would give
        // null.
        auto* button = qobject_cast<QToolButton*>(window.ttbutt()[b.index]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), window.Tbar());
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        EXPECT_EQ(button->isCheckable(), b.toggles);
        EXPECT_EQ(button->font().bold(), b.bold);
        EXPECT_EQ(button->font().pixelSize(), 9);
    }
    // In the text bar, at the bar's own coordinates.
    EXPECT_EQ(window.ttbutt()[3]->geometry(), QRect(1, 1, 16, 16));
    // The inventory lists this button as the disabled one of its group, and a control from the
    // maker has to take that state over too.
    EXPECT_FALSE(window.ttbutt()[3]->isEnabled());

    auto* rtf = qobject_cast<QTextEdit*>(window.wasteR());
    ASSERT_NE(rtf, nullptr);
    // A new QTextEdit has tab stops of 80 and undo switched on, so this value and the next one can
    // only come from the window.
    EXPECT_EQ(rtf->tabStopDistance(), 32);
    EXPECT_FALSE(rtf->isUndoRedoEnabled());
    EXPECT_FALSE(rtf->isReadOnly());
    EXPECT_EQ(rtf->geometry(), QRect(0, 704, 1061, 26));
    // This field is a QTextEdit that the window makes without the maker. Such an editor takes
    // drops by default, so the window has to have switched that off.
    EXPECT_TRUE(window.hiddenfield()->isHidden());
    EXPECT_FALSE(window.hiddenfield()->acceptDrops());
}

}
