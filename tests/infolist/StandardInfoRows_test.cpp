/*
 * Checks the rows the info list shows of one item against what stat and df report, and the text
 * functions behind those rows against fixed tables. The fixture keeps one value array and one item
 * state; build() resets both and has MStandardinfo fill them, and the tests then read the array by
 * field id. The array starts out filled with the word "untouched", so a field the call emptied can
 * be told from one it never wrote. Where times are compared, stat runs before the item is opened.
 * The two text tests at the end need no files and call the functions directly.
 */
#include "infolist/StandardInfoRows.h"

#include "filesystem/Labels.h"
#include "foundation/TembryStringTools.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using StandardInfoRows::SpecialData;

// The date text of a stat field (seconds since 1970); empty for 0, which stat gives for none.
QString dateOf(const QByteArray& seconds)
{
    // toLongLong gives 0 for text that is no number, so such a field reads as "no date" as well.
    const qint64 value = seconds.trimmed().toLongLong();
    return value == 0 ? QString() : StandardInfoRows::catalogDateText(Date::fromUnixSeconds(value));
}

// Stamps both times in whole seconds, which is what stat prints for %X and %Y. A link is stamped
// itself, not its target. The ASSERT leaves only this helper: a calling test runs on with the
// failure recorded.
void setTimes(const QString& path, qint64 accessed, qint64 modified)
{
    // utimensat takes the access time first and the modification time second.
    const struct timespec times[2] = {{accessed, 0}, {modified, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// QTemporaryDir cannot remove a name that is not UTF-8: a test takes its files away itself.
struct RemovedAtEnd {
    QList<QByteArray> paths;
    // Runs when the test body ends, also when an ASSERT leaves it early, and before the fixture's
    // TearDown. A path that was never made only makes unlink fail, which is ignored; a folder is
    // not removed this way.
    ~RemovedAtEnd()
    {
        for (const QByteArray& path : paths)
            ::unlink(path.constData());
    }
};

class StandardInfoRowsTest : public TempHomeTest {
protected:
    StandardInfoRows::Values values;
    StandardInfoRows::ItemState state;

    // The list's size text stands in for the size texts' rule: the item's length, folders none.
    static QString size(const FolderItem& item) { return item.Directory() ? QString() : QString::number(item.Length()); }

    // Fills the fixture's values and state from the item, with no special data. Both are reset
    // first, so that nothing of the item built before can satisfy a check.
    void build(const FolderItem& item)
    {
        values.fill(QStringLiteral("untouched"));
        state = {};
        StandardInfoRows::MStandardinfo(item, SpecialData(), &StandardInfoRowsTest::size, values, state);
    }
};

TEST_F(StandardInfoRowsTest, ItemRowsMatchWhatStatSees)
{
    // Without stat there is nothing to compare with, so the test fails here instead of being
    // skipped.
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("stat")));
    ASSERT_TRUE(Fixtures::writeFile(workPath("plain.txt"), "hello, world"));
    ASSERT_TRUE(Fixtures::writeFile(workPath("typed.txt"), "typed"));
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Folder")));
    ASSERT_EQ(::symlink(QFile::encodeName(workPath("plain.txt")).constData(),
                        QFile::encodeName(workPath("link.txt")).constData()), 0);
    const FolderItem typed = FolderItem::fromPath(workPath("typed.txt"));
    ASSERT_EQ(typed.setMacType(QStringLiteral("TEXT")), 0);
    ASSERT_EQ(typed.setMacCreator(QStringLiteral("ttxt")), 0);
    ASSERT_EQ(Labels::MLabel(typed, 2), 0);
    // typed.txt does have a backup date, but one before 1957: its dash comes from the date rule,
    // while the dash of the other items comes from having no backup date.
    ASSERT_EQ(typed.setBackupDate(Date::fromQDateTime(QDateTime(QDate(1950, 3, 1), QTime(12, 0)))), 0);
    // The times are set after types, label and backup date, so none of that work can move them.
    // Access (2 January 2020, 03:04:05 UTC) and modification (7 June 2021, 08:09:10 UTC) differ,
    // so rows 5 and 7 cannot be swapped unnoticed.
    for (const char* name : {"plain.txt", "typed.txt", "Folder", "link.txt"})
        setTimes(workPath(QString::fromLatin1(name)), 1577934245, 1623053350);

    // "::" is an empty type and an empty creator, each with its colon. A null size leaves row 9 of
    // the link unchecked.
    const struct {
        const char* name;
        const char* typeCreator;     // before the kind
        const char* label;
        const char* backup;          // never backed up, or before 1957: "-"
        const char* size;            // "stat": the length stat gives
    } cases[] = {
        {"plain.txt", "::", "    None", "-", "stat"},
        {"typed.txt", "TEXT:ttxt:", "    Green", "-", "stat"},
        {"Folder", "::", "    None", "-", " Calculating..."},
        {"link.txt", "::", "    None", "-", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QString::fromLatin1(c.name));
        // stat first: following a link to look at its target stamps the link's access time.
        const Fixtures::ToolResult seen =
            Fixtures::runTool(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%W %X %Y %Z %s %F"), path});
        ASSERT_EQ(seen.exitCode, 0);
        build(FolderItem::fromPath(path));
        // In the order of the format: 0 is the birth time, 1 access, 2 modification, 3 status
        // change, 4 the length. The file type comes last because its words are split at the blanks
        // too; "regular file" fills two entries.
        const QList<QByteArray> f = seen.out.trimmed().split(' ');
        EXPECT_FALSE(state.isvolume);
        EXPECT_TRUE(values[2].startsWith(QString::fromLatin1(c.typeCreator))) << values[2].toStdString();
        EXPECT_GT(values[2].size(), int(strlen(c.typeCreator)));          // the kind follows
        EXPECT_EQ(values[3], QString::fromLatin1(c.label));
        // stat prints 0 when the birth time is not known; row 4 is then not compared.
        if (f[0] != "0") {
            EXPECT_EQ(values[4], dateOf(f[0]));
        }
        // The rows run in another order than stat's fields: 5 is modification, 6 status change, 7
        // access.
        EXPECT_EQ(values[5], dateOf(f[2]));
        EXPECT_EQ(values[6], dateOf(f[3]));
        EXPECT_EQ(values[7], dateOf(f[1]));
        EXPECT_EQ(values[8], QString::fromLatin1(c.backup));
        if (c.size) {
            // "stat" is only a marker for the length measured above: plain.txt holds "hello,
            // world", so f[4] and row 9 are both "12". The folder has no length yet and shows the
            // waiting text.
            EXPECT_EQ(values[9], QByteArray(c.size) == "stat" ? QString::fromLatin1(f[4]) : QString::fromLatin1(c.size));
        }
        EXPECT_EQ(values[10], QString());
        // These must be empty and not "untouched": the call has to write them even when there is
        // no special data, or the texts of an earlier item would stay.
        for (int id = 11; id <= 19; ++id)
            EXPECT_EQ(values[id], QString()) << id;
        EXPECT_EQ(values[20], QStringLiteral("untouched"));    // only the Info area's fields
        // Outside the home folder the path starts at "File System", and it ends in a slash for
        // plain files too.
        EXPECT_EQ(state.Epathstring, QStringLiteral("File System") + path + QLatin1Char('/'));
    }
}

// The kind after type and creator is the item's content type, the one the sorter, the icons
// and the default application go by: where the name says nothing the content decides, and an
// alias names what it points to.
TEST_F(StandardInfoRowsTest, TheKindIsTheContentTypeOfTheItem)
{
    // The length is given because the bytes hold NULs; without it the array would end before the
    // first of them, after 8 bytes.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\0\0\0\0", 29);
    // Kept as native bytes with the slash at its end, so that names which are not UTF-8 can be
    // appended unchanged.
    const QByteArray folder = QFile::encodeName(workPath("kinds")) + '/';
    ASSERT_TRUE(Fixtures::makeFolder(workPath("kinds/Folder")));
    // Gives back a function that makes the file later, in the loop. It holds its own copy of the
    // bytes, since the argument is gone by then. It is true only when the file opened and both
    // Write and Close returned 0.
    const auto write = [](const QByteArray& bytes) {
        return [bytes](const QByteArray& path) {
            const std::unique_ptr<BinaryStream> file = FolderItem::fromNativePath(path).CreateBinaryFile(QString());
            return file && file->Write(bytes) == 0 && file->Close() == 0;
        };
    };
    // The target is written as an absolute path inside the folder.
    const auto link = [folder](const char* target) {
        return [folder, target](const QByteArray& path) { return ::symlink(folder + target, path.constData()) == 0; };
    };
    // The cases run in order and their files stay until the end: the alias to a picture needs
    // "picture", made by the first case. A null make means the item is there already, as "Folder"
    // is.
    const struct {
        const char* name;
        QByteArray nativeName;
        std::function<bool(const QByteArray& path)> make;
        const char* expected;
    } cases[] = {
        {"a picture whose name says nothing", "picture", write(png), "image/png"},
        {"text whose name says nothing", "notes", write("plain words\n"), "text/plain"},
        {"an empty file", "nothing", write({}), "application/x-zerosize"},
        {"a name that decides", "named.txt", write(png), "text/plain"},
        {"a folder", "Folder", nullptr, "inode/directory"},
        {"an alias to a folder", "to folder", link("Folder"), "inode/directory"},
        {"an alias to a picture", "to picture", link("picture"), "image/png"},
        {"a name that is not UTF-8", "caf\xe9", write(png), "image/png"},
    };
    const QMimeDatabase database;
    RemovedAtEnd removed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = folder + c.nativeName;
        if (c.make) {
            // Noted before the file is made, so that a half-made one is taken away too.
            removed.paths << path;
            ASSERT_TRUE(c.make(path));
        }
        // Compared as the type's description from the same database, so the check holds in
        // whatever language the descriptions come.
        EXPECT_EQ(StandardInfoRows::MCreatorName(FolderItem::fromNativePath(path)),
                  database.mimeTypeForName(QLatin1String(c.expected)).comment());
    }
}

TEST_F(StandardInfoRowsTest, ABackupDateOfNoneOrBefore1957ShowsADash)
{
    const FolderItem file = FolderItem::fromPath(workPath("b.txt"));
    ASSERT_TRUE(Fixtures::writeFile(file.path(), "b"));
    const QDateTime recent(QDate(2020, 5, 4), QTime(3, 2, 1));
    // A null text in "shown" stands for "the date itself": the loop then works it out from the
    // backup date. Each case overwrites the backup date of the same file.
    const struct {
        const char* name;
        QDateTime backup;
        QString shown;
    } cases[] = {
        {"1956", QDateTime(QDate(1956, 12, 31), QTime(23, 0)), QStringLiteral("-")},
        {"1957", QDateTime(QDate(1957, 1, 1), QTime(12, 0)), QString()},
        {"2020", recent, StandardInfoRows::catalogDateText(Date::fromQDateTime(recent))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(file.setBackupDate(Date::fromQDateTime(c.backup)), 0);
        build(file);
        EXPECT_EQ(values[8], c.shown.isNull() ? StandardInfoRows::catalogDateText(Date::fromQDateTime(c.backup)) : c.shown);
    }
}

TEST_F(StandardInfoRowsTest, PathBelowHomeAndNothingForAMissingItem)
{
    // The path of an item inside the home folder is shown from there on, without the home folder
    // and without "File System".
    const QString report = m_home->home() + QStringLiteral("/Documents/Report.txt");
    ASSERT_TRUE(Fixtures::writeFile(report, "r"));
    build(FolderItem::fromPath(report));
    EXPECT_EQ(state.Epathstring, QStringLiteral("Documents/Report.txt/"));

    // An item with no path at all, and a path where nothing exists.
    for (const FolderItem& item : {FolderItem(), FolderItem::fromPath(workPath("gone"))}) {
        // Set to true on purpose: the call must clear the flag even for a missing item, while it
        // leaves the values alone.
        state.isvolume = true;
        values.fill(QStringLiteral("untouched"));
        StandardInfoRows::MStandardinfo(item, SpecialData(), {}, values, state);
        EXPECT_FALSE(state.isvolume);
        EXPECT_EQ(values[2], QStringLiteral("untouched"));
        EXPECT_EQ(values[9], QStringLiteral("untouched"));
    }
}

TEST_F(StandardInfoRowsTest, AVolumeRootShowsItsFiguresAsStatSeesThem)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("df")));
    const FolderItem root = FolderItem::fromPath(QStringLiteral("/"));
    const Fixtures::ToolResult type =
        Fixtures::runTool(QStringLiteral("df"), {QStringLiteral("--output=fstype"), QStringLiteral("/")});
    // df prints a heading line first; the type is on the second line.
    const QString fileSystem = QString::fromLatin1(type.out.split('\n').value(1).trimmed());
    // Free space moves while others write: the row is built again until the used bytes it
    // shows are those stat saw just before or just after.
    const auto figures = [] {
        // Gives block size, blocks in all and blocks available to ordinary users. A missing entry
        // reads as 0.
        const QList<QByteArray> f = Fixtures::runTool(QStringLiteral("stat"), {QStringLiteral("-f"), QStringLiteral("-c"),
                                                                                QStringLiteral("%S %b %a"), QStringLiteral("/")})
                                        .out.trimmed()
                                        .split(' ');
        return std::array<qint64, 3>{f.value(0).toLongLong(), f.value(1).toLongLong(), f.value(2).toLongLong()};
    };
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::array<qint64, 3> before = figures();
        build(root);
        const std::array<qint64, 3> after = figures();
        // Takes the exact byte count out of the brackets and drops its group separators: a row
        // ending in "(2,457,600 Bytes)" gives 2457600.
        QString digits = values[9].section(QLatin1Char('('), 1);
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        for (const auto& f : {before, after}) {
            // Used is all blocks less the available ones, so blocks kept back for the
            // administrator count as used. With blocks of 4096, 1000 in all and 400 available, it
            // is 600 * 4096 = 2457600.
            const qint64 used = (f[1] - f[2]) * f[0];
            if (digits.toLongLong() != used)
                continue;
            // Here one of the two samples fits the row, and the other figures are compared with
            // that same sample. For a volume, rows 6 to 9 hold file system, capacity, available
            // and used in place of dates and length.
            EXPECT_TRUE(state.isvolume);
            EXPECT_EQ(values[2], QString());
            EXPECT_EQ(values[6], fileSystem);
            EXPECT_EQ(values[7], TembryStringTools::Goodsizes(double(f[1] * f[0])));
            EXPECT_EQ(values[8], TembryStringTools::Goodsizes(double(f[2] * f[0])));
            EXPECT_EQ(values[9], TembryStringTools::Goodsizes(double(used)) + QStringLiteral(" (")
                                     + StandardInfoRows::groupedNumber(double(used)) + QStringLiteral(" Bytes)"));
            EXPECT_EQ(state.Epathstring, QStringLiteral("File System/"));
            return;
        }
    }
    FAIL() << "the volume's free space never held still";
}

TEST(StandardInfoTexts, SpecialDataTexts)
{
    // Builds a SpecialData from pairs of member pointer and text; members not named keep their
    // default.
    const auto data = [](std::initializer_list<std::pair<QString SpecialData::*, const char*>> fields) {
        SpecialData s;
        for (const auto& [field, text] : fields)
            s.*field = QString::fromUtf8(text);
        return s;
    };
    using S = SpecialData;
    // One table serves all five functions, which share one signature. 300.6 is cut to 300, not
    // rounded, and two equal resolutions are shown once. A unit without a resolution gives
    // nothing. "px" comes with the height: a width alone is the bare "640", a height alone keeps
    // its leading blank.
    const struct {
        const char* name;
        QString (*text)(const SpecialData&);
        SpecialData data;
        const char* expected;
    } cases[] = {
        {"equal resolutions", StandardInfoRows::resolutionText,
         data({{&S::SDXresolution, "300.6"}, {&S::SDYresolution, "300.6"}, {&S::SDResolutionunit, "dpi"}}), "300 dpi"},
        {"two resolutions", StandardInfoRows::resolutionText,
         data({{&S::SDXresolution, "72"}, {&S::SDYresolution, "96"}, {&S::SDResolutionunit, "dpi"}}), "72 x 96 dpi"},
        {"only Y", StandardInfoRows::resolutionText, data({{&S::SDYresolution, "150"}, {&S::SDResolutionunit, "dpcm"}}),
         "150 dpcm"},
        {"no resolution", StandardInfoRows::resolutionText, data({{&S::SDResolutionunit, "dpi"}}), ""},
        {"width alone", StandardInfoRows::dimensionsText, data({{&S::SDwidth, "640"}}), "640"},
        {"height alone", StandardInfoRows::dimensionsText, data({{&S::SDheight, "480"}}), " x 480 px"},
        {"both and orientation", StandardInfoRows::dimensionsText,
         data({{&S::SDwidth, "640"}, {&S::SDheight, "480"}, {&S::SDorientation, "Portrait"}}), "640 x 480 px, Portrait"},
        {"page of pages", StandardInfoRows::pagesText, data({{&S::SDPageNumber, "3"}, {&S::SDPages, "10"}}), "3 / 10"},
        {"page alone, ordered", StandardInfoRows::pagesText, data({{&S::SDPageNumber, "3"}, {&S::SDPageOrder, "Ascend"}}),
         "Page 3, Ascend"},
        {"pages alone", StandardInfoRows::pagesText, data({{&S::SDPages, "10"}}), "10"},
        {"format and DCS", StandardInfoRows::dataFormatText, data({{&S::SDDataformat, "Binary"}, {&S::SDDCS, "DCS 2"}}),
         "Binary, DCS 2"},
        {"DCS alone, embedded", StandardInfoRows::dataFormatText,
         data({{&S::SDDCS, "DCS 1"}, {&S::SDEMBedd, "Yes"}, {&S::SDCreator, "Photoshop"}}),
         "DCS 1, includes: Photoshop format"},
        {"colour and depth", StandardInfoRows::colourText,
         data({{&S::SDPhotometricInterpretation, "RGB"}, {&S::SDbitdepth, "8"}}), "RGB, 8 bit / channel"},
        {"colour alone", StandardInfoRows::colourText, data({{&S::SDPhotometricInterpretation, "CMYK"}}), "CMYK"},
        {"depth alone", StandardInfoRows::colourText, data({{&S::SDbitdepth, "16"}}), "16 bit / channel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(c.data), QString::fromUtf8(c.expected));
    }
}

TEST(StandardInfoTexts, CatalogDatesAndGroupedFigures)
{
    // A default-built QLocale is a copy of the current default, kept to be put back at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const Date date = Date::fromQDateTime(QDateTime(QDate(2021, 6, 7), QTime(8, 9, 10)));
    const QString text = StandardInfoRows::catalogDateText(date);
    // Only the start is compared: what follows the seconds is left open.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Mo, 6/7/21, 8:09:10"))) << text.toStdString();
    EXPECT_EQ(StandardInfoRows::groupedNumber(1234567890123.0), QStringLiteral("1,234,567,890,123"));
    EXPECT_EQ(StandardInfoRows::groupedNumber(0), QStringLiteral("0"));
    // The C locale leaves group separators out by default; the figure is expected with commas all
    // the same.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(StandardInfoRows::groupedNumber(1048576), QStringLiteral("1,048,576"));
    // The default locale belongs to the whole process. No check above leaves the test early, so
    // this line is reached when one fails too.
    QLocale::setDefault(saved);
}

}
