#include "slideshow/SlideshowMaster.h"

#include "controls/CSlider.h"
#include "controls/StaticTextClass.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemDisplay.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "settings/Masse.h"

#include <QApplication>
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

    // The next presentation gets a fresh panel, and the size slider opens at its setting.
    Masse::ESlideshowCanvasSize = 80;
    start();
    ASSERT_NE(SlideshowMaster::current(), nullptr);
    EXPECT_EQ(SlideshowMaster::current()->Slide->Value, 80);
}
