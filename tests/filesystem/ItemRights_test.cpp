/*
 * Asks permission, saving, folder-list and visibility questions about items in a temporary home
 * and compares the answers with fixed expectations. The user number and group list behind the
 * permission answers are globals, so the fixture saves them before a test and puts them back
 * afterwards, which lets a test pose as somebody else. Most checks build a file with a chosen mode
 * through the fixture's helper; some then change the disk or a global and ask the same item again.
 */
#include "filesystem/ItemRights.h"

#include "formats/ResultCodes.h"
#include "processes/Ownership.h"
#include "settings/Masse.h"
#include "settings/PermissionsModul.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ItemRightsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_savedUser = PermissionsModul::PermUserID;
        m_savedGroups = PermissionsModul::PermGroupsIDAll;
    }
    void TearDown() override
    {
        PermissionsModul::PermUserID = m_savedUser;
        PermissionsModul::PermGroupsIDAll = m_savedGroups;
        // Reset to 0 rather than to a saved value. The visibility test counts on 0 when it starts
        // and leaves 1 behind.
        Masse::Eshowinvisibles = 0;
        TempHomeTest::TearDown();
    }

    // The mode is set by chmod after writing because the umask does not filter it there, as it
    // would at creation. A failed write is reported, but the helper still returns an item for the
    // path.
    FolderItem file(const QString& name, unsigned mode) const
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), "x"));
        ::chmod(QFile::encodeName(workPath(name)).constData(), mode);
        return FolderItem::fromPath(workPath(name));
    }

    int m_savedUser = -1;
    QString m_savedGroups;
};

}

TEST_F(ItemRightsTest, OnlyTheFirstClassThatMatchesCounts)
{
    Ownership::Rights rights;
    const FolderItem shared = file("shared", 0640);
    ASSERT_EQ(Ownership::read(shared, rights), 0);
    const int owner = static_cast<int>(rights.uid);
    // The # on both sides keeps a number whole: group 100 is written #100#, which does not occur
    // in #1000#.
    const QString group = '#' + QString::number(rights.gid) + '#';
    // Who we are is set by hand, so every class can be played without changing owners.
    const struct {
        const char* name;
        int user;
        QString groups;
        unsigned mode;
        // Wanted values follow one octal digit of the mode: 4 read, 2 write, 1 execute, 6 read and
        // write together. For 0640 the owner's digit is 6, so 4, 2 and 6 are granted and 1 is
        // refused. Wanting 0 is granted too, and 8 is granted in the rows where the user is the
        // owner, even with no owner bits.
        QList<QPair<int, int>> answers;   // wanted, answer
    } rows[] = {
        {"owner", owner, group, 0640, {{4, 1}, {2, 1}, {1, 0}, {8, 1}, {6, 1}, {0, 1}}},
        {"group member", owner + 1, "#99999#" + group, 0640, {{4, 1}, {2, 0}, {8, 0}}},
        {"stranger", owner + 1, "#99999#", 0640, {{4, 0}}},
        {"owner without owner bits", owner, group, 0077, {{4, 0}, {8, 1}}},
        {"a lookalike group number does not match", owner + 1, '#' + QString::number(rights.gid) + "0#", 0640, {{4, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PermissionsModul::PermUserID = row.user;
        PermissionsModul::PermGroupsIDAll = row.groups;
        ::chmod(QFile::encodeName(workPath("shared")).constData(), row.mode);
        // The item was made before the chmod, so the new mode must be read at the call. With 0077
        // the owner's digit is 0, and the 7 for group and others does not help the owner.
        for (const auto& [wanted, answer] : row.answers)
            EXPECT_EQ(FolderitemExt::MPermission(shared, wanted), answer) << "wanted " << wanted;
    }
}

TEST_F(ItemRightsTest, RightsThatCannotBeReadAreNotGranted)
{
    PermissionsModul::PermUserID = -1;   // filled in from the system on first use
    EXPECT_EQ(FolderitemExt::MPermission(FolderItem::fromPath(workPath("missing")), 4), 0);
    // An owner who wants 0 of an existing file gets 1, so the 0 here comes from the item being
    // empty.
    EXPECT_EQ(FolderitemExt::MPermission(FolderItem(), 0), 0);
    EXPECT_EQ(FolderitemExt::MPermission(file("mine", 0600), 6), 1);
    EXPECT_EQ(PermissionsModul::PermUserID, static_cast<int>(Ownership::currentUserID()));
}

TEST_F(ItemRightsTest, SaveableTestsTheLockFirst)
{
    const FolderItem locked = file("locked", 0644);
    ASSERT_EQ(locked.setLocked(true), 0);
    EXPECT_EQ(FolderitemExt2::isFileSaveable(locked), ResultCodes::kFileLocked);
    EXPECT_EQ(FolderitemExt2::isFileSaveable(file("readonly", 0444)), ResultCodes::kAccessDenied);
    EXPECT_EQ(FolderitemExt2::isFileSaveable(file("open", 0644)), 0);
    EXPECT_EQ(FolderitemExt2::isFileSaveable(FolderItem::fromPath(workPath("gone"))), FolderitemExt2::kItemMissing);
}

TEST_F(ItemRightsTest, ChosenFoldersAreFoundAboveTheItem)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("chosen/inner/file.txt"), "x"));
    const FolderItem chosen = FolderItem::fromPath(workPath("chosen"));
    // The entry is placed second, so the search has to go past a first entry that does not match.
    const QString list = "#1-2#" + FolderitemExt::dirIDEntry(chosen);
    EXPECT_TRUE(FolderitemExt::MAmIinDirID(list, FolderItem::fromPath(workPath("chosen/inner/file.txt"))));
    EXPECT_TRUE(FolderitemExt::MAmIinDirID(list, FolderItem::fromPath(workPath("chosen/inner"))));
    // Only what lies below a chosen folder counts as in it; the folder itself does not.
    EXPECT_FALSE(FolderitemExt::MAmIinDirID(list, chosen));
    EXPECT_FALSE(FolderitemExt::MAmIinDirID(list, FolderItem()));
    // The same folder number on another volume is another folder.
    QString elsewhere = FolderitemExt::dirIDEntry(chosen);
    // Only the volume part is meant to differ, by one, so a match on the folder number alone would
    // show up as a wrong true.
    elsewhere.replace(QString::number(chosen.MacVRefNum()), QString::number(chosen.MacVRefNum() - 1));
    EXPECT_FALSE(FolderitemExt::MAmIinDirID(elsewhere, FolderItem::fromPath(workPath("chosen/inner"))));
}

TEST_F(ItemRightsTest, DotNamesAreListedOnlyWhenInvisiblesAreShown)
{
    const FolderItem profile = file(".profile", 0644);
    const FolderItem plain = file("plain", 0644);
    EXPECT_FALSE(FolderitemExt::Mvisible(profile));
    EXPECT_TRUE(FolderitemExt::Mvisible(plain));
    ASSERT_EQ(plain.setVisible(false), 0);
    EXPECT_FALSE(FolderitemExt::Mvisible(plain));
    Masse::Eshowinvisibles = 1;
    EXPECT_TRUE(FolderitemExt::Mvisible(profile));
    EXPECT_TRUE(FolderitemExt::Mvisible(plain));
}
