/*
 * Drives ItemSet directly and watches it through its signals and getters. The set holds a list of
 * items with a current index, and separately the item on display with its comment, label, kinds
 * and group flag. The first test covers the index rules, the second the order in which display
 * changes are announced. The last works on real files, because identity there belongs to the file
 * first picked and not to its path.
 */
#include "inspector/ItemSet.h"

#include "support/TempHome.h"

#include <cstdio>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The paths are only compared, so no file needs to exist behind them.
QList<FolderItem> items(std::initializer_list<const char*> paths)
{
    QList<FolderItem> list;
    for (const char* path : paths)
        list << FolderItem::fromPath(QString::fromLatin1(path));
    return list;
}

}

TEST(ItemSet, TheSetKeepsItsCurrentIndexInsideIt)
{
    ItemSet set;
    QSignalSpy changed(&set, &ItemSet::setChanged);
    QSignalSpy moved(&set, &ItemSet::currentIndexChanged);
    EXPECT_EQ(set.currentIndex(), -1);
    EXPECT_TRUE(set.currentItem().isNil());

    // An index asked for along with new items is clamped: 7 of three items gives 2, and -3 gives
    // 0. With no items there is nothing to clamp to, so the index is -1 and the current item is
    // nil.
    const struct {
        const char* name;
        QList<FolderItem> items;
        int asked;
        int current;
    } cases[] = {
        {"first", items({"/a", "/b", "/c"}), 0, 0},
        {"past the end", items({"/a", "/b", "/c"}), 7, 2},
        {"before the start", items({"/a", "/b"}), -3, 0},
        {"empty", {}, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changed.clear();
        set.setItems(c.items, c.asked);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(set.currentIndex(), c.current);
        EXPECT_EQ(set.currentItem(), c.current < 0 ? FolderItem() : c.items.at(c.current));
    }

    set.setItems(items({"/a", "/b", "/c"}));
    moved.clear();
    // Unlike setItems, setCurrentIndex ignores an index outside the set. 1 is a move, the second 1
    // is none, 5 and -1 are dropped, and 2 is the second move. Clamping 5 would have moved to 2
    // already and changed what is heard.
    for (const int index : {1, 1, 5, -1, 2}) {
        SCOPED_TRACE(index);
        set.setCurrentIndex(index);
    }
    // Only real moves are news.
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 1);
    EXPECT_EQ(moved.at(1).at(0).toInt(), 2);
}

TEST(ItemSet, DisplayStagesAndLaterChangesSignalInTurn)
{
    ItemSet set;
    // All signals write to one list, so the comparison checks their order across signals as well
    // as their number.
    QStringList heard;
    QObject::connect(&set, &ItemSet::itemChanged, [&](const FolderItem& item) { heard << "item " + item.path(); });
    QObject::connect(&set, &ItemSet::kindKnown, [&](int kind, int sub) { heard << QStringLiteral("kind %1/%2").arg(kind).arg(sub); });
    QObject::connect(&set, &ItemSet::metadataRead, [&] { heard << "metadata"; });
    QObject::connect(&set, &ItemSet::previewReady, [&] { heard << "preview"; });
    QObject::connect(&set, &ItemSet::commentChanged, [&](const QString& c) { heard << "comment " + c; });
    QObject::connect(&set, &ItemSet::labelChanged, [&](int label) { heard << QStringLiteral("label %1").arg(label); });
    QObject::connect(&set, &ItemSet::groupChanged, [&](bool group) { heard << QStringLiteral("group %1").arg(group); });

    const FolderItem first = FolderItem::fromPath(QStringLiteral("/first.jpg"));
    const FolderItem second = FolderItem::fromPath(QStringLiteral("/second.txt"));
    // The comment and label given here are the baseline for the setters below. That is why the
    // label 2 and the same comment stay silent, as does group false, which is the starting state.
    set.showItem(first, QStringLiteral("shot in May"), 2);
    set.setKind(1, 1);
    set.setMetadataRead();
    set.setPreviewReady();
    set.setComment(QStringLiteral("shot in May"));   // unchanged: no news
    set.setComment(QStringLiteral("shot in June"));
    set.setLabel(2);
    set.setLabel(5);
    set.setGroup(false);
    set.setGroup(true);
    set.showItem(second, QString(), 0);

    EXPECT_EQ(heard, QStringList({"item /first.jpg", "kind 1/1", "metadata", "preview", "comment shot in June",
                                  "label 5", "group 1", "item /second.txt"}));
    // The item shown before is kept for the next display's comparison, and a new item starts
    // with its own comment and no kind yet.
    EXPECT_EQ(set.shownItem(), second);
    EXPECT_EQ(set.previousShownItem(), first);
    EXPECT_EQ(set.comment(), QString());
    EXPECT_EQ(set.editedComment(), QString());
    EXPECT_EQ(set.previewKind(), 0);
    EXPECT_EQ(set.pictureKind(), 0);
}

// A batch renames a picked item and puts the renamed one in its place: the set goes on naming
// the object picked, not whatever another program put at the new name since. An item that
// was never picked is looked at when it comes in.
TEST(ItemSet, AnItemRenamedByTheProgramKeepsWhatWasPicked)
{
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "picked" : "not picked");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path());
        for (const char* name : {"/a", "/other"})
            std::fclose(std::fopen(QByteArray(folder + name).constData(), "w"));
        ItemSet set;
        set.setItems({FolderItem::fromNativePath(folder + "/a")});
        // Taken before the rename, while the path still leads to the file that was picked.
        const ItemIdentity first = set.identityAt(0);
        ASSERT_TRUE(first.isKnown());
        // pickedAs returns an item that carries the identity, and the rename has to start from
        // that one for the identity to travel on into the renamed item.
        const FolderItem item = picked ? set.currentItem().pickedAs(first) : set.currentItem();

        FolderItem renamed;
        ASSERT_EQ(item.renameTo(QStringLiteral("b"), &renamed), 0);
        // Another program swaps its own file in at the new name.
        ASSERT_EQ(std::rename(QByteArray(folder + "/other").constData(), QByteArray(folder + "/b").constData()), 0);
        // By now the new name leads to the other file, so an identity read from the path here
        // differs from the one taken at the start.
        set.replaceItemAt(0, renamed);

        const ItemIdentity atNewName = ItemIdentity::of(folder + "/b");
        // A picked item keeps the first identity. One that was not picked gets the identity of
        // whatever is at the new name when it is put in.
        EXPECT_EQ(set.identityAt(0) == first, picked);
        EXPECT_EQ(set.identityAt(0).standsFor(atNewName), !picked);
    }
}
