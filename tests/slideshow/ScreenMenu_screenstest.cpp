/*
 * Tests the panel's screen menu and placement on a platform set up with two screens. One fixture
 * opens a bare panel with no presentation window, so a choice can only reach the stored setting;
 * the other starts a real presentation through SlideshowHosts and checks that the choice also
 * moves its window. In both, a scripted chooser answers the menu and records the entries shown, so
 * the answer must be set before screenchooserMenu is called.
 */
#include "slideshow/SlideshowMaster.h"

#include "inspector/AreaLayoutModel.h"
#include "inspector/support/DisplayFixture.h"
#include "desktop/MenuChooser.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/Slideshowwin.h"
#include "slideshow/support/SlideshowFixture.h"
#include "settings/Masse.h"
#include "windows/WindowParking.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

// Two screens side by side, from the platform's configuration file.
class ScreenMenuTwoScreens : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // A failure here skips the test body but not TearDown, which then finds panel still null.
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        Masse::ESlideshowautostart = false;
        Masse::ESlideshowPlaystat = false;
        // Stands in for a running presentation, as no window is created here; TearDown sets it
        // back to 0 for later tests.
        AreaLayoutModel::current().setEzuS(1);
    }
    void TearDown() override
    {
        if (panel)
            panel->closePanel();
        // The QPointer turns null once the panel is destroyed, so this frees a panel that is still
        // alive after closing and otherwise does nothing.
        delete panel.data();
        AreaLayoutModel::current().setEzuS(0);
        DisplayTest::TearDown();
    }
    SlideshowMaster& open()
    {
        panel = new SlideshowMaster(nullptr);
        panel->openPanel();
        return *panel;
    }

    QPointer<SlideshowMaster> panel;
    ScriptedMenuChooser menus;
    // Declared after menus because it is built from it, and so also destroyed before it.
    MenuChooser::Installed menusInstalled{menus};
};

TEST_F(ScreenMenuTwoScreens, ScreenMenuListsBothWithTheStoredOneMarked)
{
    SlideshowMaster& p = open();
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        // Changed while the panel is already open, so the mark has to follow the setting as it is
        // when the menu is shown.
        Masse::EslideshowScreen = stored;
        menus.answerNothing();
        p.screenchooserMenu();
        const auto& entries = menus.showings().back().entries;
        ASSERT_GE(entries.size(), 3u);
        EXPECT_EQ(entries[0].text, QStringLiteral("Screen 1"));
        EXPECT_EQ(entries[1].text, QStringLiteral("Screen 2"));
        EXPECT_TRUE(entries[2].separator);
        EXPECT_EQ(entries[0].checked, stored == 0);
        EXPECT_EQ(entries[1].checked, stored == 1);
    }
    // Without a presentation window the choice is stored for the next one.
    menus.answerWithPath({QStringLiteral("Screen 2")});
    // The loop leaves 1 behind; without this reset the last check would pass even if the choice
    // stored nothing.
    Masse::EslideshowScreen = 0;
    p.screenchooserMenu();
    EXPECT_EQ(Masse::EslideshowScreen, 1);
}

TEST_F(ScreenMenuTwoScreens, APanelPlacedOnTheSecondScreenStaysThere)
{
    const QRect right = QGuiApplication::screens().at(1)->availableGeometry();
    Masse::EslideshowPanelX = right.x() + 300;
    Masse::EslideshowPanelY = right.y() + 200;
    SlideshowMaster& p = open();
    EXPECT_EQ(QPoint(WindowParking::windowLeft(&p), WindowParking::windowTop(&p)), right.topLeft() + QPoint(300, 200));
    // Opening must not rewrite the stored position, as pulling the panel back to the first screen
    // would.
    EXPECT_EQ(Masse::EslideshowPanelX, right.x() + 300);
}

// The menu of a running presentation's panel moves the presentation.
class ScreenMenuOfAPresentation : public SlideshowTest {
protected:
    void SetUp() override
    {
        SlideshowTest::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        Masse::ESlideshowautostart = false;
        m_set->fill({file(QStringLiteral("a.txt"))});
    }

    SlideshowHosts hosts;
    ScriptedMenuChooser menus;
    MenuChooser::Installed menusInstalled{menus};
};

TEST_F(ScreenMenuOfAPresentation, ChoosingScreen2MovesThePresentationThereAndStoresIt)
{
    // Starts on the first screen, so the later geometry and the stored 1 can only come from the
    // menu choice.
    Masse::EslideshowScreen = 0;
    ASSERT_TRUE(hosts.ShowTheShow());
    Slideshowwin* window = Slideshowwin::current();
    SlideshowMaster* panel = SlideshowMaster::current();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(window->geometry(), QGuiApplication::screens().at(0)->geometry());

    menus.answerWithPath({QStringLiteral("Screen 2")});
    panel->screenchooserMenu();
    EXPECT_EQ(window->geometry(), QGuiApplication::screens().at(1)->geometry());
    EXPECT_EQ(Masse::EslideshowScreen, 1);

    // Shows the menu once more without choosing, just to record where the mark now stands.
    menus.answerNothing();
    panel->screenchooserMenu();
    const auto& entries = menus.showings().back().entries;
    EXPECT_FALSE(entries[0].checked);
    EXPECT_TRUE(entries[1].checked);
}
