/*
 * Checks the two steps that replace a file while keeping its Mac resources: copying a resource
 * fork to another file, and exchanging the contents of two files. The tests work on real files
 * with sidecars and look at both the returned code and what is left on disk. In the full sequence
 * the target's fork is copied onto a temporary file first and the exchange follows, after which
 * the target has the new contents and its old resources. A refused call must leave the contents as
 * they were.
 */
#include "filesystem/ForkExchange.h"

#include "formats/ResultCodes.h"
#include "items/ItemResourceFork.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class ForkExchangeTest : public TempHomeTest {
protected:
    FolderItem file(const QString& name, const QByteArray& content) const
    {
        // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and cannot
        // stand in a function that returns an item.
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), content));
        return FolderItem::fromPath(workPath(name));
    }

    // Two types of three resources each.
    static void fillFork(const FolderItem& item)
    {
        // A failed ASSERT in here leaves only this helper; the calling test is marked as failed
        // but runs on.
        int error = 0;
        auto fork = item.CreateResourceFork("TEXT", &error);
        ASSERT_TRUE(fork) << error;
        for (const char* type : {"PICT", "pnot"}) {
            // The data repeats type and id, such as "PICT129" with the name "r129", so a resource
            // that lands under the wrong type or id is noticed.
            for (int id = 128; id < 131; ++id)
                ASSERT_EQ(fork->AddResource(QByteArray(type) + QByteArray::number(id), type, id, QStringLiteral("r%1").arg(id)), 0);
        }
        // The fork has to be closed before a test copies it, since a copy from an open fork is
        // refused as busy.
        ASSERT_EQ(fork->Close(), 0);
    }
};

}

TEST_F(ForkExchangeTest, EveryResourceIsCopied)
{
    const FolderItem source = file("source.jpg", "s");
    const FolderItem temp = file("temp", "t");
    fillFork(source);
    const QByteArray before = source.resourceForkBytes();
    EXPECT_EQ(FolderitemExt::CopyResourceForkNative(source, temp), 0);
    auto copied = temp.OpenResourceFork();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->TypeCount(), 2);
    for (const char* type : {"PICT", "pnot"}) {
        ASSERT_EQ(copied->ResourceCount(type), 3);
        for (int id = 128; id < 131; ++id)
            EXPECT_EQ(copied->GetResource(type, id), QByteArray(type) + QByteArray::number(id));
        // The second argument is an index counted from 0, not an id: 1 is the second of 128, 129
        // and 130.
        EXPECT_EQ(copied->ResourceName(type, 1), "r129");
    }
    copied->Close();
    EXPECT_EQ(source.resourceForkBytes(), before);
    EXPECT_FALSE(source.isResourceForkOpen());
}

TEST_F(ForkExchangeTest, ACopyThatCannotWorkIsNeverReportedAsDone)
{
    const FolderItem source = file("source.jpg", "s");
    const FolderItem temp = file("temp", "t");
    const FolderItem missing = FolderItem::fromPath(workPath("missing"));
    // Both items are missing here, and the source is the one reported.
    EXPECT_EQ(FolderitemExt::CopyResourceForkNative(missing, missing), FolderitemExt::kForkSourceMissing);
    EXPECT_EQ(FolderitemExt::CopyResourceForkNative(source, missing), FolderitemExt::kForkDestinationMissing);
    // No fork: nothing to do, and the temporary file stays without a sidecar.
    EXPECT_EQ(FolderitemExt::CopyResourceForkNative(source, temp), 0);
    EXPECT_FALSE(QFileInfo::exists(workPath("._temp")));

    fillFork(source);
    {
        // The block limits how long the fork stays open, so the copy after it fails because of the
        // locked destination and not because the source is busy.
        auto open = source.OpenResourceFork();
        ASSERT_TRUE(open);
        EXPECT_EQ(FolderitemExt::CopyResourceForkNative(source, temp), ResultCodes::kFileBusy);
        EXPECT_FALSE(QFileInfo::exists(workPath("._temp")));
    }
    ASSERT_EQ(temp.setLocked(true), 0);
    EXPECT_EQ(FolderitemExt::CopyResourceForkNative(source, temp), FolderitemExt::kForkNotCreated);
    EXPECT_FALSE(source.isResourceForkOpen());
    ASSERT_EQ(temp.setLocked(false), 0);

    // A sidecar we cannot read is a failure, not an empty fork.
    ASSERT_TRUE(Fixtures::writeFile(workPath("._damaged.jpg"), "no sidecar at all"));
    const FolderItem damaged = file("damaged.jpg", "d");
    EXPECT_NE(FolderitemExt::CopyResourceForkNative(damaged, temp), 0);
    // The failed copy must not leave a partial fork on the destination.
    EXPECT_EQ(temp.ResourceForkLength(), 0);
}

TEST_F(ForkExchangeTest, ExchangeSwapsContentsAndTheTargetKeepsItsResources)
{
    const FolderItem a = file("a", "contents of a");
    const FolderItem b = file("b", "contents of b");
    // With false as the last argument both files stay and only trade contents. With true, as
    // further down, the first file and its sidecar are gone after a successful exchange.
    EXPECT_EQ(FolderitemExt::FSExchangeFiles(a, b, false), 0);
    EXPECT_EQ(Fixtures::readFile(workPath("a")), "contents of b");
    EXPECT_EQ(Fixtures::readFile(workPath("b")), "contents of a");
    EXPECT_EQ(FolderitemExt::FSExchangeFiles(a, FolderItem::fromPath(workPath("none")), false),
              FolderitemExt::kExchangeItemMissing);
    EXPECT_EQ(Fixtures::readFile(workPath("a")), "contents of b");

    // The writer's road: the target's fork copied onto the new file, then exchanged.
    const FolderItem target = file("photo.jpg", "old picture");
    fillFork(target);
    ASSERT_EQ(target.setComment("from the wedding"), 0);
    ASSERT_EQ(target.setMacCreator("8BIM"), 0);
    const FolderItem temp = file(".photo.tmp", "new picture");
    ASSERT_EQ(FolderitemExt::CopyResourceForkNative(target, temp), 0);
    EXPECT_EQ(FolderitemExt::FSExchangeFiles(temp, target, true), 0);
    EXPECT_EQ(Fixtures::readFile(workPath("photo.jpg")), "new picture");
    EXPECT_FALSE(QFileInfo::exists(workPath(".photo.tmp")));
    EXPECT_FALSE(QFileInfo::exists(workPath("._.photo.tmp")));
    // Comment and creator were never put on the temporary file, whose only addition was the fork.
    // They are still there because the target keeps its own.
    EXPECT_EQ(target.comment(), "from the wedding");
    EXPECT_EQ(target.MacCreator(), "8BIM");
    // The opened fork is a temporary object that ends with this statement, so it does not stay
    // open for the exchange that follows.
    EXPECT_EQ(target.OpenResourceFork()->ResourceCount("PICT"), 3);

    // A new file that brought no fork (its copy failed or never ran) takes none away.
    const FolderItem bare = file(".photo2.tmp", "newer picture");
    EXPECT_EQ(FolderitemExt::FSExchangeFiles(bare, target, true), 0);
    EXPECT_EQ(Fixtures::readFile(workPath("photo.jpg")), "newer picture");
    EXPECT_EQ(target.OpenResourceFork()->ResourceCount("pnot"), 3);
    EXPECT_EQ(target.comment(), "from the wedding");

    // A locked target is not rewritten.
    const FolderItem other = file(".photo3.tmp", "newest");
    ASSERT_EQ(target.setLocked(true), 0);
    EXPECT_EQ(FolderitemExt::FSExchangeFiles(other, target, true), ResultCodes::kFileLocked);
    EXPECT_EQ(Fixtures::readFile(workPath("photo.jpg")), "newer picture");
    // The new contents exist only in the temporary file at this point, so a refused exchange must
    // not remove it.
    EXPECT_TRUE(QFileInfo::exists(workPath(".photo3.tmp")));
}

TEST_F(ForkExchangeTest, TwoNamesOfOneFileAreRefusedBeforeAnythingMoves)
{
    // The local variable hides the helper of the same name, even inside its own initialiser, so
    // the call needs this.
    const FolderItem file = this->file("only.jpg", "the only copy");
    ASSERT_EQ(file.setComment("mine"), 0);
    const QString before = Fixtures::sha256Of(workPath("only.jpg"));
    ASSERT_TRUE(QFile::link(workPath("only.jpg"), workPath("alias.jpg")));
    ASSERT_TRUE(QFile::link(workPath(""), workPath("linked folder")));
    // QFile::link makes symbolic links only; a second name for the same file data needs the system
    // call.
    ASSERT_EQ(::link(QFile::encodeName(workPath("only.jpg")).constData(),
                     QFile::encodeName(workPath("hard link.jpg")).constData()), 0);
    const struct {
        const char* name;
        QString other;
    } rows[] = {
        {"the same path", workPath("only.jpg")},
        {"a hard link", workPath("hard link.jpg")},
        {"an alias", workPath("alias.jpg")},
        {"through a linked folder", workPath("linked folder/only.jpg")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both orders are tried because the arguments are not equal: with true a successful
        // exchange removes the first one. If two names of one file got that far, the only copy
        // could be lost.
        for (const bool aFirst : {true, false}) {
            const FolderItem other = FolderItem::fromPath(row.other);
            EXPECT_EQ(aFirst ? FolderitemExt::FSExchangeFiles(file, other, true)
                             : FolderitemExt::FSExchangeFiles(other, file, true),
                      ResultCodes::kParamErr);
            // Checked after every call, so the trace names the row that did the damage and not a
            // later one.
            EXPECT_EQ(Fixtures::sha256Of(workPath("only.jpg")), before);
            EXPECT_EQ(file.comment(), "mine");
        }
    }
}
