/*
 * Drives the catalogue information list as a widget, filling it from real files, clicking its
 * cells and reading the texts back. Rows are looked up by key, since opening a group shifts the
 * rows below it. For real files a Python script gives an independent reading as JSON, and that
 * JSON decides which cells are compared. The hex, type and width switches are statics shared by
 * all views, so the fixture saves and resets them around a test. The reading of single fields is
 * tested without a widget, from records built byte by byte.
 */
#include "infolist/catinfoListbox.h"

#include "infolist/CatInfoRows.h"
#include "infolist/catinfomodul.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// What a row shows: key, label, type, value, raw and, for check boxes, the tick.
QStringList rowTexts(const catinfoListbox& view, int row)
{
    QStringList texts;
    texts << view.Cell(row, catinfoListbox::kKeyColumn);
    for (int column = 0; column < 4; ++column)
        texts << view.Cell(row, column);
    // A check box row gives six texts and any other row five, so a comparison also notices a row
    // that changed its cell type.
    if (view.CellType(row, 2) == ListboxModel::TypeCheckbox)
        texts << (view.CellCheck(row, 2) ? QStringLiteral("ticked") : QStringLiteral("clear"));
    return texts;
}

// A snapshot of the whole list, taken before an action and compared afterwards to show that
// nothing else changed.
QList<QStringList> allRows(const catinfoListbox& view)
{
    QList<QStringList> rows;
    for (int row = 0; row < view.ListCount(); ++row)
        rows << rowTexts(view, row);
    return rows;
}

QStringList keys(const catinfoListbox& view)
{
    QStringList result;
    for (int row = 0; row < view.ListCount(); ++row)
        result << view.Cell(row, catinfoListbox::kKeyColumn);
    return result;
}

// Holds the static switches at known values during a test: hex on, type column off and no
// remembered widths. Without the clearing, a view could start with the widths another test left
// behind.
class CatInfoViewTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_hex = catinfomodul::EInfoshowHex;
        m_type = catinfomodul::Eshowtype;
        m_widths = catinfomodul::EcatInfoColumnwidth;
        catinfomodul::EInfoshowHex = true;
        catinfomodul::Eshowtype = false;
        catinfomodul::EcatInfoColumnwidth.clear();
    }
    void TearDown() override
    {
        catinfomodul::EInfoshowHex = m_hex;
        catinfomodul::Eshowtype = m_type;
        catinfomodul::EcatInfoColumnwidth = m_widths;
        TempHomeTest::TearDown();
    }

    // The touched file of the example: content date 2004-01-02 03:04:05 UTC, mode 640.
    QString touchedFile()
    {
        const QString path = workPath(QStringLiteral("touched.txt"));
        EXPECT_TRUE(Fixtures::writeFile(path, "three"));
        EXPECT_EQ(Fixtures::runTool(QStringLiteral("touch"), {QStringLiteral("-d"),
                                                              QStringLiteral("2004-01-02 03:04:05 UTC"), path})
                      .exitCode,
                  0);
        // Changing the mode after the date is harmless, because chmod does not alter the
        // modification time that touch has set.
        EXPECT_EQ(Fixtures::runTool(QStringLiteral("chmod"), {QStringLiteral("640"), path}).exitCode, 0);
        return path;
    }

    // Python's reading of the same item, keyed as the view's rows.
    static QJsonObject witness(const QString& path, bool hex)
    {
        const Fixtures::ToolResult result = Fixtures::runTool(
            QStringLiteral("python3"),
            {Fixtures::sourceDir() + QStringLiteral("/tests/infolist/support/catinfo_witness.py"), path,
             hex ? QStringLiteral("1") : QStringLiteral("0")});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        // Output that is not valid JSON becomes an empty object, which expectWitnessed rejects.
        return QJsonDocument::fromJson(result.out).object();
    }

    // Every row python reads agrees with the view.
    static void expectWitnessed(const catinfoListbox& view, const QJsonObject& rows)
    {
        // An empty object would let the loop pass without comparing anything. A failing ASSERT
        // here leaves this helper but not the calling test.
        ASSERT_FALSE(rows.isEmpty());
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const int row = view.rowOf(it.key());
            ASSERT_GE(row, 0);
            const QJsonObject expected = it.value().toObject();
            // The script may give any of value, raw and checked for a row; a part it leaves out is
            // not compared.
            if (expected.contains(QStringLiteral("value"))) {
                EXPECT_EQ(view.Cell(row, 2), expected.value(QStringLiteral("value")).toString());
            }
            if (expected.contains(QStringLiteral("raw"))) {
                EXPECT_EQ(view.Cell(row, 3), expected.value(QStringLiteral("raw")).toString());
            }
            if (expected.contains(QStringLiteral("checked"))) {
                EXPECT_EQ(view.CellCheck(row, 2), expected.value(QStringLiteral("checked")).toBool());
            }
        }
    }

    // Clicks four pixels inside the label cell, the spot where a parent row opens or closes its
    // group. The row must be looked up afresh if rows above it have come or gone.
    static void clickLabelEdge(catinfoListbox& view, int row)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(row, 0).topLeft() + QPoint(4, 4));
    }

    bool m_hex = false;
    bool m_type = false;
    QString m_widths;
};

}

TEST_F(CatInfoViewTest, ATouchedFilesRowsAgreeWithPythonsReadingOfTheSameItem)
{
    const QString path = touchedFile();
    catinfoListbox view;
    // The group is opened before filling so that the mode bits have rows of their own; otherwise
    // the lookups of s1 and its neighbours would find nothing.
    view.Mopenpermission();
    for (const bool hex : {true, false}) {
        SCOPED_TRACE(hex ? "hex" : "binary");
        // The raw texts are made during a fill, so the switch has to be set before it, and the
        // script is told the same base.
        catinfomodul::EInfoshowHex = hex;
        view.Mcatinfofill(FolderItem::fromPath(path));
        expectWitnessed(view, witness(path, hex));
    }
    // The loop ends in binary, while the literal raw text below is hexadecimal.
    catinfomodul::EInfoshowHex = true;
    view.Mcatinfofill(FolderItem::fromPath(path));
    // The middle part counts seconds from the start of 1904: 1073012645 seconds since 1970 plus
    // 2082844800 gives 3155857445, which is BC1A9025.
    EXPECT_EQ(view.Cell(view.rowOf(QStringLiteral("K")), 3), QStringLiteral("0-BC1A9025-0"));
    // Octal 100640 is 32768 + 384 + 32 = 33184, so the value holds the regular-file bit as well as
    // the permissions.
    EXPECT_EQ(view.Cell(view.rowOf(QStringLiteral("s")), 2), QStringLiteral("33184"));
    // Mode 640 sets three permission bits, 400, 200 and 40, so three boxes are ticked and the
    // others in the group must be clear.
    const QStringList ticked = {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s4")};
    for (const CatInfoRows::Row& bit : CatInfoRows::bitRows(CatInfoRows::Group::Mode)) {
        SCOPED_TRACE(bit.label.toStdString());
        EXPECT_EQ(view.CellCheck(view.rowOf(bit.key), 2), ticked.contains(bit.key));
    }
    EXPECT_EQ(view.tempf(), FolderItem::fromPath(path));
}

TEST_F(CatInfoViewTest, AFiveGibibyteSparseFileShowsItsWholeSize)
{
    const QString path = workPath(QStringLiteral("sparse.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Extends the file without writing data, so the test needs hardly any disk space where sparse
    // files are supported. The size is 5368709120 bytes, hexadecimal 140000000, which needs more
    // than 32 bits; the cast keeps the shift from overflowing an int.
    ASSERT_TRUE(file.resize(qint64(5) << 30));
    file.close();

    catinfoListbox view;
    view.Mopenpermission();
    view.Mcatinfofill(FolderItem::fromPath(path));
    const int logical = view.rowOf(QStringLiteral("v"));
    EXPECT_EQ(view.Cell(logical, 2), QStringLiteral("5368709120"));
    EXPECT_EQ(view.Cell(logical, 3), QStringLiteral("140000000"));
    expectWitnessed(view, witness(path, true));
}

TEST_F(CatInfoViewTest, AGroupOpensDirectlyUnderItsParentAndClosingRemovesExactlyItsRows)
{
    const QString path = touchedFile();
    catinfoListbox view;
    view.resize(500, 1300);
    view.show();
    view.Mcatinfofill(FolderItem::fromPath(path));

    // Opening "B" leaves the selection where it was, while "s" and "u3" take it. The filled rows
    // have six texts for a check box and five for a plain value, as rowTexts builds them.
    const struct {
        const char* parent;
        QStringList bitKeys;
        bool selectsParent;
        QStringList filledRow;   // one new row as the remembered item fills it
    } cases[] = {
        {"B", {"B1", "B2", "B3", "B4", "B5", "B6"}, false, {"B1", "Locked (0)", "", "", "", "clear"}},
        {"s", {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"}, true, {"s1", "UserRead", "", "", "", "ticked"}},
        {"u3",
         {"u301", "u302", "u303a", "u303b", "u303c", "u304", "u305", "u306", "u307", "u308", "u309", "u310", "u311",
          "u312"},
         true,
         {"u302", "Color", "", "0", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        const QList<QStringList> before = allRows(view);
        // Selecting a row far from the group shows afterwards whether the click moved the
        // selection. The scroll position is read after this, so that scrolling caused by the
        // selection is not blamed on the click.
        view.setListIndex(view.rowOf(QStringLiteral("zz")));
        const int parent = view.rowOf(QString::fromLatin1(c.parent));
        const int top = view.ScrollPosition();
        clickLabelEdge(view, parent);
        // The new rows must follow the parent at once and in key order; the count check then rules
        // out extra rows elsewhere.
        EXPECT_EQ(keys(view).mid(parent + 1, c.bitKeys.size()), c.bitKeys);
        EXPECT_EQ(view.ListCount(), before.size() + c.bitKeys.size());
        EXPECT_EQ(view.Cell(view.ListIndex(), catinfoListbox::kKeyColumn),
                  c.selectsParent ? QString::fromLatin1(c.parent) : QStringLiteral("zz"));
        EXPECT_EQ(rowTexts(view, view.rowOf(c.filledRow.first())), c.filledRow);

        // The same index still points at the parent, because its rows were inserted below it.
        clickLabelEdge(view, parent);
        EXPECT_EQ(allRows(view), before);
        EXPECT_EQ(view.ScrollPosition(), top);
    }

    // All three open: the rows still follow their keys.
    view.MopenNodeflags();
    view.Mopenpermission();
    view.Mopenfinderinfo();
    // A group's keys begin with the key of their parent, so sorting puts u301 to u312 after u3 and
    // before u4. Open groups therefore keep the whole list in order without regard to case.
    QStringList sorted = keys(view);
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(keys(view), sorted);
    // Forty rows with all groups closed, plus the three groups, makes 69.
    EXPECT_EQ(view.ListCount(), 40 + 6 + 9 + 14);
}

TEST_F(CatInfoViewTest, ClicksOnlyOpenReadOnlyCellsAndNeverChangeABit)
{
    const QString path = touchedFile();
    catinfoListbox view;
    view.resize(500, 1300);
    view.show();
    // Without the open group, the cases for s1 and s3 would have no row to click.
    view.Mopenpermission();
    view.Mcatinfofill(FolderItem::fromPath(path));

    // The value and raw texts open an editor for reading and copying; check boxes, headers and
    // labels do not.
    const struct {
        const char* name;
        const char* key;
        int column;
        bool opensCell;
    } cases[] = {
        {"a ticked bit", "s1", 2, false},
        {"a clear bit", "s3", 2, false},
        {"a value", "E", 2, true},
        {"a raw text", "K", 3, true},
        {"a header", "i1VantryHeader", 2, false},
        {"a label", "E", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QStringList> before = allRows(view);
        const int row = view.rowOf(QString::fromLatin1(c.key));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(row, c.column).topLeft() + QPoint(5, 4));
        // Compared right after the click, so a box that toggled would show up as a changed tick.
        EXPECT_EQ(allRows(view), before);
        QLineEdit* cell = view.activeCell();
        // An ASSERT, since the lines below use the cell and must not run with a null pointer when
        // one was expected.
        ASSERT_EQ(cell != nullptr, c.opensCell);
        if (!cell)
            continue;
        EXPECT_TRUE(cell->isReadOnly());
        EXPECT_EQ(cell->text(), view.Cell(row, c.column));
        // Return closes the cell, so the next case starts with none open and a leftover cannot
        // pass for a new one.
        QTest::keyClick(cell, Qt::Key_Return);
        EXPECT_EQ(view.activeCell(), nullptr);
    }
}

TEST_F(CatInfoViewTest, AnUnreadableItemShowsEmptyCellsAndSaysWhyNeverZeros)
{
    const QString path = touchedFile();
    catinfoListbox view;
    view.Mopenpermission();
    view.Mcatinfofill(FolderItem::fromPath(path));
    const QList<QStringList> shown = allRows(view);

    // Filling from a missing path keeps the existing rows but blanks them, and puts an error row
    // on top.
    view.Mcatinfofill(FolderItem::fromPath(workPath(QStringLiteral("gone.txt"))));
    const int error = view.errorRow();
    ASSERT_EQ(error, 0);
    EXPECT_TRUE(view.Cell(error, 2).contains(QStringLiteral("-43")));
    // Starts below the error row. Blank cells matter here because a zero would read as a real
    // value of the item.
    for (int row = 1; row < view.ListCount(); ++row) {
        SCOPED_TRACE(view.Cell(row, catinfoListbox::kKeyColumn).toStdString());
        EXPECT_EQ(view.Cell(row, 2), QString());
        EXPECT_EQ(view.Cell(row, 3), QString());
        EXPECT_FALSE(view.CellCheck(row, 2));
    }
    // The failed fill does not replace the remembered item; it is still the last one that could be
    // read.
    EXPECT_EQ(view.tempf(), FolderItem::fromPath(path));

    view.Mcatinfofill(FolderItem::fromPath(path));
    // A good fill takes the error row away again, and the list must match the first snapshot row
    // by row.
    EXPECT_EQ(view.errorRow(), -1);
    EXPECT_EQ(allRows(view), shown);
}

// The label settings are read as the cells are drawn: a change, whoever writes it, repaints
// the shown view.
TEST_F(CatInfoViewTest, AChangedLabelSettingRepaintsTheView)
{
    const auto saved = std::make_tuple(Masse::Einfoleft, Masse::EInfoShowLInes, Masse::Eusedarkercolorincol0);
    // Restores the settings on any way out, including an early return from a failed ASSERT. The
    // tuple holds copies, so the later writes do not alter what is restored.
    const auto restore = qScopeGuard([&] {
        std::tie(Masse::Einfoleft, Masse::EInfoShowLInes, Masse::Eusedarkercolorincol0) = saved;
    });
    catinfoListbox view;
    view.resize(400, 300);
    view.show();
    view.Mcatinfofill(FolderItem::fromPath(touchedFile()));
    // Paint events may not arrive before the window is exposed, so counting waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Counts paints and returns false, so the event still reaches the viewport and the
            // drawing goes on.
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    view.viewport()->installEventFilter(&counter);
    // The new values are derived from the current ones so that they differ: the two flags are
    // inverted, and the line setting turns from 2 to 1, or from anything else to 2.
    const struct {
        const SettingDecl& setting;
        QVariant value;
    } changes[] = {{Masse::Stored::Einfoleft, !Masse::Einfoleft},
                   {Masse::Stored::EInfoShowLInes, Masse::EInfoShowLInes == 2 ? 1 : 2},
                   {Masse::Stored::Eusedarkercolorincol0, !Masse::Eusedarkercolorincol0}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.setting.name);
        QCoreApplication::processEvents();    // the paints already asked for
        // Read after the pending events are handled; otherwise a repaint left over from the
        // previous change could satisfy the wait.
        const int before = counter.paints;
        SettingsModel::shared().write(change.setting, change.value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 2000));
    }
}

TEST_F(CatInfoViewTest, TheSwitchesChangeHeadingAndWidthsAndALaterViewTakesTheLastWidths)
{
    const QString path = touchedFile();
    // Held by pointer so that the view can be destroyed in the middle of the test, before the
    // later one is made.
    auto view = std::make_unique<catinfoListbox>();
    view->resize(400, 300);
    view->show();
    EXPECT_EQ(view->ColumnWidth(1), 0);
    const int rawWidth = view->ColumnWidth(3);
    view->showtype(true);
    EXPECT_EQ(view->ColumnWidth(1), 65);
    // The 65 pixels of the type column come out of the raw column: a raw width of 200 would become
    // 135.
    EXPECT_EQ(view->ColumnWidth(3), rawWidth - 65);

    view->Mcatinfofill(FolderItem::fromPath(path));
    const int mode = view->rowOf(QStringLiteral("s"));
    view->mshowhex(false);
    // The heading follows the switch at once, but the cells keep their text until the next fill:
    // 81A0 then turns into 1000 0001 1010 0000, written without gaps.
    EXPECT_EQ(view->headings().value(3), QStringLiteral("Bin"));
    EXPECT_EQ(view->Cell(mode, 3), QStringLiteral("81A0"));   // until the next fill
    view->Mcatinfofill(FolderItem::fromPath(path));
    EXPECT_EQ(view->Cell(mode, 3), QStringLiteral("1000000110100000"));
    view->mshowhex(true);
    EXPECT_EQ(view->headings().value(3), QStringLiteral("Hex"));

    view->setGivenWidths(QStringLiteral("120,65,80,*,0,0,0"));
    // With the first view gone, the later one can take its widths only from what was stored
    // outside the view.
    view.reset();
    catinfoListbox later;
    later.resize(400, 300);
    later.show();
    EXPECT_EQ(later.ColumnWidth(0), 120);
    EXPECT_EQ(later.ColumnWidth(2), 80);
    EXPECT_TRUE(catinfomodul::Eshowtype);
}

// Rows read by their declared type, from records made here.
TEST(CatInfoRows, EachFieldReadsByItsDeclaredType)
{
    CatalogRecord file;
    // The user id is 2^32 - 2, which would turn into -2 if it were read as a signed number.
    file.setPermissions(4294967294u, 20, 0100640);
    // Bytes 0 to 3 are the type, 4 to 7 the creator, 8 and 9 the flags, and 10 to 13 the location.
    QByteArray finderInfo("TEXTttxt", 8);
    finderInfo += QByteArray::fromHex("8000FFFF0002");     // alias flag; location -1, 2
    file.setFinderInfo(finderInfo);
    // fromHex skips the spaces, which mark the fields: eight zero bytes, a zero pair, a 16-bit -2
    // and a 32-bit -1.
    file.setExtFinderInfo(QByteArray::fromHex("0000000000000000 0000 FFFE FFFFFFFF"));
    file.setDataSizes(std::uint64_t(5) << 30, 4096);
    CatalogRecord folder = file;
    // A folder uses the same eight bytes as a rectangle of four 16-bit numbers, so they show as
    // 1*2*3*4 and the creator row has nothing of its own to show.
    folder.setFinderInfo(QByteArray::fromHex("0001000200030004"));
    // A file that never had a type or creator: four zero bytes each, nothing to draw.
    CatalogRecord untyped = file;
    untyped.setFinderInfo(QByteArray(16, '\0'));

    const CatInfoRows::Item fileItem{file, false, 5};
    const CatInfoRows::Item untypedItem{untyped, false, 0};
    const CatInfoRows::Item folderItem{folder, true, 0};
    // The same bytes must read differently by field: FFFE is -2 where the field is signed, but
    // 8000 is 32768 in the unsigned flags. Raw pairs drop leading zeros, so the location gives
    // FFFF-2. A folder shows size 0 even though its record was copied with 5 GiB.
    const struct {
        const char* name;
        const CatInfoRows::Item* item;
        const char* key;
        QStringList cells;   // label, type (empty: unchanged), value, raw
    } cases[] = {
        {"flags with the top bit set", &fileItem, "u3", {"", "", "32768", "8000"}},
        {"a user id above 2^31", &fileItem, "o", {"", "", "4294967294", "FFFFFFFE"}},
        {"a signed 16-bit field", &fileItem, "u8", {"", "", "-2", "FFFE"}},
        {"a signed 32-bit field", &fileItem, "u9", {"", "", "-1", "FFFFFFFF"}},
        {"a date never set", &fileItem, "J", {"", "", "no value", "0-0-0"}},
        {"a file's type", &fileItem, "u1", {"Type", "OSType(32)", "TEXT", "54455854"}},
        {"a file's creator", &fileItem, "u2", {"Creator", "OSType(32)", "ttxt", "74747874"}},
        {"a zero type", &untypedItem, "u1", {"Type", "OSType(32)", "", "0"}},
        {"a zero creator", &untypedItem, "u2", {"Creator", "OSType(32)", "", "0"}},
        {"the location", &fileItem, "u4", {"location", "point(32)", "-1, 2", "FFFF-2"}},
        {"a file's reserved pair", &fileItem, "u61", {"Reserved", "2*SInt16", "0, 0", "0-0"}},
        {"a size of 5 GiB", &fileItem, "v", {"", "", "5368709120", "140000000"}},
        {"the label number", &fileItem, "u302", {"", "", "5", ""}},
        {"a reserved flag bit", &fileItem, "u303a", {"", "", "0", ""}},
        {"a folder's window bounds", &folderItem, "u1", {"WinBounds", "Rect 64", "1*2*3*4", ""}},
        {"a folder's creator row", &folderItem, "u2", {"", "", "", ""}},
        {"a folder's scroll position", &folderItem, "u61", {"scrollPosition", "Point(32)", "0, 0", "0-0"}},
        {"a folder's size", &folderItem, "v", {"", "", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CatInfoRows::Cells> cells = CatInfoRows::cellsFor(QString::fromLatin1(c.key), *c.item, true);
        ASSERT_TRUE(cells.has_value());
        // An absent label and an empty one look alike here, so a case with an empty text cannot
        // tell them apart.
        EXPECT_EQ(cells->label.value_or(QString()), c.cells[0]);
        EXPECT_EQ(cells->type.value_or(QString()), c.cells[1]);
        EXPECT_EQ(cells->value, c.cells[2]);
        EXPECT_EQ(cells->raw, c.cells[3]);
    }
    // For a folder the label must be present though empty, which blanks the text; an absent one
    // would mean leaving the old label in place.
    EXPECT_TRUE(CatInfoRows::cellsFor(QStringLiteral("u2"), folderItem, true)->label.has_value());
    // Only the top bit of the flags 8000 is set, and this is the row ticked for it. A header row
    // has no cells at all.
    EXPECT_EQ(CatInfoRows::cellsFor(QStringLiteral("u312"), fileItem, true)->checked, std::optional<bool>(true));
    EXPECT_FALSE(CatInfoRows::cellsFor(QStringLiteral("u51VantryHeader"), fileItem, true).has_value());
}
