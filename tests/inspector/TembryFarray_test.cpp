/*
 * Checks the order in which TembryFarray returns file items for a given key and direction. Tables
 * pair input items with the names expected back; the sorted helper fills a sorter, sorts it and
 * reads it through GetArray, while the long-list test reads arr. Name cases can use paths with no
 * file behind them, but dates, sizes, kinds and comments need files written in the work folder.
 * The later tests tie the keys to the file manager's order text, passed through SelectionMailbox,
 * and to the kind names from StandardInfoRows.
 */
#include "inspector/TembryFarray.h"

#include "filesystem/SelectionMailbox.h"
#include "filesystem/TembryAEModul.h"
#include "infolist/StandardInfoRows.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

class TembryFarrayTest : public TempHomeTest {
protected:
    // A file with the given contents and, through touch (an outside tool), the given date.
    FolderItem file(const QString& name, const char* touchDate = nullptr, qsizetype size = 1)
    {
        const QString path = workPath(name);
        // EXPECT is needed here because ASSERT can't be used in a function that returns a value. A
        // failed write or touch is recorded and the test runs on.
        EXPECT_TRUE(Fixtures::writeFile(path, QByteArray(size, 'x')));
        if (touchDate) {
            EXPECT_EQ(Fixtures::runTool(QStringLiteral("touch"), {"-d", touchDate, path}).exitCode, 0);
        }
        return FolderItem::fromPath(path);
    }

    static QStringList namesOf(const QList<FolderItem>& items)
    {
        QStringList names;
        for (const FolderItem& item : items)
            names << item.Name();
        return names;
    }

    // Each call builds its own sorter, so no case can inherit order from the one before. Direction
    // 0 is ascending and 1 descending.
    static QStringList sorted(const QList<FolderItem>& items, int key, int direction)
    {
        TembryFarray sorter(items);
        sorter.sort(key, direction);
        QList<FolderItem> back;
        sorter.GetArray(back);
        return namesOf(back);
    }
};

// QTemporaryDir cannot remove a name that is not UTF-8: a test takes its files away itself.
struct RemovedAtEnd {
    // The names are kept as raw bytes, since a name that is not UTF-8 may not survive conversion
    // to text. The destructor also runs when an ASSERT leaves the test early, and unlink takes
    // away a symlink itself, not its target.
    QList<QByteArray> paths;
    ~RemovedAtEnd()
    {
        for (const QByteArray& path : paths)
            ::unlink(path.constData());
    }
};

// Nothing is created on disk, so these items suit only keys that come from the name.
FolderItem named(const QString& name)
{
    return FolderItem::fromPath(QStringLiteral("/nowhere/") + name);
}

}

TEST_F(TembryFarrayTest, OrdersByEveryKey)
{
    // The dates lie on both sides of 1970 and differ in their number of digits as seconds.
    const QList<FolderItem> dated = {file("y2020", "2020-01-01 12:00"), file("y1960", "1960-06-01 12:00"),
                                     file("y2000", "2000-01-01 12:00"), file("y1903", "1903-03-01 12:00")};
    // Three files of one second: ties.
    const QList<FolderItem> tied = {file("t1", "2011-05-05 10:00:00"), file("t2", "2011-05-05 10:00:00"),
                                    file("t3", "2011-05-05 10:00:00")};
    const QList<FolderItem> sized = {file("mid", nullptr, 20000), file("big", nullptr, 300000),
                                     file("small", nullptr, 1)};
    // Descending must mirror ascending, ties included: b, A, a sorts to A, a, b because A came in
    // before its equal a, and then to b, a, A. Key 6 compares character codes, so B (66) precedes
    // a (97). Dates must compare as numbers: 2000 is about 946 million seconds and 2020 about
    // 1,577 million, which as text would put 2020 first.
    const struct {
        const char* name;
        QList<FolderItem> items;
        int key;
        int direction;
        QStringList expected;
    } cases[] = {
        {"empty", {}, 1, 0, {}},
        {"one item", {named("only")}, 1, 1, {"only"}},
        {"name: equal keys keep their order", {named("b"), named("A"), named("a")}, 1, 0, {"A", "a", "b"}},
        {"name descending: the exact reverse", {named("b"), named("A"), named("a")}, 1, 1, {"b", "a", "A"}},
        {"a name before its longer form", {named("photo 2"), named("photo")}, 1, 0, {"photo", "photo 2"}},
        {"a name after its longer form, descending", {named("photo"), named("photo 2")}, 1, 1, {"photo 2", "photo"}},
        {"exact name keeps case apart", {named("b"), named("a"), named("B")}, 6, 0, {"B", "a", "b"}},
        {"modification dates of every era", dated, 3, 0, {"y1903", "y1960", "y2000", "y2020"}},
        {"modification dates descending", dated, 3, 1, {"y2020", "y2000", "y1960", "y1903"}},
        {"equal dates ascending", tied, 3, 0, {"t1", "t2", "t3"}},
        {"equal dates descending come out reversed", tied, 3, 1, {"t3", "t2", "t1"}},
        {"physical size", sized, 4, 0, {"small", "mid", "big"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted(c.items, c.key, c.direction), c.expected);
    }
}

TEST_F(TembryFarrayTest, KeepsEveryItemOfALongListExactlyOnce)
{
    // Far past 10,000, with many equal keys: nothing may be lost or doubled.
    QList<FolderItem> items;
    // The first number repeats, so 206 or 207 names share each prefix, and the second makes every
    // name unique. Item 97 becomes "n0 97", next to "n0 0" from item 0.
    for (int i = 0; i < 20000; ++i)
        items << named(QStringLiteral("n%1 %2").arg(i % 97).arg(i));
    // The input order differs from run to run, but the expected list does not, because unique
    // names have just one sorted order.
    std::shuffle(items.begin(), items.end(), *QRandomGenerator::global());
    for (const int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        TembryFarray sorter(items);
        sorter.sort(TembryFarray::kName, direction);
        const QList<FolderItem>& result = sorter.arr();
        ASSERT_EQ(result.size(), items.size());
        const QStringList names = namesOf(result);
        // A set drops repeats, so it comes out smaller if one item was doubled while another was
        // lost, which the size check alone would miss.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), items.size());
        QStringList expected = namesOf(items);
        std::sort(expected.begin(), expected.end());
        if (direction != 0)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

TEST_F(TembryFarrayTest, TheFileManagersSortOrdersGiveTheirOrder)
{
    // Each file leads in one order: names a-c, modification and creation dates, sizes, kinds
    // and comments all differ.
    const FolderItem pdf = file("a.pdf", "2001-01-01", 9000);
    const FolderItem png = file("b.png", "1999-01-01", 200000);
    const FolderItem txt = file("c.txt", "2010-01-01", 1);
    // touch sets access and modification times only, so creation dates are set here. They give
    // png, txt, pdf, unlike the modification order png, pdf, txt.
    ASSERT_EQ(png.setCreationDate(Date::fromUnixSeconds(100)), 0);
    ASSERT_EQ(txt.setCreationDate(Date::fromUnixSeconds(200)), 0);
    ASSERT_EQ(pdf.setCreationDate(Date::fromUnixSeconds(300)), 0);
    ASSERT_EQ(txt.setComment(QStringLiteral("apples")), 0);
    ASSERT_EQ(pdf.setComment(QStringLiteral("bananas")), 0);
    ASSERT_EQ(png.setComment(QStringLiteral("cherries")), 0);
    const QList<FolderItem> items = {txt, png, pdf};

    // The input is c, b, a, so "not arranged" must really sort by name to give a, b, c. "arranged
    // by size" expects that name order too, not the sizes 1, 9000, 200000 in sequence.
    const struct {
        const char* order;
        QStringList expected;
    } cases[] = {
        {"name column-normal", {"a.pdf", "b.png", "c.txt"}},
        {"name column-reversed", {"c.txt", "b.png", "a.pdf"}},
        {"creation date column-normal", {"b.png", "c.txt", "a.pdf"}},
        {"creation date column-reversed", {"a.pdf", "c.txt", "b.png"}},
        {"modification date column-normal", {"b.png", "a.pdf", "c.txt"}},
        {"modification date column-reversed", {"c.txt", "a.pdf", "b.png"}},
        {"size column-normal", {"c.txt", "a.pdf", "b.png"}},
        {"size column-reversed", {"b.png", "a.pdf", "c.txt"}},
        // "PDF document", "PNG image", "plain text document"
        {"kind column-normal", {"a.pdf", "b.png", "c.txt"}},
        {"kind column-reversed", {"c.txt", "b.png", "a.pdf"}},
        {"comment column-normal", {"c.txt", "a.pdf", "b.png"}},
        {"comment column-reversed", {"b.png", "a.pdf", "c.txt"}},
        {"not arranged", {"a.pdf", "b.png", "c.txt"}},
        {"arranged by creation date", {"b.png", "c.txt", "a.pdf"}},
        {"arranged by modification date", {"b.png", "a.pdf", "c.txt"}},
        {"arranged by size", {"a.pdf", "b.png", "c.txt"}},
        {"arranged by kind", {"a.pdf", "b.png", "c.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // The order text goes into the shared mailbox first, because ASGetFinderSorting is given
        // no text and only fills in key and direction. Each case replaces the text of the last.
        SelectionMailbox::shared().receive({}, QString::fromLatin1(c.order), {});
        int key = 0;
        int direction = 0;
        TembryAEModul::ASGetFinderSorting(key, direction);
        EXPECT_EQ(sorted(items, key, direction), c.expected);
    }
}

// The kind key is the kind the info list shows after type and creator: where a name says
// nothing the content decides, for a name that is not UTF-8 too, and an alias sorts as what it
// points to.
TEST_F(TembryFarrayTest, KindOrdersAsTheInfoListNamesTheKinds)
{
    // The length has to be given: without it the array would end at the first zero byte, after
    // eight bytes.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\0\0\0\0", 29);
    const QByteArray folder = QFile::encodeName(workPath("kinds")) + '/';
    // This must come before the loop, which writes its files into kinds and points the alias at
    // Folder.
    ASSERT_TRUE(Fixtures::makeFolder(workPath("kinds/Folder")));
    const auto write = [](const QByteArray& bytes) {
        // The bytes are captured by value, since the temporary passed to write is gone by the time
        // the loop calls the function.
        return [bytes](const QByteArray& path) {
            const std::unique_ptr<BinaryStream> file = FolderItem::fromNativePath(path).CreateBinaryFile(QString());
            return file && file->Write(bytes) == 0 && file->Close() == 0;
        };
    };
    // A null make marks an entry that already exists, here Folder, and the loop neither creates
    // nor unlinks it.
    const struct {
        const char* kind;
        QByteArray nativeName;
        std::function<bool(const QByteArray& path)> make;
    } cases[] = {
        {"plain text document", "notes", write("plain words\n")},
        {"folder", "Folder", nullptr},
        {"PNG image, by its content", "caf\xe9", write(png)},
        {"unknown", "blob", write(QByteArray("\x01\x02\x00\xff", 4))},
        {"folder, through an alias", "to folder",
         [folder](const QByteArray& path) { return ::symlink(folder + "Folder", path.constData()) == 0; }},
    };
    QList<FolderItem> items;
    RemovedAtEnd removed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.make) {
            // The path is noted before the file is made, so a half-finished creation is still
            // cleaned up. Unlinking a path that was never created just fails, and that result is
            // ignored.
            removed.paths << folder + c.nativeName;
            ASSERT_TRUE(c.make(folder + c.nativeName));
        }
        items << FolderItem::fromNativePath(folder + c.nativeName);
    }
    // "PNG image", "folder", "plain text document", "unknown"; equal kinds keep their order.
    const QStringList expected = {QStringLiteral("caf\uf7e9"), "Folder", "to folder", "notes", "blob"};
    // Capitals sort before small letters, so "PNG image" leads "folder". Folder and its alias tie
    // and keep their input order. The name byte E9 is expected back as the character F7E9.
    EXPECT_EQ(sorted(items, TembryFarray::kKind, 0), expected);
    QStringList reversed = expected;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(sorted(items, TembryFarray::kKind, 1), reversed);

    // A second ordering, built from the shown kind names without the sorter, must agree with it.
    // It has to be a stable sort, or the two equal folder kinds could swap.
    QList<FolderItem> byShownKind = items;
    std::stable_sort(byShownKind.begin(), byShownKind.end(), [](const FolderItem& a, const FolderItem& b) {
        return QString::compare(StandardInfoRows::MCreatorName(a), StandardInfoRows::MCreatorName(b)) < 0;
    });
    EXPECT_EQ(namesOf(byShownKind), expected);
}
