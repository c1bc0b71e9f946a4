#include "inspector/ItemSetBuild.h"

#include "inspector/ItemDocument.h"
#include "inspector/support/DisplayFixture.h"
#include "items/ItemSnapshot.h"
#include "items/PathTexts.h"
#include "support/Fixtures.h"
#include "support/NativeNames.h"
#include "support/Serving.h"

#include <QDir>
#include <QFile>

#include <atomic>

namespace {

// A selection too big for the window thread to build at once.
constexpr int kMany = int(ItemSetBuild::kBuiltAtOnce) + 44;

class ItemSetBuildTest : public DisplayTest {
protected:
    // count empty files in a folder of their own, in name order.
    QList<FolderItem> files(const QString& folder, int count)
    {
        EXPECT_TRUE(QDir().mkpath(workPath(folder)));
        QList<FolderItem> items;
        for (int i = 0; i < count; ++i)
            items << file(folder + QStringLiteral("/item%1.txt").arg(i, 4, 10, QLatin1Char('0')));
        return items;
    }

    static QStringList texts(const QList<FolderItem>& items)
    {
        QStringList paths;
        for (const FolderItem& item : items)
            paths << PathTexts::of(item.nativePath());
        return paths;
    }

    static QStringList names(const QList<FolderItem>& items)
    {
        QStringList result;
        for (const FolderItem& item : items)
            result << item.Name();
        return result;
    }

    static bool built() { return Serving::waitUntil([] { return !ItemSetBuild::running(); }); }

    static ItemSetBuild::Result build(const ItemSetBuild::Request& request)
    {
        ItemSetBuild::Result result;
        const std::atomic<bool> never{false};
        ItemSetBuild::build(request, never, result);
        return result;
    }
};

TEST_F(ItemSetBuildTest, TheItemsComeFromTheTextsByTheirBytesInTheOrderAsked)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    NativeNames native;
    const QByteArray latin = QFile::encodeName(workPath(QStringLiteral("caf"))) + "\xe9.txt";
    ASSERT_TRUE(native.file(latin));
    const QString missing = workPath(QStringLiteral("gone.txt"));

    const struct {
        const char* name;
        QStringList texts;
        bool existingOnly;
        bool sort;
        int direction;
        QList<QByteArray> expected;
    } cases[] = {
        {"as given", {b.path(), a.path()}, false, false, 0, {b.nativePath(), a.nativePath()}},
        {"what does not exist is left out", {a.path(), missing, b.path()}, true, false, 0,
         {a.nativePath(), b.nativePath()}},
        {"or kept, as the file manager named it", {missing}, false, false, 0, {QFile::encodeName(missing)}},
        {"relative paths and NUL name nothing", {QStringLiteral("a.txt"), a.path() + QChar(0) + QStringLiteral("x")},
         false, false, 0, {}},
        {"a name that is no UTF-8 by its bytes", {PathTexts::of(latin)}, true, false, 0, {latin}},
        {"in the window's order, reversed", {a.path(), b.path()}, false, true, 1, {b.nativePath(), a.nativePath()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemSetBuild::Request request;
        request.texts = c.texts;
        request.existingOnly = c.existingOnly;
        request.sort = c.sort;
        request.sortDirection = c.direction;
        QList<QByteArray> paths;
        for (const FolderItem& item : build(request).items)
            paths << item.nativePath();
        EXPECT_EQ(paths, c.expected);
    }
}

// As refill compares: the same objects in the same order keep the set (and make no alias data);
// anything else replaces it, with alias data for each item unless it is a group of two or more.
TEST_F(ItemSetBuildTest, ABuildSaysWhetherTheItemsDifferAndMakesAliasDataOnlyForANewSet)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    const struct {
        const char* name;
        QList<FolderItem> current;
        QList<FolderItem> items;
        bool group;
        bool differs;
        int aliases;
    } cases[] = {
        {"the same items", {a, b}, {a, b}, false, false, 0},
        {"another order", {a, b}, {b, a}, false, true, 2},
        {"one less", {a, b}, {a}, false, true, 1},
        {"a group of two", {a}, {a, b}, true, true, 0},
        {"a group of one", {b}, {a}, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemSetBuild::Request request;
        request.items = c.items;
        request.compare = true;
        request.current = c.current;
        request.group = c.group;
        const ItemSetBuild::Result result = build(request);
        EXPECT_EQ(result.differs, c.differs);
        int made = 0;
        for (const QString& alias : result.aliases)
            made += alias.isEmpty() ? 0 : 1;
        EXPECT_EQ(made, c.aliases);
    }
}

// The message that names a big selection is answered before the set is built: the window
// thread hands the texts over and turns its loop while a worker looks at each item. The set
// and its group display come when it is done, with every item that exists counted.
TEST_F(ItemSetBuildTest, ABigSelectionIsShownAfterTheCallThatHandsItOver)
{
    m_set->setGroupinfo(true);
    QStringList paths = texts(files(QStringLiteral("shoot"), kMany));
    paths.insert(7, workPath(QStringLiteral("shoot/gone.txt")));

    ASSERT_TRUE(ItemDisplay::showItemSet(paths));
    EXPECT_EQ(m_model.count(), 0);
    EXPECT_EQ(m_shown->count(), 0);

    ASSERT_TRUE(Serving::waitUntil([&] { return m_shown->count() > 0; }));
    EXPECT_EQ(m_model.count(), kMany);
    EXPECT_EQ(m_shown->count(), 1);
    EXPECT_TRUE(m_model.shownItem().isNil());
    // The group display holds every item with the snapshot the worker took.
    const QList<FolderItem>& group = m_model.document().group();
    ASSERT_EQ(group.size(), kMany);
    EXPECT_EQ(group.first().Name(), QStringLiteral("item0000.txt"));
    EXPECT_NE(group.last().currentSnapshot(), nullptr);
    EXPECT_EQ(m_model.document().groupStamps().size(), kMany);
}

TEST_F(ItemSetBuildTest, ANewerSelectionOrAChoiceOfTheUserSupersedesASetBeingBuilt)
{
    const QList<FolderItem> first = files(QStringLiteral("first"), kMany);
    const QList<FolderItem> second = files(QStringLiteral("second"), kMany);
    const FolderItem chosen = file(QStringLiteral("chosen.txt"));
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QString expectedFirst;
        int expectedCount;
    } cases[] = {
        {"another selection", [&] { ItemDisplay::showItemSet(texts(second)); }, second.first().Name(), kMany},
        {"a small selection", [&] { ItemDisplay::showItemSet(texts({chosen})); }, chosen.Name(), 1},
        {"an item the user went to", [&] {
             m_set->setF(chosen);
             ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
         }, chosen.Name(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_set->null();
        m_shown->clear();
        ASSERT_TRUE(ItemDisplay::showItemSet(texts(first)));
        c.meanwhile();
        ASSERT_TRUE(built());
        ASSERT_TRUE(Serving::waitUntil([&] { return m_shown->count() > 0 && m_model.count() == c.expectedCount; }));
        EXPECT_EQ(m_model.items().first().Name(), c.expectedFirst);
        // The first selection was never shown.
        for (const QList<QVariant>& shown : *m_shown)
            EXPECT_FALSE(shown.at(0).value<FolderItem>().nativePath().contains("/first/"));
        EXPECT_EQ(m_shown->count(), 1);
    }
}

// A big group is looked at off the window thread for each display; a newer display before it
// comes back is the one shown, and the read it cancelled never shows.
TEST_F(ItemSetBuildTest, ABigGroupIsReadOffTheWindowThreadAndANewerDisplayWins)
{
    const QList<FolderItem> items = files(QStringLiteral("group"), kMany);
    m_set->setGroupinfo(true);
    m_set->fill(items);
    const auto shownAt = [&](int index) { return m_shown->at(index).at(0).value<FolderItem>(); };

    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    EXPECT_EQ(m_shown->count(), 0);
    ASSERT_TRUE(Serving::waitUntil([&] { return m_shown->count() == 1; }));
    EXPECT_EQ(m_model.document().group().size(), kMany);

    // Read again, but one item is shown by itself before the group comes back.
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    m_set->setGroupinfo(false);
    m_set->setcurrTo(3);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    ASSERT_EQ(m_shown->count(), 2);
    EXPECT_EQ(shownAt(1), items.at(3));

    // The worker takes one read at a time: once the next group is back, the cancelled read has
    // come and gone.
    m_set->setGroupinfo(true);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    ASSERT_TRUE(Serving::waitUntil([&] { return m_shown->count() == 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_shown->count(), 3);
    EXPECT_TRUE(shownAt(2).isNil());
    EXPECT_EQ(m_model.document().group().size(), kMany);
}

}
