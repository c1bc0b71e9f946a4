/*
 * Runs the real zoom against the main window and checks that the window parks, fades and comes
 * back together with its open companion windows. Zooms are started by direct calls or by hot keys,
 * the latter passing through a shell that records each request and then carries it out. The state
 * changes when a zoom starts, while the fade moves only as a test advances the clock, so a test
 * can look between the two. Much of the set-up lies in program-wide settings, which the fixture
 * sets before it makes the window and resets afterwards.
 */
#include "inspector/Zoom.h"

#include "formats/FourCharCode.h"
#include "infolist/IPTCFieldProps.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaWindows.h"
#include "inspector/ControlTimer.h"
#include "inspector/hist.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "windows/MyCarbonEventsGlobal.h"
#include "windows/WindowFade.h"
#include "windows/WindowParking.h"
#include "inspector/support/RecordingInspectorShell.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The shell as the application object is: its zoom is the real one, and so is the zoom state
// it tells the floors below.
class ZoomingShell : public RecordingInspectorShell {
public:
    int ezu1() override { return AreaLayoutModel::current().ezu1(); }
    void Mzoomin() override
    {
        // Recorded before the real zoom runs, so a zoom that is then refused still shows up in
        // calls.
        calls << QStringLiteral("Mzoomin");
        Zoom::Mzoomin();
    }
    void Mzoomout() override
    {
        calls << QStringLiteral("Mzoomout");
        Zoom::Mzoomout();
    }
};

// A torn-off preview window, as its subsystem will give it.
class OnePreviewWindow : public AreaWindows {
public:
    OnePreviewWindow() { install(this); }
    // The body of the destructor runs before the member window is destroyed, so nobody is handed a
    // widget that is already gone.
    ~OnePreviewWindow() override { install(nullptr); }
    QWidget* ownWindow(int area) override { return area == 2 ? &window : nullptr; }
    QWidget window;
};

int zoomTransparencyOf(const QWidget* w)
{
    // Rounded and not cut: 1.0 - 0.8 is slightly under 0.2 in floating point, so a plain cast
    // would turn an opacity of 0.8 into 19.
    return static_cast<int>(std::lround((1.0 - w->windowOpacity()) * 100));
}

class ZoomTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Zooming in does nothing before the start-up is marked as done; one test clears this
        // again to show it.
        StringKonstanten::Estartupfertig = true;
        Masse::ETranslist = 20;
        Masse::EuseSmoothResize = true;
        Masse::ezupath = Masse::ezuHist = Masse::EzuTemp = 0;
        ZelmoGlobals::XXgetSelAfterZoom = false;
        window = list();
        WindowParking::moveWindow(window, 100, 200);
        window->show();
    }

    void TearDown() override
    {
        delete hist::existing();
        if (IPTCFieldProps* fieldProps = IPTCFieldProps::existing())
            fieldProps->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Masse::ezuHist = 0;
        Masse::EuseSmoothResize = false;
        Masse::ETranslist = 0;
        ZelmoGlobals::XXgetSelAfterZoom = false;
        MainWindowTest::TearDown();
    }

    // Long enough for any fade.
    void finishFade() { m_clock.advance(WindowFade::kStepPeriod * 101); }

    ZoomingShell m_shell;
    // The word class is needed because the function list() hides the class of the same name.
    class list* window = nullptr;
};

TEST_F(ZoomTest, OutAndInTakeTheOpenCompanionsAlongAndKeepTheirSettings)
{
    OnePreviewWindow areas;
    // Matches the one area for which OnePreviewWindow has a window to give.
    AreaLayoutModel::current().setEzu2(2);
    areas.window.show();
    Masse::ezuHist = 1;
    hist::instance()->show();
    ASSERT_TRUE(hist::existing()->isVisible());
    IPTCFieldProps::bringUp();

    Zoom::Mzoomout();
    // The state changes at once; the window fades on the timer and only then is parked.
    EXPECT_EQ(AreaLayoutModel::current().ezu1(), 0);
    EXPECT_TRUE(Zoom::zooming());
    EXPECT_FALSE(WindowParking::isParked(window));
    EXPECT_FALSE(areas.window.isVisible());
    EXPECT_FALSE(hist::existing()->isVisible());
    EXPECT_FALSE(IPTCFieldProps::existing()->isVisible());
    finishFade();
    EXPECT_FALSE(Zoom::zooming());
    EXPECT_EQ(WindowParking::windowTop(window), WindowParking::kParkedTop);
    EXPECT_EQ(zoomTransparencyOf(window), 100);
    // The top from before parking has to be kept here, since the window itself now only knows the
    // parked one.
    EXPECT_EQ(Masse::eW1Y, 200);

    // Out again: nothing, the stored top stays.
    Zoom::Mzoomout();
    EXPECT_FALSE(Zoom::zooming());
    EXPECT_EQ(Masse::eW1Y, 200);

    Zoom::Mzoomin();
    EXPECT_EQ(AreaLayoutModel::current().ezu1(), 1);
    // Zooming in runs the other way round: place and companions are back at once, and only the
    // opacity waits for the clock.
    EXPECT_EQ(WindowParking::windowTop(window), 200);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(areas.window.isVisible());
    EXPECT_TRUE(hist::existing()->isVisible());
    EXPECT_TRUE(IPTCFieldProps::existing()->isVisible());
    finishFade();
    EXPECT_EQ(zoomTransparencyOf(window), 20);
    // Hiding a companion for the zoom must not count as closing it, so both settings still hold
    // their values from before.
    EXPECT_EQ(AreaLayoutModel::current().ezu2(), 2);
    EXPECT_EQ(Masse::ezuHist, 1);
}

TEST_F(ZoomTest, ASecondHotKeyDuringAZoomInDoesNotZoomAgain)
{
    MyCarbonEventsGlobal events;
    const quint32 ours = FourCharCode::fromText(Masse::EmyCreatorCode);
    Zoom::Mzoomout();
    finishFade();
    ASSERT_TRUE(WindowParking::isParked(window));
    // Empties the record, so that the list compared below starts with the first key.
    m_shell.take();

    events.HotKeyPressed(ours, 1);       // zooms in
    ASSERT_TRUE(Zoom::zooming());
    m_clock.advance(WindowFade::kStepPeriod * 10);
    events.HotKeyPressed(ours, 1);       // toggles by the state: out, refused mid-fade
    m_shell.visible = false;
    events.HotKeyPressed(ours, 2);       // in again and the selection: in is refused
    // The record lists requests and not effects. The second and third were refused, which the
    // state of 1 and the top of 200 confirm after the fade.
    EXPECT_EQ(m_shell.take(), (QStringList{"Mzoomin", "Mzoomout", "Mzoomin", "XXGetFinderSelection"}));
    finishFade();
    EXPECT_FALSE(Zoom::zooming());
    EXPECT_EQ(AreaLayoutModel::current().ezu1(), 1);
    EXPECT_EQ(WindowParking::windowTop(window), 200);
    EXPECT_EQ(zoomTransparencyOf(window), 20);

    // Without the fade the zoom is over at once and the next key acts.
    Masse::EuseSmoothResize = false;
    events.HotKeyPressed(ours, 1);
    EXPECT_TRUE(WindowParking::isParked(window));
    events.HotKeyPressed(ours, 1);
    EXPECT_EQ(WindowParking::windowTop(window), 200);
}

TEST_F(ZoomTest, ZoomingInWaitsForTheStartUpAndBringsATopAboveTheScreenDown)
{
    Zoom::Mzoomout();
    finishFade();
    StringKonstanten::Estartupfertig = false;
    Zoom::Mzoomin();
    EXPECT_EQ(AreaLayoutModel::current().ezu1(), 0);
    EXPECT_TRUE(WindowParking::isParked(window));
    StringKonstanten::Estartupfertig = true;

    // A stored top of 0 or less is replaced by 40, in the setting as well as in the window. Each
    // turn ends zoomed out, so the next one starts from a parked window.
    for (const int stored : {0, -20}) {
        SCOPED_TRACE(stored);
        Masse::eW1Y = stored;
        Zoom::Mzoomin();
        finishFade();
        EXPECT_EQ(Masse::eW1Y, 40);
        EXPECT_EQ(WindowParking::windowTop(window), 40);
        Zoom::Mzoomout();
        finishFade();
    }
}

TEST_F(ZoomTest, TheSelectionTimerFollowsTheZoom)
{
    // Following takes precedence: with both settings on, the repeating timer runs and the single
    // fetch stays off.
    const struct {
        const char* name;
        bool following;
        bool fetchAfterZoom;
        Timer::Mode autoscan;
        Timer::Mode fetchOnce;
    } cases[] = {
        {"following", true, true, Timer::ModeMultiple, Timer::ModeOff},
        {"not following, fetch after the zoom", false, true, Timer::ModeOff, Timer::ModeSingle},
        {"neither", false, false, Timer::ModeOff, Timer::ModeOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelmoGlobals::XXAutoScan = c.following;
        ZelmoGlobals::XXgetSelAfterZoom = c.fetchAfterZoom;
        window->XXautoscantimer()->setMode(c.following ? Timer::ModeMultiple : Timer::ModeOff);
        window->XXgetfinderseltimer()->setMode(Timer::ModeOff);
        Zoom::Mzoomout();
        // Checked before the fade is finished: the timer stops when the zoom out starts, not when
        // it ends.
        EXPECT_EQ(window->XXautoscantimer()->mode(), Timer::ModeOff);
        finishFade();
        Zoom::Mzoomin();
        EXPECT_EQ(window->XXautoscantimer()->mode(), c.autoscan);
        EXPECT_EQ(window->XXgetfinderseltimer()->mode(), c.fetchOnce);
        // Switched off before the clock moves on, so that a single fetch set by this case does not
        // reach the next one.
        window->XXgetfinderseltimer()->setMode(Timer::ModeOff);
        finishFade();
    }
    // The TearDown above does not reset this setting, so the test does it.
    ZelmoGlobals::XXAutoScan = false;
}

}
