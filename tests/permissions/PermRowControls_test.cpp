/*
 * Checks the row of permission controls by clicking them in a real host widget and reading the
 * mode back from disk. The controls share one model through PermissionsModul::PermCurr and one
 * lock flag, PermisUnlocked, so a change made through one shows on the others. Items are loaded
 * through the PermSuperSpot, after which each row view is told to show them. Menus are answered by
 * a scripted chooser, and a control that has changed items asks for a reload through its
 * Ereloaditem callback.
 */
#include "permissions/PermRowControls.h"

#include "permissions/PermAccounts.h"
#include "permissions/PermClass.h"
#include "permissions/PermControls.h"
#include "desktop/MenuChooser.h"
#include "processes/support/OwnershipWitness.h"
#include "resources/ProjectPictures.h"
#include "settings/PermissionsModul.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(PermSuperSpotAccess, TheClassThatAppliesToTheUserDecides)
{
    // The digits stand for owner, group and others in that order. User 501 belongs to groups 20
    // and 12, so an item of user 70 and group 12 gives the group's 5, and one of group 80 gives
    // the others' 4.
    const std::array<int, 3> digits{2, 5, 4};
    const struct {
        const char* who;
        int itemUID;
        int itemGID;
        int digit;
    } cases[] = {
        // The owner's class applies to the owner even when the others may do more.
        {"owner", 501, 80, 2},
        {"primary group", 70, 20, 5},
        {"supplementary group", 70, 12, 5},
        {"other", 70, 80, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        EXPECT_EQ(PermSuperSpot::accessDigit(501, {20, 12}, c.itemUID, c.itemGID, digits), c.digit);
    }
}

namespace {

// Replaces the shared model and unlock flag for one test and restores both while the local model
// still exists. The host owns the controls as their parent, so the pointers kept here are not
// deleted separately.
class PermRowTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_unlocked = PermissionsModul::PermisUnlocked;
        m_model = PermissionsModul::PermCurr;
        PermissionsModul::PermCurr = &model;
        PermissionsModul::PermisUnlocked = true;
        for (const char* name : {"PermSuperSpot", "PermSetEnclosed", "PermCustom", "PermLock"})
            made[name] = maker.make(QString::fromLatin1(name), -1, &host);
        for (int i = 0; i < 2; ++i)
            owners[i] = qobject_cast<PermPopOwners*>(maker.make(QStringLiteral("PermPopOwners"), i, &host));
        for (int i = 0; i < 3; ++i)
            access[i] = qobject_cast<PermPopPerms*>(maker.make(QStringLiteral("PermPopPerms"), i, &host));
        // Each control is 40 wide and the next starts 42 further on, so none overlap and a click
        // at (5, 5) lands in the intended one.
        int left = 0;
        for (QWidget* control : host.findChildren<QWidget*>()) {
            control->setGeometry(left, 0, 40, 18);
            left += 42;
            if (auto* bound = dynamic_cast<TopAreaControl*>(control))
                bound->Ereloaditem = [this] { ++reloads; };
        }
        host.resize(left, 20);
        // isVisible() is true only when the parents are shown too, so the visibility checks depend
        // on this.
        host.show();
    }
    void TearDown() override
    {
        PermissionsModul::PermCurr = m_model;
        PermissionsModul::PermisUnlocked = m_unlocked;
        TempHomeTest::TearDown();
    }

    // Checks with EXPECT, since gtest's ASSERT macros need a function that returns nothing.
    FolderItem make(const char* name, mode_t mode, bool folder)
    {
        const QString path = workPath(QString::fromLatin1(name));
        if (folder)
            EXPECT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
        else
            EXPECT_TRUE(Fixtures::writeFile(path, "x"));
        // Set separately, because the umask can take bits from the mode given at creation, and
        // last, because a mode such as 0077 would keep the owner from writing the file.
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return FolderItem::fromPath(path);
    }
    void showItems(const QList<FolderItem>& items)
    {
        spot()->loadPermissions(items);
        for (QWidget* control : host.findChildren<QWidget*>()) {
            if (auto* view = dynamic_cast<PermissionRowView*>(control))
                view->showPermissions(!items.isEmpty(), true);
        }
    }
    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5)); }
    PermSuperSpot* spot() { return qobject_cast<PermSuperSpot*>(made["PermSuperSpot"]); }

    PermClass model;
    PermControls maker;
    QWidget host;
    std::map<std::string, QWidget*> made;
    std::array<PermPopOwners*, 2> owners{};
    std::array<PermPopPerms*, 3> access{};
    int reloads = 0;
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed{chooser};

private:
    bool m_unlocked = false;
    PermClass* m_model = nullptr;
};

}

TEST_F(PermRowTest, TheRowShowsTheModelAndChangesTheItemsThroughItsMenus)
{
    const FolderItem folder = make("folder", 0755, true);
    showItems({folder});
    bool me = false;
    EXPECT_EQ(owners[0]->Caption(), model.GetOwnername(me));
    EXPECT_TRUE(me);
    EXPECT_TRUE(owners[0]->isEnabled());
    // Only read and write count for the symbol: 7 shows as read and write, 5 as read.
    EXPECT_EQ(access[0]->icon(), XBpermrw());
    EXPECT_EQ(access[1]->icon(), XBpermr());
    EXPECT_TRUE(made["PermSetEnclosed"]->isVisible());
    EXPECT_EQ(spot()->MaskIcon(), XBpermrw()) << "the owner may read and write";

    // The others' menu below its button: "None" changes the folder and asks for a reload.
    chooser.answerWithPath({"None"});
    click(access[2]);
    ASSERT_EQ(chooser.showings().size(), 1u);
    EXPECT_EQ(chooser.showings().back().point, access[2]->mapToGlobal(QPoint(0, access[2]->height())));
    // "None" also takes away the execute bit: the others' digit goes from 5 to 0 and 755 becomes
    // 750.
    EXPECT_EQ(OwnershipWitness::lstat({folder.nativePath()}).value(0).split(' ').value(2), "750");
    EXPECT_EQ(reloads, 1);

    chooser.answerNothing();
    click(access[1]);
    EXPECT_EQ(reloads, 1) << "nothing chosen, nothing shown again";

    // "Apply to enclosed items" reloads after it changed the contents.
    const FolderItem inside = make("folder/inside", 0600, false);
    showItems({folder});
    click(made["PermSetEnclosed"]);
    // The enclosed file takes over the folder's whole mode, changing from 600 to 750, execute bits
    // included.
    EXPECT_EQ(OwnershipWitness::lstat({inside.nativePath()}).value(0).split(' ').value(2), "750");
    EXPECT_EQ(reloads, 2);

    showItems({inside});
    EXPECT_FALSE(made["PermSetEnclosed"]->isVisible()) << "a file has nothing enclosed";
    showItems({});
    EXPECT_FALSE(owners[0]->isEnabled());
    EXPECT_FALSE(access[2]->isEnabled());
    EXPECT_TRUE(made["PermCustom"]->isEnabled()) << "the sets button is not the display's";
}

TEST_F(PermRowTest, TheSpotTintsTheUsersAccess)
{
    // The files belong to the user running the test, so the owner's digit decides: 0077 counts as
    // no access although group and others may do everything. Full access and differing modes both
    // have no tint, and the symbol tells them apart. Modes 0700 and 0600 both allow reading and
    // writing, yet as a mixture they show neither.
    const struct {
        const char* what;
        std::vector<mode_t> modes;
        PictureRef tint;
        PictureRef symbol;
    } cases[] = {
        {"read and write", {0700}, nullptr, XBpermrw()},
        {"read only", {0500}, XPermVerlaufgelb(), XBpermr()},
        {"write only", {0200}, XPermVerlaufBlau(), XBpermw()},
        {"none", {0077}, XPermVerlaufRot(), nullptr},
        {"modes differ", {0700, 0600}, nullptr, nullptr},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<FolderItem> items;
        // The number runs on through all cases, so a new file never meets an earlier one whose
        // mode may forbid writing.
        for (const mode_t mode : c.modes)
            items << make(("item" + std::to_string(++number)).c_str(), mode, false);
        showItems(items);
        EXPECT_EQ(spot()->coloringIcon(), c.tint);
        EXPECT_EQ(spot()->MaskIcon(), c.symbol);
    }
}

TEST_F(PermRowTest, TheLockSwitchesTheEditingControlsButNotTheSets)
{
    auto* lock = qobject_cast<PermLock*>(made["PermLock"]);
    ASSERT_TRUE(lock);
    showItems({make("file", 0644, false)});
    ASSERT_TRUE(access[0]->isEnabled());

    click(lock);
    EXPECT_FALSE(PermissionsModul::PermisUnlocked);
    EXPECT_EQ(lock->MaskIcon(), XschlossZu());
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget* control : {static_cast<QWidget*>(owners[0]), static_cast<QWidget*>(owners[1]),
                             static_cast<QWidget*>(access[0]), made["PermSetEnclosed"]})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    EXPECT_TRUE(made["PermCustom"]->isEnabled());

    // "Allow Editing" in the super menu shows on the lock.
    model.Lockperm();
    EXPECT_TRUE(PermissionsModul::PermisUnlocked);
    // Neither a click on the lock nor a new showItems() comes before this, so the lock has to
    // follow the model's change by itself.
    EXPECT_EQ(lock->MaskIcon(), XschlossAuf());
}
