/*
 * Builds menu items from real folders in a temporary home and compares the resulting submenu trees
 * with the files on disk. A ConItem made from a folder with expansion on reads that folder and its
 * subfolders into nested HCMenu objects, which the tests then walk through Items() and HierMenu().
 * They cover the marks in file names, hidden entries, links and the depth limit, and also items
 * made without expansion or from no folder at all.
 */
#include "controls/ConItem.h"
#include "controls/HCMenu.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList textsOf(const HCMenu& menu)
{
    QStringList texts;
    for (const auto& item : menu.Items())
        texts << item->Text();
    return texts;
}

// Answers the first item with this text, or null if there is none. The menu keeps ownership, so
// the pointer must not outlive it.
const ConItem* childNamed(const HCMenu& menu, const QString& text)
{
    for (const auto& item : menu.Items()) {
        if (item->Text() == text)
            return item.get();
    }
    return nullptr;
}

}

class FolderItems : public TempHomeTest {};

TEST_F(FolderItems, ScriptFolderBecomesASubmenuTree)
{
    const QString root = workPath("Scripts");
    for (const char* name : {"alpha", ".profile", "#notes", "=Section", "+Draft", "quiet", "sub/beta", "sub/.dot",
                             "sub/#skip", "sub/=Sub Section"})
        ASSERT_TRUE(Fixtures::writeFile(root + "/" + name, "#!/bin/sh\n"));
    ASSERT_TRUE(Fixtures::writeFile(root + "/.hidden", "quiet\n"));   // the file managers' hidden list
    ConItem scripts(FolderItem::fromPath(root), true, false, "#", 123);
    EXPECT_EQ(scripts.Text(), "Scripts");
    EXPECT_TRUE(scripts.Enabled());
    EXPECT_EQ(scripts.Userf().path(), root);
    EXPECT_EQ(scripts.IconType(), 1);
    EXPECT_FALSE(scripts.IconRef().isNull());
    ASSERT_TRUE(scripts.Hierarchical());
    ASSERT_TRUE(scripts.HierMenu());
    const HCMenu& top = *scripts.HierMenu();
    // The leading = and + are dropped from the text, while the dot file, the # file and the name
    // listed in .hidden are left out.
    EXPECT_EQ(textsOf(top), (QStringList{"Draft", "Section", "alpha", "sub"}));
    for (const auto& item : top.Items()) {
        SCOPED_TRACE(item->Text().toStdString());
        EXPECT_EQ(item->UserInt(), 123);
        // Entries marked with = or + are shown but can't be chosen; plain files and folders can.
        EXPECT_EQ(item->Enabled(), item->Text() == "alpha" || item->Text() == "sub");
        EXPECT_FALSE(item->Userf().isNil());
        EXPECT_FALSE(item->IconRef().isNull());
    }
    const ConItem* sub = childNamed(top, "sub");
    ASSERT_TRUE(sub && sub->HierMenu());
    // The same name rules apply one level down.
    EXPECT_EQ(textsOf(*sub->HierMenu()), (QStringList{"Sub Section", "beta"}));
    EXPECT_FALSE(childNamed(top, "alpha")->Hierarchical());
}

TEST_F(FolderItems, ShowInvisibleOnlyReachesTheFirstLevel)
{
    const QString root = workPath("Tools");
    for (const char* name : {".profile", "run", "inner/.secret", "inner/seen"})
        ASSERT_TRUE(Fixtures::writeFile(root + "/" + name, "x"));
    ConItem tools(FolderItem::fromPath(root), true, true, "", 0);
    ASSERT_TRUE(tools.HierMenu());
    EXPECT_EQ(textsOf(*tools.HierMenu()), (QStringList{".profile", "inner", "run"}));
    // The dot file in the subfolder stays out although the one at the top is listed.
    EXPECT_EQ(textsOf(*childNamed(*tools.HierMenu(), "inner")->HierMenu()), QStringList{"seen"});
}

TEST_F(FolderItems, LinksToFoldersAreNeverFollowedAndDepthIsBounded)
{
    const QString root = workPath("Loop");
    ASSERT_TRUE(Fixtures::writeFile(root + "/inside/file", "x"));
    // Makes a circle: inside/back leads to the root, which contains inside again. Following it
    // would never reach an end.
    ASSERT_TRUE(QFile::link(root, root + "/inside/back"));
    ASSERT_TRUE(QFile::link(root + "/inside", root + "/shortcut"));
    ConItem loop(FolderItem::fromPath(root), true, false, "", 0);
    ASSERT_TRUE(loop.HierMenu());
    EXPECT_EQ(textsOf(*loop.HierMenu()), (QStringList{"inside", "shortcut"}));
    const ConItem* shortcut = childNamed(*loop.HierMenu(), "shortcut");
    EXPECT_FALSE(shortcut->Hierarchical());
    EXPECT_FALSE(shortcut->HierMenu());
    const ConItem* inside = childNamed(*loop.HierMenu(), "inside");
    ASSERT_TRUE(inside->HierMenu());
    EXPECT_FALSE(childNamed(*inside->HierMenu(), "back")->Hierarchical());

    QString deep = workPath("Deep");
    // Four folders deeper than the limit, so the tree has to stop because of the limit and not
    // because the folders ran out.
    for (int i = 0; i < ConItem::kMaxFolderDepth + 4; ++i)
        deep += QStringLiteral("/level%1").arg(i);
    ASSERT_TRUE(Fixtures::writeFile(deep + "/leaf", "x"));
    ConItem top(FolderItem::fromPath(workPath("Deep")), true, false, "", 0);
    int levels = 0;
    const ConItem* at = &top;
    // Goes down through the first item of each submenu and counts the submenus that have items.
    while (at->Hierarchical() && at->HierMenu() && !at->HierMenu()->Items().empty()) {
        ++levels;
        at = at->HierMenu()->Items().front().get();
    }
    EXPECT_EQ(levels, ConItem::kMaxFolderDepth);
}

TEST_F(FolderItems, WithoutExpandAFolderIsOneItem)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("Plain/file"), "x"));
    ConItem plain(FolderItem::fromPath(workPath("Plain")), false, false, "", 0);
    EXPECT_EQ(plain.Text(), "Plain");
    EXPECT_FALSE(plain.Hierarchical());
    EXPECT_FALSE(plain.HierMenu());
}

TEST(FolderItemNil, GivesAHiddenDisabledItem)
{
    ConItem nil(FolderItem(), true, false, "#", 5);
    EXPECT_FALSE(nil.Visible());
    EXPECT_FALSE(nil.Enabled());
    EXPECT_TRUE(nil.Text().isEmpty());
    // The 5 passed in is not taken over when there is no folder item.
    EXPECT_EQ(nil.UserInt(), 0);
    EXPECT_TRUE(nil.Font().isEmpty());
    EXPECT_TRUE(nil.Userf().isNil());
    ConItem tagged(QStringLiteral("Tagged"), FolderItem::fromPath("/tmp"));
    EXPECT_EQ(tagged.Text(), "Tagged");
    EXPECT_EQ(tagged.Userf().path(), "/tmp");
}
