#include "slideshow/SlideshowMaster.h"

#include "controls/CSlider.h"
#include "controls/StaticTextClass.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemDisplay.h"
#include "inspector/list.h"
#include "inspector/listrefreshtimer.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "settings/Masse.h"

#include "desktop/MenuChooser.h"
#include "windows/StandardWin.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QWindow>

#include <gtest/gtest.h>

// The presentation as the program starts it, through the preview hosts.
class PanelOverPresentation : public SlideshowTest {
protected:
    void SetUp() override
    {
        SlideshowTest::SetUp();
        items = {file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt"))};
        m_set->fill(items);
        m_set->setCurri(1);
        Masse::ESlideshowautostart = true;
        Masse::ESlideshowPlaystat = false;
        Masse::EslideshowTimerPeriod = 2;
        Masse::ESlideshowShowControl = true;
        Masse::Eslideshowshowcomment = false;
    }
    void TearDown() override
    {
        SlideshowTest::TearDown();
        Masse::ESlideshowPlaystat = false;
    }
    Slideshowwin* start()
    {
        EXPECT_TRUE(hosts.ShowTheShow());
        return Slideshowwin::current();
    }

    QList<FolderItem> items;
    SlideshowHosts hosts;
};

TEST_F(PanelOverPresentation, OpensOverItPlaysAndEndsWithIt)
{
    Slideshowwin* window = start();
    ASSERT_NE(window, nullptr);
    QPointer<SlideshowMaster> panel = SlideshowMaster::current();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Control"));
    EXPECT_TRUE(panel->isVisible());
    // It stands over the presentation, which the window manager keeps it above.
    ASSERT_NE(panel->windowHandle(), nullptr);
    EXPECT_EQ(panel->windowHandle()->transientParent(), window->windowHandle());
    // The shown item's texts reach it through the presentation; autostart plays.
    ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, false, false, false);
    EXPECT_EQ(panel->popT->text(), QStringLiteral("2/3"));
    EXPECT_EQ(panel->itemname->text(), QStringLiteral("b.txt"));
    EXPECT_EQ(panel->timer().state(), Slideshowtimer::State::Playing);

    // Ended from the presentation (Escape there): the panel closes and playing stops.
    window->mcloseme(true);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(SlideshowMaster::current(), nullptr);
    EXPECT_FALSE(Masse::ESlideshowPlaystat);
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 0);
}

TEST_F(PanelOverPresentation, ClosingThePanelEndsThePresentation)
{
    class list* main = list();
    main->setLrt(nullptr);
    start();
    QPointer<SlideshowMaster> panel = SlideshowMaster::current();
    ASSERT_NE(panel, nullptr);
    const QPoint place(panel->x(), panel->y());
    panel->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(Slideshowwin::current(), nullptr);
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 0);
    EXPECT_EQ(QPoint(Masse::EslideshowPanelX, Masse::EslideshowPanelY), place);
    EXPECT_NE(main->lrt(), nullptr) << "the main window redraws itself once the presentation is gone";
    // Its timers run on this test's clock.
    delete main;

    // The next presentation gets a fresh panel, and the size slider opens at its setting.
    Masse::ESlideshowCanvasSize = 80;
    start();
    ASSERT_NE(SlideshowMaster::current(), nullptr);
    EXPECT_EQ(SlideshowMaster::current()->Slide->Value(), 80);
}

// What the panel changes shows in the presentation and the program's other windows at once.
TEST_F(PanelOverPresentation, SliderAndOptionsActOnTheRunningPresentation)
{
    ScriptedMenuChooser menus;
    MenuChooser::Installed installed(menus);
    auto other = std::make_unique<StandardWin>();
    other->setWindowTitle(QStringLiteral("Alpha"));
    other->show();
    Masse::ESlideshowHideWins = true;
    Masse::EslideshowShowName = true;
    Slideshowwin* window = start();
    SlideshowMaster* panel = SlideshowMaster::current();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(other->isVisible());

    // The size slider: the picture area follows and its size shows while the pin moves.
    panel->Slide->SetValue(60);
    panel->Slide->events.ValueChanged();
    EXPECT_EQ(Masse::ESlideshowCanvasSize, 60);
    const auto area = window->pictureArea();
    EXPECT_TRUE(panel->pixA->isVisible());
    EXPECT_EQ(panel->pixA->text(), QStringLiteral("%1 x %2").arg(area.w).arg(area.h));
    panel->Slide->events.mouseup(0, 0);
    EXPECT_FALSE(panel->pixA->isVisible());
    EXPECT_TRUE(panel->pixA->text().isEmpty());

    // The options that act now, each chosen twice.
    const struct {
        const char* caption;
        std::function<bool()> shows;
    } options[] = {
        {"Hide other windows", [&] { return other->isVisible() == !Masse::ESlideshowHideWins; }},
        {"Show name", [&] { return window->itemname()->isVisible() == Masse::EslideshowShowName; }},
    };
    for (const auto& o : options) {
        SCOPED_TRACE(o.caption);
        for (int i = 0; i < 2; ++i) {
            menus.answerWithPath({QString::fromLatin1(o.caption)});
            panel->screenchooserMenu();
            EXPECT_TRUE(o.shows());
        }
    }
    EXPECT_FALSE(other->isVisible());

    // A window opened since the transparency was set takes it when the mouse enters the panel.
    Masse::Eslideshowtransparency = 30;
    Masse::ESlideshowHideWins = false;
    auto later = std::make_unique<StandardWin>();
    later->setWindowTitle(QStringLiteral("Later"));
    later->show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(panel, &enter);
    EXPECT_NEAR(later->windowOpacity(), 0.7, 0.01);
    EXPECT_NEAR(window->windowOpacity(), 1.0, 0.01);
}

// The presentation window deleted before its panel heard of its end: the panel, told by the
// window's destruction, closes without calling back into the half-destroyed window.
TEST_F(PanelOverPresentation, APresentationWindowDeletedOutrightClosesThePanelWithoutCallingIt)
{
    Slideshowwin* window = start();
    ASSERT_NE(window, nullptr);
    QPointer<SlideshowMaster> panel = SlideshowMaster::current();
    ASSERT_NE(panel, nullptr);
    window->deleteLater();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(SlideshowMaster::current(), nullptr);
}
