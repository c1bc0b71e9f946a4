/*
 * Checks how a permissions model reads the modes and owners of selected items, shows them as texts
 * and menus, and changes them on disk. The fixture makes real files and folders, setF loads them,
 * and a scripted menu chooser and a recording alert presenter act in the user's place. Changed
 * modes are read back from disk, not from the model. The editing lock is a static flag shared by
 * the process, so the fixture opens it before each test and restores it afterwards. The last test
 * needs root and lowers its effective user to have plain changes refused.
 */
#include "permissions/PermClass.h"

#include "permissions/PermAccounts.h"
#include "permissions/PermMenu.h"
#include "processes/AccountTables.h"
#include "desktop/AlertPresenter.h"
#include "processes/FakePrivilegedLauncher.h"
#include "desktop/MenuChooser.h"
#include "processes/support/OwnershipWitness.h"
#include "settings/PermissionsModul.h"

#include "PermSetsFixture.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Items made in a scratch folder everybody may enter, so a test that gives up root still
// reaches them; modes read back by python3.
class PermClassTest : public PermSetsTest {
protected:
    void SetUp() override
    {
        PermSetsTest::SetUp();
        ASSERT_TRUE(m_scratch.isValid());
        // QTemporaryDir makes its folder for its owner alone (0700); others need the search bit to
        // reach the items inside.
        ASSERT_EQ(::chmod(QFile::encodeName(m_scratch.path()).constData(), 0755), 0);
        // The flag outlives the test, so its old value is kept for TearDown.
        m_unlocked = PermissionsModul::PermisUnlocked;
        PermissionsModul::PermisUnlocked = true;
    }
    void TearDown() override
    {
        PermissionsModul::PermisUnlocked = m_unlocked;
        PermSetsTest::TearDown();
    }

    // Gives the native path of an item in the scratch folder. The prefix is empty until startCase
    // sets it; after startCase(2), "d/in" means case2/d/in.
    QByteArray at(const QByteArray& relative) const
    {
        return QFile::encodeName(m_scratch.path()) + '/' + m_prefix + relative;
    }
    // The items of one case in a folder of their own.
    void startCase(int number)
    {
        // The prefix must be cleared before at() is asked, or the second case's folder would be
        // looked for inside the first one's.
        m_prefix.clear();
        const QByteArray folder = at("case" + QByteArray::number(number));
        ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
        m_prefix = "case" + QByteArray::number(number) + '/';
    }
    // A name ending in "/" is a folder.
    FolderItem make(QByteArray relative, mode_t mode)
    {
        const bool folder = relative.endsWith('/');
        if (folder)
            relative.chop(1);
        const QByteArray path = at(relative);
        if (folder)
            EXPECT_EQ(::mkdir(path.constData(), 0700), 0);
        else
            EXPECT_TRUE(Fixtures::writeFile(QFile::decodeName(path), "x"));
        // The mode is set in a step of its own because the umask cuts what creation asks for:
        // under umask 022, a folder asked for as 0775 would become 0755.
        EXPECT_EQ(::chmod(path.constData(), mode), 0);
        return FolderItem::fromNativePath(path);
    }
    // The mode is the third word of the witness's line, octal digits without a leading zero, such
    // as "750". If there is no line or too few words, the result is empty and the comparison
    // fails.
    QByteArray modeOf(const QByteArray& relative) const
    {
        return OwnershipWitness::lstat({at(relative)}).value(0).split(' ').value(2);
    }

    QTemporaryDir m_scratch{QStringLiteral("/tmp/perm-class-XXXXXX")};
    QByteArray m_prefix;
    ScriptedMenuChooser chooser;
    // Takes the chooser declared above, so it must stay below it: members are built in this order
    // and destroyed in reverse.
    MenuChooser::Installed installedChooser{chooser};
    RecordingAlertPresenter alerts;
    bool m_unlocked = false;
};

// Joins the texts for owner (0), group (1) and others (2), as in "Read & Write|Mixed|Mixed".
// PermString also hands back an icon, which is not checked here.
QString accessTexts(const PermClass& model)
{
    QStringList texts;
    for (int who = 0; who < 3; ++who) {
        int icon = 0;
        texts << model.PermString(who, icon);
    }
    return texts.join(QLatin1Char('|'));
}

}

TEST_F(PermClassTest, LoadingComparesEveryReadableItemWithTheFirst)
{
    struct Item {
        const char* name;   // "" for a nil item, a name that is not made for a missing one
        int mode;           // -1: not made
    };
    // Each digit is compared by itself: 0644 and 0600 share the owner's 6 but differ in 4 against
    // 0 twice, so mmixed is false, true, true and the whole mode counts as mixed. Group digit 3
    // reads as a drop folder as soon as a folder is among the items, and as None for a file alone.
    const struct {
        const char* what;
        std::vector<Item> items;
        int mode;           // the permission bits all share, -1 when they differ
        bool modeMixed;
        std::array<bool, 3> mmixed;
        bool isfolder;
        const char* texts;
        bool knownOwner;
    } cases[] = {
        {"nothing", {}, -2, false, {false, false, false}, false, "None|None|None", false},
        {"644 and 600", {{"a", 0644}, {"b", 0600}}, -1, true, {false, true, true}, false, "Read & Write|Mixed|Mixed", true},
        // The permission bits are compared, not the kind: a file and a folder alike agree.
        {"a file and a folder alike", {{"a", 0644}, {"d/", 0644}}, 0644, false, {false, false, false}, true,
         "Read & Write|Read only|Read only", true},
        {"a folder with group digit 3", {{"d/", 0735}}, 0735, false, {false, false, false}, true,
         "Read & Write|Write only (Drop Folder)|Read only", true},
        {"a file with group digit 3", {{"a", 0735}}, 0735, false, {false, false, false}, false,
         "Read & Write|None|Read only", true},
        {"such a file and such a folder", {{"a", 0735}, {"d/", 0735}}, 0735, false, {false, false, false}, true,
         "Read & Write|Write only (Drop Folder)|Read only", true},
        {"digit 1 and a nil item", {{"a", 0711}, {"", -1}}, 0711, false, {false, false, false}, false,
         "Read & Write|None|None", true},
        // The missing item takes no part: the other is not mixed with anything.
        {"a missing item before a readable one", {{"gone", -1}, {"a", 0640}}, 0640, false, {false, false, false},
         false, "Read & Write|Read only|None", true},
        {"only a missing item", {{"gone", -1}}, PermClass::kUnknown, false, {false, false, false}, false,
         "Unknown|Unknown|Unknown", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<FolderItem> items;
        for (const Item& item : c.items) {
            // An empty name adds a nil item, a negative mode only a path where nothing exists, and
            // otherwise the item is made. Made names begin with the case's text, since the cases
            // share one folder and a second "d/" could not be created.
            if (!*item.name)
                items << FolderItem();
            else if (item.mode < 0)
                items << FolderItem::fromNativePath(at(item.name));
            else
                items << make(QByteArray(c.what).replace(' ', '_') + '-' + item.name, mode_t(item.mode));
        }
        PermClass model;
        model.setF(items);
        // count is the index of the last item, not their number: -1 for an empty selection, 0 for
        // one item.
        EXPECT_EQ(model.count, int(items.size()) - 1);
        EXPECT_EQ(model.mode, c.mode);
        EXPECT_EQ(model.modeMixed, c.modeMixed);
        EXPECT_EQ(model.mmixed, c.mmixed);
        EXPECT_EQ(model.isfolder, c.isfolder);
        EXPECT_EQ(accessTexts(model), QString::fromUtf8(c.texts));
        // The test made the items, so their owner is its effective user. Where nothing could be
        // read the owner is unknown, yet a selection of one missing item still counts as a
        // selection.
        EXPECT_EQ(model.uid, c.knownOwner ? int(::geteuid()) : PermClass::kUnknown);
        EXPECT_EQ(model.hasselection(), !items.isEmpty());
        bool me = false;
        EXPECT_EQ(model.GetOwnername(me).isEmpty(), !c.knownOwner);
        EXPECT_EQ(me, c.knownOwner);
    }
}

// Loading yields to queued events between items; a newer display's load (or clear) met there
// stands, and the older load stops instead of filling the lists the newer one made.
TEST_F(PermClassTest, ALoadMetByANewerOneWhileItYieldsLeavesTheNewerOne)
{
    const QList<FolderItem> three = {make("a", 0644), make("b", 0600), make("c", 0640)};
    const FolderItem other = make("d", 0700);
    const struct {
        const char* name;
        QList<FolderItem> newer;
    } cases[] = {
        {"one other item", {other}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PermClass model;
        // Queued now, but it runs only when events are processed, which happens inside setF(three)
        // below. The newer load or clear therefore takes place in the middle of the older one.
        QTimer::singleShot(0, [&] {
            if (c.newer.isEmpty())
                model.null();
            else
                model.setF(c.newer);
        });
        model.setF(three);
        // The older setF has returned by now. Had it carried on, farr would hold its items; mode
        // 0700 belongs to the newer item alone.
        EXPECT_EQ(model.farr, c.newer);
        EXPECT_EQ(model.count, int(c.newer.size()) - 1);
        if (!c.newer.isEmpty())
            EXPECT_EQ(model.mode, 0700);
    }
}

TEST_F(PermClassTest, NamesMarkTheUserAndThePrimaryGroup)
{
    const AccountTables::CurrentUser me = AccountTables::currentUser();
    const FolderItem own = make("own", 0644);
    PermClass model;
    model.setF(own);
    bool isMe = false;
    bool isMine = false;
    // The owner's name for uid 0 is expected as "system", not as the account's own name.
    const QString userName = me.uid == 0 ? QStringLiteral("system") : me.name;
    EXPECT_EQ(model.GetOwnername(isMe), userName + QStringLiteral(" (me)"));
    EXPECT_TRUE(isMe);
    EXPECT_EQ(model.GetGroupname(isMine), me.groupName + QStringLiteral(" (me)"));
    EXPECT_TRUE(isMine);
    // Only root may give files to another user; the checks above need no such right and run for
    // everyone.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give items away";

    const FolderItem other = make("other", 0644);
    ASSERT_EQ(::chown(other.nativePath().constData(), 65534, 65534), 0);
    // With two different owners there is no single uid to report, so the name reads Mixed and uid
    // becomes unknown.
    model.setF(QList<FolderItem>{own, other});
    EXPECT_EQ(model.GetOwnername(isMe), QStringLiteral("Mixed"));
    EXPECT_EQ(model.uid, PermClass::kUnknown);
    model.setF(other);
    // IDs and names are parallel lists, so the position of an ID gives its name. The position is
    // checked before use because an account table without 65534 would give -1.
    const qsizetype nobody = PermAccounts::current().allUserIDs.indexOf(65534);
    ASSERT_GE(nobody, 0);
    EXPECT_EQ(model.GetOwnername(isMe), PermAccounts::current().allUserNames[nobody]);
    EXPECT_FALSE(isMe);
}

// What the user chooses in the row's menus reaches the disk: the tag decides before the text,
// a folder's search bits follow its access, and the enclosed items take the folder's mode
// without a link being followed.
TEST_F(PermClassTest, ChosenEntriesChangeTheItems)
{
    // One set per line ended by a carriage return, with tabs between the fields: the name, then in
    // the fourth to sixth fields the digits for owner, group and others. The 1 after Deep's digits
    // extends it to enclosed items. The first set bears the name of a menu command, so choosing it
    // must apply 700 and not run the command.
    ASSERT_TRUE(Fixtures::writeFile(setsPath(), "Customize...\t\t\t7\t0\t0\t\tCustomize...\t\t\r"
                                                "Deep\t\t\t6\t4\t4\t1\tDeep\t\t\r"));
    const struct {
        // Folders gain search bits with read access: 0711 with Read only for the group ends as
        // 750, the group getting 4 + 1 and the others' lone 1, which reads as None, becoming 0. A
        // file's group gets a plain 6, so 0644 becomes 664. Deep's 6, 4, 4 turns a folder into
        // 755, and the enclosed file takes 755 as well.
        const char* what;
        std::vector<std::pair<const char*, int>> items;   // made in this order; the first ones shown
        int shown;
        const char* menu;                                  // "group", "sets", "super"
        QStringList path;                                  // empty: the menu is dismissed
        int result;
        std::vector<std::pair<const char*, const char*>> modes;
    } cases[] = {
        {"read only for a folder's group", {{"d/", 0711}}, 1, "group", {"Read only"}, 0, {{"d", "750"}}},
        {"read and write for a file's group", {{"f", 0644}}, 1, "group", {"Read & Write"}, 0, {{"f", "664"}}},
        {"read and write for a folder's group", {{"d/", 0755}}, 1, "group", {"Read & Write"}, 0, {{"d", "775"}}},
        {"a set named like a command", {{"f", 0644}}, 1, "sets", {"Customize..."}, 0, {{"f", "700"}}},
        {"a set reaching enclosed items", {{"d/", 0700}, {"d/in", 0600}, {"f", 0600}}, 1, "sets", {"Deep"}, 0,
         {{"d", "755"}, {"d/in", "755"}, {"f", "600"}}},
        {"others from the super menu", {{"d/", 0751}}, 1, "super", {" None", "Read only"}, 0, {{"d", "755"}}},
        {"apply to enclosed items", {{"d/", 0755}, {"d/in", 0600}, {"outside", 0600}}, 1, "super",
         {"Apply to enclosed items"}, 0, {{"d/in", "755"}, {"outside", "600"}}},
        {"dismissed", {{"f", 0644}}, 1, "super", {}, PermClass::kNoChoice, {{"f", "644"}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startCase(++number);
        QList<FolderItem> shown;
        for (const auto& [name, mode] : c.items) {
            const FolderItem item = make(name, mode_t(mode));
            // Only the first items go to the model. The later ones exist on disk alone, to show
            // what is reached through the folder and what is left untouched.
            if (shown.size() < c.shown)
                shown << item;
        }
        // A link inside the folder to an item outside it.
        if (QByteArray(c.what) == "apply to enclosed items")
            ASSERT_EQ(::symlink(at("outside").constData(), at("d/link").constData()), 0);
        PermClass model;
        model.setF(shown);
        PermMenu menus;
        std::unique_ptr<HCMenu> menu;
        if (QByteArray(c.menu) == "group")
            menu = menus.GetPermsMenu(1, model);
        else if (QByteArray(c.menu) == "sets")
            menu = menus.GetUserdefinedMenu(true);
        // The answer must be set before the menu opens, because the menu asks the chooser while it
        // is opening.
        if (c.path.isEmpty())
            chooser.answerNothing();
        else
            chooser.answerWithPath(c.path);
        // The super menu builds itself and carries out the choice, so for it the menu pointer
        // stays null and is not touched; the other menus are opened here and their choice is
        // passed on.
        const int result = QByteArray(c.menu) == "super" ? model.ShowSuperMenu(10, 20)
                                                         : model.ExecuteMenuCommands(menu->Open(10, 20), 10, 20);
        EXPECT_EQ(result, c.result);
        for (const auto& [name, mode] : c.modes)
            EXPECT_EQ(modeOf(name), QByteArray(mode)) << name;
        EXPECT_TRUE(alerts.alerts.isEmpty());
    }
}

TEST_F(PermClassTest, AccessMenusMarkTheItemsLevels)
{
    // Digits 7 and 6 both read as Read & Write, but as they differ the entry gets "-" instead of
    // the check mark, and no entry counts as selected (0). Digit 3 fits none of the entries, so
    // nothing is marked although SelectedItem gives 1.
    const struct {
        const char* what;
        std::vector<int> modes;
        QStringList texts;
        QStringList marks;    // per entry: "" unmarked, "*" the check mark, "-"
        int selected;
    } cases[] = {
        {"7 on all", {0700, 0700}, {"Read & Write", "Read only", "None"}, {"*", "", ""}, 1},
        {"7 and 6", {0700, 0600}, {"Read & Write", "Read only", "None"}, {"-", "", ""}, 0},
        {"6 and 4", {0600, 0400}, {"Read & Write", "Read only", "None"}, {"-", "-", ""}, 0},
        {"files with 3", {0300}, {"Read & Write", "Read only", "None"}, {"", "", ""}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<FolderItem> items;
        // The index in the name keeps items of the same case apart.
        for (std::size_t i = 0; i < c.modes.size(); ++i)
            items << make(QByteArray(c.what).replace(' ', '_') + QByteArray::number(qulonglong(i)), mode_t(c.modes[i]));
        PermClass model;
        model.setF(items);
        const std::unique_ptr<HCMenu> menu = PermMenu().GetPermsMenu(0, model);
        QStringList texts;
        QStringList marks;
        for (const auto& item : menu->Items()) {
            texts << item->Text();
            EXPECT_EQ(item->UserInt(), PermMenu::kAccessTag);
            marks << (!item->Checked() ? QString() : item->Mark() == QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("*"));
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(menu->SelectedItem(), c.selected);
    }
}

TEST_F(PermClassTest, SuperMenuFollowsTheLockAndTheSelection)
{
    ASSERT_TRUE(Fixtures::writeFile(setsPath(), "One\t\t\t7\t\t\t\tOne\t\t\r"));
    const FolderItem folder = make("d/", 0755);
    // Locking and having no item leave the same three entries enabled; the sets, the access rows
    // and the enclosed-items command need both the open lock and an item. Mode 0755 gives the rows
    // Read & Write, Read only and Read only.
    const struct {
        const char* what;
        bool unlocked;
        bool withItem;
        QStringList enabled;
    } cases[] = {
        {"unlocked", true, true,
         {"One", "Customize...", "Owner: ", " Read & Write", "Group: ", " Read only", "Others: ", " Read only",
          "Apply to enclosed items", "Update System Info", "Allow Editing"}},
        {"locked", false, true, {"Customize...", "Update System Info", "Allow Editing"}},
        {"no item", true, false, {"Customize...", "Update System Info", "Allow Editing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PermissionsModul::PermisUnlocked = c.unlocked;
        PermClass model;
        if (c.withItem)
            model.setF(folder);
        else
            model.setF(QList<FolderItem>());
        // The menu is dismissed, so nothing changes, but the chooser still records what it was
        // shown, and those entries are examined below.
        chooser.answerNothing();
        EXPECT_EQ(model.ShowSuperMenu(0, 0), PermClass::kNoChoice);
        QStringList enabled;
        for (const ScriptedMenuChooser::Entry& entry : chooser.showings().back().entries) {
            // The owner and group rows carry the names of whoever runs the test, so they are cut
            // back to their fixed beginning before comparing.
            if (entry.enabled && !entry.separator)
                enabled << (entry.text.startsWith(QLatin1String("Owner: ")) ? QStringLiteral("Owner: ")
                            : entry.text.startsWith(QLatin1String("Group: ")) ? QStringLiteral("Group: ")
                                                                             : entry.text);
            if (entry.text == QLatin1String("Allow Editing"))
                EXPECT_EQ(!entry.mark.isEmpty(), c.unlocked);
        }
        EXPECT_EQ(enabled, c.enabled);
        // The first row is a heading: it is shown in each case but is absent from the enabled
        // entries.
        EXPECT_EQ(chooser.lastTexts().first(), QStringLiteral("User defined"));
    }
}

namespace {

// Gives up root for the plain changes and lends it back to the helper's start, as pkexec would:
// a plain change of root's items is refused, the privileged one is made.
class LendingLauncher : public FakePrivilegedLauncher {
public:
    // The test gives up only its effective user, so it can become root again here. The base class
    // starts the program with root's rights, and the user is lowered again before returning, so
    // later plain changes are refused as before.
    int start(GroupProcess& process, const QByteArray& program, const QList<QByteArray>& arguments) override
    {
        EXPECT_EQ(::seteuid(0), 0);
        const int result = FakePrivilegedLauncher::start(process, program, arguments);
        EXPECT_EQ(::seteuid(65534), 0);
        return result;
    }
};

}

TEST_F(PermClassTest, RefusedChangesAskOnceForAllItems)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give up and lend back";
    const QByteArray action = at("action.policy");
    ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(action), "<policyconfig/>"));
    const QString authText = QStringLiteral("The authorization couldn't take place. (-60006)");
    // Answer 1 continues and gives 0, answer 2 stops and gives back the launcher's refusal. A
    // single dismissed request ends quietly with kCanceled, while for three items a dismissal
    // raises an alert. If only the middle of three items fails, the other two are still changed:
    // "101".
    const struct {
        const char* what;
        int items;
        int authorization;
        int unchangeable;    // an immutable item even root cannot change; -1 none
        QList<int> answers;
        int result;
        QStringList messages;
        QStringList secondCaptions;
        const char* changed;   // per item: '1' changed to 600, '0' kept at 644
    } cases[] = {
        {"one granted", 1, 0, -1, {}, 0, {}, {}, "1"},
        {"one dismissed", 1, PrivilegedLauncher::kCanceled, -1, {}, PrivilegedLauncher::kCanceled, {}, {}, "0"},
        {"one denied, stopped", 1, PrivilegedLauncher::kDenied, -1, {2}, PrivilegedLauncher::kDenied, {authText},
         {"Stop"}, "0"},
        {"one failing", 1, 0, 0, {1}, 0, {"The rights could not be changed, "}, {""}, "0"},
        {"three granted", 3, 0, -1, {}, 0, {}, {}, "111"},
        {"three dismissed, continued", 3, PrivilegedLauncher::kCanceled, -1, {1}, 0, {authText}, {"Stop"}, "000"},
        {"three denied, stopped", 3, PrivilegedLauncher::kDenied, -1, {2}, PrivilegedLauncher::kDenied, {authText},
         {"Stop"}, "000"},
        {"three, the middle failing, continued", 3, 0, 1, {1}, 0, {"The rights could not be changed, "}, {"Stop"},
         "101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<FolderItem> items;
        QList<QByteArray> paths;
        for (int i = 0; i < c.items; ++i) {
            const QByteArray name = QByteArray(c.what).replace(' ', '_').replace(',', '_') + QByteArray::number(i);
            items << make(name, 0644);
            paths << at(name);
        }
        // The immutable flag makes chmod fail even for root, so the request is granted but the
        // change of this one item fails.
        if (c.unchangeable >= 0)
            ASSERT_EQ(OwnershipWitness::run("/usr/bin/chattr", {"+i", paths[c.unchangeable]}), 0);
        PermClass model;
        model.helper = {PENDRIMORY_SETPERM, action};
        model.setF(items);
        alerts.alerts.clear();
        alerts.answers = c.answers;
        LendingLauncher launcher;
        launcher.authorizationResult = c.authorization;
        launcher.startResult = c.authorization;   // a refused request runs nothing

        // The items belong to root, so from here the model's own chmod is refused and it has to
        // turn to the helper. Root is taken back right after the call because chattr below needs
        // it.
        ASSERT_EQ(::seteuid(65534), 0);
        const int result = model.setMode(6, 0, 0);
        ASSERT_EQ(::seteuid(0), 0);

        // The flag must go before the test ends, or the scratch folder could not be deleted.
        if (c.unchangeable >= 0)
            EXPECT_EQ(OwnershipWitness::run("/usr/bin/chattr", {"-i", paths[c.unchangeable]}), 0);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(launcher.launched.size(), 1) << "one prompt";
        // For files 6, 0, 0 stays 600, with no search bit added. The "--" ends the options, so no
        // path can be read as one, and all paths travel in the one call that needs one
        // authorization.
        EXPECT_EQ(launcher.launched[0], (QList<QByteArray>{PENDRIMORY_SETPERM, "chmod", "600", "--"} + paths));
        ASSERT_EQ(alerts.alerts.size(), c.messages.size());
        for (qsizetype i = 0; i < c.messages.size(); ++i) {
            EXPECT_TRUE(alerts.alerts[i].message.startsWith(c.messages[i])) << alerts.alerts[i].message.toStdString();
            // A single item whose change failed leaves nothing to continue with, so its button is
            // OK and the second caption is empty; the other alerts offer Continue and Stop.
            EXPECT_EQ(alerts.alerts[i].captions[0], c.items == 1 && c.unchangeable >= 0 ? "OK" : "Continue");
            EXPECT_EQ(alerts.alerts[i].captions[1], c.secondCaptions[i]);
        }
        // modeOf adds the folder itself, so each path is cut back to its last part first.
        for (int i = 0; i < c.items; ++i)
            EXPECT_EQ(modeOf(paths[i].mid(paths[i].lastIndexOf('/') + 1)), c.changed[i] == '1' ? "600" : "644") << i;
    }
}
