/*
 * Checks how a mode word, an owner id and a group id become display texts, first with fixed
 * numbers and then for items on disk. The first three tests call the static translate with the
 * tables from accounts(), so the machine's own users play no part. The last one goes through
 * Getpermissiontranslation with a real file and puts the process's ids into those tables. Results
 * land in a Texts owned by the caller, so some checks look at what stayed untouched.
 */
#include "filesystem/PermissionTranslator.h"

#include "formats/ResultCodes.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Texts = PermissionTranslator::Texts;

// The id and name lists run in parallel: index 2 of allUserIDs is 501 and index 2 of allUserNames
// is anna. Id 70 stands twice, so a lookup has to choose between www and www2.
PermissionTranslator::Accounts accounts()
{
    PermissionTranslator::Accounts a;
    a.userID = 501;
    a.userName = QStringLiteral("anna");
    a.groupIDs = {20, 80};
    a.groupNames = {QStringLiteral("staff"), QStringLiteral("admin")};
    a.allUserIDs = {0, 70, 501, 70};
    a.allUserNames = {QStringLiteral("system"), QStringLiteral("www"), QStringLiteral("anna"), QStringLiteral("www2")};
    a.allGroupIDs = {0, 20, 80, 33};
    a.allGroupNames = {QStringLiteral("wheel"), QStringLiteral("staff"), QStringLiteral("admin"), QStringLiteral("web")};
    return a;
}

TEST(PermissionTranslator, AccessTextsByKindAndMode)
{
    struct Case {
        bool folder;
        int mode;
        const char* owner;
        const char* group;
        const char* others;
    };
    // A folder needs its execute bit before anything is granted: 5 reads, 3 is a drop box, but 4
    // and 6 give no access. A file needs its read bit instead, so 2, 1 and 3 give none. The last
    // row also carries file type bits, which must not disturb the digits 5, 7 and 3.
    const Case cases[] = {
        {true, 0755, "Read & Write", "Read only", "Read only"},
        {true, 0733, "Read & Write", "Write only (Drop Box)", "Write only (Drop Box)"},
        {true, 0744, "Read & Write", "No Access", "No Access"},
        {true, 0766, "Read & Write", "No Access", "No Access"},
        {false, 0644, "Read & Write", "Read only", "Read only"},
        {false, 0622, "Read & Write", "No Access", "No Access"},
        {false, 0711, "Read & Write", "No Access", "No Access"},
        {false, 0100573, "Read only", "Read & Write", "No Access"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.folder ? "folder " : "file ") << std::oct << c.mode);
        Texts texts;
        PermissionTranslator::translate(1, c.folder, 501, 20, c.mode, accounts(), texts);
        EXPECT_EQ(texts.mode, c.mode);
        EXPECT_EQ(texts.ownerAccess, c.owner);
        EXPECT_EQ(texts.groupAccess, c.group);
        EXPECT_EQ(texts.othersAccess, c.others);
    }
}

TEST(PermissionTranslator, NamesComeFromTheTablesFirstMatchFirst)
{
    struct Case {
        int uid;
        int gid;
        const char* owner;
        const char* group;
        bool isOwner;
        bool inGroup;
    };
    // The user's own id and own groups show as a bare name; others get the number appended, and an
    // id found in no table is called unknown.
    const Case cases[] = {
        {501, 20, "anna", "staff", true, true},
        {70, 80, "www ID:70", "admin", false, true},   // the first of two accounts with one id
        {0, 0, "system ID:0", "wheel ID:0", false, false},
        {-2, 4242, "unknown ID:-2", "unknown ID:4242", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        Texts texts;
        PermissionTranslator::translate(1, false, c.uid, c.gid, 0644, accounts(), texts);
        EXPECT_EQ(texts.owner, c.owner);
        EXPECT_EQ(texts.group, c.group);
        EXPECT_EQ(texts.isOwner, c.isOwner);
        EXPECT_EQ(texts.inGroup, c.inGroup);
    }
}

TEST(PermissionTranslator, LevelZeroSetsOnlyTheMode)
{
    Texts texts;
    texts.owner = QStringLiteral("as passed");
    PermissionTranslator::translate(0, true, 501, 20, 040755, accounts(), texts);
    EXPECT_EQ(texts.mode, 040755);
    EXPECT_EQ(texts.owner, "as passed");
    EXPECT_TRUE(texts.ownerAccess.isEmpty());
    EXPECT_FALSE(texts.isOwner);
}

class PermissionTranslatorItems : public TempHomeTest {};

TEST_F(PermissionTranslatorItems, AReadItemIsTranslatedAndAMissingOneIsUnknown)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("file"), "x"));
    ASSERT_EQ(::chmod(QFile::encodeName(workPath("file")).constData(), 0640), 0);
    PermissionTranslator::Accounts mine = accounts();
    // The process's uid takes the place of 501 while userName stays anna, so the owner text
    // follows the current user's entry even if the uid is missing from allUserIDs. The single gid
    // likewise pairs with the first group name, staff.
    mine.userID = int(::getuid());
    mine.groupIDs = {int(::getgid())};
    Texts texts;
    ASSERT_EQ(PermissionTranslator().Getpermissiontranslation(1, FolderItem::fromPath(workPath("file")), mine, texts), 0);
    EXPECT_EQ(texts.mode & 07777, 0640);
    EXPECT_EQ(texts.owner, "anna");
    EXPECT_EQ(texts.group, "staff");
    EXPECT_EQ(texts.othersAccess, "No Access");

    Texts untouched;
    EXPECT_EQ(PermissionTranslator().Getpermissiontranslation(1, FolderItem::fromPath(workPath("gone")), mine, untouched),
              ResultCodes::kFileNotFound);
    EXPECT_TRUE(untouched.owner.isEmpty());
    EXPECT_TRUE(untouched.ownerAccess.isEmpty());
    EXPECT_EQ(untouched.mode, 0);
}

}
