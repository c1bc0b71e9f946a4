/*
 * Drives a list box with simulated clicks and keys and checks what it records, which signals it
 * sends and when a cell opens for editing. The fixture replaces the list's clock with a member
 * variable, so a test decides at which tick a click falls, and it writes focus and delete signals
 * to a log. Owner callbacks steer the path: cellClick must accept a click before it is recorded or
 * can count towards a double click, and CellDoubleClick must return true for the cell to become
 * editable.
 */
#include "controls/CListbox.h"

#include "desktop/FakeKeyTracker.h"
#include "desktop/SelectionBinding.h"
#include "support/LoggedExceptions.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A tick is a sixtieth of a second: 500 * 60 / 1000 = 30.
constexpr int kIntervalMs = 500;                 // 30 ticks

struct Click {
    int row;
    int column;
    qint64 tick;
};

// A list of three rows and two columns whose clock the test sets; every event is logged.
class CListboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The interval belongs to the whole application, so the old one is kept for TearDown to
        // put back.
        savedInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(kIntervalMs);
        list.setColumnCount(2);
        list.setRowCount(3);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                list.setItem(row, column, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
        list.resize(300, 200);
        list.tickCount = [this] { return now; };
        QObject::connect(&list, &CListbox::cellGotfocus, [this](int row, int column) {
            log << QStringLiteral("got %1,%2").arg(row).arg(column);
        });
        QObject::connect(&list, &CListbox::CellLostFocus, [this](int row, int column) {
            // The editor is read during the signal itself, so the logged text shows whether it
            // still exists and still holds the edited text at that moment.
            const QString text = list.ActiveCell() ? list.ActiveCell()->text() : QStringLiteral("<none>");
            log << QStringLiteral("lost %1,%2 %3").arg(row).arg(column).arg(text);
        });
        QObject::connect(&list, &CListbox::EdeleteRow, [this](int row) { log << QStringLiteral("delete %1").arg(row); });
        list.show();
    }
    void TearDown() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(savedInterval); }

    void click(const Click& c)
    {
        // The time must be set before the click is sent, since the list reads its clock while
        // handling it. visualItemRect gives viewport coordinates, which is why the viewport
        // receives the click.
        now = c.tick;
        const QRect cell = list.visualItemRect(list.item(c.row, c.column));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    }

    CListbox list;
    qint64 now = 1000;
    QStringList log;
    int savedInterval = 0;
};

}

// The limit is exclusive: clicks at 100 and 129 are 29 ticks apart and pair up, those at 100 and
// 130 are 30 apart and do not. A double click does not reset the record, so a third quick click
// pairs with the second; that case keeps the cell closed, so no editor opens between the clicks.
TEST_F(CListboxTest, DoubleClicksAreTwoAcceptedClicksOnOneCellWithinTheInterval)
{
    const struct {
        const char* name;
        bool handleCellClick;
        std::function<bool(int)> acceptClick;    // by click number, from 0
        bool openCell;
        std::vector<Click> clicks;
        int doubleClicks;
    } cases[] = {
        {"two quick clicks on one cell", true, [](int) { return true; }, true, {{1, 0, 100}, {1, 0, 120}}, 1},
        {"the second click one tick too late", true, [](int) { return true; }, true, {{1, 0, 100}, {1, 0, 130}}, 0},
        {"the second click on the last tick", true, [](int) { return true; }, true, {{1, 0, 100}, {1, 0, 129}}, 1},
        {"two cells of one row", true, [](int) { return true; }, true, {{1, 0, 100}, {1, 1, 105}}, 0},
        {"two rows of one column", true, [](int) { return true; }, true, {{0, 1, 100}, {1, 1, 105}}, 0},
        {"the owner handles no cell click", false, nullptr, true, {{1, 0, 100}, {1, 0, 105}}, 0},
        {"the first click refused", true, [](int n) { return n != 0; }, true, {{1, 0, 100}, {1, 0, 105}}, 0},
        {"the second click refused", true, [](int n) { return n != 1; }, true, {{1, 0, 100}, {1, 0, 105}}, 0},
        {"three quick clicks make two", true, [](int) { return true; }, false,
         {{2, 1, 100}, {2, 1, 110}, {2, 1, 120}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record goes back to tick 0 and the first click of each case comes at tick 100, so
        // nothing left from the previous case can make it a double click.
        list.setDoubleCT(0);
        list.setDoubleCrow(0);
        list.setDoubleCcol(0);
        log.clear();
        int clicks = 0;
        int doubleClicks = 0;
        // The counter rises each time the owner is asked, so acceptClick sees 0 for the first
        // click and 1 for the second.
        list.cellClick = c.handleCellClick
            ? std::function<bool(int, int, int, int)>([&](int, int, int, int) { return c.acceptClick(clicks++); })
            : nullptr;
        list.CellDoubleClick = [&](int, int, int, int) {
            ++doubleClicks;
            return c.openCell;
        };
        for (const Click& click : c.clicks)
            this->click(click);
        EXPECT_EQ(doubleClicks, c.doubleClicks);
        const Click& last = c.clicks.back();
        const bool editing = c.doubleClicks > 0 && c.openCell;
        EXPECT_EQ(list.HasActiveCell(), editing);
        EXPECT_EQ(list.CellType(last.row, last.column), editing ? CListbox::TypeEditable : CListbox::TypeDefault);
        if (editing) {
            ASSERT_NE(list.ActiveCell(), nullptr);
            EXPECT_EQ(log, QStringList{QStringLiteral("got %1,%2").arg(last.row).arg(last.column)});
            // Escape closes the editor, so the next case starts with no active cell.
            QTest::keyClick(list.ActiveCell(), Qt::Key_Escape);
            EXPECT_FALSE(list.HasActiveCell());
        }
    }
}

TEST_F(CListboxTest, AClickRecordsWhereAndWhenItWasAccepted)
{
    list.cellClick = [](int, int, int x, int y) { return x >= 0 && y >= 0; };
    click({2, 1, 4321});
    EXPECT_EQ(list.doubleCT(), 4321);
    EXPECT_EQ(list.doubleCrow(), 2);
    EXPECT_EQ(list.doubleCcol(), 1);
    // A refused click leaves the record alone.
    list.cellClick = [](int, int, int, int) { return false; };
    click({0, 0, 5000});
    EXPECT_EQ(list.doubleCT(), 4321);
    EXPECT_EQ(list.doubleCrow(), 2);
}

TEST_F(CListboxTest, ReturnOrEnterEndsTheEditingWithTheEditedTextStillReadable)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        list.cellClick = [](int, int, int, int) { return true; };
        list.CellDoubleClick = [](int, int, int, int) { return true; };
        log.clear();
        // click() moves now to the tick it is given: the first pass clicks at 2000 and 2005, so
        // each step of 1000 keeps a new pair well clear of the one before.
        now += 1000;
        click({0, 1, now});
        click({0, 1, now + 5});
        ASSERT_TRUE(list.HasActiveCell());
        QLineEdit* editor = list.ActiveCell();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Holiday"));
        QTest::keyClick(editor, key);
        EXPECT_FALSE(list.HasActiveCell());
        EXPECT_EQ(list.CellType(0, 1), CListbox::TypeDefault);
        EXPECT_EQ(log, (QStringList{QStringLiteral("got 0,1"), QStringLiteral("lost 0,1 Holiday")}));
        EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("Holiday"));
        // An ordinary click on the cell afterwards does not open it again.
        now += 1000;
        // The next two clicks are close enough for a double click, but without a CellDoubleClick
        // handler nothing returns true to open the cell.
        list.CellDoubleClick = nullptr;
        click({0, 1, now});
        click({0, 1, now + 5});
        EXPECT_FALSE(list.HasActiveCell());
    }
}

TEST_F(CListboxTest, CommandDeleteAsksToDeleteTheSelectedRow)
{
    FakeKeyTracker keys;
    const struct {
        const char* name;
        int selectedRow;                         // -1: none
        bool command;
        Qt::Key key;
        QStringList expected;
    } cases[] = {
        {"Command-Delete on row 2", 2, true, Qt::Key_Backspace, {QStringLiteral("delete 2")}},
        {"Command-Delete on row 0", 0, true, Qt::Key_Backspace, {QStringLiteral("delete 0")}},
        {"no row selected", -1, true, Qt::Key_Backspace, {}},
        {"Delete without Command", 1, false, Qt::Key_Backspace, {}},
        {"Command with another key", 1, true, Qt::Key_X, {}},
        {"Command with forward delete", 1, true, Qt::Key_Delete, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        list.clearSelection();
        if (c.selectedRow >= 0)
            list.selectRow(c.selectedRow);
        // ListIndex follows the selection: once that is cleared it is -1, even though an earlier
        // case had selected a row.
        ASSERT_EQ(list.ListIndex(), c.selectedRow);
        // The Command key is read from the keyboard's state, not from the event.
        keys.setModifiers(c.command ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClick(&list, c.key);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(CListboxTest, AFailingOwnerHandlerEndsTheClickQuietly)
{
    list.cellClick = [](int, int, int, int) -> bool { throw std::runtime_error("owner failed"); };
    const ExpectedExceptions expected;
    click({1, 1, 700});
    // The exception leaves cellClick before it can accept, so the click is not recorded and
    // doubleCT keeps its starting 0.
    EXPECT_EQ(list.doubleCT(), 0);
    EXPECT_FALSE(list.HasActiveCell());
    EXPECT_EQ(list.currentRow(), 1);             // the list's own click handling still ran
}

TEST_F(CListboxTest, ABoundButtonIsEnabledOnlyWhileARowIsSelected)
{
    QPushButton remove(QStringLiteral("Remove"));
    SelectionBinding::enableWhileSelected(&list, &remove);
    EXPECT_FALSE(remove.isEnabled());
    list.selectRow(1);
    EXPECT_TRUE(remove.isEnabled());
    list.clearSelection();
    EXPECT_FALSE(remove.isEnabled());
    list.selectRow(2);
    EXPECT_TRUE(remove.isEnabled());
    list.removeRow(2);                           // the owner deletes the selected row
    // What stays selected after the selected row is removed is left open here; the button only has
    // to agree with ListIndex.
    EXPECT_EQ(remove.isEnabled(), list.ListIndex() >= 0);
    list.setRowCount(0);                         // and then every row
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_FALSE(remove.isEnabled());
}
