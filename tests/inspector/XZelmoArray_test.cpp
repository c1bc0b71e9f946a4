/*
 * Checks the rules that work on an ItemSet: filling, stepping, removing, and finding items again
 * after they were renamed or moved. The model holds the items, while the XZelmoArray attached to
 * it as its rules keeps alias data in a list running parallel to them. Looking up an item goes
 * through these data, so a changed place on disk is noticed at that moment and written back to the
 * model. A model has one set of rules at a time, and the last tests follow how rules attach, give
 * way and leave.
 */
#include "inspector/XZelmoArray.h"

#include "inspector/ItemSet.h"
#include "inspector/support/SharedItemSet.h"
#include "items/ItemAliases.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

// The model is a member here and the rules are locals of the tests, so the model outlives the
// rules attached to it.
class XZelmoArrayTest : public TempHomeTest {
protected:
    FolderItem file(const QString& relative)
    {
        const QString path = workPath(relative);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(Fixtures::writeFile(path, "x"));
        return FolderItem::fromPath(path);
    }
    // mv, an outside tool, does the moving: the set learns of it only from the disk.
    static void mv(const QString& from, const QString& to)
    {
        // A failed ASSERT leaves only this helper. The test that called it goes on, though it is
        // marked as failed.
        ASSERT_EQ(Fixtures::runTool(QStringLiteral("mv"), {from, to}).exitCode, 0);
    }
    // Found items come back under their real path, with symbolic links resolved, so expected paths
    // must be resolved too. Call it after the move: for a file that does not exist the result is
    // empty.
    static QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

    ItemSet m_model;
};

dev_t deviceOf(const QString& path)
{
    struct stat info {};
    // Gives 0 when the path cannot be examined.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
}

}

TEST_F(XZelmoArrayTest, FindsARenamedOrMovedItemAgainAndDropsADeletedOne)
{
    const struct {
        const char* name;
        const char* movedTo;       // relative to the scratch folder; nullptr when deleted
    } cases[] = {
        {"renamed in its folder", "a/renamed.jpg"},
        {"moved to another folder", "b/deeper/photo.jpg"},
        {"moved and renamed", "b/other name.jpg"},
        {"deleted", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem original = file(QStringLiteral("a/photo.jpg"));
        // mv does not create folders, so the target folders must exist before the move.
        ASSERT_TRUE(QDir().mkpath(workPath(QStringLiteral("b/deeper"))));
        XZelmoArray set(m_model);
        // The alias data are taken here, while the file is still in its old place. Filling after
        // the move would leave nothing to search by.
        set.fill({original});
        if (c.movedTo) {
            mv(original.path(), workPath(QString::fromLatin1(c.movedTo)));
        } else {
            ASSERT_EQ(Fixtures::runTool(QStringLiteral("rm"), {original.path()}).exitCode, 0);
        }

        // This lookup does the searching. Until it is called, the set still holds the old path.
        const FolderItem found = set.item(0);
        if (c.movedTo) {
            EXPECT_EQ(found.path(), canonical(workPath(QString::fromLatin1(c.movedTo))));
            // The found item takes the entry's place; its alias data stay.
            EXPECT_EQ(set.arr().at(0), found);
            EXPECT_EQ(set.currF(), found);
            // Clears the moved file away before the next row makes a/photo.jpg anew.
            ASSERT_TRUE(QFile::remove(found.path()));
        } else {
            EXPECT_TRUE(found.isNil());
            EXPECT_TRUE(set.currF().isNil());
            EXPECT_FALSE(set.hasSelection());
            // A deleted item keeps its entry: arr still lists the old item, while item and currF
            // answer nil. Code that walks arr therefore can't take an entry as proof that the file
            // exists.
            EXPECT_EQ(set.arr().at(0), original);
        }
    }
}

TEST_F(XZelmoArrayTest, AnItemMovedToAnotherFileSystemIsNotFound)
{
    // A move across file systems is a copy and a delete: the item the set knew is gone.
    QTemporaryDir other(QStringLiteral("/dev/shm/pendrimory-XXXXXX"));
    // Without a second device the move would be a plain rename, which the set can follow, and the
    // test would check nothing.
    if (!other.isValid() || deviceOf(other.path()) == deviceOf(workPath(QString())))
        GTEST_SKIP() << "no second file system (/dev/shm) beside the temporary home";
    const FolderItem original = file(QStringLiteral("photo.jpg"));
    XZelmoArray set(m_model);
    set.fill({original});
    mv(original.path(), other.filePath(QStringLiteral("photo.jpg")));
    EXPECT_TRUE(set.item(0).isNil());
    // The entry that can't be found still counts.
    EXPECT_EQ(set.count(), 1);
}

TEST_F(XZelmoArrayTest, ASetLargerThanTheDescriptorLimitStillFindsItsItems)
{
    // With 88 items more than the limit, at least 88 have to be found without an open descriptor.
    const int total = ItemAliases::kMaxOpen + 88;
    QList<FolderItem> items;
    for (int i = 0; i < total; ++i)
        items << file(QStringLiteral("many/%1.jpg").arg(i));
    const int before = ItemAliases::openCount();
    XZelmoArray set(m_model);
    set.fill(items);
    EXPECT_LE(ItemAliases::openCount(), ItemAliases::kMaxOpen);
    EXPECT_GE(ItemAliases::openCount(), before);

    // The first item's descriptor was closed for the later ones: found by its inode in its
    // folder. The last still has its descriptor and follows a move to another folder.
    mv(items.first().path(), workPath(QStringLiteral("many/first renamed.jpg")));
    mv(items.last().path(), workPath(QStringLiteral("last.jpg")));
    EXPECT_EQ(set.item(0).path(), canonical(workPath(QStringLiteral("many/first renamed.jpg"))));
    EXPECT_EQ(set.item(total - 1).path(), canonical(workPath(QStringLiteral("last.jpg"))));

    // Replacing the set gives its descriptors back.
    set.null();
    // The count covers the whole program, so zero means that no other set is holding descriptors
    // at this point either.
    EXPECT_EQ(ItemAliases::openCount(), 0);
}

TEST_F(XZelmoArrayTest, ANewSetIsEmptyAndNeutral)
{
    XZelmoArray set(m_model);
    EXPECT_EQ(set.curri(), 0);
    EXPECT_TRUE(set.currF().isNil());
    EXPECT_EQ(set.count(), 0);
    // The highest valid index, which is -1 for an empty set.
    EXPECT_EQ(set.DoUbound(), -1);
    EXPECT_FALSE(set.hasSelection());
    EXPECT_EQ(set.Label(), 0);
    // In an empty set NextItem answers true and dostep 0, the same answers as after a real step.
    // They do not prove that there is a current item.
    EXPECT_TRUE(set.NextItem(false, false, 1));
    EXPECT_EQ(set.dostep(1), 0);
    EXPECT_EQ(set.setCurrF(file(QStringLiteral("x"))), -1);
}

TEST_F(XZelmoArrayTest, IndexOperationsStayInsideTheSet)
{
    const FolderItem a = file(QStringLiteral("a")), b = file(QStringLiteral("b")), c = file(QStringLiteral("c"));
    XZelmoArray set(m_model);
    // The rows run one after another on the same set, each starting from the state the last one
    // left. Position 5 in a set of three is cut to 2, but -3 is stored as it is. Removing an entry
    // does not correct the position: after remove(0) two items are left and curri is still 2, one
    // past the end. A missing item given to setF leaves both the items and the position alone.
    const struct {
        const char* name;
        // The table only stores these actions; each one runs when the loop reaches its row.
        std::function<void()> act;
        int count;
        int curri;
    } cases[] = {
        {"fill", [&] { set.fill({a, b, c}); }, 3, 0},
        {"remove a negative index", [&] { set.remove(-1); }, 3, 0},
        {"remove past the end", [&] { set.remove(3); }, 3, 0},
        {"setcurrTo past the end", [&] { set.setcurrTo(5); }, 3, 2},
        {"setcurrTo below zero is stored", [&] { set.setcurrTo(-3); }, 3, -3},
        {"remove keeps curri", [&] { set.setcurrTo(2), set.remove(0); }, 2, 2},
        {"null", [&] { set.null(); }, 0, -1},
        {"setF with a missing item", [&] { set.fill({a, b}), set.setcurrTo(1), set.setF(FolderItem::fromPath(workPath("gone"))); }, 2, 1},
        {"setF", [&] { set.setF(c); }, 1, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        row.act();
        EXPECT_EQ(set.count(), row.count);
        // Items and alias data are matched by index, so both lists must have the same length after
        // each operation.
        EXPECT_EQ(set.Aarr().size(), row.count);
        EXPECT_EQ(set.curri(), row.curri);
    }
    EXPECT_EQ(set.currF(), c);
}

TEST_F(XZelmoArrayTest, StepsWithoutWrappingAround)
{
    const FolderItem a = file(QStringLiteral("a")), b = file(QStringLiteral("b")), c = file(QStringLiteral("c"));
    // The flags last and first go straight to an end and need no direction. NextItem answers true
    // only if the position changed, so "to the last" from index 2 of three items gives false.
    const struct {
        const char* name;
        bool group;
        int from;
        bool last, first;
        int direction;
        bool moved;
        int to;
    } cases[] = {
        {"forward", false, 0, false, false, 1, true, 1},
        {"forward at the end", false, 2, false, false, 1, false, 2},
        {"back", false, 2, false, false, -1, true, 1},
        {"back at the start", false, 0, false, false, -1, false, 0},
        {"to the last", false, 0, true, false, 0, true, 2},
        {"to the last from there", false, 2, true, false, 0, false, 2},
        {"to the first", false, 2, false, true, 0, true, 0},
        {"in a group", true, 0, false, false, 1, false, 0},
    };
    for (const auto& c0 : cases) {
        SCOPED_TRACE(c0.name);
        XZelmoArray set(m_model);
        set.setGroupinfo(c0.group);
        set.fill({a, b, c});
        // Set after fill, because fill puts the position back to 0.
        set.setCurri(c0.from);
        EXPECT_EQ(set.NextItem(c0.last, c0.first, c0.direction), c0.moved);
        EXPECT_EQ(set.curri(), c0.to);
    }

    // The presentation's steps, group display or not.
    const struct {
        int step, from, result, to;
    } steps[] = {
        {1, 0, 0, 1}, {1, 2, -1, 2}, {-1, 1, 0, 0}, {-1, 0, -1, 0}, {7, 2, 0, 1},
        {10, 0, 0, 2}, {10, 2, -1, 2}, {-10, 2, 0, 0}, {-10, 0, -1, 0},
    };
    // dostep answers 0 when it moved and -1 when it was already at the end asked for. Steps of 1
    // and -1 go to the neighbour, 10 and -10 to the last and the first item: 10 from index 0 of
    // three lands on 2. The group flag is set here on purpose, since it stops NextItem but not
    // dostep.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << s.step << " from " << s.from);
        XZelmoArray set(m_model);
        set.setGroupinfo(true);
        set.fill({a, b, c});
        set.setCurri(s.from);
        EXPECT_EQ(set.dostep(s.step), s.result);
        EXPECT_EQ(set.curri(), s.to);
    }
}

TEST_F(XZelmoArrayTest, GroupDisplayHasNoSingleCurrentItem)
{
    const FolderItem a = file(QStringLiteral("a")), b = file(QStringLiteral("b")), c = file(QStringLiteral("c"));
    XZelmoArray set(m_model);
    set.setGroupinfo(true);
    set.Append(a);
    EXPECT_EQ(set.currF(), a);
    // One item is not yet a real group even with the flag set, so there is still a current item.
    // From the second item on, currF is nil and getCurri gives -1.
    EXPECT_FALSE(set.Realgroupinfo());
    EXPECT_EQ(set.getCurri(), 0);
    EXPECT_EQ(set.showcurrf(false, false), -1);
    set.Append(b);
    set.Append(c);
    EXPECT_TRUE(set.currF().isNil());
    EXPECT_EQ(set.getCurri(), -1);
    // Only the first item put into the empty set keeps alias data.
    EXPECT_FALSE(set.Aarr().at(0).isEmpty());
    EXPECT_TRUE(set.Aarr().at(1).isEmpty());
    EXPECT_TRUE(set.Aarr().at(2).isEmpty());
    set.null();
    // Emptying the set removes the items but leaves the choice of group display as it was.
    EXPECT_TRUE(set.groupinfo());
    EXPECT_FALSE(set.iptcgroupedit());
}

TEST_F(XZelmoArrayTest, RefillKeepsThePositionWhenNothingChanged)
{
    const FolderItem a = file(QStringLiteral("a")), b = file(QStringLiteral("b")), c = file(QStringLiteral("c"));
    // Only the same items in the same order count as unchanged. Then refill answers false and the
    // position stays at 2; any other list replaces the set and starts again at 0.
    const struct {
        const char* name;
        QList<FolderItem> items;
        bool replaced;
        int curri;
    } cases[] = {
        {"same items, same order", {a, b, c}, false, 2},
        {"another order", {c, b, a}, true, 0},
        {"fewer items", {a, b}, true, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        XZelmoArray set(m_model);
        set.fill({a, b, c});
        set.setCurri(2);
        EXPECT_EQ(set.refill(row.items), row.replaced);
        EXPECT_EQ(set.curri(), row.curri);
        EXPECT_EQ(set.arr(), row.items);
    }
}

TEST_F(XZelmoArrayTest, CurrFisAliasAsksAboutTheCurrentItem)
{
    const FolderItem target = file(QStringLiteral("target"));
    // The item is made from the path before the link exists. Its own path has to be kept, for if
    // it were resolved to the target, both entries would be the same file and the second check
    // would fail.
    const FolderItem link = FolderItem::fromPath(workPath(QStringLiteral("link")));
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("ln"), {QStringLiteral("-s"), target.path(), link.path()}).exitCode, 0);
    XZelmoArray set(m_model);
    set.fill({target, link});
    EXPECT_FALSE(set.currFisAlias());
    set.setCurri(1);
    EXPECT_TRUE(set.currFisAlias());
}

TEST_F(XZelmoArrayTest, AViewCannotReplaceTheSetWhileALoopWalksIt)
{
    // refill walks the set; finding a renamed item changes the model, and a view that answers
    // by emptying the set must not pull the items from under the walk.
    const FolderItem a = file(QStringLiteral("a")), b = file(QStringLiteral("b"));
    XZelmoArray set(m_model);
    set.fill({a, b});
    mv(a.path(), workPath(QStringLiteral("a2")));
    int calls = 0;
    QObject::connect(&m_model, &ItemSet::setChanged, &m_model, [&] {
        ++calls;
        set.null();
        set.fill({});
    });
    const FolderItem moved = FolderItem::fromPath(canonical(workPath(QStringLiteral("a2"))));
    // During the walk the first entry turns from a into a2, and the model reports the change. The
    // null and fill called by the view at that moment have no effect, so the set ends up equal to
    // the new list and refill answers false. The single call shows that the blocked changes sent
    // no signal of their own.
    EXPECT_FALSE(set.refill({moved, b}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(set.arr(), (QList<FolderItem>{moved, b}));
}

TEST_F(XZelmoArrayTest, RulesAttachToTheirModelAndLeaveItAsTheyGo)
{
    ItemSet other;
    {
        XZelmoArray first(m_model);
        EXPECT_EQ(m_model.rules(), &first);
        // Rules belong to the model they were made with, and another model does not take them.
        other.setRules(&first);
        EXPECT_EQ(other.rules(), nullptr) << "rules of another model";
        {
            // Making new rules attaches them at once, in place of the ones before.
            XZelmoArray second(m_model);
            EXPECT_EQ(m_model.rules(), &second);
        }
        EXPECT_EQ(m_model.rules(), nullptr) << "the rules that went were the model's";
        // When rules go, the earlier ones do not come back by themselves; they have to be attached
        // again.
        first.attach();
        EXPECT_EQ(m_model.rules(), &first);
        {
            XZelmoArray replaced(m_model);
            // From here on, replaced is no longer the model's rules. Its destructor must notice
            // this, or it would take first off the model.
            first.attach();
        }
        EXPECT_EQ(m_model.rules(), &first) << "rules that were no longer the model's leave it alone";
    }
    EXPECT_EQ(m_model.rules(), nullptr);
}

// Rules put back on a model that other rules filled meanwhile must not find their own old
// items again in place of the model's.
TEST_F(XZelmoArrayTest, RulesAttachedAgainTakeTheModelsItemsWithoutTheirOldAliasData)
{
    const FolderItem mine = file(QStringLiteral("mine.txt"));
    const FolderItem theirs = file(QStringLiteral("theirs.txt"));
    XZelmoArray first(m_model);
    first.fill({mine});
    {
        XZelmoArray second(m_model);
        // This changes the items in the model, while first still keeps alias data for mine.txt.
        // The items stay in the model after second has gone.
        second.fill({theirs});
    }
    first.attach();
    ASSERT_EQ(first.count(), 1);
    EXPECT_EQ(first.Aarr().size(), 1);
    // mine.txt still exists, so old alias data left in first would lead the lookup to it. A nil
    // item shows that they were dropped on attaching.
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("rm"), {theirs.path()}).exitCode, 0);
    EXPECT_TRUE(first.item(0).isNil());
    EXPECT_EQ(first.arr().at(0), theirs);
    first.remove(0);
    EXPECT_EQ(first.count(), 0);
    EXPECT_TRUE(first.Aarr().isEmpty());
}

TEST_F(XZelmoArrayTest, TheProgramsSetIsFoundOnTheSharedModel)
{
    resetSharedItemSet();
    XZelmoArray& program = XZelmoArray::makeCurrent();
    EXPECT_EQ(&program.model(), &ItemSet::shared());
    EXPECT_EQ(ItemSet::shared().rules(), &program);
    {
        XZelmoArray own(ItemSet::shared());
        EXPECT_EQ(ItemSet::shared().rules(), &own);
        // Asking for the program's set also attaches it again, so own loses its place on the
        // shared model here although it still exists.
        EXPECT_EQ(&XZelmoArray::makeCurrent(), &program) << "made once";
        EXPECT_EQ(ItemSet::shared().rules(), &program);
    }
    // own has been destroyed by now, without taking the program's rules off the model.
    EXPECT_EQ(ItemSet::shared().rules(), &program);
    resetSharedItemSet();
    EXPECT_EQ(ItemSet::shared().rules(), nullptr);
}
