/*
 * Checks the menus that offer stored sets, access values and accounts, by opening them against a
 * scripted chooser that answers in place of the user. A menu's Open() returns the menu holding the
 * choice, or null when nothing was chosen, and SelectedItem() then gives the index of the entry.
 * What a choice means is read from the entry's tag and data, not from its text, since texts can
 * repeat. The sets come from the fixture's file, and whether they can be chosen depends on the
 * shared flag PermissionsModul::PermisUnlocked.
 */
#include "permissions/PermMenu.h"

#include "permissions/UserdefinedPerms.h"
#include "desktop/MenuChooser.h"
#include "settings/PermissionsModul.h"

#include "PermSetsFixture.h"

#include <gtest/gtest.h>

namespace {

// A set named like a command, a nameless set and a set without a menu text field.
const QByteArray kSets = "Customize...\t\t\t6\t-1\t-1\t\tCustomize...\t1\t\r"
                         "\r"
                         "\tbob\t\t-1\t-1\t-1\t\tNameless\t\t\r"
                         "Short\talice";

// Writes kSets after the base class has made the home, and puts the program-wide unlock flag back
// afterwards so that no later test inherits it. The installed handle refers to the chooser and is
// declared after it, so it is destroyed first.
class PermMenuTest : public PermSetsTest {
protected:
    void SetUp() override
    {
        PermSetsTest::SetUp();
        ASSERT_TRUE(Fixtures::writeFile(setsPath(), kSets));
        m_unlocked = PermissionsModul::PermisUnlocked;
    }
    void TearDown() override
    {
        PermissionsModul::PermisUnlocked = m_unlocked;
        PermSetsTest::TearDown();
    }

    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed{chooser};
    bool m_unlocked = false;
};

}

TEST_F(PermMenuTest, SetsMenuListsEveryStoredSetThenCustomize)
{
    struct Case {
        bool unlocked;
        bool hasSelection;
        bool setsEnabled;
    };
    // Sets can be chosen only when editing is unlocked and something is selected; the closing
    // command stays enabled in all three cases.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << ", selection " << c.hasSelection);
        PermissionsModul::PermisUnlocked = c.unlocked;
        const std::unique_ptr<HCMenu> menu = PermMenu().GetUserdefinedMenu(c.hasSelection);
        ASSERT_TRUE(menu);
        chooser.answerNothing();
        // The row made of a bare CR gives no entry, so four stored rows become three sets. The
        // last row has no CR and no menu text field but is still listed.
        EXPECT_EQ(menu->Open(0, 0), nullptr);
        // An empty menu text shows as a blank line.
        EXPECT_EQ(chooser.lastTexts(), QStringList({"Customize...", "Nameless", " ", "Customize..."}));
        const auto& entries = chooser.showings().back().entries;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(entries[i].enabled, c.setsEnabled) << i;
        EXPECT_TRUE(entries[3].enabled);
    }
}

TEST_F(PermMenuTest, ASetNamedLikeACommandIsChosenAsTheSet)
{
    PermissionsModul::PermisUnlocked = true;
    const std::unique_ptr<HCMenu> menu = PermMenu().GetUserdefinedMenu(true);
    // Two entries carry this text. The first one, the set, is taken, and its tag is what tells it
    // from the command.
    chooser.answerWithPath({"Customize..."});
    HCMenu* chosen = menu->Open(0, 0);
    ASSERT_EQ(chosen, menu.get());
    const ConItem& set = *menu->Items()[std::size_t(chosen->SelectedItem())];
    EXPECT_EQ(set.UserInt(), UserdefinedPerms::kSetTag);
    // The entry carries the whole stored row without its closing CR, so the set can be applied
    // without reading the file again.
    EXPECT_EQ(set.UserString(), "Customize...\t\t\t6\t-1\t-1\t\tCustomize...\t1\t");
    // The command itself carries no tag.
    EXPECT_EQ(menu->Items().back()->UserInt(), 0);
    EXPECT_TRUE(menu->Items().back()->UserString().isEmpty());
}

TEST_F(PermMenuTest, NoStoredSetsLeaveOnlyCustomize)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("Bad\t\xFF\r")}) {
        ASSERT_TRUE(Fixtures::writeFile(setsPath(), content));
        QStringList rows = {"kept"};
        QStringList texts = {"kept"};
        EXPECT_EQ(UserdefinedPerms::GetUserdefinedPerms(rows, texts), 0);
        // Neither list is cleared or added to when there is nothing to read, so callers keep what
        // they passed in.
        EXPECT_EQ(rows, QStringList({"kept"}));
        chooser.answerNothing();
        PermMenu().GetUserdefinedMenu(true)->Open(0, 0);
        EXPECT_EQ(chooser.lastTexts(), QStringList({"Customize..."}));
    }
}

TEST_F(PermMenuTest, ListAccessMenuIsTheSameForEveryClassWithNoEntry)
{
    const QStringList texts = {"Read & Write", "Read only", "Write only (Drop Folder)", "None", "-", "No Entry"};
    // The fifth value is a filler for the separator, which keeps the indexes of both lists in
    // step. "None" is 0 and "No Entry" is -1, so the two stay distinct.
    const std::vector<int> values = {6, 4, 2, 0, 0, -1};
    for (int accessClass = 0; accessClass < 3; ++accessClass) {
        SCOPED_TRACE(accessClass);
        const std::unique_ptr<HCMenu> menu = PermMenu().GetPermsMenuWOMark(accessClass);
        chooser.answerWithPath({"No Entry"});
        HCMenu* chosen = menu->Open(0, 0);
        EXPECT_EQ(chooser.lastTexts(), texts);
        ASSERT_EQ(chosen, menu.get());
        // The separator counts as an item, which puts "No Entry" at 5 and not at 4.
        EXPECT_EQ(chosen->SelectedItem(), 5);
        for (std::size_t i = 0; i < menu->Items().size(); ++i) {
            const ConItem& item = *menu->Items()[i];
            EXPECT_EQ(item.Checked(), false);
            if (item.Text() == QLatin1String("-"))
                continue;
            EXPECT_EQ(item.UserInt(), PermMenu::kAccessTag) << i;
            EXPECT_EQ(item.UserData().toInt(), values[i]) << i;
        }
    }
}

TEST_F(PermMenuTest, ListAccountMenusListEveryAccountThenNoEntry)
{
    PermissionTranslator::Accounts accounts;
    accounts.userID = 501;
    accounts.primaryGroupID = 20;
    // ID 70 appears twice with different names; both must be listed, so the menu may not merge
    // accounts by ID.
    accounts.allUserIDs = {0, 501, 70, 70};
    accounts.allUserNames = {"system", "anna", "www", "www2"};
    accounts.allGroupIDs = {0, 20};
    accounts.allGroupNames = {"wheel", "staff"};
    struct Case {
        const char* what;
        std::unique_ptr<HCMenu> menu;
        QStringList texts;
        int tag;
        int boldAt;
    };
    Case cases[] = {
        {"owners", PermMenu().GetOwnersMenu(true, accounts), {"system", "anna", "www", "www2", " ", "No Entry"},
         PermMenu::kOwnerTag, 1},
        {"groups", PermMenu().GetgroupsMenu(true, accounts), {"wheel", "staff", "-", "No Entry"}, PermMenu::kGroupTag, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        chooser.answerWithPath({"No Entry"});
        HCMenu* chosen = c.menu->Open(0, 0);
        EXPECT_EQ(chooser.lastTexts(), c.texts);
        ASSERT_EQ(chosen, c.menu.get());
        // Here "No Entry" has a tag of its own, whereas the access menu marks it with the access
        // tag and the value -1.
        EXPECT_EQ(c.menu->Items()[std::size_t(chosen->SelectedItem())]->UserInt(), PermMenu::kNoEntryTag);
        const auto& entries = chooser.showings().back().entries;
        // Stops before the last two entries, the gap and "No Entry": with six texts, i runs from 0
        // to 3. Bold marks the user's own account, 501 at index 1, or the primary group, 20 at
        // index 1.
        for (int i = 0; i + 2 < int(c.texts.size()); ++i) {
            EXPECT_EQ(entries[std::size_t(i)].font.bold(), i == c.boldAt) << i;
            EXPECT_EQ(c.menu->Items()[std::size_t(i)]->UserInt(), c.tag) << i;
        }
    }
    // Without the flag, the gap and "No Entry" are left out and just the four accounts remain.
    const std::unique_ptr<HCMenu> plain = PermMenu().GetOwnersMenu(false, accounts);
    EXPECT_EQ(plain->Items().size(), 4u);
    EXPECT_EQ(plain->Items()[3]->UserData().toInt(), 70);
}
