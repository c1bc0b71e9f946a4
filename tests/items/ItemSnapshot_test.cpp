#include "items/ItemSnapshot.h"

#include "formats/CatalogRecord.h"
#include "items/CatalogInfo.h"
#include "items/FolderItem.h"
#include "items/Sidecar.h"
#include "platform/MemoryBlock.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

QString dateText(const std::optional<Date>& date)
{
    return date ? QString::number(date->TotalSeconds()) : QStringLiteral("none");
}

// Everything the getters say of an item, in one line.
QString answers(const FolderItem& item)
{
    MemoryBlock record;
    const int recordError = CatalogInfo::read(item, 0xFFFFFFFF & ~CatalogRecord::kValence, record);
    return QStringList{item.Name(), item.DisplayName(), QString::number(item.Exists()), QString::number(item.Directory()),
                       QString::number(item.Alias()), QString::number(item.Visible()), QString::number(item.isVolume()),
                       QString::number(item.MacVRefNum()), QString::number(item.MacDirID()), QString::number(item.nodeID()),
                       QString::number(item.Length()), QString::number(item.ResourceForkLength()),
                       dateText(item.CreationDate()), dateText(item.ModificationDate()), dateText(item.AccessDate()),
                       dateText(item.AttributeModificationDate()), dateText(item.BackupDate()), item.MacType(),
                       item.MacCreator(), QString::number(item.finderFlags()), QString::number(item.Locked()),
                       item.comment(), QString::number(item.extensionHidden()),
                       QString::fromLatin1(item.resourceForkBytes().toHex()), QString::number(recordError),
                       QString::fromLatin1(record.bytes().toHex())}
        .join(QLatin1Char('|'));
}

bool stampedAccessTime(const QString& link)
{
    const QByteArray path = QFile::encodeName(link);
    struct statvfs volume {};
    const QByteArray folder = QFile::encodeName(QFileInfo(link).absolutePath());
    if (::statvfs(folder.constData(), &volume) == 0 && (volume.f_flag & ST_NOATIME))
        return !QFile::symLinkTarget(link).isEmpty();
    for (int tries = 0; tries < 200; ++tries) {
        if (QFile::symLinkTarget(link).isEmpty())
            return false;
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            return false;
        const auto later = [](const timespec& a, const timespec& b) {
            return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
        };
        if (later(st.st_atim, st.st_ctim) && later(st.st_atim, st.st_mtim))
            return true;
        QThread::msleep(5);
    }
    return false;
}

class ItemSnapshotTest : public TempHomeTest {
protected:
    FolderItem at(const QString& relative) const { return FolderItem::fromPath(workPath(relative)); }
    FolderItem make(const QString& relative, const QByteArray& bytes = "data") const
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(relative), bytes));
        return at(relative);
    }

    // A folder with one item of every kind the getters tell apart.
    void makeMixedFolder() const
    {
        make("mix/plain.txt", "plain");
        const FolderItem marked = make("mix/marked.txt", "marked");
        ASSERT_EQ(marked.setComment(QStringLiteral("a comment")), 0);
        ASSERT_EQ(marked.setMacType(QStringLiteral("TEXT")), 0);
        ASSERT_EQ(marked.setMacCreator(QStringLiteral("ttxt")), 0);
        ASSERT_EQ(marked.setCreationDate(Date::fromUnixSeconds(1000000000)), 0);
        ASSERT_EQ(marked.setBackupDate(Date::fromUnixSeconds(1100000000)), 0);
        ASSERT_EQ(marked.setExtensionHidden(true), 0);
        ASSERT_EQ(marked.setResourceForkBytes(QByteArray(300, '\x07')), 0);
        // A sidecar longer than one first read.
        ASSERT_EQ(make("mix/iconic", "i").setResourceForkBytes(QByteArray(40000, '\x11')), 0);
        make("mix/piped", "p");
        ASSERT_EQ(::mkfifo(workPath("mix/._piped").toLocal8Bit().constData(), 0600), 0);
        ASSERT_EQ(make("mix/locked", "l").setLocked(true), 0);
        ASSERT_EQ(make("mix/flagged", "f").setVisible(false), 0);
        make("mix/listed", "in .hidden");
        ASSERT_TRUE(Fixtures::writeFile(workPath("mix/.hidden"), "gone\nlisted\n"));
        make("mix/.dotted", "dot");
        make("mix/damaged", "d");
        make("mix/._damaged", "no sidecar at all");
        make("mix/._orphan", "belongs to nothing");
        ASSERT_TRUE(Fixtures::makeFolder(workPath("mix/folder")));
        ASSERT_EQ(at("mix/folder").setComment(QStringLiteral("folder note")), 0);
        ASSERT_TRUE(QFile::link(workPath("mix/folder"), workPath("mix/to folder")));
        ASSERT_TRUE(QFile::link(workPath("mix/plain.txt"), workPath("mix/to file")));
        ASSERT_TRUE(QFile::link(workPath("mix/nowhere"), workPath("mix/broken")));
        ASSERT_EQ(at("mix/folder").setModificationDate(Date::fromUnixSeconds(1200000000)), 0);
        // A link's reading stamps its access time until that time is past its change time
        // (relatime): read here until it is, or a second that passes between the snapshot and
        // the disk's answer tells them apart. A reading in the clock tick of the making leaves
        // the two times equal.
        for (const char* link : {"mix/to folder", "mix/to file", "mix/broken"})
            ASSERT_TRUE(stampedAccessTime(workPath(QLatin1String(link))));
    }
};

}

TEST_F(ItemSnapshotTest, SnapshotsAnswerWhatTheDiskAnswers)
{
    makeMixedFolder();
    const QList<FolderItem> listed = at("mix").childrenWithSnapshots();
    ASSERT_EQ(listed, at("mix").children());
    ASSERT_EQ(listed.size(), 13);
    QList<FolderItem> alone = at("mix").children();
    alone.append(at("mix/missing"));
    alone.append(FolderItem::fromPath("/"));
    FolderItem::takeSnapshots(alone);
    for (const QList<FolderItem>* items : {&listed, static_cast<const QList<FolderItem>*>(&alone)}) {
        for (const FolderItem& item : *items) {
            SCOPED_TRACE(item.path().toStdString());
            ASSERT_NE(item.currentSnapshot(), nullptr);
            EXPECT_EQ(answers(item), answers(item.withoutSnapshot()));
        }
    }
    // A delete's listing leaves plain files unstatted: they still answer what the disk does.
    const QList<FolderItem> toDelete = at("mix").childrenToDelete();
    ASSERT_EQ(toDelete, listed);
    for (const FolderItem& item : toDelete) {
        SCOPED_TRACE(item.path().toStdString());
        EXPECT_EQ(item.currentSnapshot() == nullptr, QFileInfo(item.path()).isFile() && !QFileInfo(item.path()).isSymLink());
        EXPECT_EQ(answers(item), answers(item.withoutSnapshot()));
    }
}

TEST_F(ItemSnapshotTest, TheProgramsOwnWritesAreSeenAtOnce)
{
    const Date when = Date::fromUnixSeconds(1300000000);
    // Each write goes through a copy of the item that carries no snapshot.
    const struct {
        const char* name;
        const char* item;
        std::function<int(const FolderItem&)> write;
        bool onFolder = false;      // the write goes to the folder that holds the item
    } cases[] = {
        {"comment", "plain.txt", [](const FolderItem& i) { return i.setComment(QStringLiteral("new")); }},
        {"comment removed", "marked.txt", [](const FolderItem& i) { return i.setComment({}); }},
        {"type", "plain.txt", [](const FolderItem& i) { return i.setMacType(QStringLiteral("JPEG")); }},
        {"lock", "plain.txt", [](const FolderItem& i) { return i.setLocked(true); }},
        {"unlock", "locked", [](const FolderItem& i) { return i.setLocked(false); }},
        {"hidden", "plain.txt", [](const FolderItem& i) { return i.setVisible(false); }},
        {"shown", "listed", [](const FolderItem& i) { return i.setVisible(true); }},
        {"modified", "plain.txt", [&](const FolderItem& i) { return i.setModificationDate(when); }},
        {"created", "plain.txt", [&](const FolderItem& i) { return i.setCreationDate(when); }},
        {"resource fork", "plain.txt", [](const FolderItem& i) { return i.setResourceForkBytes("fork"); }},
        {"data rewritten", "plain.txt", [](const FolderItem& i) {
             auto stream = i.CreateBinaryFile(QStringLiteral("TEXT"));
             if (const int error = stream->Write("longer data"); error != 0)
                 return error;
             return stream->Close();
         }},
        {"deleted", "plain.txt", [](const FolderItem& i) { return i.Delete(); }},
        {"renamed", "plain.txt", [](const FolderItem& i) { return i.renameTo(QStringLiteral("other.txt")); }},
        {"its folder renamed", "plain.txt", [](const FolderItem& i) { return i.renameTo(QStringLiteral("moved")); }, true},
        {"record", "plain.txt", [](const FolderItem& i) {
             MemoryBlock record;
             CatalogInfo::read(i, CatalogRecord::kFinderInfo, record);
             CatalogRecord values;
             CatalogRecord::decode(record.bytes(), values);
             values.setFinderFlags(MacMetadata::kInvisibleFlag);
             return CatalogInfo::write(i, CatalogRecord::kFinderInfo, MemoryBlock::fromBytes(values.bytes()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeMixedFolder();
        FolderItem shown;
        for (const FolderItem& item : at("mix").childrenWithSnapshots()) {
            if (item.Name() == QLatin1String(c.item))
                shown = item;
        }
        // A write below the folder concerns the folder itself too.
        const FolderItem folder = at("mix").withSnapshot();
        ASSERT_FALSE(shown.isNil());
        const QString before = answers(shown);
        ASSERT_EQ(c.write(c.onFolder ? at("mix") : shown.withoutSnapshot()), 0);
        EXPECT_EQ(answers(shown), answers(shown.withoutSnapshot()));
        EXPECT_NE(answers(shown), before);
        EXPECT_EQ(answers(folder), answers(folder.withoutSnapshot()));
        for (const char* folderName : {"mix", "moved"})
            QDir(workPath(QString::fromLatin1(folderName))).removeRecursively();
    }
}

TEST_F(ItemSnapshotTest, DeletingOneItemLeavesWhatWasSeenOfItsSiblings)
{
    make("list/a", "a");
    make("list/b", "b");
    make("list/._b", "damaged sidecar");
    const QList<FolderItem> items = at("list").childrenWithSnapshots();
    ASSERT_EQ(items.size(), 2);
    ASSERT_EQ(items[0].Delete(), 0);
    EXPECT_FALSE(items[0].Exists());
    // What a batch of deletes leans on: the sibling still answers from its look.
    EXPECT_NE(items[1].currentSnapshot(), nullptr);
    EXPECT_EQ(answers(items[1]), answers(items[1].withoutSnapshot()));
    EXPECT_EQ(items[1].Delete(), 0);
    EXPECT_FALSE(QFile::exists(workPath("list/._b")));
}

// Writes are remembered by path up to a bound. Past it, a snapshot never answers for an item
// written since it was taken, and one of an item nobody touched keeps what it saw: only the
// oldest writes are forgotten, not all at once.
TEST_F(ItemSnapshotTest, ThousandsOfWritesElsewhereForgetOnlyTheOldest)
{
    const auto writeElsewhere = [](const QByteArray& prefix, int count) {
        for (int i = 0; i < count; ++i)
            ItemSnapshot::invalidate("/elsewhere/" + prefix + QByteArray::number(i));
    };
    make("kept.txt");
    make("written.txt");
    writeElsewhere("before", 32000);   // a program that has run a while: the table nearly full

    const auto kept = ItemSnapshot::take(QFile::encodeName(workPath("kept.txt")));
    const auto written = ItemSnapshot::take(QFile::encodeName(workPath("written.txt")));
    ItemSnapshot::invalidate(QFile::encodeName(workPath("written.txt")));
    writeElsewhere("after", 1500);
    EXPECT_TRUE(kept->isCurrent());
    EXPECT_FALSE(written->isCurrent());
    writeElsewhere("later", 40000);   // the write to written.txt is among the forgotten now
    EXPECT_FALSE(written->isCurrent());
    EXPECT_TRUE(ItemSnapshot::take(QFile::encodeName(workPath("written.txt")))->isCurrent());
}

// A rename batch of tens of thousands of items writes far more paths than are remembered one
// by one: what was seen of the items it has not reached yet still holds for nearly all of them,
// so it does not look at each of them again.
TEST_F(ItemSnapshotTest, ALongBatchsRenamesElsewhereLeaveTheItemsAheadOfItCurrent)
{
    constexpr int kAhead = 500;
    std::vector<std::shared_ptr<const ItemSnapshot>> ahead;
    for (int i = 0; i < kAhead; ++i) {
        const QString name = QStringLiteral("ahead/file%1.dat").arg(i);
        make(name);
        ahead.push_back(ItemSnapshot::take(QFile::encodeName(workPath(name))));
        ASSERT_TRUE(ahead.back());
    }
    // As a batch moves its items: both names, and every other item's sidecar with it.
    for (int i = 0; i < 30000; ++i) {
        const QByteArray from = "/elsewhere/file" + QByteArray::number(i) + ".dat";
        const QByteArray to = "/elsewhere/x-file" + QByteArray::number(i) + ".dat";
        ItemSnapshot::invalidate(from, to);
        if (i % 2 == 0)
            ItemSnapshot::invalidate(Sidecar::pathOf(from), Sidecar::pathOf(to));
    }
    const auto current = std::count_if(ahead.cbegin(), ahead.cend(), [](const auto& look) { return look->isCurrent(); });
    EXPECT_GE(current, kAhead * 4 / 5);
}

// A move changes two names of its folder: what was seen of either is looked at again, what
// was seen of a sibling is not.
TEST_F(ItemSnapshotTest, AMoveStalesBothOfItsNamesAndTheFolderOnly)
{
    make("names/from.txt", "moving");
    make("names/._from.txt", "");
    make("names/sibling.txt", "stays");
    const auto snapshotOf = [&](const char* path) { return ItemSnapshot::take(QFile::encodeName(workPath(path))); };
    const auto from = snapshotOf("names/from.txt");
    const auto to = snapshotOf("names/to.txt");
    const auto folder = snapshotOf("names");
    const auto sibling = snapshotOf("names/sibling.txt");
    for (const auto& s : {from, to, folder, sibling})
        ASSERT_TRUE(s->isCurrent());
    ASSERT_EQ(at("names/from.txt").renameTo(QStringLiteral("to.txt")), 0);
    EXPECT_FALSE(from->isCurrent());
    EXPECT_FALSE(to->isCurrent());
    EXPECT_FALSE(folder->isCurrent());
    EXPECT_TRUE(sibling->isCurrent());
}

// A write tells by path what it concerns, down to the root's own spelling of it.
TEST_F(ItemSnapshotTest, AWriteStalesItsPathItsFolderAndASidecarsItem)
{
    const QByteArray work = QFile::encodeName(workPath(QString()));
    const struct {
        const char* name;
        QByteArray written;
        QByteArray seen;
        bool stale;
    } cases[] = {
        {"the path itself", work + "/a.txt", work + "/a.txt", true},
        {"its folder", work + "/a.txt", work, true},
        {"a sidecar's item", work + "/._a.txt", work + "/a.txt", true},
        {"a sibling", work + "/a.txt", work + "/b.txt", false},
        {"the sidecar of an item written", work + "/a.txt", work + "/._a.txt", false},
        {"the root, for an item in it", "/pendrimory-no-such-item", "/", true},
        {"an item of the root, for its sidecar", "/._pendrimory-no-such-item", "/pendrimory-no-such-item", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto seen = ItemSnapshot::take(c.seen);
        ASSERT_TRUE(seen->isCurrent());
        ItemSnapshot::invalidate(c.written);
        EXPECT_EQ(seen->isCurrent(), !c.stale);
    }
}
