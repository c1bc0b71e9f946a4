/*
 * Presses a menu button through synthesized mouse events while a scripted chooser stands in for
 * the popup, and compares the recorded events with what is expected. A press reports its position
 * first, then the chooser is asked for an answer, and that answer comes back through the
 * menuresult signal as a menu with a selected entry, or as null. The factory that creates such
 * buttons is tested apart, as a chain that hands unknown class names to the factory installed
 * before it. The last test joins both halves in a main window and follows a chosen interval into
 * the stored period and the running timer.
 */
#include "commands/XXwpop.h"

#include "commands/CButton.h"
#include "commands/CommandControls.h"
#include "commands/XXIconFam.h"
#include "controls/HCMenu.h"
#include "inspector/ControlTimer.h"
#include "inspector/ItemDisplay.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/MenuChooser.h"
#include "desktop/WindowLevels.h"
#include "settings/ZelmoGlobals.h"
#include "support/TempHome.h"
#include "windows/WindowModul.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class XXwpopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        // The button's right edge falls on the window's: 387 + 13 = 400, so the menu is expected
        // at the window's own top right corner.
        m_window->setGeometry(200, 100, 400, 60);
        m_button = new XXwpop(m_window.get());
        m_button->setGeometry(387, 0, 13, 17);
        m_button->events.mousedown = [this](int x, int y) {
            m_events << QStringLiteral("mousedown %1,%2").arg(x).arg(y);
            return false;
        };
        m_button->events.action = [this] { m_events << QStringLiteral("action"); };
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Kept out of SetUp because the menu depends on a receiver being connected, and one test needs
    // the button without any. A null menu is recorded as "none"; otherwise SelectedItem() is used
    // as an index into Items().
    void listen()
    {
        QObject::connect(m_button, &XXWurst::menuresult, [this](HCMenu* menu) {
            m_events << QStringLiteral("menuresult ")
                            + (menu ? menu->Items()[static_cast<std::size_t>(menu->SelectedItem())]->Text() : QStringLiteral("none"));
        });
    }

    void click()
    {
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(4, 5));
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(4, 5));
    }

    ScriptedMenuChooser m_chooser;
    // Built from m_chooser, so it has to be declared after it; members are destroyed in reverse
    // order and the chooser outlives the guard.
    MenuChooser::Installed m_installed{m_chooser};
    std::unique_ptr<QWidget> m_window;
    // Created with the window as its parent, which deletes it; nothing here may delete it.
    XXwpop* m_button = nullptr;
    QStringList m_events;
};

}

TEST_F(XXwpopTest, PressPopsTheMainMenuAtTheTopRightCorner)
{
    listen();
    const struct {
        const char* name;
        QStringList path;
        const char* result;
    } cases[] = {
        {"an entry chosen", {"Zoom Out"}, "menuresult Zoom Out"},
        {"an entry of a submenu", {"Intervall For Automatic Selection", "1.0 sec"}, "menuresult 1.0 sec"},
        {"dismissed", {}, "menuresult none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so events of the previous case must go before the next
        // click.
        m_events.clear();
        if (c.path.isEmpty())
            m_chooser.answerNothing();
        else
            m_chooser.answerWithPath(c.path);
        click();
        EXPECT_EQ(m_events, (QStringList{"mousedown 4,5", QString::fromUtf8(c.result)}));
        ASSERT_FALSE(m_chooser.showings().empty());
        // The position is read back from the window instead of reusing 200 and 100, so the check
        // holds even if the window was placed elsewhere. At the requested place the menu point is
        // 200 + 387 + 13 = 600 across and 100 down.
        const QRect frame = m_window->geometry();
        EXPECT_EQ(m_chooser.showings().back().point, QPoint(frame.x() + 387 + 13, frame.y()));
        EXPECT_EQ(m_chooser.lastTexts().value(0), QStringLiteral("Refresh"));
    }
}

// Without listen() nothing is connected to menuresult, so the chooser is not asked at all, though
// the mousedown handler still runs.
TEST_F(XXwpopTest, NoListenerNoMenu)
{
    click();
    EXPECT_TRUE(m_chooser.showings().empty());
    EXPECT_EQ(m_events, (QStringList{"mousedown 4,5"})) << "no action follows the press";
}

TEST(CommandControls, MakesItsButtonsAndPassesTheRestOn)
{
    // Stands for a factory that was installed earlier. It marks its widgets by object name, so the
    // test can tell which of the two factories made one.
    struct Before : MainWindowControls {
        QWidget* make(const QString& className, int, QWidget* parent) override
        {
            auto* widget = new QWidget(parent);
            widget->setObjectName(QStringLiteral("before ") + className);
            return widget;
        }
    } before;
    MainWindowControls::install(&before);
    QWidget parent;
    {
        // Construction puts the new factory on top of the current one. The inner scope ends its
        // life early, so the return to the earlier factory can be checked afterwards.
        CommandControls controls;
        EXPECT_EQ(&MainWindowControls::current(), &controls);
        EXPECT_NE(qobject_cast<XXwpop*>(MainWindowControls::current().make(QStringLiteral("XXwpop"), -1, &parent)),
                  nullptr);
        auto* button = dynamic_cast<CButton*>(MainWindowControls::current().make(QStringLiteral("CButton"), 7, &parent));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->slot, 7);
        EXPECT_NE(qobject_cast<XXIconFam*>(MainWindowControls::current().make(QStringLiteral("XXIconFam"), -1, &parent)),
                  nullptr);
        // No class that CommandControls makes itself, so the request reaches the earlier factory
        // and the widget comes back named "before Ficon".
        QWidget* other = MainWindowControls::current().make(QStringLiteral("Ficon"), -1, &parent);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->objectName(), QStringLiteral("before Ficon"));
    }
    EXPECT_EQ(&MainWindowControls::current(), &before);
    // The installed pointer refers to a local object, so it must be withdrawn before that object
    // goes out of scope.
    MainWindowControls::install(nullptr);

    // With no factory beneath it, an unknown class name gives null instead of a widget.
    CommandControls alone;
    EXPECT_EQ(alone.make(QStringLiteral("Ficon"), -1, &parent), nullptr);
}

namespace {

// The menu button as the main window makes it through the command floor.
class HeaderMenuInWindowTest : public MainWindowTest {
protected:
    // As a member it is in place before a test body asks for the window, whose menu button has to
    // come from this factory.
    CommandControls m_controls;
    ScriptedMenuChooser m_chooser;
    MenuChooser::Installed m_installed{m_chooser};
};

}

TEST_F(HeaderMenuInWindowTest, TheChosenIntervalRunsTheSelectionTimerAtOnce)
{
    ZelmoGlobals::XXEAutoscanPeriod = 500;
    // The class keyword is required: the function list() hides the type of the same name here.
    class list* window = list();
    auto* pop = qobject_cast<XXwpop*>(window->wdragTopPop());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->id(), 5);
    EXPECT_TRUE(pop->drawmenuArrow());
    // From a known off state the switch must give the timer the stored 500, so a later 250 can
    // come from nothing but the menu choice.
    ZelmoGlobals::XXAutoScan = false;
    window->XXSwitchAutoScan();
    ASSERT_EQ(window->XXautoscantimer()->period(), 500);

    m_chooser.answerWithPath({QStringLiteral("Intervall For Automatic Selection"), QStringLiteral("0.2 sec")});
    pop->Showmainmenu();
    // The entry reads "0.2 sec" but stands for 250, not 200.
    EXPECT_EQ(ZelmoGlobals::XXEAutoscanPeriod, 250);
    EXPECT_EQ(window->XXautoscantimer()->period(), 250);
    EXPECT_EQ(window->XXautoscantimer()->mode(), Timer::ModeMultiple);

    // The menu as it was shown: eleven periods, the one in use checked.
    ASSERT_FALSE(m_chooser.showings().empty());
    QStringList periods;
    QStringList checked;
    for (const auto& entry : m_chooser.showings().back().entries) {
        if (entry.text != QLatin1String("Intervall For Automatic Selection"))
            continue;
        for (const auto& period : entry.submenu) {
            periods << period.text;
            if (period.checked || !period.mark.isEmpty())
                checked << period.text;
        }
    }
    EXPECT_EQ(periods, (QStringList{"0.2 sec", "0.5 sec", "1.0 sec", "1.5 sec", "2.0 sec", "2.5 sec", "3.0 sec",
                                    "3.5 sec", "4.0 sec", "4.5 sec", "5.0 sec"}));
    // The entries were recorded when the menu was shown, before the choice took effect, so the old
    // period of 500 is the marked one although the setting now holds 250.
    EXPECT_EQ(checked, QStringList{QStringLiteral("0.5 sec")});
}
