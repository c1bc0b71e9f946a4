/*
 * Exercises the Finder metadata setters and getters of SFolderitem, along with the module
 * functions in SFolderitemManager, Labels and DateTimeModul that cover the same ground. Test files
 * are created in a temporary home, changed through the classes, and then read back both through
 * the classes and, for much of the stored data, by python3 from the "._" sidecar. That second
 * reader shares no code with the classes, so a mistake made alike in writing and reading still
 * shows. Finder flags, type and creator share one record in the sidecar, which is why many tests
 * check that the neighbours of a changed field survive. Failure tests compare the sidecar before
 * and after the call.
 */
#include "filesystem/SFolderitem.h"

#include "filesystem/DateTimeModul.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/Labels.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/CatalogRecord.h"
#include "formats/ResultCodes.h"
#include "items/CatalogInfo.h"
#include "items/ItemResourceFork.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "support/ZoneGuard.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString sidecarScript()
{
    return Fixtures::sourceDir() + QStringLiteral("/tests/platform/support/appledouble.py");
}

// What python3's struct reads from the sidecar: type, creator, flags and the attributes.
QJsonObject pythonSidecar(const QString& sidecarPath)
{
    const Fixtures::ToolResult result = Fixtures::runTool("python3", {sidecarScript(), "read", sidecarPath});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return QJsonDocument::fromJson(result.out).object();
}

// The -1 cannot come from a sidecar, where the flags are an unsigned 16-bit word, so it marks an
// entry that was not filled.
struct FinderInfo {
    QByteArray type;
    QByteArray creator;
    int flags = -1;
};

// python3's struct reading of entry 9 of many sidecars at once: one process, one line each.
QList<FinderInfo> pythonFinderInfos(const QStringList& sidecarPaths)
{
    // The big-endian entry count sits at byte 24 and the 12-byte entries of id, offset and length
    // follow from byte 26. Type and creator are printed as hex, because a code may contain a
    // space, as "PDF " does, and the caller splits each line at spaces.
    const char* program = R"(
import struct, sys
for path in sys.argv[1:]:
    blob = open(path, 'rb').read()
    for i in range(struct.unpack_from('>H', blob, 24)[0]):
        entry, offset, length = struct.unpack_from('>III', blob, 26 + 12 * i)
        if entry == 9:
            kind, creator, flags = struct.unpack_from('>4s4sH', blob, offset)
            print(kind.hex(), creator.hex(), flags)
)";
    const Fixtures::ToolResult result = Fixtures::runTool("python3", QStringList{"-c", program} + sidecarPaths);
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    QList<FinderInfo> infos;
    for (const QByteArray& line : result.out.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The output ends in a newline, so the split yields a last empty line with one field; the
        // size test drops it.
        if (fields.size() == 3)
            infos.append({QByteArray::fromHex(fields[0]), QByteArray::fromHex(fields[1]), fields[2].toInt()});
    }
    // A sidecar without entry 9 prints nothing and would shift the later results against their
    // paths. The count check reports that, but does not stop the caller, which still has to guard
    // its indexes.
    EXPECT_EQ(infos.size(), sidecarPaths.size());
    return infos;
}

// One python3 expression over os.stat or a file's bytes, printed.
QByteArray python(const QString& program, const QStringList& arguments)
{
    const Fixtures::ToolResult result = Fixtures::runTool("python3", QStringList{"-c", program} + arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    // print ends its output with a newline; trimming it lets callers compare with the bare text.
    return result.out.trimmed();
}

// A moment given as local wall-clock fields, as a Date.
Date localDate(int year, int month, int day, int hour, int minute, int second)
{
    return Date::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime));
}

// Qt::LocalTime is resolved when the function runs, so a test with a fixed zone must create its
// ZoneGuard before calling this or localDate.
qint64 unixOf(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime).toSecsSinceEpoch();
}

}

class SFolderitemTest : public TempHomeTest {
protected:
    FolderItem file(const QString& name, const QByteArray& bytes = "data") const
    {
        // EXPECT is used because ASSERT needs a function that returns void. A failed write is
        // reported and the item is still returned.
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), bytes));
        return FolderItem::fromPath(workPath(name));
    }
    QString sidecarOf(const QString& name) const { return workPath("._" + name); }
    template <typename Case>
    QList<FinderInfo> finderInfosOf(const QList<Case>& cases) const
    {
        QStringList sidecars;
        for (const Case& c : cases)
            sidecars.append(sidecarOf(c.name));
        return pythonFinderInfos(sidecars);
    }
    int sidecarFlags(const QString& name) const
    {
        const QList<FinderInfo> infos = pythonFinderInfos({sidecarOf(name)});
        // Without a readable entry the answer is -1, which has every bit set. Masked with 0x000E
        // it gives 14, so a caller expecting 12 still fails as it should.
        return infos.isEmpty() ? -1 : infos.first().flags;
    }
    // Starts an item with these Finder flags and codes in its sidecar.
    void prepare(const FolderItem& item, std::uint16_t flags) const
    {
        // A failing ASSERT leaves prepare but not the test that called it, so the test goes on
        // with whatever was stored up to then.
        ASSERT_EQ(item.setMacType("TEXT"), 0);
        ASSERT_EQ(item.setMacCreator("ttxt"), 0);
        ASSERT_EQ(item.setFinderFlags(flags), 0);
    }
};

TEST_F(SFolderitemTest, EveryFlagSetterChangesItsBitAndNoOther)
{
    using Setter = int (SFolderitem::*)(bool) const;
    // Pairs each setter with the number of the bit it owns, counted from 0 at the low end. For
    // example, the custom icon is bit 10: switching it on from 0x0000 must give 0x0400, and
    // switching it off from 0x7FFF must give 0x7BFF.
    const struct {
        const char* name;
        Setter setter;
        int bit;
    } setters[] = {
        {"shared", &SFolderitem::csetisshared, 6},       {"no init", &SFolderitem::csethasnoinit, 7},
        {"inited", &SFolderitem::csethasbeeninited, 8},  {"custom icon", &SFolderitem::csetcustomicon, 10},
        {"stationery", &SFolderitem::csetStationary, 11}, {"name locked", &SFolderitem::csetNamelocked, 12},
        {"bundle", &SFolderitem::csethasbundle, 13},     {"invisible", &SFolderitem::csetinvisible, 14},
    };
    struct Case {
        QString trace;
        QString name;
        int expected;
    };
    QList<Case> cases;
    // Every storable bit set (the alias bit says what the item is), and none.
    for (const auto& s : setters) {
        // Starting from a full word catches a setter that clears a neighbour, and starting from an
        // empty one catches a setter that sets a neighbour. With both values of the switch, half
        // of the runs ask for a state the bit already has, which must change nothing.
        for (const std::uint16_t base : {std::uint16_t(0x7FFF), std::uint16_t(0x0000)}) {
            for (const bool on : {true, false}) {
                const Case c{QStringLiteral("%1 %2 from %3").arg(QString::fromLatin1(s.name)).arg(int(on)).arg(base, 4, 16),
                             QStringLiteral("f%1.txt").arg(cases.size()),
                             on ? (base | (1 << s.bit)) : (base & ~(1 << s.bit))};
                SCOPED_TRACE(c.trace.toStdString());
                const FolderItem item = file(c.name);
                prepare(item, base);
                EXPECT_EQ((SFolderitem(item).*s.setter)(on), 0);
                // Visible has to follow bit 14 whichever setter ran: a word of 0x7FFF means hidden
                // until csetinvisible(false) clears the bit.
                EXPECT_EQ(item.Visible(), (c.expected & 0x4000) == 0);
                cases.append(c);
            }
        }
    }
    const QList<FinderInfo> infos = finderInfosOf(cases);
    // The shorter length is the limit because a failed python run can return fewer rows than there
    // are cases; the loop must not index past them.
    for (qsizetype i = 0; i < std::min(cases.size(), infos.size()); ++i) {
        SCOPED_TRACE(cases[i].trace.toStdString());
        EXPECT_EQ(infos[i].flags, cases[i].expected);
        EXPECT_EQ(infos[i].type, "TEXT");
        EXPECT_EQ(infos[i].creator, "ttxt");
    }
}

TEST_F(SFolderitemTest, InvisibleAndStationeryFromTheDocumentedStartingWords)
{
    const FolderItem hidden = file("hidden.txt");
    prepare(hidden, 0x0100);
    EXPECT_EQ(SFolderitem(hidden).csetinvisible(true), 0);
    // Hiding has a second effect besides the flag: the name is entered in the folder's .hidden
    // file. Whoever changes the flag handling must keep the two in step.
    EXPECT_TRUE(Fixtures::readFile(workPath(".hidden")).contains("hidden.txt"));
    const FolderItem shown = file("shown.txt");
    prepare(shown, 0x4100);
    EXPECT_EQ(SFolderitem(shown).csetinvisible(false), 0);
    EXPECT_FALSE(Fixtures::readFile(workPath(".hidden")).contains("shown.txt"));
    const FolderItem pad = file("pad.txt");
    prepare(pad, 0x0100);
    EXPECT_EQ(SFolderitem(pad).csetStationary(true), 0);
    EXPECT_EQ(SFolderitem(pad).csetStationary(true), 0);   // already set: the same word again
    const QList<FinderInfo> infos = pythonFinderInfos({sidecarOf("hidden.txt"), sidecarOf("shown.txt"), sidecarOf("pad.txt")});
    ASSERT_EQ(infos.size(), 3);
    // The words differ from their starting values in one bit each: 0x0100 with bit 14 set is
    // 0x4100, 0x4100 with it cleared is 0x0100, and 0x0100 with bit 11 set is 0x0900.
    EXPECT_EQ(infos[0].flags, 0x4100);
    EXPECT_EQ(infos[1].flags, 0x0100);
    EXPECT_EQ(infos[2].flags, 0x0900);
}

TEST_F(SFolderitemTest, EveryLabelLivesInBitsOneToThreeAndLeavesTheOtherFlags)
{
    struct Case {
        QString trace;
        QString name;
        int label;
        int base;
    };
    QList<Case> cases;
    // The bases leave bits 1 to 3 clear, since those belong to the label. 0x7FF1 fills the rest of
    // the word below the alias bit, including bit 0 right beside the label.
    for (const int base : {0x4100, 0x7FF1, 0x0000}) {
        for (int label = 0; label <= 7; ++label) {
            const Case c{QStringLiteral("label %1 on %2").arg(label).arg(base, 4, 16),
                         QStringLiteral("l%1.jpg").arg(cases.size()), label, base};
            SCOPED_TRACE(c.trace.toStdString());
            const FolderItem item = file(c.name);
            // With all three label bits set beforehand, a setter that merely ORs the new number in
            // would fail. Label 5 on 0x4100 starts as 0x410E and must end as 0x410A.
            prepare(item, static_cast<std::uint16_t>(base | 0x000E));   // start from label 7
            EXPECT_EQ(Labels::MLabel(item, label), 0);
            EXPECT_EQ(SFolderitemManager::MGetLabel(item), label);
            EXPECT_EQ(SFolderitem(item).cgetFinderLabel(), label);
            cases.append(c);
        }
    }
    // Out of range: the flags stay, are still written back, and the answer is 0.
    for (const int label : {8, -1}) {
        // The case is recorded with label 5, the one stored by prepare, not with the rejected
        // number. The shared check below then expects 0x410A to be unchanged.
        const Case c{QStringLiteral("label %1").arg(label), QStringLiteral("l%1.jpg").arg(cases.size()), 5, 0x4100};
        SCOPED_TRACE(c.trace.toStdString());
        const FolderItem item = file(c.name);
        prepare(item, 0x4100 | (5 << 1));
        EXPECT_EQ(SFolderitem(item).csetFinderLabel(label), 0);
        cases.append(c);
    }
    const QList<FinderInfo> infos = finderInfosOf(cases);
    for (qsizetype i = 0; i < std::min(cases.size(), infos.size()); ++i) {
        SCOPED_TRACE(cases[i].trace.toStdString());
        // The label sits one bit up, so its stored form is twice its number: label 7 is 0x000E.
        EXPECT_EQ(infos[i].flags & 0x000E, 2 * cases[i].label);
        EXPECT_EQ(infos[i].flags & ~0x000E, cases[i].base & ~0x000E);
        EXPECT_EQ(infos[i].type, "TEXT");
    }
}

TEST_F(SFolderitemTest, LabelsOfFoldersAndMissingItems)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Shoot")));
    const FolderItem folder = FolderItem::fromPath(workPath("Shoot"));
    EXPECT_EQ(Labels::MLabel(folder, 6), 0);
    // Label 6 shifted up by one is 12. No prepare ran for the folder, so MLabel has to create the
    // sidecar itself.
    EXPECT_EQ(sidecarFlags("Shoot") & 0x000E, 12);
    EXPECT_EQ(SFolderitemManager::MGetLabel(folder), 6);
    const FolderItem missing = FolderItem::fromPath(workPath("gone.jpg"));
    EXPECT_EQ(SFolderitemManager::MGetLabel(missing), ResultCodes::kFileNotFound);
    EXPECT_EQ(Labels::MLabel(missing, 2), ResultCodes::kFileNotFound);
    // A failed label call must not leave a sidecar behind for an item that does not exist.
    EXPECT_FALSE(QFile::exists(sidecarOf("gone.jpg")));
}

TEST_F(SFolderitemTest, LabelColoursAndNames)
{
    const struct {
        int label;
        QRgb colour;
        const char* name;
    } rows[] = {
        {0, 0xF2F2F2, "None"},  {1, 0x7F7F7F, "Gray"},  {2, 0x96D100, "Green"},   {3, 0xD778FF, "Purple"},
        {4, 0x0099FF, "Blue"},  {5, 0xFFEA00, "Yellow"}, {6, 0xFF2837, "Red"},    {7, 0xFFBC11, "Orange"},
        {8, 0x000000, ""},      {-1, 0x000000, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // QColor's rgb() puts an opaque alpha of 0xFF in the top byte; the mask removes it so that
        // the rows can hold plain colours. Numbers outside 0 to 7 give black and an empty name.
        EXPECT_EQ(Labels::MgetLabelcolor(row.label).rgb() & 0xFFFFFF, row.colour);
        EXPECT_EQ(Labels::MgetLabelname(row.label), QString::fromLatin1(row.name));
    }
}

TEST_F(SFolderitemTest, TypeAndCreatorKeepTheRestOfTheFinderInfo)
{
    const FolderItem item = file("letter");
    prepare(item, 0x0100 | (3 << 1));
    EXPECT_EQ(SFolderitem(item).csetFileType("PDF "), 0);
    EXPECT_EQ(SFolderitem(item).csetCreator("prvw"), 0);
    QJsonObject sidecar = pythonSidecar(sidecarOf("letter"));
    EXPECT_EQ(sidecar.value("type").toString(), "PDF ");
    EXPECT_EQ(sidecar.value("creator").toString(), "prvw");
    EXPECT_EQ(sidecar.value("flags").toInt(), 0x0100 | (3 << 1));
    EXPECT_EQ(SFolderitem(item).csetFileType("TEXTS"), SFolderitem::kCodeTooLong);
    // This text has four characters but takes six bytes in UTF-8, as the euro sign needs three.
    // Counting characters alone would let it through, although a code has room for four bytes.
    EXPECT_EQ(SFolderitem(item).csetFileType(QString::fromUtf8("T€XT")), SFolderitem::kCodeTooLong);
    // Both refused codes must leave the earlier type in place.
    EXPECT_EQ(item.MacType(), "PDF ");
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Tool.app")));
    EXPECT_EQ(SFolderitem(FolderItem::fromPath(workPath("Tool.app"))).csetCreator("ABCD"), SFolderitem::kNotForFolders);
}

// A record that could not be read must never be written back: it would wipe type, creator,
// flags and label.
TEST_F(SFolderitemTest, SettersWriteNothingWhenTheRecordCannotBeRead)
{
    const FolderItem item = file("scan.tif");
    prepare(item, 0x4100 | (2 << 1));
    // The backup date adds our catalog attribute to the sidecar, so the damaged file holds more
    // than Finder info that a careless rewrite could lose.
    ASSERT_EQ(SFolderitem(item).csetBackupdate(Date::fromUnixSeconds(1000000000)), 0);
    QByteArray bytes = Fixtures::readFile(sidecarOf("scan.tif"));
    bytes.chop(1);   // the last entry now runs past the end
    ASSERT_TRUE(Fixtures::writeFile(sidecarOf("scan.tif"), bytes));
    const QString before = Fixtures::sha256Of(sidecarOf("scan.tif"));
    const SFolderitem s(item);
    // The lambdas bring setters with different arguments under one signature. They capture s and
    // item by reference, which works because both outlive the loop.
    const struct {
        const char* name;
        std::function<int()> call;
    } setters[] = {
        {"type", [&] { return s.csetFileType("JPEG"); }},
        {"creator", [&] { return s.csetCreator("8BIM"); }},
        {"flag", [&] { return s.csetcustomicon(true); }},
        {"label", [&] { return s.csetFinderLabel(4); }},
        {"label out of range", [&] { return s.csetFinderLabel(9); }},
        {"creation date", [&] { return s.csetCreationdate(Date()); }},
        {"backup date", [&] { return s.csetBackupdate(Date()); }},
        {"label module", [&] { return Labels::MLabel(item, 1); }},
    };
    for (const auto& setter : setters) {
        SCOPED_TRACE(setter.name);
        EXPECT_EQ(setter.call(), ResultCodes::kDamagedFork);
        EXPECT_EQ(Fixtures::sha256Of(sidecarOf("scan.tif")), before);
    }
    // The getter passes the error code on instead of a label, so callers have to tell it apart
    // from the numbers 0 to 7.
    EXPECT_EQ(s.cgetFinderLabel(), ResultCodes::kDamagedFork);
}

TEST_F(SFolderitemTest, DatesRoundTripInAFixedZone)
{
    // Must come before the cases are built, because localDate and unixOf convert with the zone in
    // force at that moment.
    const ZoneGuard zone("Europe/Berlin");
    const FolderItem item = file("photo.jpg");
    const QByteArray nativePath = QFile::encodeName(item.path());
    const SFolderitem s(item);
    // The rows run in order on one file, so later setters must not disturb earlier dates. Creation
    // is set twice and the 2040 value is the one left for the checks after the loop. The years
    // 2039 and 2040 lie beyond the range of signed 32-bit Unix seconds.
    const struct {
        const char* name;
        int (SFolderitem::*set)(const std::optional<Date>&) const;
        std::optional<Date> (SFolderitem::*get)() const;
        Date date;
        qint64 unixSeconds;
    } cases[] = {
        {"creation in summer time", &SFolderitem::csetCreationdate, &SFolderitem::cgetCreationDate,
         localDate(2005, 6, 1, 12, 0, 0), unixOf(2005, 6, 1, 12, 0, 0)},
        {"modification before 2001", &SFolderitem::csetContentModDate, &SFolderitem::cgetContentModDate,
         localDate(1999, 12, 31, 23, 59, 59), unixOf(1999, 12, 31, 23, 59, 59)},
        {"access after 2038", &SFolderitem::csetAccessModDate, &SFolderitem::cgetAccessModDate,
         localDate(2039, 7, 4, 8, 30, 0), unixOf(2039, 7, 4, 8, 30, 0)},
        {"backup in winter time", &SFolderitem::csetBackupdate, &SFolderitem::cgetBackupdate,
         localDate(1987, 1, 15, 6, 0, 1), unixOf(1987, 1, 15, 6, 0, 1)},
        {"creation after 2038", &SFolderitem::csetCreationdate, &SFolderitem::cgetCreationDate,
         localDate(2040, 1, 1, 0, 0, 0), unixOf(2040, 1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ((s.*c.set)(c.date), 0);
        const std::optional<Date> back = (s.*c.get)();
        ASSERT_TRUE(back);
        // Two views of the moment are compared: TotalSeconds against the date that was passed in,
        // and Unix seconds against a value computed by Qt, which would expose a shift by the zone
        // offset.
        EXPECT_EQ(back->TotalSeconds(), c.date.TotalSeconds());
        EXPECT_EQ(back->unixSeconds(), c.unixSeconds);
    }
    // The kernel's and python's view of the same moments.
    const QByteArray times = python("import os,sys; s=os.stat(sys.argv[1]); print(int(s.st_mtime), int(s.st_atime))",
                                     {item.path()});
    EXPECT_EQ(times, QByteArray::number(unixOf(1999, 12, 31, 23, 59, 59)) + " "
                         + QByteArray::number(unixOf(2039, 7, 4, 8, 30, 0)));
    // Creation and backup sit in our catalog attribute as seconds since 1904 UTC.
    const QJsonObject sidecar = pythonSidecar(sidecarOf("photo.jpg"));
    const QByteArray catalog = QByteArray::fromBase64(sidecar.value("attributes").toObject()
                                                          .value("org.pendrimory.catalog").toString().toLatin1());
    // Bytes 4 to 11 of the attribute hold two big-endian unsigned 32-bit numbers, creation first
    // and then backup. Counted from 1904, such a number lasts until February 2040, so the start of
    // that year still fits.
    const QByteArray seconds = python("import struct,sys; print(*struct.unpack('>II', bytes.fromhex(sys.argv[1])[4:12]))",
                                      {QString::fromLatin1(catalog.toHex())});
    EXPECT_EQ(seconds, QByteArray::number(unixOf(2040, 1, 1, 0, 0, 0) + Date::kMacEpochOffset) + " "
                           + QByteArray::number(unixOf(1987, 1, 15, 6, 0, 1) + Date::kMacEpochOffset));
    // 2005-06-01 12:00 in Berlin is 10:00 UTC.
    ASSERT_EQ(s.csetCreationdate(localDate(2005, 6, 1, 12, 0, 0)), 0);
    MemoryBlock record;
    ASSERT_EQ(s.GetCatinfo(CatalogRecord::kCreateDate, record), 0);
    // The offset of 2 steps over the two bytes in front of the 32-bit seconds in the creation date
    // field. The value must be UTC, two hours behind the summer time passed in.
    EXPECT_EQ(record.UInt32Value(CatalogRecord::kCreateDateAt + 2),
              QDateTime(QDate(2005, 6, 1), QTime(10, 0), QTimeZone::utc()).toSecsSinceEpoch() + Date::kMacEpochOffset);
    // Rewriting the creation date goes to the sidecar, so the file's own modification time has to
    // stay at the 1999 value.
    EXPECT_EQ(s.cgetContentModDate()->unixSeconds(), unixOf(1999, 12, 31, 23, 59, 59));
}

TEST_F(SFolderitemTest, DatesThatCannotBeSetOrWereNeverSet)
{
    const FolderItem item = file("raw.nef");
    const SFolderitem s(item);
    // A backup date that was never set reads as a date of 0 seconds, not as an empty optional, so
    // callers cannot test for it with has_value.
    EXPECT_EQ(s.cgetBackupdate()->TotalSeconds(), 0);
    EXPECT_EQ(s.csetBackupdate(std::nullopt), SFolderitem::kNoValidDate);
    // Linux sets the attribute change time itself and offers no call to choose it, so the setter
    // reports that it is not supported.
    EXPECT_EQ(s.csetAttributeModDate(Date()), CatalogInfo::kNotSupported);
    EXPECT_EQ(s.csetContentModDate(Date::fromTotalSeconds(-5)), SFolderitem::kNoValidDate);
    // The refused calls and the reads so far must not have created a sidecar.
    EXPECT_FALSE(QFile::exists(sidecarOf("raw.nef")));
    // Without a creation date of ours the birth time stands in, as the item reports it.
    EXPECT_EQ(s.cgetCreationDate(), item.CreationDate());
    // Zero is a valid date to store, whereas the negative total above is refused. Afterwards it
    // reads the same as a backup date that was never set.
    ASSERT_EQ(s.csetBackupdate(Date::fromTotalSeconds(0)), 0);
    EXPECT_EQ(s.cgetBackupdate()->TotalSeconds(), 0);
    EXPECT_EQ(s.cgetAttributeModDate(), item.AttributeModificationDate());
    const SFolderitem missing(FolderItem::fromPath(workPath("nothing")));
    // For a missing item the getters return an empty optional, while AttributeModDateTS, which
    // returns a plain number, falls back to 0.
    EXPECT_FALSE(missing.cgetCreationDate());
    EXPECT_FALSE(missing.cgetAccessModDate());
    EXPECT_EQ(SFolderitemManager::AttributeModDateTS(missing.Sf()), 0);
    EXPECT_EQ(missing.csetContentModDate(Date()), ResultCodes::kFileNotFound);
}

TEST(DateTimeModul, ConvertsBetweenUtcAndLocalSecondsSince1904)
{
    // New York is five hours behind UTC in January and four in July, so noon UTC becomes 7:00 or
    // 8:00. The offset has to come from the converted date, not from the day the test runs, and
    // the 2039 date checks this beyond 2038.
    const ZoneGuard zone("America/New_York");
    const double winterUtc = double(QDateTime(QDate(1995, 1, 10), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch()
                                    + Date::kMacEpochOffset);
    const double summerUtc = double(QDateTime(QDate(2039, 7, 10), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch()
                                    + Date::kMacEpochOffset);
    EXPECT_EQ(DateTimeModul::ConvertUTCToLocalDateTime(winterUtc), winterUtc - 5 * 3600);
    EXPECT_EQ(DateTimeModul::ConvertUTCToLocalDateTime(summerUtc), summerUtc - 4 * 3600);
    EXPECT_EQ(DateTimeModul::ConvertLocalToUTCDateTime(winterUtc - 5 * 3600), winterUtc);
    EXPECT_EQ(DateTimeModul::ConvertLocalToUTCDateTime(summerUtc - 4 * 3600), summerUtc);
    // Zero passes through unshifted in both directions; applying the offset would turn it into a
    // negative number of seconds.
    EXPECT_EQ(DateTimeModul::ConvertUTCToLocalDateTime(0), 0);
    EXPECT_EQ(DateTimeModul::ConvertLocalToUTCDateTime(0), 0);
}

TEST_F(SFolderitemTest, HiddenExtensionsShowInOurDisplayNames)
{
    const FolderItem item = file("Holiday.JPG");
    // Mind the direction of the argument: true takes the extension out of the display name and
    // false brings it back. The file's real name stays the same either way.
    EXPECT_EQ(SFolderitem(item).csetExtensionVisible(true), 0);
    EXPECT_EQ(item.DisplayName(), "Holiday");
    EXPECT_EQ(item.Name(), "Holiday.JPG");
    EXPECT_EQ(SFolderitem(item).csetExtensionVisible(false), 0);
    EXPECT_EQ(item.DisplayName(), "Holiday.JPG");
    EXPECT_EQ(SFolderitem(FolderItem::fromPath(workPath("none.jpg"))).csetExtensionVisible(true),
              ResultCodes::kFileNotFound);
}

TEST_F(SFolderitemTest, StoredPreviewsGoAndEverythingElseStays)
{
    const FolderItem item = file("shot.jpg");
    {
        auto fork = item.CreateResourceFork("JPEG");
        // The ids are stored high byte first right behind their type: 0x2B67 is 11111 and 0x2B68
        // is 11112. These references decide which PICT resources count as previews, so PICT 128,
        // which is not named here, has to survive.
        ASSERT_TRUE(fork);
        // "pnot" 0 names PICT 11111 behind "PICT" and 11112 behind "PrevPICT".
        const QByteArray pnot = QByteArray("\0\0\0\0", 4) + "PICT" + QByteArray("\x2B\x67", 2) + "xxPrevPICT"
            + QByteArray("\x2B\x68", 2);
        ASSERT_EQ(fork->AddResource(pnot, "pnot", 0, ""), 0);
        ASSERT_EQ(fork->AddResource("small", "PICT", 11111, ""), 0);
        ASSERT_EQ(fork->AddResource("big", "PICT", 11112, ""), 0);
        ASSERT_EQ(fork->AddResource("other", "PICT", 128, ""), 0);
        // These VTRY ids are removed along with the previews, whereas id 7 below is kept, so the
        // removal must go by id and not clear the whole type.
        for (const int id : {0, 2, 206, 384, 11112})
            ASSERT_EQ(fork->AddResource("v", "VTRY", id, ""), 0);
        ASSERT_EQ(fork->AddResource("keep", "VTRY", 7, ""), 0);
        ASSERT_EQ(fork->AddResource("icon", "icns", -16455, ""), 0);
        ASSERT_EQ(fork->Close(), 0);
    }
    {
        // The open fork lives until the end of this block and blocks the removal. The inner scope
        // matters: the successful call after it needs the fork released.
        const auto open = item.OpenResourceFork();
        EXPECT_EQ(SFolderitem(item).cdeleteallpreviews(), ResultCodes::kFileBusy);
    }
    EXPECT_EQ(SFolderitemManager::SFdeleteAllPreviews(item), 0);
    const auto fork = item.OpenResourceFork();
    ASSERT_TRUE(fork);
    EXPECT_FALSE(fork->hasResource("pnot", 0));
    EXPECT_FALSE(fork->hasResource("PICT", 11111));
    EXPECT_FALSE(fork->hasResource("PICT", 11112));
    EXPECT_TRUE(fork->hasResource("PICT", 128));
    EXPECT_EQ(fork->ResourceCount("VTRY"), 1);
    EXPECT_TRUE(fork->hasResource("VTRY", 7));
    EXPECT_TRUE(fork->hasResource("icns", -16455));
    // With no previews to remove the call succeeds, and it must not create an empty sidecar along
    // the way.
    EXPECT_EQ(SFolderitem(file("plain.jpg")).cdeleteallpreviews(), 0);
    EXPECT_FALSE(QFile::exists(sidecarOf("plain.jpg")));
}

// A fork that cannot be read is reported, never taken for one without previews, and its
// sidecar stays as it was.
TEST_F(SFolderitemTest, AStoredPreviewRemovalThatFailsIsReported)
{
    const FolderItem item = file("cut.jpg");
    {
        auto fork = item.CreateResourceFork("JPEG");
        ASSERT_TRUE(fork);
        ASSERT_EQ(fork->AddResource(QByteArray(12, '\0'), "pnot", 0, ""), 0);
        ASSERT_EQ(fork->Close(), 0);
    }
    const QString sidecar = sidecarOf("cut.jpg");
    QByteArray bytes = Fixtures::readFile(sidecar);
    ASSERT_FALSE(bytes.isEmpty());
    // The fork's map offset, 4 bytes into the fork, now points far past its end.
    const qsizetype forkAt = bytes.indexOf(QByteArray("\0\0\x01\0", 4));
    ASSERT_GT(forkAt, 0);
    bytes[forkAt + 4] = char(0x7F);
    ASSERT_TRUE(Fixtures::writeFile(sidecar, bytes));
    // Any error code will do here; what counts is that the failure is not reported as 0 and that
    // the sidecar keeps its bytes.
    EXPECT_NE(SFolderitem(item).cdeleteallpreviews(), 0);
    EXPECT_EQ(Fixtures::readFile(sidecar), bytes);
}

TEST_F(SFolderitemTest, RawRecordsWriteThroughAReferenceAndRefuseWhatLinuxCannotKeep)
{
    const FolderItem item = file("raw.dng");
    prepare(item, 0x0100);
    const SFolderitem s(item);
    MemoryBlock record;
    // The record is filled with the current Finder info first, so that writing it back changes the
    // flags and keeps type and creator.
    ASSERT_EQ(s.cgetfinderinfo(record), 0);
    record.setUInt16Value(CatalogRecord::kFinderFlagsAt, 0x0100 | 0x0400 | (1 << 1));
    EXPECT_EQ(s.FSSetCataloginfo(FolderitemExt2::FSXFolderitemToFSRef(item), CatalogRecord::kFinderInfo, record), 0);
    // The expected word is 0x0502: the 0x0100 from prepare, the custom icon bit 0x0400, and label
    // 1 stored as 2.
    EXPECT_EQ(SFolderitemManager::MgetFileFlags(item), 0x0100 | 0x0400 | (1 << 1));
    EXPECT_EQ(s.SetCatinfo(CatalogRecord::kPermissions, record), ResultCodes::kParamErr);
    // The alias flag says what the item is: a symbolic link. A file does not become one.
    EXPECT_EQ(s.csetisalias(true), 0);
    EXPECT_EQ(SFolderitemManager::MgetFileFlags(item) & 0x8000, 0);
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Target")));
    ASSERT_EQ(::symlink(QFile::encodeName(workPath("Target")).constData(),
                        QFile::encodeName(workPath("Link")).constData()), 0);
    const FolderItem link = FolderItem::fromPath(workPath("Link"));
    ASSERT_EQ(SFolderitem(link).cgetfinderinfo(record), 0);
    // The first four bytes are the type and the next four the creator. Nothing was stored for the
    // link beforehand, so these values and the alias bit are derived from its being a symbolic
    // link.
    EXPECT_EQ(record.StringValue(CatalogRecord::kFinderInfoAt, 8), "fdrpMACS");
    EXPECT_EQ(record.UInt16Value(CatalogRecord::kFinderFlagsAt) & 0x8000, 0x8000);
    EXPECT_EQ(Labels::MLabel(link, 3), 0);
    EXPECT_EQ(SFolderitemManager::MGetLabel(link), 3);
    // Writing a label creates stored Finder info for the link, and that must not replace the type
    // reported for it.
    EXPECT_EQ(link.MacType(), "fdrp");
    EXPECT_EQ(SFolderitemManager::MGetLabel(FolderItem::Volume(0)), 0);
}

namespace {

TEST_F(SFolderitemTest, NamesSplitAtTheirExtension)
{
    struct Case {
        const char* item;
        bool folder;
        const char* name;
        const char* longName;
        const char* suffix;   // "kept" stands for the caller's text left as it was
    };
    // The split is at the last dot, so archive.tar.gz gives archive.tar and .gz. A file without an
    // extension leaves the caller's suffix alone, but a folder empties it and keeps its whole
    // name, dot included.
    const Case cases[] = {
        {"Holiday.JPG", false, "Holiday", "Holiday.JPG", ".JPG"},
        {"archive.tar.gz", false, "archive.tar", "archive.tar.gz", ".gz"},
        {"README", false, "README", "README", "kept"},
        {"Old.Photos", true, "Old.Photos", "Old.Photos", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString path = workPath(c.item);
        ASSERT_TRUE(c.folder ? Fixtures::makeFolder(path) : Fixtures::writeFile(path, "x"));
        const FolderItem item = FolderItem::fromPath(path);
        QString name;
        QString longName;
        QString suffix = QStringLiteral("kept");
        ASSERT_EQ(SFolderitem(item).cgetLongFileName(name, longName, suffix), 0);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(longName, c.longName);
        EXPECT_EQ(suffix, c.suffix);

        // The name starts with a filler so that the check proves it was overwritten, even for
        // README, where no extension is cut off.
        QString shortName = QStringLiteral("kept");
        QString shortSuffix;
        ASSERT_EQ(SFolderitemManager::MGetshortfilename(item, shortName, shortSuffix), 0);
        EXPECT_EQ(shortName, c.name);
    }

    QString suffix = QStringLiteral("kept");
    EXPECT_EQ(SFolderitemManager::MGetOSXSuffix(FolderItem::fromPath(workPath("README")), suffix), 0);
    EXPECT_TRUE(suffix.isEmpty());   // the module function passes an empty suffix in
    suffix = QStringLiteral("kept");
    // On failure the caller's suffix is left as it was, unlike the successful call for README,
    // which empties it.
    EXPECT_EQ(SFolderitemManager::MGetOSXSuffix(FolderItem::fromPath(workPath("gone.txt")), suffix),
              ResultCodes::kFileNotFound);
    EXPECT_EQ(suffix, "kept");
}

}
