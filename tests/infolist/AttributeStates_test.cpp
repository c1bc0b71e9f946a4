/*
 * Checks which of five attributes an item or a group shows as set, and which of them may be
 * changed. Real files, folders and symbolic links are made in the work folder and given their
 * flags first; then one table runs through ofItem or ofGroup. Both return two arrays in the same
 * order: values with 0, 1 or -1 for a mixed group, and enabled with whether the attribute can be
 * switched.
 */
#include "infolist/AttributeStates.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class AttributeStatesTest : public TempHomeTest {
protected:
    // The helpers use EXPECT because the fatal ASSERT forms cannot stand in a function that
    // returns a value.
    FolderItem file(const QString& name)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), "x"));
        return FolderItem::fromPath(workPath(name));
    }
    FolderItem folder(const QString& name)
    {
        EXPECT_TRUE(Fixtures::makeFolder(workPath(name)));
        return FolderItem::fromPath(workPath(name));
    }
    // Makes a symbolic link; both names are taken in the work folder.
    FolderItem alias(const QString& name, const QString& target)
    {
        EXPECT_EQ(::symlink(QFile::encodeName(workPath(target)).constData(), QFile::encodeName(workPath(name)).constData()), 0);
        return FolderItem::fromPath(workPath(name));
    }
};

}

// The main window's toggle buttons and the check boxes beside the info list show the same
// states. A folder (a package too) has no lock or stationery pad to show, an alias no
// stationery pad, a name without an extension none to hide, and a locked item can only be
// unlocked.
TEST_F(AttributeStatesTest, EveryKindOfItemAndGroup)
{
    const FolderItem plain = file("plain.txt");
    const FolderItem bare = file("README");
    const FolderItem locked = file("locked.txt");
    // 0x0400 is the custom icon flag. It gives the locked file a second attribute that is set, so
    // the table can show that a state stays visible while it cannot be changed.
    ASSERT_EQ(locked.setFinderFlags(0x0400), 0);
    ASSERT_EQ(locked.setLocked(true), 0);
    const FolderItem invisible = file("invisible.txt");
    ASSERT_EQ(invisible.setFinderFlags(0x4000), 0);
    const FolderItem hiddenExtension = file("hidden.txt");
    ASSERT_EQ(hiddenExtension.setExtensionHidden(true), 0);
    const FolderItem flagged = file("flagged.jpg");
    // Stationery pad is 0x0800, custom icon 0x0400 and invisible 0x4000. The hidden extension is
    // no part of these flags and is set by a call of its own.
    ASSERT_EQ(flagged.setFinderFlags(0x0800 | 0x0400 | 0x4000), 0);
    ASSERT_EQ(flagged.setExtensionHidden(true), 0);
    // Has the same states as the item above, so a group of the two shows 1 and not -1.
    const FolderItem flaggedToo = file("flagged too.png");
    ASSERT_EQ(flaggedToo.setFinderFlags(0x0800 | 0x0400 | 0x4000), 0);
    ASSERT_EQ(flaggedToo.setExtensionHidden(true), 0);
    const FolderItem plainFolder = folder("folder");
    ASSERT_TRUE(Fixtures::writeFile(workPath("Tool.app/Contents/Info.plist"), "<plist/>"));
    const FolderItem package = FolderItem::fromPath(workPath("Tool.app"));
    // A package by the Finder's bundle bit, its name without an extension.
    const FolderItem bundle = folder("Bundle");
    ASSERT_EQ(bundle.setFinderFlags(0x2000), 0);
    const FolderItem toFile = alias("link.txt", "plain.txt");
    const FolderItem toFolder = alias("to folder", "folder");
    const FolderItem gone = FolderItem::fromPath(workPath("gone.txt"));
    // Shown as a group, then deleted before the next display.
    const FolderItem deleted = file("deleted.txt");
    // The item was made while the file existed, unlike gone, whose path never did.
    ASSERT_TRUE(QFile::remove(workPath("deleted.txt")));

    using V = std::array<int, 5>;     // Locked, Stationery Pad, Custom Icon, Invisible, Hide extension
    using E = std::array<bool, 5>;
    constexpr E all{true, true, true, true, true};
    // Empty braces make all five false, and likewise all five values 0 in the rows below.
    constexpr E none{};
    const struct {
        const char* name;
        FolderItem item;
        QList<FolderItem> group;
        bool isGroup;
        V values;
        E enabled;
    } cases[] = {
        {"a plain file", plain, {}, false, {}, all},
        {"a folder: no lock, no stationery, no extension", plainFolder, {}, false, {}, {false, false, true, true, false}},
        {"a package: its extension may be hidden", package, {}, false, {}, {false, false, true, true, true}},
        {"a package without an extension", bundle, {}, false, {}, {false, false, true, true, false}},
        {"an alias to a file: no stationery", toFile, {}, false, {}, {true, false, true, true, true}},
        {"an alias to a folder is a file without an extension", toFolder, {}, false, {}, {true, false, true, true, false}},
        {"a locked file: only Locked, the rest still shown", locked, {}, false, {1, 0, 1, 0, 0}, {true, false, false, false, false}},
        {"an invisible file", invisible, {}, false, {0, 0, 0, 1, 0}, all},
        {"a file with a hidden extension", hiddenExtension, {}, false, {0, 0, 0, 0, 1}, all},
        {"every flag", flagged, {}, false, {0, 1, 1, 1, 1}, all},
        {"no extension: nothing to hide", bare, {}, false, {}, {true, true, true, true, false}},
        {"a missing item", gone, {}, false, {}, none},
        {"no item", FolderItem(), {}, false, {}, none},
        {"a group, one locked: mixed, only Locked", {}, {plain, locked, bare}, true, {-1, 0, -1, 0, 0},
         {true, false, false, false, false}},
        {"a group with a folder", {}, {plain, plainFolder}, true, {}, {false, false, true, true, true}},
        {"a group that differs in flags", {}, {flagged, plain, gone}, true, {0, -1, -1, -1, -1}, all},
        {"a group whose first item was deleted: no mixed state", {}, {deleted, flagged, flaggedToo}, true,
         {0, 1, 1, 1, 1}, all},
        {"an empty group: all off and enabled", {}, {}, true, {}, all},
    };
    // In a group, one locked member leaves only Locked enabled, and one folder rules out lock and
    // stationery pad, but one name with an extension is enough for Hide extension. Missing members
    // count for nothing: if the deleted file counted as 0 beside two items with 1, the values
    // would be -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row fills either item or group; isGroup tells which, since an empty group is a case of
        // its own.
        const AttributeStates states = c.isGroup ? AttributeStates::ofGroup(c.group) : AttributeStates::ofItem(c.item);
        EXPECT_EQ(states.values, c.values);
        EXPECT_EQ(states.enabled, c.enabled);
    }
    // Taken off again so that no locked file is left in the work folder.
    ASSERT_EQ(locked.setLocked(false), 0);
}
