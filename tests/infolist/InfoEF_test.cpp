/*
 * Drives the edit field that opens over a row of the info list and checks how it decides on a
 * change, hands its value on and closes. Opening puts a row's text and field id into the field;
 * closing compares the opened text with the current one and passes the value to a metadata writer
 * or to the file item. WriterLog puts recorders in place of the writers, so tests compare recorded
 * calls and the pending count FileHasBeenChanged. Writers, row height, id limits and ask flags are
 * static, so they must be set before a field opens.
 */
#include "controls/EinfoeRectangle.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/PopupListbox.h"
#include "infolist/support/InfoFieldWindow.h"
#include "metadata/MetaData.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/ControlFonts.h"
#include "platform/FakeTimerClock.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QWidget>

namespace {

// A window as the main window holds the list: the list, its edit field "infoes" and frame "r".
class InfoEditWindow : public InfoFieldWindow<PopupListbox> {
public:
    InfoEditWindow()
        : InfoFieldWindow({400, 300}, {0, 0, 300, 200})
    {
        // The height tests count in this unit: an empty text is 16 pixels high and a further line
        // adds 16.
        list->setDefaultRowHeight(16);
        // The last two columns get no width, so the sort key and field id travel with the row
        // without being shown.
        list->setColumnWidths(QStringLiteral("90,*,0,0"));
    }
    // Rows as the list holds them: label, value, sort key, field id.
    void addRow(const QString& label, const QString& value, int key, int fieldId)
    {
        list->AddRow(QStringList{label, value, QString::number(key), QString::number(fieldId)});
    }
};

// The field loses the focus as it does when the user clicks elsewhere.
void loseFocus(InfoEF* field)
{
    // The event goes to the inner editor, not to the field itself. sendEvent delivers it at once,
    // so whatever the focus loss sets off has run when this function returns.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(field->editor(), &out);
}

// What the metadata writers were asked.
struct WriterLog {
    QStringList calls;
    QList<FolderItem> movies;     // the item of each movie write
    // Returned by the record and movie writers; the two file writers return 0 whatever stands
    // here. The tests use -5000 for a refused record.
    int answer = 0;
    void install()
    {
        // This is a reference to the shared table, so the assignments below hold for every field.
        // The lambdas keep a pointer to this log, which therefore has to outlive the fields that
        // write through it.
        InfoEF::Writers& w = InfoEF::writers();
        w.ZwriteIPTC = [this](PopupListbox&, int dataset, QString& value) {
            // The record number and value are logged as one string, so a test can compare order,
            // target and text in one go: field 80 with "new" gives "record 105 new".
            calls << QStringLiteral("record %1 %2").arg(dataset).arg(value);
            return answer;
        };
        w.ZwriteIPTCMulti = [this](PopupListbox&, int dataset, QString& value) {
            calls << QStringLiteral("group record %1 %2").arg(dataset).arg(value);
            return answer;
        };
        w.ZwriteIPTCdata = [this](PopupListbox&) {
            calls << QStringLiteral("file");
            return 0;
        };
        w.ZwriteIPTCdataMulti = [this](PopupListbox&) {
            calls << QStringLiteral("group files");
            return 0;
        };
        w.zwriteQTUD = [this](const FolderItem& item, int fieldId, const QString& value) {
            calls << QStringLiteral("movie %1 %2").arg(fieldId).arg(value);
            movies << item;
            return answer;
        };
        // The same limit for every field id; the length test expects this 64 on an IPTC row.
        w.MIPTCCheckLimitText = [](int) { return 64; };
    }
    // Empties the table, since its lambdas would otherwise point to a destroyed log. The tests
    // declare the log before the window, so the window goes first and can still reach the
    // recorders while it is torn down.
    ~WriterLog() { InfoEF::writers() = {}; }
};

// Puts the static settings of the list and the field into a known state for each test, and holds
// the fakes for alerts, keys and beeps. Values a test changes, such as an ask flag or the row
// height, are set again by the next SetUp.
class InfoEFTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        InfoListboxModul::EEInfoCellType.fill(InfoListboxModul::kCellPlain);
        InfoListboxModul::EEinfoRowHeight2 = 16;
        InfoListboxModul::EEinforowcount = 1;
        // These two limits sort the field ids used below: 80 and 81 lie under 99, 130 lies between
        // 99 and 162, and 200 and 204 lie above both, where the tests expect read-only rows.
        InfoListboxModul::klastIPTC = 99;
        InfoListboxModul::klastqtud = 162;
        MetaData::IPTCunfocusblocker = false;
        // With these flags off a changed type or creator brings up a question; a test that wants
        // none sets its flag to true.
        Masse::ENoAskdate = Masse::ENoAsktype = Masse::ENoAskcreator = false;
        // The hook captures the fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        PopupListbox::showItemAgain = [this] { ++shownAgain; };
    }
    void TearDown() override
    {
        PopupListbox::showItemAgain = nullptr;
        TempHomeTest::TearDown();
    }
    FolderItem file(const QString& name)
    {
        const QString path = workPath(name);
        // A failed write gives a default FolderItem instead of ending the test, so the failure
        // shows up later in the expectations on the item.
        return Fixtures::writeFile(path, "data") ? FolderItem::fromPath(path) : FolderItem();
    }

    RecordingAlertPresenter alerts;
    FakeKeyTracker keys;
    CountingBeep beeps;
    int shownAgain = 0;
};

}

// The comparison is exact, with no folding of case, spaces or Unicode forms, and the fieldchanged
// flag overrides it. The last case sets one code point, C3 A9, against an e followed by the
// combining accent CC 81: they look alike but count as a change.
TEST_F(InfoEFTest, WhatCountsAsAChange)
{
    InfoEF field;
    const struct {
        const char* name;
        const char* opened;
        const char* current;
        bool fieldchanged;
        bool changed;
    } cases[] = {
        {"the same text", "TEXT", "TEXT", false, false},
        {"case alone", "jpeg", "JPEG", false, true},
        {"a character more", "TEXT", "TEXT ", false, true},
        {"emptied", "TEXT", "", false, true},
        {"both empty", "", "", false, false},
        {"a value picked from a list counts even when equal", "TEXT", "TEXT", true, true},
        {"a composed and a decomposed e differ in bytes", "caf\xc3\xa9", "cafe\xcc\x81", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One field serves all cases, so the flag is set each time. Left over from the picked
        // value, it would make the last case pass without any comparison of the texts.
        field.setFieldchanged(c.fieldchanged);
        EXPECT_EQ(field.hasChanged(QString::fromUtf8(c.opened), QString::fromUtf8(c.current)), c.changed);
    }
}

TEST_F(InfoEFTest, ClosePathsHandTheValueToTheRightWriter)
{
    WriterLog log;
    log.install();
    InfoEditWindow w;
    w.addRow(QStringLiteral("Headline"), QStringLiteral("old"), 301, 80);
    w.list->setGeditable(QStringLiteral("iptc"));
    const FolderItem item = file(QStringLiteral("picture.jpg"));
    w.list->setEinfof(item);

    // Each case gives the state before the close and what remains after it. For the refused record
    // the writer answers -5000: no "file" call follows, the text falls back to "old", the cell
    // keeps "old", yet the pending count goes from 0 to 1. A movie write also leaves the count at
    // 1, because no file write follows it.
    const struct {
        const char* name;
        const char* edittype;
        int fieldId;
        const char* typed;
        // A count above 0 means a record waits in memory. It makes even an unchanged IPTC row
        // write, first its record and then the file, after which the count is 0.
        int pendingBefore;
        bool writeFile;
        int answer;
        QStringList calls;
        const char* textAfter;
        int pendingAfter;
        const char* cellAfter;
    } cases[] = {
        {"unchanged, nothing waiting: nothing written", "iptc", 80, "old", 0, true, 0, {}, "old", 0, "old"},
        {"unchanged with a record waiting: the record goes to the file", "iptc", 80, "old", 1, true, 0,
         {"record 105 old", "file"}, "old", 0, "old"},
        {"Tab keeps the record in memory", "iptc", 80, "new", 0, false, 0, {"record 105 new"}, "new", 1, "new"},
        {"focus loss writes record and file", "iptc", 80, "new", 0, true, 0, {"record 105 new", "file"}, "new", 0, "new"},
        {"a refused record shows the opening text again", "iptc", 80, "new", 0, true, -5000, {"record 105 new"},
         "old", 1, "old"},
        {"a movie field goes to the movie", "QTUD", 130, "new", 0, true, 0, {"movie 130 new"}, "new", 1, "new"},
        {"an unchanged movie field writes nothing", "QTUD", 130, "old", 0, true, 0, {}, "old", 0, "old"},
        {"a read-only row under IPTC writes the waiting record, not its text", "iptc", 200, "new", 1, true, 0,
         {"file"}, "new", 0, "old"},
        {"no kind of metadata: nothing", "", 80, "new", 0, true, 0, {}, "new", 1, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.calls.clear();
        log.answer = c.answer;
        // Earlier cases may have left "new" in the cell, so it is put back before the next one.
        w.list->setCell(0, 1, QStringLiteral("old"));
        w.field->setMylistbox(w.list);
        w.field->setCurrentrow(0);
        // This is the text the field was opened with, and the next line sets what the user typed.
        // The close compares the two, and a refused record brings the first one back.
        w.field->setTextString(QStringLiteral("old"));
        w.field->SetText(QString::fromUtf8(c.typed));
        w.field->setEdittype(QString::fromUtf8(c.edittype));
        w.field->setRowIdentifier(c.fieldId);
        w.field->setFieldchanged(false);
        w.field->setIptcmulti(false);
        w.list->metadata().FileHasBeenChanged = c.pendingBefore;

        w.field->CloseField(c.writeFile);

        EXPECT_EQ(log.calls, c.calls);
        EXPECT_EQ(w.field->Text(), QString::fromUtf8(c.textAfter));
        EXPECT_EQ(w.list->metadata().FileHasBeenChanged, c.pendingAfter);
        EXPECT_EQ(w.list->Cell(0, 1), QString::fromUtf8(c.cellAfter));
        // Whatever the outcome, the field lets go of its row, so a further close has no row id to
        // work with.
        EXPECT_EQ(w.field->rowIdentifier(), -1);
        EXPECT_FALSE(w.field->fieldchanged());
    }
}

TEST_F(InfoEFTest, AfterTabTheNextFocusLossWritesTheRecordEvenFromAnUnchangedRow)
{
    WriterLog log;
    log.install();
    InfoEditWindow w;
    // Takes the place of real timers: a delayed opening happens inside advance(), at a moment the
    // test picks.
    FakeTimerClock clock;
    w.addRow(QStringLiteral("Headline"), QStringLiteral("old"), 301, 80);
    w.addRow(QStringLiteral("Caption"), QStringLiteral("caption"), 302, 81);
    w.list->setGeditable(QStringLiteral("iptc"));
    w.list->setEinfof(file(QStringLiteral("picture.jpg")));

    // Opening through the list takes the value and the field id from the row, so the field starts
    // with "old" and id 80.
    w.list->openEditfield(0);
    w.field->setString(QStringLiteral("new"));
    // Tab hands over the record but writes no file, which leaves one record pending for the row
    // that opens next.
    emit w.field->IPTCTab();
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("record 105 new")});
    EXPECT_EQ(w.list->Cell(0, 1), QStringLiteral("new"));
    // The next row opens 50 milliseconds after Tab, so its id 81 can be checked only now.
    clock.advance(50);
    ASSERT_EQ(w.field->rowIdentifier(), 81);

    // "caption" was not edited, but the count left by Tab forces a write: the record of this row,
    // number 120, and then the file, which also carries the Headline record.
    w.field->CloseField(true);
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("record 105 new"), QStringLiteral("record 120 caption"),
                                      QStringLiteral("file")}));
    EXPECT_EQ(w.list->metadata().FileHasBeenChanged, 0);
}

TEST_F(InfoEFTest, AValueHandedOverIsForgottenSoNoSecondQuestionIsAsked)
{
    InfoEditWindow w;
    const FolderItem item = file(QStringLiteral("a.jpg"));
    w.list->setEinfof(item);
    w.addRow(QStringLiteral("Type/Creator"), QStringLiteral("????:????"), 102, 2);
    // Id 2001 opens the type half of the Type/Creator row, and 2002 would open the creator half.
    // The row's own field id 2 stands for both together.
    w.list->Mshoweditfield(QString(), 90, 0, 0, true, false, 2001, -1, -1);
    w.field->setString(QStringLiteral("JPEG"));
    // The question takes the focus from the field, as a real alert window does.
    alerts.whileShown = [&](AlertRequest&) { loseFocus(w.field); };

    // Four attempts meet here: this close, the focus loss while its question is open, a second
    // close and a last focus loss. Just the first may ask and write, so the value has to be
    // dropped before the question appears.
    w.field->CloseField(true);
    w.field->CloseField(true);
    loseFocus(w.field);

    EXPECT_EQ(alerts.alerts.size(), 1);
    // No answer was queued, so the presenter's default answer stands, and it lets the new type
    // through.
    EXPECT_EQ(item.MacType(), QStringLiteral("JPEG"));
    EXPECT_EQ(shownAgain, 1);
}

TEST_F(InfoEFTest, AnOpenEditIsClosedAgainstItsOwnItemBeforeTheItemChanges)
{
    // Turns the question off, so closing writes the type straight away.
    Masse::ENoAsktype = true;
    InfoEditWindow w;
    const FolderItem first = file(QStringLiteral("first.jpg"));
    const FolderItem second = file(QStringLiteral("second.jpg"));
    w.list->setEinfof(first);
    w.addRow(QStringLiteral("Type/Creator"), QStringLiteral("????:????"), 102, 2);
    w.list->Mshoweditfield(QString(), 90, 0, 0, true, false, 2001, -1, -1);
    w.field->setString(QStringLiteral("JPEG"));

    // Called while the list still holds the first item. It is static, so code that changes the
    // item needs no reference to the open field.
    InfoEF::closeBeforeItemChange();
    w.list->setEinfof(second);
    loseFocus(w.field);   // a late focus loss finds nothing to write

    EXPECT_FALSE(w.field->isVisible());
    EXPECT_EQ(first.MacType(), QStringLiteral("JPEG"));
    // The new file has no type, so an empty string proves that the late focus loss wrote nothing
    // to it.
    EXPECT_EQ(second.MacType(), QString());
    EXPECT_EQ(shownAgain, 1);

    // The same when the list moved on without the close: the value goes to the item it was
    // opened on.
    w.list->Mshoweditfield(QString(), 90, 0, 0, true, false, 2001, -1, -1);
    w.field->setString(QStringLiteral("TEXT"));
    // The list changes its item while the edit is open. The field keeps the item from its opening,
    // so "TEXT" reaches the second file and the first keeps "JPEG".
    w.list->setEinfof(first);
    w.field->CloseField(true);
    EXPECT_EQ(second.MacType(), QStringLiteral("TEXT"));
    EXPECT_EQ(first.MacType(), QStringLiteral("JPEG"));
}

TEST_F(InfoEFTest, LengthLimitBelongsToUserDataRowsOnly)
{
    WriterLog log;
    log.install();
    InfoEditWindow w;
    w.list->setEinfof(file(QStringLiteral("picture.jpg")));
    w.list->setGeditable(QStringLiteral("iptc"));
    w.addRow(QStringLiteral("Headline"), QString(), 301, 80);
    w.addRow(QStringLiteral("Modified"), QString(), 104, 5);
    w.addRow(QStringLiteral("Exposure"), QString(), 401, 204);

    w.list->openEditfield(0);
    // The value comes from the MIPTCCheckLimitText recorder in WriterLog.
    EXPECT_EQ(w.field->specialLimitText(), 64);
    // Six characters over the limit of 64: the field keeps the first 64 and beeps once for the
    // whole text, not once per lost character.
    const QString longText(70, QLatin1Char('x'));
    beeps.count = 0;
    w.field->setString(longText);
    EXPECT_EQ(w.field->Text(), longText.left(64));
    EXPECT_EQ(beeps.count, 1);
    w.field->CloseField(false);

    const struct {
        const char* name;
        int row;
    } rows[] = {{"a date after an IPTC row", 1}, {"a read-only row", 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Opens the IPTC row first so that a limit of 64 is in force; the row opened next has to
        // set it back to 0.
        w.list->openEditfield(0);
        w.field->CloseField(false);
        w.list->openEditfield(r.row);
        EXPECT_EQ(w.field->specialLimitText(), 0);
        w.field->setString(longText);
        EXPECT_EQ(w.field->Text(), longText);
        // With the text empty again and the row id gone, no edit is left that the next opening
        // would have to close and write.
        w.field->SetText(QString());
        w.field->setRowIdentifier(-1);
    }

    w.list->setGeditable(QStringLiteral("qtud"));
    w.addRow(QStringLiteral("Name"), QString(), 302, 130);
    w.list->openEditfield(3);
    // A movie row has a limit of its own, 255, which does not come from the installed 64.
    EXPECT_EQ(w.field->specialLimitText(), 255);
}

TEST_F(InfoEFTest, TabSkipsHeadersLabelAndTypeRowsAndWraps)
{
    // Eleven rows and more that Tab never stops on, between editable ones.
    InfoEditWindow w;
    FakeTimerClock clock;
    // The sort key marks the headers: multiples of 100 such as 100, 200 or 1400 are headers, while
    // 104 or 1401 are ordinary rows.
    w.addRow(QStringLiteral("Standard"), QString(), 100, 1);        // 0 header
    w.addRow(QStringLiteral("Type/Creator"), QString(), 102, 2);    // 1
    w.addRow(QStringLiteral("Label"), QString(), 103, 3);           // 2
    w.addRow(QStringLiteral("Creation"), QString(), 104, 4);        // 3
    w.addRow(QStringLiteral("Modified"), QString(), 105, 5);        // 4
    // Gives the keys 200 to 1200 in rows 5 to 15, eleven headers in a row, enough to make the
    // search give up.
    for (int i = 0; i < 11; ++i)                                    // 5 to 15: headers
        w.addRow(QStringLiteral("Area"), QString(), 200 + 100 * i, 190);
    w.addRow(QStringLiteral("Accessed"), QString(), 1400, 7);       // 16: a header key too
    w.addRow(QStringLiteral("Title"), QString(), 1401, 20);         // 17
    w.addRow(QStringLiteral("Created"), QString(), 1402, 21);       // 18, the last

    // From row 4 the search meets the eleven headers 5 to 15 and returns to 4, although row 17
    // could be edited. From 15 it passes header 16 and stops on 17. From 18 it wraps to row 0 and
    // opens it despite its header key. Going back from 3, there are just label, type and header
    // rows before it, so it ends on 3 again.
    const struct {
        const char* name;
        int from;
        bool back;
        int opened;
    } cases[] = {
        {"the next row", 3, false, 4},
        {"eleven rows that cannot be edited: back to the row just left", 4, false, 4},
        {"past the header to the area's first row", 15, false, 17},
        {"the last row wraps to row 0, a header", 18, false, 0},
        {"back one row", 18, true, 17},
        {"back from row 0 goes to the last row", 0, true, 18},
        {"back from the first row after the header skips forward again", 3, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is opened with its own value and id, so the text is unchanged when Tab leaves
        // it.
        w.list->Mshoweditfield(w.list->Cell(c.from, 1), 90, c.from, 0, true, false, w.list->Cell(c.from, 3).toInt(), -1, -1);
        // Stops the test if the field did not open on the starting row, since the result of Tab
        // would then mean nothing.
        ASSERT_EQ(w.field->currentrow(), c.from);
        if (c.back)
            emit w.field->IPTCTabBack();
        else
            emit w.field->IPTCTab();
        clock.advance(50);
        EXPECT_EQ(w.field->currentrow(), c.opened);
        EXPECT_TRUE(w.field->isVisible());
    }
    // Row 0 is a header: shown read-only.
    w.list->openEditfield(18 + 1);
    // Row index 19 is one past the last row, 18, and the opening wraps it to 0.
    EXPECT_EQ(w.field->currentrow(), 0);
    EXPECT_TRUE(w.field->textEdit()->isReadOnly());
}

TEST_F(InfoEFTest, ANewerTimedOpeningReplacesThePendingOne)
{
    InfoEditWindow w;
    FakeTimerClock clock;
    for (int i = 0; i < 4; ++i)
        w.addRow(QStringLiteral("Date"), QString(), 104 + i, 4 + i);
    // Due at 50 milliseconds on the fake clock, unless another timed opening comes first.
    w.list->openEditfieldTimed(1);
    clock.advance(30);
    // Asked for at 30, so it is due at 80 and takes the place of the opening of row 1.
    w.list->openEditfieldTimed(3);
    clock.advance(30);
    // The clock stands at 60: row 1 would have opened at 50, and row 3 is not due before 80.
    EXPECT_FALSE(w.field->isVisible());
    clock.advance(20);
    EXPECT_TRUE(w.field->isVisible());
    EXPECT_EQ(w.field->currentrow(), 3);
    // Runs far past both due times to show that the replaced opening does not turn up late.
    clock.advance(100);
    EXPECT_EQ(w.field->currentrow(), 3);
}

TEST_F(InfoEFTest, HeightFollowsTheLinesAndStaysInsideTheList)
{
    InfoEditWindow w;
    w.addRow(QStringLiteral("Caption"), QString(), 301, 81);
    w.list->Mshoweditfield(QString(), 90, 0, 0, true, false, 81, -1, -1);
    w.field->SetText(QString());
    w.field->HoeheBestimmen();
    EXPECT_EQ(w.field->height(), 16);   // an empty text is one row high

    w.field->SetText(QStringLiteral("one"));
    const int plain = w.field->fieldheight(QStringLiteral("one"));
    // A return at the end counts as a line of its own, even with no text after it, so the caret
    // has room there.
    w.field->SetText(QStringLiteral("one\r"));
    EXPECT_EQ(w.field->fieldheight(QStringLiteral("one\r")), plain + 16);

    // Forty returns make 41 lines, and 41 times 16 is 656 pixels, well over the list's 200. The
    // height must therefore be cut at the lower edge of the list.
    w.field->SetText(QString(40, QLatin1Char('\r')));
    w.field->HoeheBestimmen();
    EXPECT_LE(w.field->y() + w.field->height(), w.list->y() + w.list->height());
}

TEST_F(InfoEFTest, TheFrameSurroundsTheFieldGreyWhenReadOnly)
{
    InfoEditWindow w;
    // Field id 5, a date, can be edited, while id 20 opens read-only, which gives one row of each
    // kind.
    w.addRow(QStringLiteral("Modified"), QString(), 104, 5);
    w.addRow(QStringLiteral("Title"), QString(), 401, 20);
    const struct {
        const char* name;
        int row;
        bool editable;
    } cases[] = {{"an editable date", 0, true}, {"a read-only title", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.list->openEditfield(c.row);
        // The frame reaches two pixels out on the left, right and bottom and one at the top. A
        // field at 90,0 sized 200 by 16 would get a frame at 88,-1 sized 204 by 19.
        EXPECT_EQ(w.frame->geometry(), w.field->geometry().adjusted(-2, -1, 2, 2));
        EXPECT_EQ(w.field->textEdit()->isReadOnly(), !c.editable);
        // Compares two truths: the frame is this grey exactly when the row is read-only. For an
        // editable row the test leaves the colour open as long as it is not this grey.
        EXPECT_EQ(w.frame->palette().color(QPalette::WindowText) == QColor(190, 190, 190), !c.editable);
        w.field->CloseField(false);
    }
}

// The field opened over a row writes in the list's own font, and its line, with the field's
// margins, lies inside the row; a type or creator field shows all four characters of the
// widest code on one line.
TEST_F(InfoEFTest, TheFieldWritesInTheListsFontInsideItsRow)
{
    InfoEditWindow w;
    constexpr int kRowHeight = 14;   // one line of the larger size
    w.list->setDefaultRowHeight(kRowHeight);
    // The list's default row height and this static value have to agree, and SetUp has just put 16
    // here.
    InfoListboxModul::EEinfoRowHeight2 = kRowHeight;
    ControlFonts::setTextSize(w.list, Masse::Esystemfontsize);
    ControlFonts::setTextFont(w.list, Masse::EsystemFont);
    w.addRow(QStringLiteral("Type/Creator"), QStringLiteral("TEXT:ttxt"), 102, 2);
    w.addRow(QStringLiteral("Caption"), QString(), 301, 81);
    const struct {
        const char* name;
        int fieldId;
        int row;
        QString text;
    } cases[] = {
        {"a value", 81, 1, QStringLiteral("Headline")},
        {"the type", 2001, 0, QStringLiteral("WWWW")},
        {"the creator", 2002, 0, QStringLiteral("WWWW")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.list->Mshoweditfield(c.text, 90, c.row, 0, true, false, c.fieldId, -1, -1);
        QTextEdit* edit = w.field->textEdit();
        // QFontInfo reports the font really used after matching, so a size or family that was
        // merely requested would not satisfy the comparison.
        EXPECT_EQ(QFontInfo(edit->font()).pixelSize(), QFontInfo(w.list->font()).pixelSize());
        EXPECT_EQ(QFontInfo(edit->font()).family(), QFontInfo(w.list->font()).family());
        EXPECT_EQ(w.field->height(), kRowHeight);
        QTextDocument* document = edit->document();
        const QTextBlock first = document->firstBlock();
        const QRectF line = document->documentLayout()->blockBoundingRect(first);
        // The block's bottom is measured from the top of the document, so the margin above the
        // line counts as well.
        EXPECT_LE(line.bottom(), edit->viewport()->height()) << "the line reaches past its row";
        EXPECT_EQ(first.layout()->lineCount(), 1);
        // A line count of 1 would also hold if long text simply ran out of the field, so the width
        // the text needs is checked too.
        EXPECT_LE(document->idealWidth(), edit->viewport()->width()) << "the text is wider than the field";
        w.field->CloseField(false);
    }
}
