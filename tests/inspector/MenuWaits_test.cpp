/*
 * Checks the inspector's menus around the event loop: building one must not run waiting events,
 * while an open one has to cope with whatever happens before the choice. The first is shown by
 * queued work that is still unrun after the call. The second is staged inside the callback given
 * to ScriptedMenuChooser, which presses again, destroys the window or refills the set before it
 * returns an entry. The table kMenuButtons takes the item-set button and the path button through
 * the same steps.
 */
#include "controls/HCMenu.h"
#include "controls/Listbox.h"
#include "infolist/AttributeStates.h"
#include "inspector/ButtonTimer.h"
#include "inspector/XXarrayMenu.h"
#include "inspector/XXmenupath.h"
#include "inspector/path.h"
#include "inspector/support/DisplayFixture.h"
#include "inspector/support/NavigationSettings.h"
#include "desktop/FakeFileManager.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/FakeLauncher.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QObject>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Work posted to the event loop before a call: it has not run after the call when the call
// never ran the loop itself.
class PostedWork {
public:
    PostedWork()
    {
        // Queued explicitly: on the same thread an automatic connection would call the lambda
        // right here and set ran before the tested call began.
        QMetaObject::invokeMethod(&m_context, [this] { ran = true; }, Qt::QueuedConnection);
    }
    bool ran = false;

private:
    QObject m_context;   // goes first, and takes the waiting call with it
};

class MenuWaitTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Launcher::install(&m_launcher);
        FileManager::install(&m_fileManager);
        Masse::EAutoplay = 0;
        m_items = {file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt"))};
        m_set->fill(m_items);
        newWindow();
    }
    void TearDown() override
    {
        // The window takes its buttons with it, and both it and the Path window go while the fake
        // launcher and file manager are still installed.
        m_window.reset();
        delete path::existing();
        Launcher::install(nullptr);
        FileManager::install(nullptr);
        DisplayTest::TearDown();
    }

    // Replaces any earlier window together with the buttons on it. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    void newWindow()
    {
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(50, 60, 300, 200);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The button made on the window, and pressed there as the user would.
    TembryButton* place(TembryButton* button)
    {
        button->setGeometry(68, 93, 24, 16);
        button->show();
        return button;
    }
    static void pressOn(TembryButton* button) { QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5)); }

    ScriptedMenuChooser m_chooser;
    // Declared after m_chooser and therefore destroyed before it, so it never refers to a chooser
    // that is gone.
    MenuChooser::Installed m_installed{m_chooser};
    FakeLauncher m_launcher;
    FakeFileManager m_fileManager;
    FakeKeyTracker m_keys;
    NavigationSettings m_settings;
    QList<FolderItem> m_items;
    std::unique_ptr<QWidget> m_window;
};

// A press on the item-set or path button, as the window's button raises it, and the entry
// whose choice makes another item current: the set's last item, or the current item's folder.
struct MenuButton {
    const char* name;
    std::function<TembryButton*(QWidget*)> make;
    // Calls mousedown directly instead of sending a mouse event, because the test needs its return
    // value.
    std::function<bool(TembryButton*)> press;
    std::function<FolderItem(const QList<FolderItem>&)> choice;
};

// The casts in press hold only for a button that came from make in the same row.
const MenuButton kMenuButtons[] = {
    {"item-set menu", [](QWidget* w) -> TembryButton* { return new XXarrayMenu(w); },
     [](TembryButton* b) { return static_cast<XXarrayMenu*>(b)->mousedown(0, 0); },
     [](const QList<FolderItem>& items) { return items.last(); }},
    {"path menu", [](QWidget* w) -> TembryButton* { return new XXmenupath(w); },
     [](TembryButton* b) { return static_cast<XXmenupath*>(b)->mousedown(0, 0); },
     [](const QList<FolderItem>& items) { return items.at(1).Parent(); }},
};

}

TEST_F(MenuWaitTest, BuildingAMenuOrTheButtonStatesRunsNoWaitingWork)
{
    // Displaying each item once gives the history its three entries, on which the six items
    // expected of the history menu depend.
    for (const FolderItem& item : m_items) {
        m_set->setF(item);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    }
    ASSERT_EQ(m_history->EHistory0().size(), 3);
    // The loop above changed the set through setF, so it is filled again to give the item-set menu
    // its three items.
    m_set->fill(m_items);
    path* pathWindow = path::instance();
    ASSERT_GE(pathWindow->bbb()->ListCount(), 3);

    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"the item-set menu", [] { EXPECT_EQ(XXarrayMenu::itemSetMenu()->Items().size(), 3u); }},
        {"the path menu",
         [this] {
             const auto menu = XXmenupath::pathMenu(XXmenupath::pathList(m_items.first()));
             EXPECT_GT(menu->Items().size(), 5u);
         }},
        {"the history menu", [] { EXPECT_EQ(ButtonTimer::historyMenu()->Items().size(), 6u); }},
        {"the attribute boxes of a group",
         [this] { EXPECT_EQ(AttributeStates::ofGroup(m_items).values[0], 0); }},
        {"a Path window row above the item", [pathWindow] { pathWindow->openRow(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh one for each case, made just before the call; at the end of the round its
        // destructor drops the work that is still queued.
        PostedWork work;
        c.run();
        EXPECT_FALSE(work.ran);
    }
    EXPECT_EQ(m_launcher.opened.size(), 1) << "the Path window's row was opened";
}

TEST_F(MenuWaitTest, APressWhileTheMenuIsOpenOpensNoSecondAndTheChoiceActsOnce)
{
    for (const MenuButton& b : kMenuButtons) {
        SCOPED_TRACE(b.name);
        m_set->fill(m_items);
        // With b.txt current, neither choice, c.txt or the folder, is already the current item, so
        // each one is a visible change.
        m_set->setCurri(1);
        const FolderItem chosen = b.choice(m_items);
        TembryButton* button = place(b.make(m_window.get()));
        // The chooser and the spy go on counting over both rows of the table, so the checks
        // compare with the counts taken here.
        const std::size_t before = m_chooser.showings().size();
        const qsizetype shownBefore = m_shown->count();
        m_chooser.answer([&](QMenu& menu) {
            // The second press, made while the first one's menu is still open: it has to return
            // false and show no menu.
            EXPECT_FALSE(b.press(button));
            return ScriptedMenuChooser::findPath(menu, {chosen.DisplayName()});
        });
        pressOn(button);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(m_chooser.showings().size(), before + 1) << "one menu for the two presses";
        EXPECT_EQ(m_set->currF(), chosen);
        EXPECT_EQ(m_shown->count(), shownBefore + 1);

        // The next press opens the menu again.
        m_chooser.answerNothing();
        b.press(button);
        EXPECT_EQ(m_chooser.showings().size(), before + 2);
    }
}

TEST_F(MenuWaitTest, AWindowClosedOrASetRefilledWhileTheMenuIsOpenTakesNoChoice)
{
    for (const MenuButton& b : kMenuButtons) {
        SCOPED_TRACE(b.name);
        m_set->fill(m_items);
        m_set->setCurri(1);
        const FolderItem chosen = b.choice(m_items);
        newWindow();
        TembryButton* button = place(b.make(m_window.get()));
        m_chooser.answer([&](QMenu& menu) {
            // The button is a child of the window and dies with it while its own press is still
            // being handled. The menu is read on the next line, so it has to outlive them both.
            m_window.reset();
            return ScriptedMenuChooser::findPath(menu, {chosen.DisplayName()});
        });
        pressOn(button);
        EXPECT_FALSE(m_window);
        EXPECT_EQ(m_set->currF(), m_items.at(1));
    }

    // Refilled meanwhile, the chosen entry's index names another item now.
    newWindow();
    auto* button = new XXarrayMenu(m_window.get());
    m_set->fill(m_items);
    m_chooser.answer([this](QMenu& menu) {
        // When the menu was built, b.txt stood at index 1; after the refill index 1 is a.txt.
        // Acting on the old index would make a.txt current, so the choice has to be dropped.
        m_set->refill({m_items[1], m_items[0]});
        return ScriptedMenuChooser::findPath(menu, {QStringLiteral("b.txt")});
    });
    button->mousedown(0, 0);
    EXPECT_EQ(m_set->currF(), m_items[1]) << "still the refill's first item, not a.txt at index 1";
}
