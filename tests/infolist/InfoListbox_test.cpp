/*
 * Drives a real InfoListbox and reads its rows back as label, value, sort key and field id. A
 * typical test builds the headers with Mopen, opens areas through their openers or through the
 * module flags with MopenCloseSUB, sets the item and calls Minfo to refresh the values. The open
 * flags, visibility and area order are globals shared by every list, so the fixture resets them
 * before each test. Folder sizes are counted in the background, so tests that need the final size
 * wait for the count to end. Permission texts come through the installed InfoListShell, which
 * PermissionCommands stands in for.
 */
#include "infolist/InfoListbox.h"

#include "formats/ResultCodes.h"
#include "infolist/FolderSizeCount.h"
#include "infolist/InfoCellPainting.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/SizeTexts.h"
#include "metadata/MetaData.h"
#include "infolist/InfoListShell.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace InfoListboxModul;

// Fields follow the list's columns 0 to 3. Text that is not a number reads as 0, so a row without
// an id looks like the row with id 0.
struct Row {
    QString label, value;
    int key = 0;
    int id = 0;
};

// Answers the permission rows as the permissions editor would, and remembers the kind asked.
class PermissionCommands : public InfoListShell {
public:
    // Constructing the object installs it and destroying it takes it out again, so a test chooses
    // by the place of its declaration from when on permissions can be answered.
    PermissionCommands() { install(this); }
    ~PermissionCommands() override { install(nullptr); }
    int Getpermissiontranslation(int kind, const FolderItem& item, PermissionTexts& texts) override
    {
        // Recorded before the early return, so a request that is answered with an error is
        // remembered too.
        kinds.append(kind);
        // On an error texts is left as it came in, so the list itself has to see to it that no
        // earlier values remain.
        if (answer != 0)
            return answer;
        // Octal 0640 is what the list shows as "110100000" in field 43: 6 is 110, 4 is 100 and 0
        // is 000.
        texts = {QStringLiteral("owner of ") + item.Name(), QStringLiteral("Read & Write"), QStringLiteral("staff"),
                 QStringLiteral("Read only"), QStringLiteral("No Access"), 0640, true, true};
        return 0;
    }
    QList<int> kinds;
    int answer = 0;   // what a failed read answers
};

class InfoListboxTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        EEsorting.fill(0);
        MInfoLIstboxOpen();
        EEInfovisible.fill(0);
        // The openers write these globals, and MopenCloseSUB opens whatever they flag. An area
        // left flagged by one test would add rows to the next.
        for (bool* flag : {&ginfoisopen, &Gspecialisopen, &Gspecial2isopen, &GiptcIsOpen, &GExifisopen, &Gpathisopen,
                           &gpermisopen, &GVolisopen})
            *flag = false;
    }

    static QList<Row> rows(const InfoListbox& list)
    {
        QList<Row> result;
        for (int row = 0; row < list.ListCount(); ++row)
            result.append({list.Cell(row, 0), list.Cell(row, 1), list.Cell(row, 2).toInt(), list.Cell(row, 3).toInt()});
        return result;
    }

    // Gives the first row with the id, or nullopt. Callers that dereference the result directly
    // rely on the row being there, as a header or in an area they have opened.
    static std::optional<Row> rowOf(const InfoListbox& list, int id)
    {
        for (const Row& row : rows(list)) {
            if (row.id == id)
                return row;
        }
        return std::nullopt;
    }

    // Keeps list order and duplicates, so comparing the result with an expected list also catches
    // rows that are out of place or added twice.
    static QList<int> idsBetween(const InfoListbox& list, int first, int last)
    {
        QList<int> ids;
        for (const Row& row : rows(list)) {
            if (row.id >= first && row.id <= last)
                ids.append(row.id);
        }
        return ids;
    }

    static void expectSortedByKey(const InfoListbox& list)
    {
        const QList<Row> all = rows(list);
        for (qsizetype i = 1; i < all.size(); ++i)
            EXPECT_LE(all[i - 1].key, all[i].key) << "row " << i;
    }

    // Waits until no count of the list runs any more.
    static bool countsEnded(InfoListbox& list)
    {
        // The spy's wait runs the event loop in which the end of a count arrives. The 20 seconds
        // apply to each wait, so several counts may take longer together.
        QSignalSpy ended(&list.sizeCount(), &FolderSizeCount::countEnded);
        while (list.sizeCount().runningCounts() > 0) {
            if (!ended.wait(20000))
                return false;
        }
        return true;
    }

    // A click on the Size row's stop spot, as the user makes it.
    static void clickStopSpot(InfoListbox& list)
    {
        // Looks for field 9, the Size row, by its id, since its position depends on which areas
        // are open and in what order.
        int row = 0;
        while (row < list.ListCount() && list.Cell(row, 3) != QLatin1String("9"))
            ++row;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_LT(row, list.ListCount());
        // The spot is 23 pixels in from the right edge of the list, at the height of the row's
        // middle. In a list 400 wide that is x = 377. It is then mapped to the viewport, which
        // receives the mouse events.
        const QPoint spot(list.width() - 23, list.cellRect(row, 1).center().y());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.viewport()->mapFrom(&list, spot));
    }

    QString statSize(const QString& path)
    {
        // The size comes from the stat tool and not from Qt or the program, so the comparison has
        // an independent source.
        const Fixtures::ToolResult stat = Fixtures::runTool(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%s"), path});
        EXPECT_EQ(stat.exitCode, 0);
        return QString::fromLatin1(stat.out.trimmed());
    }
};

TEST_F(InfoListboxTest, ABuiltListHoldsTheEightHeadersInKeyOrder)
{
    InfoListbox list;
    list.Mopen();
    const QList<Row> all = rows(list);
    ASSERT_EQ(all.size(), 8);
    EXPECT_EQ(all.first().label, QStringLiteral("Standard"));
    EXPECT_EQ(all.first().key, 100);
    EXPECT_EQ(all.last().label, QStringLiteral("Permissions"));
    EXPECT_EQ(all.last().key, 1300);
    expectSortedByKey(list);
    for (int row = 0; row < list.ListCount(); ++row)
        EXPECT_TRUE(list.model().CellBold(row, 0)) << row;
    EXPECT_GE(list.Columnwidth0(), 93);
    // Built again, the list holds the headers once.
    list.Mopen();
    EXPECT_EQ(list.ListCount(), 8);
}

// The label column is as wide as every label shaped one by one, in every font, whatever was
// measured before: renamed labels, repeated ones, scripts other than Latin, the widest column.
TEST_F(InfoListboxTest, TheLabelColumnIsAsWideAsEveryLabelMeasuredAlone)
{
    // The reference is computed from scratch on each call: every label in the list's own font made
    // bold, the widest taken, then passed through the same labelColumnWidth rule with 93 as the
    // list uses.
    const auto everyLabelMeasured = [](const InfoListbox& list) {
        QFont bold = list.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        QStringList labels = InfoCellPainting::fixedLabels();
        for (const InfoHeader& header : kInfoHeaders)
            labels << QString::fromLatin1(header.text);
        // Reads the live label table, so a renamed field counts with its current text.
        for (const QString& label : EEinfoBezeichner)
            labels << label;
        int widest = 0;
        for (const QString& label : labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        return InfoCellPainting::labelColumnWidth(widest, 93);
    };
    constexpr int kRenamed = 3;
    // The label table is global, so the built-in text is kept here and put back at the end of the
    // test.
    const QString builtIn = EEinfoBezeichner[kRenamed];
    // Each step renames the same field; the fonts run through all of them in turn.
    const struct {
        const char* name;
        QString label;
    } steps[] = {
        {"built-in labels", builtIn},
        {"a label wider than the rest", QStringLiteral("Modification date of the file")},
        {"renamed back", builtIn},
        {"wider than the widest column", QString(80, QLatin1Char('W'))},
        {"Cyrillic", QStringLiteral("Дата изменения файла")},
        {"Arabic", QStringLiteral("تاريخ التعديل للملف")},
        {"a copy of another label", EEinfoBezeichner[kRenamed + 1]},
        {"empty", QString()},
    };
    const struct {
        const char* family;
        int size;
        bool italic;
    } fonts[] = {
        {"DejaVu Sans", 12, false}, {"DejaVu Sans", 9, false}, {"DejaVu Serif", 12, false},
        {"DejaVu Serif", 12, true}, {"Nimbus Sans Narrow", 14, false}, {"DejaVu Sans Mono", 10, false},
    };
    // One list goes through all 48 combinations of 8 label steps and 6 fonts. Widths it remembers
    // from earlier rounds are thereby put to the test: after the long label is renamed back, the
    // column has to shrink again.
    InfoListbox list;
    for (const auto& step : steps) {
        EEinfoBezeichner[kRenamed] = step.label;
        for (const auto& f : fonts) {
            SCOPED_TRACE(std::string(step.name) + ", " + f.family + " " + std::to_string(f.size) + (f.italic ? " italic" : ""));
            QFont font(QString::fromLatin1(f.family), f.size);
            font.setItalic(f.italic);
            list.setFont(font);
            EXPECT_EQ(list.labelColumnWidth(), everyLabelMeasured(list));
        }
    }
    EEinfoBezeichner[kRenamed] = builtIn;
}

TEST_F(InfoListboxTest, EachOpenerAddsTheShownFieldsOfItsAreaAndRemovesAllItsRowsAgain)
{
    // The key formula keeps an area's rows behind its header and in id order. For Info, id 2 gets
    // 100 + 2 + 5 = 107 and id 19 gets 124; for EXIF, id 200 gets 200 + 200 - 196 = 204. Path
    // begins at 71 and Permissions at 44 because 70 and 43 are the ids of their header rows.
    const struct {
        const char* name;
        void (InfoListbox::*opener)();
        InfoArea area;
        // An opener has to keep two states in step: the list's own isOpen and this global flag,
        // which other lists follow.
        bool* moduleFlag;
        int header;       // the area's key with the standard order
        int first, last;  // its field ids
        int keyOffset;    // row key = header + id + offset
        int hidden;       // a field hidden for the case
        bool labelled;
    } areas[] = {
        {"Info", &InfoListbox::Mopeninfo, kAreaInfo, &ginfoisopen, 100, 2, 19, 5, 3, true},
        {"Special", &InfoListbox::Mopenspecial, kAreaSpecial, &Gspecialisopen, 400, 20, 27, -16, 24, true},
        {"Includes", &InfoListbox::MopenSpecial2, kAreaIncludes, &Gspecial2isopen, 500, 30, 39, -26, 30, true},
        {"EXIF", &InfoListbox::MopenEXIF, kAreaExif, &GExifisopen, 200, 200, 227, -196, 227, true},
        {"Path", &InfoListbox::MopeninfoPath, kAreaPath, &Gpathisopen, 600, 71, 79, -69, 75, false},
        {"Permissions", &InfoListbox::MopenPermission, kAreaPermissions, &gpermisopen, 1300, 44, 48, -40, 46, true},
        {"Volume", &InfoListbox::MopenVol, kAreaVolume, &GVolisopen, 700, 171, 187, -167, 180, true},
    };
    for (const auto& area : areas) {
        SCOPED_TRACE(area.name);
        EEInfovisible.fill(0);
        // A nonzero entry hides the field and zero shows it, the reverse of what the array's name
        // suggests.
        EEInfovisible[area.hidden] = 1;
        // A hidden field of another area changes nothing here.
        EEInfovisible[area.first == 2 ? 72 : 5] = 1;
        InfoListbox list;
        list.Mopen();
        (list.*area.opener)();
        // The opener is a toggle: this first call opens the area, and the second call further down
        // closes it.
        EXPECT_TRUE(list.isOpen(area.area));
        EXPECT_TRUE(*area.moduleFlag);
        QList<int> expected;
        for (int id = area.first; id <= area.last; ++id) {
            if (id != area.hidden)
                expected.append(id);
        }
        EXPECT_EQ(idsBetween(list, area.first, area.last), expected);
        for (int id : expected) {
            const std::optional<Row> row = rowOf(list, id);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->key, area.header + id + area.keyOffset) << id;
            // Staying strictly between the header's key and the next hundred keeps the rows under
            // their own header whatever other areas are open.
            EXPECT_GT(row->key, area.header);
            EXPECT_LT(row->key, area.header + 100);
            EXPECT_EQ(row->label, area.labelled ? EEinfoBezeichner[id] : QString()) << id;
        }
        expectSortedByKey(list);

        // A row some other operation put inside the area goes with it; the header stays.
        list.AddRow(QStringList{QStringLiteral("stray"), QString(), QString::number(area.header + 99), QStringLiteral("169")});
        // Key + 99 is the last that belongs to the area and key + 100 the first that does not, so
        // the two rows mark the edge of what closing removes. Their id 169 lies outside the tested
        // id ranges and does not disturb idsBetween.
        list.AddRow(QStringList{QStringLiteral("next area"), QString(), QString::number(area.header + 100), QStringLiteral("169")});
        (list.*area.opener)();
        EXPECT_FALSE(list.isOpen(area.area));
        EXPECT_FALSE(*area.moduleFlag);
        EXPECT_TRUE(idsBetween(list, area.first, area.last).isEmpty());
        EXPECT_EQ(list.ListCount(), 9);      // the eight headers and the row keyed past the area
        bool headerStays = false;
        for (const Row& row : rows(list))
            headerStays = headerStays || row.key == area.header;
        EXPECT_TRUE(headerStays);
    }
}

TEST_F(InfoListboxTest, ARefreshShowsTheStandardRowsOfAFileWithItsSizeAsStatGivesIt)
{
    const QString path = workPath(QStringLiteral("Report.txt"));
    ASSERT_TRUE(Fixtures::writeFile(path, QByteArray(1500, 'x')));
    // Set before MopenCloseSUB, which opens the areas whose flags are set; without it the list
    // would have no Type/Creator or Size row.
    ginfoisopen = true;
    InfoListbox list;
    list.Mopen();
    list.MopenCloseSUB();
    list.setEinfof(FolderItem::fromPath(path));
    list.Minfo(false, false);

    const std::optional<Row> kind = rowOf(list, 2);
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->label, QStringLiteral("Type/Creator"));
    EXPECT_TRUE(kind->value.startsWith(QStringLiteral("::"))) << kind->value.toStdString();
    EXPECT_FALSE(kind->value.mid(2).isEmpty());
    const std::optional<Row> size = rowOf(list, 9);
    ASSERT_TRUE(size);
    // The Size value is several lines in one cell, parted by character 13; the third line holds
    // the byte count of the data.
    const QStringList lines = size->value.split(QChar(13));
    ASSERT_GE(lines.size(), 3);
    QString dataBytes = lines[2];
    // Stripping everything but digits makes the check independent of grouping and units: a text
    // such as "1,500 bytes" leaves 1500.
    dataBytes.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    EXPECT_EQ(dataBytes, statSize(path));
    // The Path area is closed: its header shows the whole path down to the item.
    const std::optional<Row> path70 = rowOf(list, 70);
    ASSERT_TRUE(path70);
    EXPECT_TRUE(path70->value.endsWith(QStringLiteral("/Report.txt"))) << path70->value.toStdString();
    EXPECT_FALSE(list.CalcRuns());

    // The next item replaces every value; nothing shows nothing.
    list.setEinfof(FolderItem());
    list.Minfo(false, false);
    for (const Row& row : rows(list))
        EXPECT_TRUE(row.value.isEmpty()) << row.id;
    // Eight headers and the 18 fields 2 to 19: an empty item clears the values but leaves the rows
    // standing.
    EXPECT_EQ(list.ListCount(), 8 + 18);
}

TEST_F(InfoListboxTest, CellsTakeTheValueOfTheirFieldIdAndTheTypeCreatorHalvesStayEmpty)
{
    const QString path = workPath(QStringLiteral("mode.txt"));
    ASSERT_TRUE(Fixtures::writeFile(path, "m"));
    // Declared before the area is opened, because opening it already reads the permissions; no
    // Minfo runs in this test.
    PermissionCommands editor;
    InfoListbox list;
    list.setEinfof(FolderItem::fromPath(path));
    list.Mopen();
    list.MopenPermission();
    ASSERT_EQ(list.EEInfo()[43], QStringLiteral("110100000"));
    // Every cell gets a marker, so one that mfillcells passes over would still read "old".
    for (int row = 0; row < list.ListCount(); ++row)
        list.setCell(row, 1, QStringLiteral("old"));
    // 2001 and 2002 are cell ids past the value table's normal fields, so mfillcells must treat
    // them apart and leave them empty.
    list.AddRow(QStringList{QStringLiteral("Type"), QStringLiteral("old"), QStringLiteral("105"), QStringLiteral("2001")});
    list.AddRow(QStringList{QStringLiteral("Creator"), QStringLiteral("old"), QStringLiteral("106"), QStringLiteral("2002")});
    list.AddRow(QStringList{QStringLiteral("no id"), QStringLiteral("old"), QStringLiteral("107"), QString()});
    list.mfillcells();
    EXPECT_EQ(rowOf(list, 43)->value, QStringLiteral("110100000"));
    EXPECT_TRUE(rowOf(list, 1)->value.isEmpty());
    EXPECT_TRUE(rowOf(list, 2001)->value.isEmpty());
    EXPECT_TRUE(rowOf(list, 2002)->value.isEmpty());
    // Checked by position because rowOf cannot find this row: its empty id reads as 0, which is
    // the id of the Volume header.
    EXPECT_TRUE(list.Cell(list.ListCount() - 1, 1).isEmpty());
}

TEST_F(InfoListboxTest, ARebuildUnderANewOrderKeepsTheOpenAreasWithTheirValues)
{
    const QString path = workPath(QStringLiteral("a.txt"));
    ASSERT_TRUE(Fixtures::writeFile(path, "a"));
    InfoListbox list;
    list.setEinfof(FolderItem::fromPath(path));
    list.Mopen();
    list.MopenVol();
    list.MopeninfoPath();
    list.Mopeninfo();
    list.Minfo(false, false);

    // Volume moves from 700 to 1300 and Permissions from 1300 to 700, so both the headers and the
    // rows of the open Volume area must get new keys.
    std::swap(EEsorting[kAreaVolume], EEsorting[kAreaPermissions]);   // Volume last, Permissions at 700
    list.Mopen();
    // Mopen lays out the headers under the new order, and this call follows it to bring back the
    // areas that were open.
    list.MopenClose();
    EXPECT_TRUE(list.isOpen(kAreaVolume) && list.isOpen(kAreaPath) && list.isOpen(kAreaInfo));
    EXPECT_FALSE(list.isOpen(kAreaPermissions) || list.isOpen(kAreaSpecial));
    // Field 171 keeps its distance of 171 - 167 = 4 from the header, now counted from 1300.
    EXPECT_EQ(rowOf(list, 171)->key, 1300 + 4);
    EXPECT_EQ(rowOf(list, 43)->key, 700);
    EXPECT_EQ(rowOf(list, 0)->key, 1300);
    EXPECT_FALSE(rowOf(list, 176)->value.isEmpty());    // the capacity, read again
    EXPECT_FALSE(rowOf(list, 5)->value.isEmpty());      // the modification date
    EXPECT_EQ(list.Epatharray().last(), list.Einfof());                  // the path, walked again
    expectSortedByKey(list);
}

TEST_F(InfoListboxTest, FollowingTheStoredFlagsOpensExactlyTheFlaggedAreasOnce)
{
    ginfoisopen = true;
    Gpathisopen = true;
    GVolisopen = false;
    InfoListbox list;
    list.Mopen();
    list.MopenCloseSUB();
    EXPECT_TRUE(list.isOpen(kAreaInfo));
    EXPECT_TRUE(list.isOpen(kAreaPath));
    EXPECT_FALSE(list.isOpen(kAreaVolume) || list.isOpen(kAreaSpecial) || list.isOpen(kAreaIncludes) || list.isOpen(kAreaExif) || list.isOpen(kAreaPermissions)
                 || list.isOpen(kAreaUserData));
    const int count = list.ListCount();
    // The headers, the 18 standard fields 2 to 19 and the nine path fields 71 to 79; level 70 is
    // the Path header itself.
    EXPECT_EQ(count, 8 + 18 + 9);
    // The openers toggle, so following unchanged flags must leave an open area alone and neither
    // close it nor add its rows again.
    list.MopenCloseSUB();
    EXPECT_EQ(list.ListCount(), count);
    // Another list closed the Path area meanwhile: this one follows.
    Gpathisopen = false;
    list.MopenCloseSUB();
    EXPECT_FALSE(list.isOpen(kAreaPath));
    EXPECT_EQ(list.ListCount(), 8 + 18);
}

TEST_F(InfoListboxTest, AFolderSizeCountStartsForFoldersInsideAVolumeAndForSelectionsOnly)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("Folder"))));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("Folder/one.txt")), "1"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("plain.txt")), "2"));
    // The root is a folder as well, yet it must not start a count. A selection counts even when it
    // holds plain files.
    const struct {
        const char* name;
        QString item;
        bool multi;
        bool counts;
    } cases[] = {
        {"volume root", QStringLiteral("/"), false, false},
        {"folder", workPath(QStringLiteral("Folder")), false, true},
        {"plain file", workPath(QStringLiteral("plain.txt")), false, false},
        {"selection of files", QString(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfoListbox list;
        list.Mopen();
        list.setEinfoMulti(c.multi);
        list.setEinfofArray(c.multi ? QList<FolderItem>{FolderItem::fromPath(workPath(QStringLiteral("plain.txt"))),
                                                  FolderItem::fromPath(workPath(QStringLiteral("Folder/one.txt")))}
                              : QList<FolderItem>());
        // For a selection the single item is left empty, so the count has to take its items from
        // the array.
        list.setEinfof(c.multi ? FolderItem() : FolderItem::fromPath(c.item));
        list.Minfo(false, false);
        EXPECT_EQ(list.CalcRuns(), c.counts);
        // CalcRuns is what the list believes and runningCounts is what is really under way; the
        // two have to agree.
        EXPECT_EQ(list.sizeCount().runningCounts() > 0, c.counts);
    }
}

TEST_F(InfoListboxTest, TheSizeRowOfAFolderEndsInItsCountWhenTheStandardAreaOpensLater)
{
    const QString folder = workPath(QStringLiteral("Folder"));
    ASSERT_TRUE(Fixtures::writeFile(folder + QStringLiteral("/one.txt"), QByteArray(3000, 'x')));
    const struct {
        const char* name;
        // Both orders matter, since the Size row does not exist yet during the refresh: a result
        // that arrives early has no cell to go to, and a late one finds the row newly added.
        bool countEndsFirst;   // the count of the refresh ended before the area opened
    } cases[] = {{"count ended before", true}, {"count still running", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfoListbox list;
        list.Mopen();
        list.setEinfof(FolderItem::fromPath(folder));
        list.Minfo(false, false);
        if (c.countEndsFirst) {
            ASSERT_TRUE(countsEnded(list));
        }
        // mopenAreas takes the area's header key as text, "100" for Info in the standard order.
        list.mopenAreas(QString::number(list.headerKey(kAreaInfo)));
        ASSERT_TRUE(list.isOpen(kAreaInfo));
        ASSERT_TRUE(countsEnded(list));
        const QString size = rowOf(list, 9)->value;
        EXPECT_FALSE(size.contains(kCalculating)) << size.toStdString();
        // The line break in front makes the number exact: "11 items" would not match.
        EXPECT_TRUE(size.contains(QString(QChar(13)) + QStringLiteral("1 items"))) << size.toStdString();
        EXPECT_FALSE(list.CalcRuns());
    }
}

TEST_F(InfoListboxTest, TheStopSpotStopsACountAndCountsAgain)
{
    const QString folder = workPath(QStringLiteral("Folder"));
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(Fixtures::writeFile(folder + QStringLiteral("/f%1").arg(i), "x"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("plain.txt")), "2"));
    ginfoisopen = true;
    InfoListbox list;
    // The stop spot is measured from the list's width, and the Size row has to lie inside the
    // viewport for the click to reach it.
    list.resize(400, 600);
    list.Mopen();
    list.MopenCloseSUB();
    list.setEinfof(FolderItem::fromPath(folder));
    list.Minfo(false, false);
    ASSERT_TRUE(list.CalcRuns());

    clickStopSpot(list);
    EXPECT_FALSE(list.CalcRuns());
    EXPECT_EQ(rowOf(list, 9)->value, kCalculatingCanceled);
    // CalcRuns is false at once, but the count may still be winding down. Waiting for its end
    // shows that a late result does not overwrite the cancelled text.
    ASSERT_TRUE(countsEnded(list));
    EXPECT_EQ(rowOf(list, 9)->value, kCalculatingCanceled);   // the stopped count posts nothing

    // The same spot now starts a new count, since none is running for the folder.
    clickStopSpot(list);
    EXPECT_TRUE(list.CalcRuns());
    ASSERT_TRUE(countsEnded(list));
    EXPECT_TRUE(rowOf(list, 9)->value.contains(QString(QChar(13)) + QStringLiteral("400 items"))) << rowOf(list, 9)->value.toStdString();

    // A file shown after the folder has no count: the spot does not count the folder into its row.
    list.setEinfof(FolderItem::fromPath(workPath(QStringLiteral("plain.txt"))));
    list.Minfo(false, false);
    // Kept to prove that the click changes neither the state nor the text of the row.
    const QString fileSize = rowOf(list, 9)->value;
    clickStopSpot(list);
    EXPECT_FALSE(list.CalcRuns());
    EXPECT_EQ(list.sizeCount().runningCounts(), 0);
    EXPECT_EQ(rowOf(list, 9)->value, fileSize);
}

TEST_F(InfoListboxTest, GroupEditingMakesTheListEditableAsIptcUntilTheNextRefresh)
{
    InfoListbox list;
    list.Mopen();
    // The second argument switches group editing on for this refresh; the next Minfo without it
    // must take the editable state back.
    list.Minfo(false, true);
    EXPECT_EQ(list.geditable(), QStringLiteral("iptc"));
    EXPECT_TRUE(list.iptcmulti());
    list.Minfo(false, false);
    EXPECT_TRUE(list.geditable().isEmpty());
}

TEST_F(InfoListboxTest, ThePathShowsTenLevelsFromTheHomeFolderOrTheRootOpenAndTheWholePathClosed)
{
    // Twelve levels below the work folder make the path longer than the ten rows that can show it.
    QString deep = workPath(QStringLiteral("l1"));
    for (int level = 2; level <= 12; ++level)
        deep += QStringLiteral("/l") + QString::number(level);
    ASSERT_TRUE(Fixtures::makeFolder(deep));
    const QString inHome = m_home->home() + QStringLiteral("/Documents/note.txt");
    ASSERT_TRUE(Fixtures::makeFolder(m_home->home() + QStringLiteral("/Documents")));
    ASSERT_TRUE(Fixtures::writeFile(inHome, "n"));
    const QString homeName = QDir(m_home->home()).dirName();

    InfoListbox list;
    list.Mopen();
    list.setEinfof(FolderItem::fromPath(deep));
    list.Minfo(false, false);
    // Closed: the header holds every name from the root down.
    const QStringList names = rowOf(list, 70)->value.split(QLatin1Char('/'));
    EXPECT_EQ(names.last(), QStringLiteral("l12"));
    // An absolute path starts with a slash, so the split gives one name more than there are
    // slashes, the first one empty: "/a/b" has two slashes and three names.
    EXPECT_EQ(names.size(), QString::fromLatin1(QFile::encodeName(deep)).count(QLatin1Char('/')) + 1);

    list.MopeninfoPath();
    // The length is one less than the number of names, 2 for "/a/b", which makes it the index of
    // the last level.
    ASSERT_EQ(list.Epatharraylen(), names.size() - 1);
    EXPECT_EQ(list.Epatharray().first().path(), QStringLiteral("/"));
    EXPECT_EQ(list.Epatharray().last().path(), deep);
    list.mfillcells();
    // The ten rows 70 to 79 take the first levels from the root. The root's name is empty and its
    // row stays empty, while the others end in a slash because they are folders.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rowOf(list, 70 + i)->value, names[i].isEmpty() ? QString() : names[i] + QLatin1Char('/')) << i;

    // The Path area is still open, so the short path must also clear the rows that the deep one
    // filled.
    list.setEinfof(FolderItem::fromPath(inHome));
    list.Minfo(false, false);
    EXPECT_EQ(rowOf(list, 70)->value, homeName + QLatin1Char('/'));
    EXPECT_EQ(rowOf(list, 71)->value, QStringLiteral("Documents/"));
    EXPECT_EQ(rowOf(list, 72)->value, QStringLiteral("note.txt"));   // a file, no folder
    EXPECT_TRUE(rowOf(list, 73)->value.isEmpty());
    EXPECT_EQ(list.Epatharray().first().path(), m_home->home());

    // Toggles the area closed: row 70 changes from the first level alone to the whole path, which
    // still begins at the home folder.
    list.MopeninfoPath();
    list.mfillcells();
    EXPECT_EQ(rowOf(list, 70)->value, homeName + QStringLiteral("/Documents/note.txt"));
}

TEST_F(InfoListboxTest, PermissionRowsComeFromThePermissionsEditorAndStayEmptyWithoutIt)
{
    const QString path = workPath(QStringLiteral("p.txt"));
    ASSERT_TRUE(Fixtures::writeFile(path, "p"));
    // No shell answers permissions yet, so the rows exist but have nothing to show.
    InfoListbox list;
    list.setEinfof(FolderItem::fromPath(path));
    list.Mopen();
    list.MopenPermission();
    list.Minfo(false, false);
    EXPECT_TRUE(rowOf(list, 43)->value.isEmpty());
    EXPECT_TRUE(rowOf(list, 44)->value.isEmpty());

    PermissionCommands editor;
    list.Minfo(false, false);
    EXPECT_EQ(rowOf(list, 43)->value, QStringLiteral("110100000"));
    EXPECT_EQ(rowOf(list, 44)->value, QStringLiteral("owner of p.txt"));
    EXPECT_EQ(rowOf(list, 45)->value, QStringLiteral("Read & Write"));
    EXPECT_EQ(rowOf(list, 46)->value, QStringLiteral("staff"));
    EXPECT_EQ(rowOf(list, 47)->value, QStringLiteral("Read only"));
    EXPECT_EQ(rowOf(list, 48)->value, QStringLiteral("No Access"));
    list.MopenPermission();
    list.Minfo(false, false);
    // The refresh with the area open asked with kind 1 and the one with it closed with kind 0.
    // Field 43 is the header's own value, so it is needed in both cases.
    EXPECT_EQ(editor.kinds, (QList<int>{1, 0}));    // names only while the area is open
    EXPECT_EQ(rowOf(list, 43)->value, QStringLiteral("110100000"));

    // An item whose rights cannot be read shows nothing, not the last item's values.
    editor.answer = ResultCodes::kAccessDenied;
    list.MopenPermission();
    list.Minfo(false, false);
    // The loop variable holds field ids, not row positions. The header is included, so the mode
    // text must vanish along with the names.
    for (const int row : {43, 44, 45, 46, 47, 48})
        EXPECT_TRUE(rowOf(list, row)->value.isEmpty()) << row;
}

TEST_F(InfoListboxTest, SpecialValuesAreCopiedWhenTheirAreaOpensAfterTheRefresh)
{
    const QString path = workPath(QStringLiteral("doc.eps"));
    ASSERT_TRUE(Fixtures::writeFile(path, "%!PS"));
    InfoListbox list;
    list.setEinfof(FolderItem::fromPath(path));
    list.Mopen();
    list.Minfo(false, false);
    // What the reader found for this item, after the refresh.
    list.metadata().special.SDTitle = QStringLiteral("Title of the document");
    list.metadata().special.SDTargetPrinter = QStringLiteral("Printer");
    list.metadata().special.SDDocumentFonts = QStringLiteral("Times");
    // The values were set after the refresh and the area is closed, so nothing has copied them
    // into the list's value table yet.
    EXPECT_TRUE(list.EEInfo()[20].isEmpty());
    list.Mopenspecial();
    list.MopenSpecial2();
    list.mfillcells();
    EXPECT_EQ(rowOf(list, 20)->value, QStringLiteral("Title of the document"));
    EXPECT_EQ(rowOf(list, 27)->value, QStringLiteral("Printer"));
    EXPECT_EQ(rowOf(list, 31)->value, QStringLiteral("Times"));
    // A new item comes with what the readers found in it.
    list.setMetadata(std::make_shared<ItemMetadata>());
    list.Minfo(false, false);
    EXPECT_TRUE(rowOf(list, 20)->value.isEmpty());
}

TEST_F(InfoListboxTest, ASelectionShowsItsSharedLabelAndTheCountingSizeOnly)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("a.txt")), "a"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("b.txt")), "b"));
    ginfoisopen = true;
    InfoListbox list;
    list.Mopen();
    list.MopenCloseSUB();
    list.setEinfoMulti(true);
    list.setEinfofArray({FolderItem::fromPath(workPath(QStringLiteral("a.txt"))),
                   FolderItem::fromPath(workPath(QStringLiteral("b.txt")))});
    list.Minfo(false, false);
    EXPECT_EQ(rowOf(list, 3)->value, QStringLiteral("    None"));
    // No event loop has run since Minfo, so the row still shows the placeholder and not a finished
    // size.
    EXPECT_EQ(rowOf(list, 9)->value, kCalculating);
    EXPECT_TRUE(rowOf(list, 2)->value.isEmpty());
    // A selection has no single item to name, so the path ends at the folder that holds the files.
    EXPECT_TRUE(rowOf(list, 70)->value.endsWith(QStringLiteral("/work"))) << rowOf(list, 70)->value.toStdString();
}

}
