/*
 * Checks the small window in a screen corner that zooms out and in by turns when the pointer
 * enters it. Static settings in Masse choose the corner, the mark and whether entering works;
 * showzoomcorner builds a new window from them into hcwin, poszoomcorner updates the existing one
 * and hidezoomcorner clears it. The zoom commands arrive as strings in the recording shell, where
 * take() returns and empties them. Settings and hcwin outlive a test, so the fixture resets them.
 */
#include "settings/Masse.h"
#include "windows/HotcornerWin.h"
#include "windows/WindowGroups.h"
#include "windows/support/RecordingWindowShell.h"
#include "windows/support/WindowTest.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class HotcornerWinTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Masse::Ezoomcorner = 1;
        Masse::EzoomcornerE = 0;
        Masse::ZoomcornerMark = 0;
    }
    void TearDown() override
    {
        zoomcornermodul::hidezoomcorner();
        // Deletes the closed window before the base fixture is torn down, so that none reaches the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
    }
    RecordingWindowShell app;
};

}

TEST_F(HotcornerWinTest, CornerPositions)
{
    // The window is 10 pixels square, so the far edges give 1600 - 10 = 1590 and 1000 - 10 = 990.
    // Corners count clockwise from the top left, and numbers outside 0 to 3 fall back to it.
    const QSize screen(1600, 1000);
    const struct {
        int corner;
        QPoint at;
    } cases[] = {
        {0, {0, 0}}, {1, {1590, 0}}, {2, {1590, 990}}, {3, {0, 990}}, {5, {0, 0}}, {-1, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corner);
        EXPECT_EQ(zoomcornermodul::cornerPosition(c.corner, screen), c.at);
    }
}

TEST_F(HotcornerWinTest, ShowPlacesAndColoursTheWindow)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Only mark 1 gives the opaque grey window; 0 and 2 both give white at transparency 90.
    const struct {
        const char* name;
        int corner;
        int mark;
        QColor colour;
        int transparency;
    } cases[] = {
        {"first start", 0, 0, QColor(255, 255, 255), 90},
        {"marked", 2, 1, QColor(100, 100, 100), 0},
        {"not marked", 3, 2, QColor(255, 255, 255), 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::EzoomcornerE = c.corner;
        Masse::ZoomcornerMark = c.mark;
        zoomcornermodul::showzoomcorner();
        HotcornerWin* w = zoomcornermodul::hcwin;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("hotcorner"));
        EXPECT_EQ(w->geometry(), QRect(zoomcornermodul::cornerPosition(c.corner, screen), QSize(10, 10)));
        EXPECT_EQ(w->palette().color(QPalette::Window), c.colour);
        EXPECT_EQ(w->transparency(), c.transparency);
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(HotcornerWinTest, FrontApplicationChecksFadeAndPlace)
{
    // The argument matters for a marked corner only: true gives 0 and false gives 90, while an
    // unmarked one stays at 90 even with true.
    const struct {
        const char* name;
        int mark;
        bool visible;
        int transparency;
    } cases[] = {
        {"marked, our application in front", 1, true, 0},
        {"marked, another in front", 1, false, 90},
        {"unmarked", 2, true, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ZoomcornerMark = c.mark;
        Masse::EzoomcornerE = 0;
        zoomcornermodul::showzoomcorner();
        Masse::EzoomcornerE = 1;     // as after a change the next check picks up
        zoomcornermodul::poszoomcorner(c.visible);
        EXPECT_EQ(zoomcornermodul::hcwin->transparency(), c.transparency);
        EXPECT_EQ(zoomcornermodul::hcwin->pos(),
                  zoomcornermodul::cornerPosition(1, QGuiApplication::primaryScreen()->geometry().size()));
        EXPECT_TRUE(zoomcornermodul::hcwin->isVisible());    // faded, never hidden
    }
}

TEST_F(HotcornerWinTest, EnteringZoomsBackAndForth)
{
    zoomcornermodul::showzoomcorner();
    HotcornerWin* w = zoomcornermodul::hcwin;
    w->MouseEnter();
    w->MouseEnter();
    // No leave event lies between the two calls: each entry by itself turns the direction round.
    EXPECT_EQ(app.take(), (QStringList{"Mzoomout", "Mzoomin"}));

    Masse::Ezoomcorner = 0;
    // The window is still there, but with the setting at 0 an entry sends nothing.
    w->MouseEnter();
    EXPECT_TRUE(app.take().isEmpty());
}

TEST_F(HotcornerWinTest, StandsInTheZoomCornerGroupAboveEverything)
{
    zoomcornermodul::showzoomcorner();
    QPointer<HotcornerWin> first = zoomcornermodul::hcwin;
    const int group = TBMacWindows::GetWindowGroup(first);
    EXPECT_EQ(TBMacWindows::groups().groupLevel(group), TBMacWindows::kZoomCornerLevel);
    EXPECT_EQ(TBMacWindows::groups().groupLayer(group), WindowGroups::Layer::Leveled);
    // The level set on the group must also reach the window itself.
    EXPECT_EQ(m_levels->level(first), 30);
    EXPECT_EQ(m_levels->layer(first), WindowLevels::Layer::Leveled);

    // A new corner joins the same group; the replaced one leaves no member behind.
    zoomcornermodul::showzoomcorner();
    // The replaced window counts as a group member until it is really deleted, so flush before
    // counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TBMacWindows::GetWindowGroup(zoomcornermodul::hcwin), group);
    EXPECT_EQ(TBMacWindows::groups().windowsIn(group).size(), 1);
}

TEST_F(HotcornerWinTest, QuietWhileADialogHoldsTheLock)
{
    zoomcornermodul::showzoomcorner();
    QWidget dialog;
    globalrunning::EdialogLock = 1;
    // The lock is held for a dialog other than the corner window, so the corner must ignore the
    // pointer.
    Masse::EcurrdialogWin = &dialog;
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(zoomcornermodul::hcwin, &enter);
    EXPECT_TRUE(app.take().isEmpty());
    // A corner the preferences replace goes even while the lock is held.
    QPointer<HotcornerWin> replaced = zoomcornermodul::hcwin;
    zoomcornermodul::showzoomcorner();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(replaced, nullptr);
    globalrunning::EdialogLock = 0;
    // The dialog is a local, so the static pointer to it must be cleared before the test ends.
    Masse::EcurrdialogWin = nullptr;
    QCoreApplication::sendEvent(zoomcornermodul::hcwin, &enter);
    EXPECT_EQ(app.take(), QStringList{"Mzoomout"});
}

TEST_F(HotcornerWinTest, ShowTwiceKeepsOneWindowAndHideForgetsIt)
{
    zoomcornermodul::hidezoomcorner();          // none yet: nothing happens
    zoomcornermodul::poszoomcorner(true);
    EXPECT_EQ(zoomcornermodul::hcwin, nullptr);

    zoomcornermodul::showzoomcorner();
    QPointer<HotcornerWin> first = zoomcornermodul::hcwin;
    zoomcornermodul::showzoomcorner();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Showing again does not reuse the window: the old one is deleted and hcwin points to a new
    // one.
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(zoomcornermodul::hcwin, nullptr);

    zoomcornermodul::hidezoomcorner();
    // Cleared at once, without waiting for the deferred deletion.
    EXPECT_EQ(zoomcornermodul::hcwin, nullptr);
}
