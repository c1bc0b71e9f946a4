/*
 * Checks the permission texts for a file made by the test itself: the id tool names the user and
 * group, and the translator must give the same names for the file and mark both as ours.
 */
#include "permissions/PermAccounts.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PermAccountsTest : public TempHomeTest {};

// The info list's texts of a file of ours, named as id(1) names us.
TEST_F(PermAccountsTest, OurOwnFileIsNamedAsIdNamesUs)
{
    const Fixtures::ToolResult user = Fixtures::runTool("id", {"-un"});
    const Fixtures::ToolResult group = Fixtures::runTool("id", {"-gn"});
    ASSERT_EQ(user.exitCode, 0);
    ASSERT_EQ(group.exitCode, 0);
    ASSERT_TRUE(Fixtures::writeFile(workPath("mine"), "x"));
    // The three digits differ, so mixing up owner, group and others would show: 6 reads as Read &
    // Write, 0 as No Access, 4 as Read only.
    ASSERT_EQ(::chmod(QFile::encodeName(workPath("mine")).constData(), 0604), 0);

    PermissionTranslator::Texts texts;
    ASSERT_EQ(PermissionTranslator().Getpermissiontranslation(1, FolderItem::fromPath(workPath("mine")),
                                                              PermAccounts::current(), texts),
              0);
    // id ends its output with a newline, which is trimmed before comparing.
    EXPECT_EQ(texts.owner, QString::fromUtf8(user.out.trimmed()));
    EXPECT_TRUE(texts.isOwner);
    EXPECT_EQ(texts.group, QString::fromUtf8(group.out.trimmed()));
    EXPECT_TRUE(texts.inGroup);
    EXPECT_EQ(texts.ownerAccess, "Read & Write");
    EXPECT_EQ(texts.groupAccess, "No Access");
    EXPECT_EQ(texts.othersAccess, "Read only");
}

}
