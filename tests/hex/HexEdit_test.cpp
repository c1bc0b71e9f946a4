/*
 * Drives a hex view together with its side panel, scroll bar, fields and buttons, and checks
 * selection, scrolling, searching, copying and the values shown. A test loads a scratch file
 * first, then sends keys, mouse events or direct calls and reads the view's public state. Many
 * tests run a table of steps in which each step starts from the selection the one before left, and
 * the beep count is a running total. Searches can end later, so they are awaited through
 * searchFinished. Static hooks and flags outlive a test and are put back.
 */
#include "hex/HexEdit.h"

#include "hex/HexBytes.h"
#include "hex/HexEditorModul.h"
#include "hex/support/HexWindow.h"
#include "multimedia/SystemBeep.h"
#include "preview/PreviewViews.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>

#include <climits>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

class HexEditTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // These are statics shared by the whole process; the side panel test switches the byte
        // order, which would otherwise leak into later tests.
        HexEditorModul::EHexWhichFork = 0;
        HexEditorModul::EHexLittleEndian = false;
    }
    // Loads bytes from a file of the scratch folder.
    int load(const QByteArray& bytes, int limit = -1)
    {
        // A failed write is reported with EXPECT, because ASSERT needs a function that returns
        // void and this one returns Load's result.
        m_path = workPath(QStringLiteral("shown.bin"));
        EXPECT_TRUE(Fixtures::writeFile(m_path, bytes));
        return w.view->Load(FolderItem::fromPath(m_path), w.panel, limit);
    }
    // Runs a search step and waits for its outcome.
    void search(bool hex, const QString& text)
    {
        // The spy is set up before the search starts, so an outcome that comes quickly is not
        // missed. Refused input, such as an odd number of hex digits, leaves no search running,
        // and then there is nothing to wait for.
        QSignalSpy done(w.view, &HexEdit::searchFinished);
        hex ? w.view->searchhex(text) : w.view->searchAscii(text);
        if (w.view->searching()) {
            ASSERT_TRUE(done.wait(30000));
        }
    }
    HexWindow w;
    QString m_path;
    CountingBeep beeps;
};

TEST_F(HexEditTest, LoadBindsCompanionsAndReportsTheLimit)
{
    EXPECT_EQ(load(QByteArray(100, 'a'), 60), 1);
    EXPECT_EQ(w.view->size(), 60);
    EXPECT_EQ(HexEditorModul::EcurrHexEditor, w.view);
    EXPECT_EQ(w.view->myScrollbar, w.bar);
    EXPECT_EQ(w.view->myhexhelper, w.panel);
    EXPECT_TRUE(w.fields[2]->isEnabled());
    EXPECT_TRUE(w.buttons[5]->isEnabled());
    EXPECT_EQ(w.bar->pageStep(), 25);
    // Gives the failing load a selection to clear; without it the -1 below could be left over from
    // the start.
    w.view->Selstart = w.view->selend = 5;
    EXPECT_EQ(w.view->Load(FolderItem::fromPath(workPath(QStringLiteral("none"))), w.panel, -1), -43);
    EXPECT_FALSE(w.view->data());
    EXPECT_EQ(w.view->Selstart, -1);
    // Hiding the view must also take it out of the static pointer, or commands would still reach a
    // view that is not shown.
    w.view->hide();
    EXPECT_EQ(HexEditorModul::EcurrHexEditor, nullptr);
}

TEST_F(HexEditTest, GeometryFollowsWidthAndOffsetLength)
{
    EXPECT_EQ(HexGeometry::bytesPerRow(450), 8);
    EXPECT_EQ(HexGeometry::bytesPerRow(451), 16);
    EXPECT_EQ(HexGeometry::offsetDigits(20), 8);
    // Eight digits is the least. The last offset of 100000001 bytes is 100000000, which needs
    // nine.
    EXPECT_EQ(HexGeometry::offsetDigits(100000001), 9);
    EXPECT_EQ(HexGeometry::offsetDigits(qint64(5) << 30), 10);
    load(QByteArray(20, 'a'));
    const HexGeometry g = w.view->geometryNow();
    EXPECT_EQ(g.bpr, 16);
    // Byte 19 lies in the row that starts at 16. The offset is decimal; in hex it would end in 10.
    EXPECT_EQ(w.view->offsetText(19), QStringLiteral("00000016"));
    // The narrowest view of 16 bytes a row still shows the last character of a row.
    w.view->resize(451, w.view->height());
    EXPECT_EQ(w.view->geometryNow().bpr, 16);
    EXPECT_LE(w.view->geometryNow().charX() + 16 * w.view->geometryNow().cw, 451);
}

// The wheel and the scroll bar move the top row within the rows that can come to the top.
TEST_F(HexEditTest, WheelAndScrollBarMoveTheTopRow)
{
    load(QByteArray(16 * 100, 'a'));
    const int visible = w.view->LinesVisible();
    ASSERT_GT(visible, 0);
    EXPECT_EQ(w.bar->maximum(), 100 - visible);
    // Negative steps scroll towards the end. Steps past either end stop at row 0 or at the last
    // row that can be on top, 100 less the visible rows.
    w.view->wheelScroll(-3);
    EXPECT_EQ(w.view->scrollRow, 3);
    EXPECT_EQ(w.bar->value(), 3);
    w.view->wheelScroll(10);
    EXPECT_EQ(w.view->scrollRow, 0);
    w.view->wheelScroll(-1000);
    EXPECT_EQ(w.view->scrollRow, 100 - visible);
    w.bar->setValue(7);
    EXPECT_EQ(w.view->scrollRow, 7);
    // One page is 25 rows, so row 7 goes to 32.
    w.bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.view->scrollRow, 32);
}

// Presses by where they land, with the geometry the view draws with.
TEST_F(HexEditTest, PressesAndDragsSelect)
{
    load(QByteArray(40, 'a'));
    const HexGeometry g = w.view->geometryNow();
    const int row1 = g.lh + g.lh / 2;
    struct Case {
        const char* name;
        int x, y;
        qint64 start, end;
        int seltype;
    };
    // Forty bytes make rows of 16, 16 and 8. The blank behind byte 2 belongs to byte 3, and the
    // one behind byte 15 to byte 16 in the next row. The fourth character of the second row is 16
    // + 3 = 19. A press far below the data takes the last byte, 39.
    const Case cases[] = {
        {"first cell", g.hexX() + 1, 2, 0, 0, 0},
        {"blank after a byte: the next", g.hexX() + 2 * g.hw() + g.bw() + 1, 2, 3, 3, 0},
        {"blank after the row: the next row", g.hexX() + 15 * g.hw() + g.bw() + 1, 2, 16, 16, 0},
        {"character column", g.charX() + 3 * g.cw + 1, row1, 19, 19, 1},
        {"below the last byte", g.hexX() + 1, 20 * g.lh, 39, 39, 0},
        {"hexEnd clears", g.hexEnd(), 2, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mousePress(w.view, Qt::LeftButton, {}, QPoint(c.x, c.y));
        QTest::mouseRelease(w.view, Qt::LeftButton, {}, QPoint(c.x, c.y));
        EXPECT_EQ(w.view->Selstart, c.start);
        EXPECT_EQ(w.view->selend, c.end);
        // With nothing selected the column has no meaning, so it is not compared.
        if (c.start >= 0) {
            EXPECT_EQ(w.view->seltype, c.seltype);
        }
    }
    // The offset column keeps the selection.
    w.view->gotobyte(QStringLiteral("7"));
    QTest::mouseClick(w.view, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(w.view->Selstart, 7);
    // From byte 10 back to byte 3.
    QTest::mousePress(w.view, Qt::LeftButton, {}, QPoint(g.hexX() + 10 * g.hw() + 1, 2));
    // The event says that the left button is held, which is what tells a drag from plain movement.
    QMouseEvent move(QEvent::MouseMove, QPointF(g.hexX() + 3 * g.hw() + 1, 2), w.view->mapToGlobal(QPointF(0, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.view, &move);
    QTest::mouseRelease(w.view, Qt::LeftButton, {}, QPoint(g.hexX() + 3 * g.hw() + 1, 2));
    // The range is kept in ascending order although the drag ran backwards from 10 to 3.
    EXPECT_EQ(w.view->Selstart, 3);
    EXPECT_EQ(w.view->selend, 10);
}

TEST_F(HexEditTest, ArrowKeysMoveWithinTheData)
{
    load(QByteArray(40, 'a'));
    struct Step {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        qint64 start, end;
        int beeps;
    };
    // No selection counts as -1, so down lands on -1 + 16 = 15. Shift moves the end alone: 16 to
    // 32 works, but 32 + 16 = 48 lies past byte 39, so the selection stays and a beep follows. A
    // plain left then collapses the range to the byte before its start, 15.
    const Step steps[] = {
        {"up without selection", Qt::Key_Up, {}, -1, -1, 1},
        {"left without selection", Qt::Key_Left, {}, -1, -1, 2},
        {"down without selection", Qt::Key_Down, {}, 15, 15, 2},
        {"right", Qt::Key_Right, {}, 16, 16, 2},
        {"shift down", Qt::Key_Down, Qt::ShiftModifier, 16, 32, 2},
        {"shift down in the last row", Qt::Key_Down, Qt::ShiftModifier, 16, 32, 3},
        {"left collapses", Qt::Key_Left, {}, 15, 15, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        QTest::keyClick(w.view, s.key, s.mods);
        EXPECT_EQ(w.view->Selstart, s.start);
        EXPECT_EQ(w.view->selend, s.end);
        EXPECT_EQ(beeps.count, s.beeps);
    }
}

TEST_F(HexEditTest, GoToAndSelectionLength)
{
    load(QByteArray(200, 'a'));
    struct Step {
        const char* name;
        bool go;              // else the length
        const char* text;
        qint64 start, end;
        int beeps;
    };
    // A leading sign is relative to the start, so -5 from -1 gives -6 and is refused with a beep.
    // A sign inside is arithmetic: 100-1 goes to 99, and the length of 5 is kept as 99 to 103. &H
    // marks hex, so &H20 is 32. Targets past the end settle on byte 199, where a length of 50 is
    // cut to that one byte.
    const Step steps[] = {
        {"relative from none counts from -1", true, "-5", -1, -1, 1},
        {"length 5 from none", false, "5", 0, 4, 1},
        {"+16 keeps the length", true, "+16", 16, 20, 1},
        {"-16", true, "-16", 0, 4, 1},
        {"100-1", true, "100-1", 99, 103, 1},
        {"&H20", true, "&H20", 32, 36, 1},
        {"past the end: the last byte", true, "5000", 199, 199, 1},
        {"length past the end is cut", false, "50", 199, 199, 1},
        {"length 0 clears", false, "0", -1, -1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.go ? w.view->gotobyte(QString::fromLatin1(s.text)) : w.view->ExpandSelection(QString::fromLatin1(s.text));
        EXPECT_EQ(w.view->Selstart, s.start);
        EXPECT_EQ(w.view->selend, s.end);
        EXPECT_EQ(beeps.count, s.beeps);
    }
    // The panel's fields follow the selection.
    w.view->gotobyte(QStringLiteral("12"));
    EXPECT_EQ(w.fields[1]->Text(), QStringLiteral("12"));
    EXPECT_EQ(w.fields[0]->Text(), QStringLiteral("1"));
}

TEST_F(HexEditTest, SearchSteps)
{
    // 'K' at 74 lies in the fifth row of 16.
    QByteArray bytes(300, '.');
    bytes.replace(74, 2, "KL");
    bytes.replace(200, 2, "KL");
    load(bytes);
    // With 5 of the 19 rows visible the top row can go as far as 14, so both hits can be shown
    // with one row above them.
    w.view->resize(600, 5 * w.view->geometryNow().lh);   // shorter than the data
    struct Step {
        const char* name;
        bool hex;
        const char* text;
        qint64 start;
        qint64 top;
        int beeps;
    };
    // A hit puts the row before it on top: 74 / 16 is row 4, so the top is 3, and 200 / 16 is row
    // 12, so the top is 11. A miss beeps and keeps the selection, and the same search run again
    // starts from the beginning. The text search goes on from the hex hit at 74 and so finds 200.
    const Step steps[] = {
        {"odd length", true, "abc", -1, 0, 1},
        {"no hex number", true, "zz", -1, 0, 2},
        {"empty text", false, "", -1, 0, 3},
        {"hit in the fifth row shows the fourth on top", true, "4b4c", 74, 3, 3},
        {"next hit", true, "4B4C", 200, 11, 3},
        {"miss beeps", true, "4b4c", 200, 11, 4},
        {"then wraps to the first", true, "4b4c", 74, 3, 4},
        {"text search", false, "KL", 200, 11, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        search(s.hex, QString::fromLatin1(s.text));
        EXPECT_EQ(w.view->Selstart, s.start);
        if (s.start >= 0) {
            EXPECT_EQ(w.view->selend, s.start + 1);
            EXPECT_EQ(w.view->seltype, s.hex ? 0 : 1);
        }
        EXPECT_EQ(w.view->scrollRow, s.top);
        EXPECT_EQ(beeps.count, s.beeps);
    }
}

// A fork shown only in part is searched whole, opened here or on the display's worker: a hit
// past the part brings in the rest, which ends the partial-load marker, and is selected where it
// lies in the file.
TEST_F(HexEditTest, ASearchReachesPastThePartLoaded)
{
    QByteArray bytes(5000000, '.');
    bytes.replace(4000000, 8, "NEEDLE42");
    QList<int> marker;
    PreviewViews::Mdrawwarnpoint = [&marker](int result) { marker << result; };
    // The marker hook refers to a local list, so it must be gone before the test returns, also
    // when an ASSERT leaves early.
    auto forget = qScopeGuard([] {
        PreviewViews::Mdrawwarnpoint = nullptr;
        HexEdit::openElsewhere = nullptr;
    });
    // Opens on another thread but waits for it, then takes the result on the calling thread. The
    // load is therefore finished when Load returns, and the test stays free of timing.
    const auto onWorker = [](std::function<void()> open, std::function<void()> take) {
        std::thread(std::move(open)).join();
        take();
    };
    const struct {
        const char* name;
        bool worker;
        bool hex;
        const char* text;
    } searches[] = {
        {"text", false, false, "NEEDLE42"},
        {"hex", false, true, "4E4545444C453432"},
        {"text, opened on a worker", true, false, "NEEDLE42"},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.name);
        // An empty function means that the view opens the file itself.
        HexEdit::openElsewhere = s.worker ? onWorker : decltype(HexEdit::openElsewhere)();
        load(bytes, 1024);
        ASSERT_EQ(w.view->size(), 1024);
        // Drops what the partial load reported, so that the list holds just the report the search
        // causes.
        marker.clear();
        // A marker set while the part is shown must survive the change to the whole file.
        w.view->toggleMarker(3);
        search(s.hex, QString::fromLatin1(s.text));
        EXPECT_EQ(w.view->Selstart, 4000000);
        EXPECT_EQ(w.view->selend, 4000007);
        EXPECT_EQ(w.view->size(), 5000000);
        EXPECT_EQ(w.view->data()->read(4000000, 8), "NEEDLE42");
        // With 16 bytes a row the hit is in row 250000, and row 249999 is on top.
        EXPECT_EQ(w.view->scrollRow, 4000000 / w.view->bytesPerrow() - 1);
        EXPECT_EQ(marker, QList<int>{0});
        EXPECT_EQ(w.view->markers(), std::vector<qint64>{3});
        EXPECT_EQ(beeps.count, 0);
        // The second toggle removes the marker again, so the next round starts without it.
        w.view->toggleMarker(3);
    }
    // Not in the file at all: a beep, and the part stays as it was.
    HexEdit::openElsewhere = nullptr;
    ASSERT_EQ(load(bytes, 1024), 1);
    search(false, QStringLiteral("HAYSTACK"));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(w.view->size(), 1024);
}

// A long search of a sparse file stops at Escape and changes nothing.
TEST_F(HexEditTest, EscapeStopsALongSearch)
{
    const QString path = workPath(QStringLiteral("long"));
    // Two gigabytes of zeros hold no match, so the search has a long way to go and is still
    // running when the key arrives.
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("2G"), path}).exitCode, 0);
    ASSERT_EQ(w.view->Load(FolderItem::fromPath(path), w.panel, -1), 0);
    w.view->gotobyte(QStringLiteral("3"));
    QSignalSpy done(w.view, &HexEdit::searchFinished);
    w.view->searchhex(QStringLiteral("4b4c"));
    ASSERT_TRUE(w.view->searching());
    QTest::keyClick(w.view, Qt::Key_Escape);
    // A stopped search also ends with searchFinished. It does not count as a miss: no beep, and
    // the selection and the search start stay.
    ASSERT_TRUE(done.wait(30000));
    EXPECT_EQ(w.view->Selstart, 3);
    EXPECT_EQ(w.view->searchentrypointHex, 0);
    EXPECT_EQ(beeps.count, 0);
}

TEST_F(HexEditTest, CopyTakesTheSelectedColumn)
{
    load(QByteArray("\x00\xFF\x41", 3));
    w.view->editselectall();
    w.view->seltype = 0;
    w.view->EditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("00FF41"));
    w.view->seltype = 1;
    w.view->EditCopy();
    // Read as raw data and not as text, because the zero byte and 0xFF must arrive unchanged.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")), QByteArray("\x00\xFF\x41", 3));
    EXPECT_EQ(beeps.count, 0);
    w.view->Selstart = w.view->selend = -1;
    w.view->EditCopy();
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(HexEditTest, CopyOverSixteenMegabytesBeeps)
{
    const QString path = workPath(QStringLiteral("big"));
    // Larger than the copy limit, so that a selection one byte over it really exists and is not
    // cut at the end of the file.
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("17M"), path}).exitCode, 0);
    ASSERT_EQ(w.view->Load(FolderItem::fromPath(path), w.panel, -1), 0);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // With no selection the length counts from byte 0. The refused copy must leave the clipboard
    // as it was, and exactly kMaxCopy bytes must still go through.
    w.view->ExpandSelection(QString::number(HexEdit::kMaxCopy + 1));
    w.view->EditCopy();
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    w.view->ExpandSelection(QString::number(HexEdit::kMaxCopy));
    w.view->seltype = 1;
    w.view->EditCopy();
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")).size(), HexEdit::kMaxCopy);
}

// The panel's values at the cursor, as it shows them.
TEST_F(HexEditTest, SidePanelValues)
{
    load(QByteArray("\x01\x02\x00\x00\x41\x09xyzw", 10));
    struct Step {
        const char* name;
        qint64 at;
        bool little;
        const char* type;
        const char* byte;
        const char* shortValue;
        const char* ulongValue;
        const char* string;
    };
    // At 0 the bytes 01 02 00 00 read as 0x0102 = 258 and 0x01020000 = 16908288, or as 513 for
    // both when little-endian. At 5 the Pascal string claims 9 characters but gets the 4 that are
    // left. At 9 one byte remains, too few for either number, so both show a dash.
    const Step steps[] = {
        {"short", 0, false, "PString", "  1", "258", "  16908288", "."},
        {"LittleE", 0, true, "PString", "  1", "513", "  513", "."},
        {"pstring past the end", 5, false, "PString", "  9", "2424", "  158890362", "xyzw"},
        {"cstring without a zero", 6, false, "CString", "  120", "30841", "  2021227127", "xyzw"},
        {"last byte", 9, false, "CString", "  119", "-", "-", "w"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        w.view->gotobyte(QString::number(s.at));
        // The box flips the byte order, so it is clicked only when the step needs the other one.
        if (s.little != HexEditorModul::EHexLittleEndian) {
            QTest::mouseClick(w.checker, Qt::LeftButton, {}, QPoint(5, 8));
            EXPECT_EQ(HexEditorModul::EHexLittleEndian, s.little);
        }
        w.panel->chooseStringType(QString::fromLatin1(s.type));
        EXPECT_EQ(w.panel->texts().byte, QString::fromLatin1(s.byte));
        EXPECT_EQ(w.panel->texts().shortValue, QString::fromLatin1(s.shortValue));
        EXPECT_EQ(w.panel->texts().ulongValue, QString::fromLatin1(s.ulongValue));
        EXPECT_EQ(w.panel->texts().string, QString::fromLatin1(s.string));
    }
}

TEST_F(HexEditTest, PanelFieldsAndButtonsRunTheirCommands)
{
    QByteArray bytes(100, '.');
    bytes.replace(50, 2, "\xAB\xCD");
    load(bytes);
    w.fields[1]->setString(QStringLiteral("20"));
    QTest::keyClick(w.fields[1]->editor(), Qt::Key_Return);
    EXPECT_EQ(w.view->Selstart, 20);
    w.fields[2]->setString(QStringLiteral("abcd"));
    QSignalSpy done(w.view, &HexEdit::searchFinished);
    // Runs the hex search with the digits typed in field 2, so "abcd" finds the bytes AB CD at 50.
    w.buttons[2]->click();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(w.view->Selstart, 50);
    w.buttons[4]->click();
    EXPECT_EQ(w.view->markers(), std::vector<qint64>{50});
    w.view->gotobyte(QStringLiteral("10"));
    w.buttons[4]->click();
    // Markers are kept sorted by offset, not in the order they were set. The same button removes
    // the marker when the cursor already stands on one, while button 5 clears them all.
    EXPECT_EQ(w.view->markers(), (std::vector<qint64>{10, 50}));
    w.buttons[4]->click();
    EXPECT_EQ(w.view->markers(), std::vector<qint64>{50});
    w.buttons[5]->click();
    EXPECT_TRUE(w.view->markers().empty());
    // A click on a value shows it in the value field.
    EXPECT_TRUE(w.panel->clickAt(120, 40));
    EXPECT_TRUE(w.fields[4]->isVisible());
    // A click that hits no value answers false and also hides the value field again.
    EXPECT_FALSE(w.panel->clickAt(120, 32));
    EXPECT_FALSE(w.fields[4]->isVisible());
}

// A file cut short while shown: drawing shows what is left, a search stops at the new end.
TEST_F(HexEditTest, FileTruncatedWhileShown)
{
    QByteArray bytes(400000, 'a');
    bytes.replace(300000, 3, "END");
    load(bytes);
    w.view->gotobyte(QStringLiteral("0"));
    // The match at 300000 is cut away while the view still counts 400000 bytes. The search must
    // end with the beep of a miss and leave the selection at 0.
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("100"), m_path}).exitCode, 0);
    w.view->scrollme(10);
    EXPECT_FALSE(w.view->grab().isNull());
    search(false, QStringLiteral("END"));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(w.view->Selstart, 0);
    // With the file gone from its folder, drawing must still give a picture and showinfo must
    // return.
    ASSERT_TRUE(QFile::remove(m_path));
    EXPECT_FALSE(w.view->grab().isNull());
    w.view->showinfo();
}

}

namespace {

// Rows past the bar's integer range go through a scale, and come back within the rows.
TEST(HexEditorScrollbar, ScalesRowsPastItsRange)
{
    HexEditorScrollbar bar;
    const qint64 rows = qint64(INT_MAX) * 3 + 5;
    bar.setRowMaximum(rows);
    // The bar counts in int, so three times INT_MAX plus 5 rows need steps of 4. A row can come
    // back up to 3 lower than it was set, while 2^32 divides by 4 and comes back exact.
    EXPECT_EQ(bar.scale(), 4);
    bar.setRow(rows);
    EXPECT_LE(bar.row(), rows);
    EXPECT_GT(bar.row(), rows - 4);
    bar.setRow(qint64(1) << 32);
    EXPECT_EQ(bar.row(), qint64(1) << 32);
    // The largest top row is negative when the view shows more rows than there are; it counts as 0
    // and the position goes back to the start.
    bar.setRowMaximum(-4);      // every row fits
    EXPECT_EQ(bar.maximum(), 0);
    EXPECT_EQ(bar.row(), 0);
}

}

// With the display's worker installed, loading answers at once with the view empty: the file
// is opened and its first page read elsewhere, the bytes and the partial-load marker follow,
// and only the newest load's bytes are shown.
TEST_F(HexEditTest, AnOpenElsewhereFillsTheViewLaterAndOnlyForTheNewestLoad)
{
    // The hook just collects the open and take steps, which lets the test choose when and in which
    // order they run.
    std::vector<std::pair<std::function<void()>, std::function<void()>>> opens;
    HexEdit::openElsewhere = [&opens](std::function<void()> open, std::function<void()> take) {
        opens.emplace_back(std::move(open), std::move(take));
    };
    std::vector<int> markers;
    // Saves the old hook before the line below replaces it, and puts it back however the test
    // ends.
    const auto restore = qScopeGuard([saved = PreviewViews::Mdrawwarnpoint] {
        HexEdit::openElsewhere = nullptr;
        PreviewViews::Mdrawwarnpoint = saved;
    });
    PreviewViews::Mdrawwarnpoint = [&markers](int result) { markers.push_back(result); };
    const QString first = workPath(QStringLiteral("first.bin"));
    const QString second = workPath(QStringLiteral("second.bin"));
    ASSERT_TRUE(Fixtures::writeFile(first, QByteArray(100, 'a')));
    ASSERT_TRUE(Fixtures::writeFile(second, QByteArray(300, 'b')));

    EXPECT_EQ(w.view->Load(FolderItem::fromPath(first), w.panel, -1), 0);
    // Answers 0 although the limit cuts the file, because nothing has been opened yet; the 1
    // arrives later through the marker hook.
    EXPECT_EQ(w.view->Load(FolderItem::fromPath(second), w.panel, 200), 0);
    EXPECT_FALSE(w.view->data());
    ASSERT_EQ(opens.size(), 2u);
    // The open steps run off the main thread, and each is joined before the take steps run here.
    for (auto& [open, take] : opens)
        std::thread(open).join();
    // The second load's bytes come first; the first load's, arriving after, are dropped.
    opens[1].second();
    opens[0].second();
    ASSERT_TRUE(w.view->data());
    EXPECT_EQ(w.view->size(), 200);
    // One report, from the second load; a dropped load must not report either, or its 0 would wipe
    // the partial-load marker.
    EXPECT_EQ(markers, std::vector<int>{1});
}
