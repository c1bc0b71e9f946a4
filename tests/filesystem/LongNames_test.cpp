/*
 * Renames files, links and empty items to names that are valid, taken, malformed or too long, and
 * checks both the result code and what is left on disk. After a success the output item must be
 * the renamed file; after a refusal it must equal the original, with content and metadata
 * unchanged. An item's metadata can live in a sidecar named "._" plus the file name, so the two
 * names have to move together, and the sidecar's two extra bytes shorten the longest name allowed.
 */
#include "filesystem/LongNames.h"

#include "formats/ResultCodes.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class LongNamesTest : public TempHomeTest {
protected:
    // The type is set so that a rename has metadata to carry along; a test that needs a file
    // without any writes it directly instead.
    FolderItem file(const QString& name, const QByteArray& content)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), content));
        const FolderItem item = FolderItem::fromPath(workPath(name));
        EXPECT_EQ(item.setMacType("TEXT"), 0);
        return item;
    }

    QString sha(const QString& name) const
    {
        // The tool prints 64 hex digits and then the file name. Cutting the name off lets digests
        // from before and after a rename be compared.
        return QString::fromLatin1(Fixtures::runTool("sha256sum", {workPath(name)}).out.left(64));
    }
};

}

TEST_F(LongNamesTest, ALongAccentedNameIsSetExactly)
{
    const FolderItem item = file("old.txt", "words");
    const QString name = QString::fromUtf8("Ça déjà été écrit — über Ærø, naïve façade, señor, 日本語 ok.txt");
    ASSERT_GE(name.size(), 60);
    FolderItem renamed;
    EXPECT_EQ(FolderitemExt::MsetLongFileName(item, name, false, renamed), 0);
    // QString equality compares code units, so a name stored with its accents split into letter
    // and mark would fail here even though it looks the same.
    EXPECT_EQ(renamed.Name(), name);
    EXPECT_EQ(renamed.MacType(), "TEXT");
    EXPECT_EQ(Fixtures::readFile(workPath(name)), "words");
    EXPECT_FALSE(QFileInfo::exists(workPath("old.txt")));
    EXPECT_FALSE(QFileInfo::exists(workPath("._old.txt")));
}

TEST_F(LongNamesTest, ATakenNameKeepsBothFiles)
{
    const FolderItem mine = file("mine.txt", "mine");
    const FolderItem theirs = file("theirs.txt", "theirs");
    // The digests are joined in a fixed order, so swapped contents would be noticed as well as
    // overwritten ones.
    const QString before = sha("mine.txt") + sha("theirs.txt");
    FolderItem renamed;
    EXPECT_EQ(FolderitemExt::MsetLongFileName(mine, "theirs.txt", false, renamed), ResultCodes::kDuplicateName);
    EXPECT_EQ(renamed, mine);
    EXPECT_EQ(sha("mine.txt") + sha("theirs.txt"), before);
    EXPECT_EQ(mine.MacType(), "TEXT");
    EXPECT_EQ(theirs.MacType(), "TEXT");
}

TEST_F(LongNamesTest, RefusedNamesLeaveTheItemAlone)
{
    const FolderItem item = file("keep.txt", "keep");
    const struct {
        const char* name;
        QString newName;
        int result;
    } rows[] = {
        {"300 characters", QString(300, 'x'), ResultCodes::kBadName},
        {"a slash", "a/b", ResultCodes::kParamErr},
        {"empty", "", ResultCodes::kParamErr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FolderItem renamed;
        EXPECT_EQ(FolderitemExt::MsetLongFileName(item, row.newName, false, renamed), row.result);
        // The output starts out empty in each row, so this equality shows that a refusal fills in
        // the original item.
        EXPECT_EQ(renamed, item);
        EXPECT_EQ(Fixtures::readFile(workPath("keep.txt")), "keep");
        EXPECT_EQ(item.MacType(), "TEXT");
    }
}

TEST_F(LongNamesTest, AliasesAndMissingItems)
{
    const FolderItem target = file("target.txt", "t");
    ASSERT_TRUE(QFile::link(workPath("target.txt"), workPath("link")));
    FolderItem renamed;
    // The link itself is renamed, not its target: the result is still an alias, and target.txt is
    // found under its old name further down.
    EXPECT_EQ(FolderitemExt::MsetLongFileName(FolderItem::fromPath(workPath("link")), "link 2", false, renamed), 0);
    EXPECT_EQ(renamed.path(), workPath("link 2"));
    EXPECT_TRUE(renamed.Alias());

    // This item only serves as a recognisable value, to show when a call leaves its output alone.
    const FolderItem untouched = FolderItem::fromPath(workPath("sentinel"));
    renamed = untouched;
    // An empty item counts as success with nothing done, and unlike a refused name it does not
    // touch the output.
    EXPECT_EQ(FolderitemExt::MsetLongFileName(FolderItem(), "x", false, renamed), 0);
    EXPECT_EQ(renamed, untouched);

    FolderItem child = untouched;
    EXPECT_EQ(FolderitemExt::FSMakeFSRefUnicodeTB(FolderItem::fromPath(workPath("")), "nobody", child), ResultCodes::kFileNotFound);
    EXPECT_EQ(child, untouched);
    EXPECT_EQ(FolderitemExt::FSMakeFSRefUnicodeTB(FolderItem::fromPath(workPath("")), "target.txt", child), 0);
    EXPECT_EQ(child, target);
}

TEST_F(LongNamesTest, AnItemWithASidecarKeepsItWholeOrIsNotRenamed)
{
    // The limit is 255 bytes for one file name, and each n is one byte. 249 + 4 for ".txt" gives
    // 253, and "._" brings the sidecar to exactly 255. One more letter makes the file 254, still
    // valid by itself, but its sidecar 256.
    const QString near255 = QString(249, QChar('n'));
    const struct {
        const char* name;
        QString newName;
        bool squatSidecarName;   // a folder already holds "._" + the new name
        int result;
    } rows[] = {
        {"254 bytes", near255 + "x.txt", false, ResultCodes::kBadName},
        {"255 bytes", near255 + "xy.txt", false, ResultCodes::kBadName},
        {"sidecar name taken by a folder", "moved.txt", true, ResultCodes::kNotAFile},
        {"253 bytes", near255 + ".txt", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const FolderItem item = file("labelled.txt", "labelled");
        ASSERT_EQ(item.setComment("keep me"), 0);
        ASSERT_EQ(item.setLocked(true), 0);
        const QString before = sha("labelled.txt");
        if (row.squatSidecarName) {
            ASSERT_TRUE(Fixtures::writeFile(workPath("._" + row.newName + "/inside"), "x"));
        }
        FolderItem renamed;
        EXPECT_EQ(FolderitemExt::MsetLongFileName(item, row.newName, false, renamed), row.result);
        // A refused rename swaps the roles: the old name must still hold everything and the new
        // one must not exist.
        const QString kept = row.result == 0 ? row.newName : QStringLiteral("labelled.txt");
        const QString gone = row.result == 0 ? QStringLiteral("labelled.txt") : row.newName;
        const FolderItem holder = FolderItem::fromPath(workPath(kept));
        EXPECT_EQ(renamed, holder);
        EXPECT_EQ(sha(kept), before);
        EXPECT_FALSE(QFileInfo::exists(workPath(gone)));
        EXPECT_EQ(holder.MacType(), "TEXT");
        EXPECT_EQ(holder.comment(), "keep me");
        // The lock is set before the rename, so the row that succeeds also shows that a locked
        // item can be renamed and stays locked.
        EXPECT_TRUE(holder.Locked());
        // Nothing is left behind for a later item of the name to inherit.
        ASSERT_TRUE(Fixtures::writeFile(workPath(gone), "newcomer"));
        const FolderItem newcomer = FolderItem::fromPath(workPath(gone));
        EXPECT_EQ(newcomer.comment(), "");
        EXPECT_FALSE(newcomer.Locked());
        EXPECT_EQ(newcomer.Delete(), 0);
        // Clears the item away so that the next row can create labelled.txt afresh, without the
        // old comment or lock.
        ASSERT_EQ(holder.setLocked(false), 0);
        ASSERT_EQ(holder.Delete(), 0);
    }

    // Without a sidecar a 255-byte name is fine.
    const FolderItem plain = FolderItem::fromPath(workPath("plain.txt"));
    ASSERT_TRUE(Fixtures::writeFile(plain.path(), "plain"));
    FolderItem renamed;
    // 249 + 6 is 255 bytes, the very name refused in the loop, so the refusal there came from the
    // sidecar and not from the file name.
    EXPECT_EQ(FolderitemExt::MsetLongFileName(plain, near255 + "xy.txt", false, renamed), 0);
    EXPECT_EQ(Fixtures::readFile(workPath(near255 + "xy.txt")), "plain");
}
