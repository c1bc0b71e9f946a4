/*
 * Opens HCMenu menus with a scripted chooser in place of a user and checks what comes back. Most
 * tests follow one path: fill the menu, give the chooser an answer, call Open, then compare the
 * returned menu and its SelectedItem with the item that was picked. The answer must be set before
 * Open, because it is asked for while Open is still running. The chooser also records each
 * showing, which lets tests check texts, position and font. The HCMenuItems tests need no chooser,
 * since they only build and change item lists.
 */
#include "controls/BuiltMenu.h"
#include "controls/HCMenu.h"
#include "desktop/MenuChooser.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers with the n-th action (0-based, separators counted) of the opened menu.
ScriptedMenuChooser::Answer nthAction(int n)
{
    // QList::value yields a null pointer for an index outside the list, so asking an empty menu
    // for action 0 counts as no choice instead of reading past the end.
    return [n](QMenu& menu) { return menu.actions().value(n); };
}

void addItems(HCMenu& menu, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        menu.AddItem(QString::fromUtf8(text));
}

// State an open menu holds only while it is up. Tests call this after Open to see that ids, the
// toolkit menu and the list of built menus were given back, whether or not something was chosen.
void expectIdle(const HCMenu& menu)
{
    EXPECT_EQ(menu.LastMenu(), HCMenu::kRootMenuId);
    EXPECT_EQ(menu.MenuNum(), nullptr);
    EXPECT_TRUE(menu.HArray().empty());
}

class HCMenuTest : public ::testing::Test {
protected:
    ScriptedMenuChooser chooser;
    // Declared after chooser, so it is constructed later and destroyed first; the installation
    // ends while the chooser it refers to still exists.
    MenuChooser::Installed installed{chooser};
};

}

TEST_F(HCMenuTest, ChoiceMapsBackToTheItemIndexOverHiddenItems)
{
    HCMenu menu;
    addItems(menu, {"shown", "hidden", "third", "fourth"});
    menu.Items()[1]->setVisible(false);
    chooser.answer(nthAction(2));   // the third toolkit item
    HCMenu* result = menu.Open(10, 10);
    ASSERT_EQ(result, &menu);
    // With "hidden" left out, toolkit position 2 is "fourth", whose index in Items() is 3.
    // Answering the toolkit position unchanged would give 2.
    EXPECT_EQ(menu.SelectedItem(), 3);
    EXPECT_EQ(chooser.lastTexts(), (QStringList{"shown", "third", "fourth"}));
}

TEST_F(HCMenuTest, NothingChoosableOrChosenAnswersNull)
{
    const struct {
        const char* name;
        std::function<void(HCMenu&)> fill;
        ScriptedMenuChooser::Answer answer;
        // 7 means Open left the preset value alone. The disabled item is the exception: Open
        // answers null, yet SelectedItem becomes 1, so callers have to test the returned pointer
        // and not the index.
        int selectedAfter;
    } cases[] = {
        {"no items", [](HCMenu&) {}, nthAction(0), 7},
        {"only hidden items", [](HCMenu& m) { m.AddItem("a"); m.x().setVisible(false); }, nthAction(0), 7},
        {"closed without a choice", [](HCMenu& m) { m.AddItem("a"); m.AddItem("b"); },
         [](QMenu&) -> QAction* { return nullptr; }, 7},
        {"disabled item", [](HCMenu& m) { m.AddItem("a"); m.AddItem("b"); m.x().setEnabled(false); }, nthAction(1), 1},
        {"separator", [](HCMenu& m) { m.AddItem("-"); m.AddItem("b"); }, nthAction(0), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HCMenu menu;
        c.fill(menu);
        // 7 is beyond the items of each case, so it can't be confused with an index that Open
        // wrote.
        menu.setSelectedItem(7);
        chooser.answer(c.answer);
        EXPECT_EQ(menu.Open(0, 0), nullptr);
        EXPECT_EQ(menu.SelectedItem(), c.selectedAfter);
        expectIdle(menu);
    }
}

// The menu's loop lets events through: its owner may replace it while it is up (a press on
// its button again). The open then answers that nothing was chosen and reads nothing of it.
TEST_F(HCMenuTest, AMenuItsOwnerReplacesWhileItIsUpAnswersNothing)
{
    for (const bool submenu : {false, true}) {
        SCOPED_TRACE(submenu ? "with a submenu" : "plain");
        auto owner = std::make_unique<HCMenu>();
        addItems(*owner, {"one", "two"});
        if (submenu) {
            ConItem& item = *owner->Items()[1];
            item.setHierarchical(true);
            item.setHierMenu(std::make_unique<HCMenu>());
            addItems(*item.HierMenu(), {"a", "b"});
        }
        // Kept as a raw pointer because owner is reassigned during the call below.
        HCMenu* opened = owner.get();
        // The assignment destroys the menu whose Open is still on the call stack, together with
        // its submenus. After the chooser returns, Open therefore can't read its members, not even
        // to reset them.
        chooser.answer([&owner](QMenu&) -> QAction* {
            owner = std::make_unique<HCMenu>();
            return nullptr;
        });
        // Only the returned value is checked: opened points to a destroyed menu by now.
        EXPECT_EQ(opened->Open(10, 10), nullptr);
    }
}

TEST_F(HCMenuTest, HelpItemStandsFirstAndAnswersMinusOne)
{
    HCMenu menu;
    menu.setUseHelp(true);
    menu.setHelpString(QStringLiteral("Get Help"));
    addItems(menu, {"one", "two"});
    chooser.answerWithPath({"Get Help"});
    HCMenu* result = menu.Open(5, 5);
    ASSERT_EQ(result, &menu);
    // The help item has no place in Items(), so it answers -1 and the other items keep counting
    // from 0.
    EXPECT_EQ(menu.SelectedItem(), -1);
    EXPECT_EQ(chooser.lastTexts(), (QStringList{"Get Help", "-", "one", "two"}));
    // A contextual menu opens with its corner at the point.
    EXPECT_TRUE(chooser.showings().back().atText.isEmpty());

    // "two" stands at toolkit position 3, behind the help item and the separator, but still
    // answers index 1.
    chooser.answerWithPath({"two"});
    ASSERT_EQ(menu.Open(5, 5), &menu);
    EXPECT_EQ(menu.SelectedItem(), 1);
}

TEST_F(HCMenuTest, SubmenusGetIdsInBuildOrderAndAnswerThemselves)
{
    HCMenu root;
    addItems(root, {"first", "second", "third"});
    // Turns an item into a submenu parent, which takes both the flag and a menu. The item owns the
    // new menu; the returned pointer is for filling and comparing and is good only as long as the
    // item keeps that menu.
    auto addSub = [](ConItem& item) {
        item.setHierarchical(true);
        item.setHierMenu(std::make_unique<HCMenu>());
        return item.HierMenu();
    };
    HCMenu* subA = addSub(*root.Items()[0]);
    addItems(*subA, {"a1", "a2"});
    HCMenu* nested = addSub(*subA->Items()[1]);
    addItems(*nested, {"n1"});
    HCMenu* subB = addSub(*root.Items()[2]);
    addItems(*subB, {"b1", "b2", "b3"});

    std::vector<int> idsWhileShown;
    // The ids have to be collected inside the answer, since HArray is empty again once Open has
    // returned.
    chooser.answer([&](QMenu& menu) {
        for (HCMenu* m : root.HArray())
            idsWhileShown.push_back(m->LastMenu());
        return ScriptedMenuChooser::findPath(menu, {"third", "b3"});
    });
    HCMenu* result = root.Open(0, 0);
    // Four menus give four ids, but not consecutive ones: 1003 doesn't occur between 1002 and
    // 1004. Code that derives an id by counting menus would miss the last submenu.
    EXPECT_EQ(idsWhileShown, (std::vector<int>{1000, 1001, 1002, 1004}));
    ASSERT_EQ(result, subB);
    EXPECT_EQ(subB->SelectedItem(), 2);
    EXPECT_EQ(root.SelectedItem(), 0);   // the opened menu keeps its input value
    // The reset has to reach the whole tree, including menus from which nothing was chosen.
    for (const HCMenu* m : {&root, subA, nested, subB}) {
        SCOPED_TRACE(m->LastMenu());
        expectIdle(*m);
    }
    const auto& shown = chooser.showings().back().entries;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].hasSubmenu);
    // Follows "first", then "a2" at index 1, then "n1" at index 0, which shows that the second
    // level of nesting was built too.
    EXPECT_EQ(shown[0].submenu[1].submenu[0].text, QStringLiteral("n1"));
    EXPECT_FALSE(shown[1].hasSubmenu);

    // Opened again it is built afresh and a deeper choice answers the nested menu.
    chooser.answerWithPath({"first", "a2", "n1"});
    // The answer is the menu that directly holds the chosen item, two levels down, and the index
    // counts within that menu alone.
    EXPECT_EQ(root.Open(0, 0), nested);
    EXPECT_EQ(nested->SelectedItem(), 0);
    expectIdle(root);
}

TEST_F(HCMenuTest, SelectableSubmenuParentCanBeChosen)
{
    HCMenu root;
    addItems(root, {"plain", "parent"});
    // x() is the last item of the list, here "parent", so these calls must come before another
    // item is added.
    root.x().setHierarchical(true);
    root.x().setHierSelectable(true);
    root.x().setHierMenu(std::make_unique<HCMenu>());
    root.x().HierMenu()->AddItem("child");
    chooser.answerWithPath({"parent"});
    // Choosing the parent itself answers the menu it stands in, with its index 1, and not the
    // submenu behind it.
    EXPECT_EQ(root.Open(0, 0), &root);
    EXPECT_EQ(root.SelectedItem(), 1);
}

TEST_F(HCMenuTest, MousePlacementMovesThePointByTheMenuSize)
{
    // 1 moves the menu left by its width, 2 moves it up by its height and 3 does both. A menu of
    // 80 by 60 with placement 3 would open at (420, 340). The unknown value 7 behaves like 0.
    const struct {
        int placement;
        bool left;
        bool up;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        HCMenu menu;
        addItems(menu, {"one", "two", "three"});
        menu.setMousePlacement(c.placement);
        chooser.answerNothing();
        menu.Open(500, 400);
        const auto& showing = chooser.showings().back();
        // With a width of 0 the shifted and unshifted cases would expect the same point and prove
        // nothing.
        ASSERT_GT(showing.size.width(), 0);
        EXPECT_EQ(showing.point, QPoint(500 - (c.left ? showing.size.width() : 0),
                                         400 - (c.up ? showing.size.height() : 0)));
    }
}

TEST_F(HCMenuTest, PresetSelectionIsPlacedUnderThePointer)
{
    HCMenu menu;
    addItems(menu, {"one", "two", "three"});
    // SelectedItem is also an input: its value before Open names the item to be placed at the
    // point, and the chooser receives that item's text.
    menu.setSelectedItem(2);
    chooser.answerNothing();
    menu.Open(0, 0);
    EXPECT_EQ(chooser.showings().back().atText, QStringLiteral("three"));
}

TEST_F(HCMenuTest, FontSizeReachesTheShownMenu)
{
    HCMenu menu;
    menu.setFontSize(17);
    menu.AddItem("x");
    chooser.answerNothing();
    menu.Open(0, 0);
    // Pixels, like the text sizes of the controls beside the menu.
    EXPECT_EQ(chooser.showings().back().font.pixelSize(), 17);
    // A fresh menu, so the 17 set above can't carry over; 12 pixels is the size when setFontSize
    // was not called.
    HCMenu standard;
    standard.AddItem("x");
    standard.Open(0, 0);
    EXPECT_EQ(chooser.showings().back().font.pixelSize(), 12);
}

TEST(HCMenuItems, DisableItemsOnlyWithinBounds)
{
    // The limit is compared with len(), which is the last index, 5 for these six items. A limit of
    // 6 or a negative first disables nothing. Otherwise the limit doesn't end the range: (4, 1)
    // still disables items 4 and 5.
    const struct {
        const char* name;
        int first;
        int limit;
        std::vector<bool> enabled;
    } cases[] = {
        {"2 to the end", 2, 5, {true, true, false, false, false, false}},
        {"first negative", -1, 5, {true, true, true, true, true, true}},
        {"limit above len", 2, 6, {true, true, true, true, true, true}},
        {"limit below len still runs to the end", 4, 1, {true, true, true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HCMenu menu;
        addItems(menu, {"0", "1", "2", "3", "4", "5"});
        menu.DisableItems(c.first, c.limit);
        std::vector<bool> enabled;
        for (const auto& item : menu.Items())
            enabled.push_back(item->Enabled());
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST(HCMenuItems, ListOperations)
{
    HCMenu menu;
    // len() is the index of the last item and not the number of items: -1 when empty, 2 for three
    // items. Loops over it must include len() itself.
    EXPECT_EQ(menu.len(), -1);
    EXPECT_THROW(menu.x(), std::out_of_range);
    addItems(menu, {"a", "c"});
    // The new item takes index 1 and pushes "c" to 2, so x() still answers "c" and not the item
    // inserted last.
    menu.InsertItem("b", 1);
    EXPECT_EQ(menu.len(), 2);
    EXPECT_EQ(menu.Items()[1]->Text(), QStringLiteral("b"));
    EXPECT_EQ(menu.x().Text(), QStringLiteral("c"));
    // EnableAllitems(true) leaves each item disabled, the opposite of SetAllEnabled(true) below,
    // so one can't be swapped for the other.
    menu.EnableAllitems(true);
    for (const auto& item : menu.Items())
        EXPECT_FALSE(item->Enabled());
    menu.SetAllEnabled(true);
    for (const auto& item : menu.Items())
        EXPECT_TRUE(item->Enabled());
    EXPECT_EQ(menu.Title(), QStringLiteral("M"));
    EXPECT_EQ(HCMenu(QStringLiteral("Labels")).Title(), QStringLiteral("Labels"));
}

TEST(HCMenuItems, FontAndStyleMenus)
{
    HCMenu fonts;
    fonts.MakeFontMenu(true);
    const QStringList families = QFontDatabase::families();
    // Must stop the test on a mismatch, because the loop below indexes Items() by the number of
    // families.
    ASSERT_EQ(fonts.Items().size(), static_cast<std::size_t>(families.size()));
    for (int i = 0; i < families.size(); ++i) {
        EXPECT_EQ(fonts.Items()[static_cast<std::size_t>(i)]->Text(), families[i]);
        EXPECT_EQ(fonts.Items()[static_cast<std::size_t>(i)]->Font(), families[i]);
    }
    HCMenu plainFonts;
    plainFonts.MakeFontMenu(false);
    // A machine without font families gives an empty menu, which has no first item to look at.
    if (!plainFonts.Items().empty()) {
        EXPECT_EQ(plainFonts.Items()[0]->Font(), QStringLiteral("System"));
    }

    HCMenu styles;
    // Shows that MakeStyleMenu replaces the list: "gone" is not among the texts expected below.
    styles.AddItem("gone");
    styles.MakeStyleMenu(true);
    QStringList texts;
    QStringList styleWords;
    for (const auto& item : styles.Items()) {
        texts << item->Text();
        styleWords << item->Style();
    }
    EXPECT_EQ(texts, (QStringList{"Plain", "Bold", "Italic", "Underline", "Outline", "Shadow"}));
    EXPECT_EQ(styleWords, (QStringList{"", "Bold", "Italic", "Underline", "Outline", "Shadow"}));
    HCMenu unstyled;
    unstyled.MakeStyleMenu(false);
    // Index 1 is "Bold", which carries a style word in the styled menu. "Plain" at index 0 is
    // empty in both and would show no difference.
    EXPECT_TRUE(unstyled.Items()[1]->Style().isEmpty());
}
