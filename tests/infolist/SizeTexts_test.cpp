/*
 * Checks the size texts in two steps: fixed figures with fixed expected lines first, then real
 * files, whose figures find supplies. The lines are joined by carriage returns, and separators
 * come from Qt's default locale, so each test that compares numbers sets one through LocaleGuard.
 * The tests on real files build their expected first line with MsizestringSub, which is sound
 * because the fixed tables cover its wording.
 */
#include "infolist/SizeTexts.h"
#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The locale decides the separators; the table is written for US English.
class LocaleGuard {
public:
    // m_saved is initialised before this body runs, so it holds the locale that was in force and
    // not the new one.
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    // Runs on an early return from a fatal assertion as well, so other tests don't inherit the
    // locale.
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale takes the current default, which is why no initialiser is
    // given.
    QLocale m_saved;
};

QString lines(const QStringList& parts)
{
    return parts.join(QChar(13));
}

}

// The size on disk picks the unit for both numbers of the first line. With 4096 + 4096 bytes on
// disk that is 8.00 K, so 1000 bytes of data become 0.98 K, while the total is 1000 + 286 = 1,286
// bytes.
TEST(SizeTexts, CountResultTextInTheUnitOfTheSizeOnDisk)
{
    const LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    // The rows sit around the limits 1024 and 1048576. One byte below the second limit the unit is
    // still K, and 1023.999 rounds to 1,024.00. Bytes in the first line and item counts have no
    // group separators; the other byte lines do.
    const struct {
        const char* name;
        double physData, physRes, logData, logRes;
        // An unreadable count of 0 adds no line, so the text has five lines then and six
        // otherwise.
        qint64 items, unreadable;
        QStringList text;
    } cases[] = {
        {"empty", 0, 0, 0, 0, 0, 0, {"0 Bytes o.d. (0 Bytes Data)", "0 Bytes", "0 Bytes Data", "0 Bytes Resource", "0 items"}},
        {"one byte", 512, 0, 1, 0, 1, 0, {"512 Bytes o.d. (1 Bytes Data)", "1 Bytes", "1 Bytes Data", "0 Bytes Resource", "1 items"}},
        {"the worked example", 512, 0, 300, 0, 0, 0,
         {"512 Bytes o.d. (300 Bytes Data)", "300 Bytes", "300 Bytes Data", "0 Bytes Resource", "0 items"}},
        {"1023 bytes", 1023, 0, 1023, 0, 2, 0,
         {"1023 Bytes o.d. (1023 Bytes Data)", "1,023 Bytes", "1,023 Bytes Data", "0 Bytes Resource", "2 items"}},
        {"1024 bytes take the K line", 1024, 0, 1024, 0, 1, 0,
         {"1.00 K o.d. (1.00 K Data)", "1,024 Bytes", "1,024 Bytes Data", "0 Bytes Resource", "1 items"}},
        {"1025 bytes", 1025, 0, 1025, 0, 1, 0,
         {"1.00 K o.d. (1.00 K Data)", "1,025 Bytes", "1,025 Bytes Data", "0 Bytes Resource", "1 items"}},
        {"one byte short of a megabyte rounds up in K", 1048575, 0, 1048575, 0, 1, 0,
         {"1,024.00 K o.d. (1,024.00 K Data)", "1,048,575 Bytes", "1,048,575 Bytes Data", "0 Bytes Resource", "1 items"}},
        {"1048576 bytes take the MB line", 1048576, 0, 1048576, 0, 1, 0,
         {"1.00 MB o.d. (1.00 MB Data)", "1,048,576 Bytes", "1,048,576 Bytes Data", "0 Bytes Resource", "1 items"}},
        {"5 GB", 5368709120.0, 0, 5368709120.0, 0, 1, 0,
         {"5,120.00 MB o.d. (5,120.00 MB Data)", "5,368,709,120 Bytes", "5,368,709,120 Bytes Data", "0 Bytes Resource",
          "1 items"}},
        {"sparse: one block on disk, 5 GB of data", 4096, 0, 5368709120.0, 0, 1, 0,
         {"4.00 K o.d. (5,242,880.00 K Data)", "5,368,709,120 Bytes", "5,368,709,120 Bytes Data", "0 Bytes Resource",
          "1 items"}},
        {"sparse: nothing on disk, data as a whole number", 0, 0, 5368709120.0, 0, 1, 0,
         {"0 Bytes o.d. (5368709120 Bytes Data)", "5,368,709,120 Bytes", "5,368,709,120 Bytes Data", "0 Bytes Resource",
          "1 items"}},
        {"a resource fork counts on disk and in the total", 4096, 4096, 1000, 286, 3, 0,
         {"8.00 K o.d. (0.98 K Data)", "1,286 Bytes", "1,000 Bytes Data", "286 Bytes Resource", "3 items"}},
        {"items the count could not read are said", 4096, 0, 10, 0, 12345, 2,
         {"4.00 K o.d. (0.01 K Data)", "10 Bytes", "10 Bytes Data", "0 Bytes Resource", "12345 items",
          "2 not readable, not counted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InfoListboxModul::Mmultisizestring(c.physData, c.physRes, c.logData, c.logRes, c.items, c.unreadable),
                  lines(c.text));
    }
}

TEST(SizeTexts, SeparatorsFollowTheLocale)
{
    // German swaps the point and the comma of the English texts: 1536 / 1024 gives "1,50".
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(InfoListboxModul::MsizestringSub(1048575, 1536), QStringLiteral("1.024,00 K o.d. (1,50 K Data)"));
}

class SizeTextOfItem : public TempHomeTest {};

// The item's figures as find and stat see them, for a file with no sidecar.
struct Witnessed {
    double onDisk = 0;
    double data = 0;
};

Witnessed witnessOf(const QString& path)
{
    // find prints the length and the number of 512-byte blocks, so "1025 8" means 1025 bytes of
    // data and 4096 on disk.
    const auto found = Fixtures::runTool(QStringLiteral("find"), {path, QStringLiteral("-printf"), QStringLiteral("%s %b\n")});
    const QList<QByteArray> fields = found.out.trimmed().split(' ');
    // Negative figures instead of zeros, because zeros would be right for the empty file and hide
    // the failure.
    if (found.exitCode != 0 || fields.size() != 2)
        return {-1, -1};
    return {fields[1].toDouble() * 512, fields[0].toDouble()};
}

TEST_F(SizeTextOfItem, FilesOfEverySizeAsFindSeesThem)
{
    const LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char* name;
        qint64 length;
        bool sparse;
    } cases[] = {
        {"empty", 0, false},     {"one byte", 1, false},   {"1023", 1023, false},
        {"1024", 1024, false},   {"1025", 1025, false},    {"a megabyte", 1048576, false},
        {"5 GB, sparse", 5368709120LL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is the file name too, so it must be unique and free of slashes. Blanks are
        // harmless, as find prints only the two numbers.
        const QString path = workPath(QString::fromLatin1(c.name));
        if (c.sparse) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::pwrite(fd, "x", 1, c.length - 1), 1);   // one block at the end, a hole before it
            ::close(fd);
        } else {
            ASSERT_TRUE(Fixtures::writeFile(path, QByteArray(c.length, 'a')));
        }
        const Witnessed seen = witnessOf(path);
        // Makes sure the file has the intended length before find's figures are used as the
        // expected ones.
        ASSERT_EQ(seen.data, static_cast<double>(c.length));
        // How many blocks a file takes depends on the file system, so the size on disk can't be a
        // fixed number here.
        EXPECT_EQ(InfoListboxModul::Msizestring(FolderItem::fromPath(path)),
                  lines({InfoListboxModul::MsizestringSub(seen.onDisk, seen.data),
                         QLocale().toString(seen.data, 'f', 0) + QStringLiteral(" Bytes"),
                         QLocale().toString(seen.data, 'f', 0) + QStringLiteral(" Bytes Data"),
                         QStringLiteral("0 Bytes Resource")}));
        if (c.sparse) {
            EXPECT_LT(seen.onDisk, 1048576.0);   // the file system did keep the hole
        }
    }
}

// Only an existing file has these figures; the others give an empty text, not a line of zeros.
TEST_F(SizeTextOfItem, FolderNilAndMissingItemGetNoText)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("folder"))));
    EXPECT_EQ(InfoListboxModul::Msizestring(FolderItem::fromPath(workPath(QStringLiteral("folder")))), QString());
    EXPECT_EQ(InfoListboxModul::Msizestring(FolderItem()), QString());
    EXPECT_EQ(InfoListboxModul::Msizestring(FolderItem::fromPath(workPath(QStringLiteral("gone")))), QString());
}
