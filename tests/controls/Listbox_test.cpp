/*
 * Exercises a list of rows and columns on two levels: ListboxModel alone, and a shown Listbox that
 * gets mouse, key and wheel events. The fixture's callbacks write what the list reports into
 * strings and counters, which the tests compare after each event. Most expected numbers follow
 * from its layout: the row is y / 20 plus the scroll position, and with 12 rows of which 5 fit,
 * scrolling ends at 7. The static columnWidthsFor is tested by itself first and then serves as the
 * reference for the widget's columns.
 */
#include "controls/Listbox.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Listbox, ColumnWidthsComeFromTheCommaList)
{
    // Pixels and percentages are taken first, then the rest is shared by weight. "*,2*" in 300
    // makes three parts of 100, so 100 and 200. "40" for three columns leaves 60, so 30 each for
    // the two without an entry. When fixed widths exceed the total they stay as they are and a
    // starred column gets 0, not a negative width.
    const struct {
        const char* name;
        const char* widths;
        int columns;
        int total;
        QList<int> expected;
    } cases[] = {
        {"pixels, hidden columns of width 0", "93,191,0,0", 4, 300, {93, 191, 0, 0}},
        {"percentages of the width", "100%,0%", 2, 250, {250, 0}},
        {"a percentage and a part of the rest", "50%,*", 2, 300, {150, 150}},
        {"weighted parts", "*,2*", 2, 300, {100, 200}},
        {"unnamed columns share the rest", "40", 3, 100, {40, 30, 30}},
        {"no list: equal parts, the last takes the rounding", "", 3, 100, {33, 33, 34}},
        {"fixed widths wider than the list", "200,200,*", 3, 300, {200, 200, 0}},
        {"an entry that is no number counts 0", "abc, 60", 2, 100, {0, 60}},
        {"blanks around the entries", " 10 , 20% ", 2, 100, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Listbox::columnWidthsFor(QString::fromLatin1(c.widths), c.columns, c.total), c.expected);
    }
}

// A list 300 x 100 with rows of 20 pixels and columns 100 pixels and the rest: five rows show.
class ListboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(300, 100);
        list.setColumnCount(2);
        list.setColumnWidths(QStringLiteral("100,*"));
        list.setDefaultRowHeight(20);
        for (int row = 0; row < 12; ++row)
            list.AddRow(QStringList{QStringLiteral("label %1").arg(row), QStringLiteral("value %1").arg(row)});
        // The returned value decides what happens next: true means the owner has dealt with the
        // click and the list leaves its selection alone, false lets the list select the row.
        list.CellClick = [this](int row, int column, int x, int y) {
            clicks << QStringLiteral("%1,%2 at %3,%4").arg(row).arg(column).arg(x).arg(y);
            return consumeClicks;
        };
        list.CellAction = [this](int row, int column) { actions << QStringLiteral("%1,%2").arg(row).arg(column); };
        // Has to be set before show(), since it is called on the first showing.
        list.Open = [this] { ++opened; };
        list.show();
        // Lets pending layout and show events run, so that tests start with final sizes.
        QCoreApplication::processEvents();
    }

    // Clicks go to the viewport, the child that shows the rows, so (0, 0) is the corner of the
    // first visible cell.
    void clickAt(int x, int y) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(x, y)); }

    Listbox list;
    QStringList clicks;
    QStringList actions;
    bool consumeClicks = false;
    int opened = 0;
};

// The widths a list works with follow each change of the list of widths, of the number of
// columns and of the list's width.
TEST_F(ListboxTest, ColumnWidthsFollowEveryChangeTheyDependOn)
{
    const struct {
        const char* name;
        std::function<void(Listbox&)> change;
    } cases[] = {
        {"list of widths", [](Listbox& l) { l.setColumnWidths(QStringLiteral("50%,*")); }},
        {"number of columns", [](Listbox& l) { l.setColumnCount(3); }},
        {"width", [](Listbox& l) { l.resize(200, 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one list, so each round starts from the same columns and width again.
        list.resize(300, 100);
        list.setColumnCount(2);
        list.setColumnWidths(QStringLiteral("100,*"));
        QCoreApplication::processEvents();
        // Makes sure the starting widths are in force; otherwise a width left over from the round
        // before could pass for an update.
        ASSERT_EQ(list.ColumnWidth(0), 100);
        c.change(list);
        QCoreApplication::processEvents();
        // Uses the viewport's width and not the list's, because a frame or scroll bar can take
        // part of the latter.
        const QList<int> expected = Listbox::columnWidthsFor(list.ColumnWidths(), list.ColumnCount(), list.viewport()->width());
        for (int column = 0; column < list.ColumnCount(); ++column)
            EXPECT_EQ(list.ColumnWidth(column), expected[column]) << column;
        // Adds up the widths to find each column's left edge and probes its last pixel: a column
        // of 100 starting at 0 is asked at x = 99. Columns of width 0 have no pixel and are passed
        // over.
        int left = 0;
        for (int column = 0; column < list.ColumnCount(); ++column) {
            if (expected[column] > 0)
                EXPECT_EQ(list.ColumnFromXY(left + expected[column] - 1, 5), column) << column;
            left += expected[column];
        }
    }
}

TEST_F(ListboxTest, OpensOnceOnItsFirstShowing)
{
    // SetUp has already shown the list once, so opened is 1 here and a second showing must not
    // raise it.
    list.hide();
    list.show();
    EXPECT_EQ(opened, 1);
}

TEST_F(ListboxTest, ClicksAtPixelsReachTheCellUnderThemWithCellCoordinates)
{
    // Scrolled by three rows, y = 45 is visible row 2 and so row 5, and 45 - 40 leaves 5 inside
    // the cell; x = 150 lies 50 into the second column. The pixels (99, 19) and (100, 20) stand on
    // either side of a cell corner and would catch a border that is off by one.
    const struct {
        const char* name;
        int scroll;
        QPoint at;
        int row;
        int column;
        QString click;
    } cases[] = {
        {"first cell", 0, {5, 5}, 0, 0, QStringLiteral("0,0 at 5,5")},
        {"value column, third row", 0, {150, 45}, 2, 1, QStringLiteral("2,1 at 50,5")},
        {"last pixel of the label column", 0, {99, 19}, 0, 0, QStringLiteral("0,0 at 99,19")},
        {"first pixel of the value column", 0, {100, 20}, 1, 1, QStringLiteral("1,1 at 0,0")},
        {"scrolled by three rows", 3, {150, 45}, 5, 1, QStringLiteral("5,1 at 50,5")},
        {"scrolled to the end", 7, {10, 90}, 11, 0, QStringLiteral("11,0 at 10,10")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        list.setScrollPosition(c.scroll);
        EXPECT_EQ(list.RowFromXY(c.at.x(), c.at.y()), c.row);
        EXPECT_EQ(list.ColumnFromXY(c.at.x(), c.at.y()), c.column);
        clickAt(c.at.x(), c.at.y());
        EXPECT_EQ(clicks, QStringList{c.click});
        EXPECT_EQ(list.ListIndex(), c.row);      // the owner left the click to the list
    }
}

TEST_F(ListboxTest, NoRowBelowTheLastAndNoColumnOutside)
{
    list.DeleteAllRows();
    list.AddRow(QStringLiteral("only"));
    // Selects the row first, so that the -1 expected at the end shows a selection that was cleared
    // and not one that never existed.
    list.setListIndex(0);
    // The single row covers y from 0 to 19, so 25 is below it although still inside the list.
    EXPECT_EQ(list.RowFromXY(10, 25), -1);
    EXPECT_EQ(list.RowFromXY(-1, 5), -1);
    EXPECT_EQ(list.ColumnFromXY(400, 5), -1);
    clickAt(10, 25);
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_EQ(list.ListIndex(), -1);             // a click below the rows selects none
}

TEST_F(ListboxTest, AConsumedCellClickLeavesTheSelection)
{
    list.setListIndex(4);
    // The same click on row 0 is made twice; only the owner's answer differs, so only that can
    // account for the selection staying at 4 or moving to 0.
    consumeClicks = true;
    clickAt(150, 5);
    EXPECT_EQ(list.ListIndex(), 4);
    consumeClicks = false;
    clickAt(150, 5);
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST_F(ListboxTest, ARowDraggedMovesWhereItIsLetGoWhenTheOwnerAllowsIt)
{
    // Each drag starts on "label 1". Let go at y = 85 it lands on row 85 / 20 = 4. In the list
    // scrolled by one row it is found at y = 5, and a release at y = 300, far below the rows, is
    // held to the last index, 11.
    const struct {
        const char* name;
        bool reorder;
        int scroll;
        QPoint from;
        QPoint to;
        Qt::KeyboardModifiers modifiers;
        int movedTo;          // where "label 1" ends up; its tag goes with it
    } cases[] = {
        {"down three rows", true, 0, {150, 25}, {150, 85}, {}, 4},
        {"up to the first row", true, 0, {150, 25}, {150, 5}, {}, 0},
        {"below the last row of a scrolled list", true, 1, {150, 5}, {150, 300}, {}, 11},
        {"a move shorter than the drag distance", true, 0, {150, 25}, {151, 25}, {}, 1},
        {"the owner did not allow it", false, 0, {150, 25}, {150, 85}, {}, 1},
        {"Shift held adds to the selection", true, 0, {150, 25}, {150, 85}, Qt::ShiftModifier, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are built anew because a successful drag changes their order; the tag is set
        // again for the same reason.
        list.DeleteAllRows();
        for (int row = 0; row < 12; ++row)
            list.AddRow(QStringList{QStringLiteral("label %1").arg(row), QStringLiteral("value %1").arg(row)});
        list.setRowTag(1, 42);
        // Multiple selection gives Shift its meaning here and makes the count of one selected row
        // below worth checking.
        list.model().setMultipleSelection(true);
        list.setScrollPosition(c.scroll);
        list.setDragReorder(c.reorder);
        QTest::mousePress(list.viewport(), Qt::LeftButton, c.modifiers, c.from);
        // Goes through the midpoint, so the list sees movement on the way and not just a jump to
        // the end.
        QTest::mouseMove(list.viewport(), (c.from + c.to) / 2);
        QTest::mouseMove(list.viewport(), c.to);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, c.modifiers, c.to);
        EXPECT_EQ(list.Cell(c.movedTo, 0), QStringLiteral("label 1"));
        EXPECT_EQ(list.RowTag(c.movedTo), QVariant(42));
        EXPECT_EQ(list.ListCount(), 12);
        // After a move the selection follows the row to its new index and holds that row alone;
        // where nothing moved, the selection isn't checked.
        if (c.movedTo != 1) {
            EXPECT_EQ(list.ListIndex(), c.movedTo);
            EXPECT_EQ(list.model().SelCount(), 1);
        }
    }
    list.model().setMultipleSelection(false);
}

TEST_F(ListboxTest, TheCheckBoxOfACellTogglesAndReportsIt)
{
    // Row 1 covers y from 20 to 39, so the clicks at y = 25 fall on the cell set up here.
    list.setCellType(1, 0, ListboxModel::TypeCheckbox);
    list.setCellCheck(1, 0, true);
    clickAt(5, 25);                                       // in the box
    EXPECT_FALSE(list.CellCheck(1, 0));
    EXPECT_EQ(actions, QStringList{QStringLiteral("1,0")});
    // A click in the box is reported through CellAction only; CellClick isn't called for it.
    EXPECT_TRUE(clicks.isEmpty());
    clickAt(Listbox::kCheckboxWidth + 4, 25);             // beside it: a cell click
    EXPECT_FALSE(list.CellCheck(1, 0));
    EXPECT_EQ(clicks, QStringList{QStringLiteral("1,0 at 20,5")});
    // y = 45 is row 2, whose cell has no check box, so the count of actions stays at 1.
    clickAt(5, 45);                                       // no check box in that cell
    EXPECT_EQ(actions.size(), 1);
}

TEST_F(ListboxTest, ScrollsByWholeRowsAndStopsWhereTheLastRowFits)
{
    ASSERT_EQ(list.visibleRowCount(), 5);
    const int lines = QApplication::wheelScrollLines();
    // An angle delta of -120 is one notch of an ordinary wheel towards the user. The rows per
    // notch are a system setting, so the expected position is computed from it and held to the end
    // position 7.
    QWheelEvent down(QPointF(50, 50), list.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &down);
    EXPECT_EQ(list.ScrollPosition(), std::min(lines, 7));
    list.setScrollPosition(100);
    EXPECT_EQ(list.ScrollPosition(), 7);                  // 12 rows, 5 shown
    list.setScrollPosition(0);
    // Row 4 is the last one visible at scroll position 0. Moving to row 5 scrolls by just one,
    // which shows rows 1 to 5.
    list.setListIndex(4);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 5);
    EXPECT_EQ(list.ScrollPosition(), 1);                  // the new row is shown whole
    list.setDefaultRowHeight(50);
    EXPECT_EQ(list.visibleRowCount(), 2);
    // The scroll position is still 1, and y = 60 falls in visible row 60 / 50 = 1, so the row is
    // 2.
    EXPECT_EQ(list.RowFromXY(10, 60), 2);
}

TEST_F(ListboxTest, OwnerDrawingReplacesTheBackgroundAndTheText)
{
    // Returning true tells the list that the background is done; false leaves that cell to the
    // list's own painting.
    list.CellBackgroundPaint = [](QPainter& g, int row, int column, const QRect& cell) {
        if (row != 1)
            return false;
        g.fillRect(cell, column == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
        return true;
    };
    // Answers true for row 1 without drawing anything, so the list leaves its text out and the
    // bare fill can be checked pixel by pixel.
    list.CellTextPaint = [](QPainter&, int row, int, int, int) { return row == 1; };
    const QImage image = list.viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 30), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(200, 30), QColor(0, 0, 255));
    // The row's text was left out: every pixel of the painted row keeps its fill.
    for (int x = 0; x < 100; ++x)
        for (int y = 20; y < 40; ++y)
            ASSERT_EQ(image.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
    // Another row draws its own text on the base colour.
    bool text = false;
    // The last pixel of the first cell serves as the background colour; any pixel of the cell that
    // differs from it counts as text.
    for (int x = 0; x < 100 && !text; ++x)
        for (int y = 0; y < 20 && !text; ++y)
            text = image.pixelColor(x, y) != image.pixelColor(99, 19);
    EXPECT_TRUE(text);
}

TEST(ListboxModel, RowsKeepTheirCellsThroughInsertRemoveAndSort)
{
    ListboxModel model;
    model.setColumnCount(3);
    QSignalSpy selection(&model, &ListboxModel::selectionChanged);
    for (const char* key : {"300", "100", "1300", "200", "100"})
        model.AddRow(QStringList{QStringLiteral("r") + QLatin1String(key), QString(), QLatin1String(key)});
    model.setRowTag(4, 7);
    // The comparison gets whole rows and the column, and answers negative, zero or positive. It
    // compares numbers, since as text "1300" would come before "200".
    model.Sort(2, [](const QStringList& a, const QStringList& b, int column) {
        return a[column].toInt() - b[column].toInt();
    });
    QStringList keys;
    for (int row = 0; row < model.ListCount(); ++row)
        keys << model.Cell(row, 2);
    EXPECT_EQ(keys, (QStringList{"100", "100", "200", "300", "1300"}));
    // The tag was set on the second "100", in row 4. Finding it in row 1 shows a stable sort that
    // moves the tag with its cells.
    EXPECT_EQ(model.RowTag(1), QVariant(7));        // equal keys keep their order, tags go along
    // An index past the end appends, here as row 5; the cells that were given no text read as
    // empty.
    model.InsertRow(99, QStringLiteral("end"));
    EXPECT_EQ(model.Cell(5, 0), QStringLiteral("end"));
    EXPECT_EQ(model.Cell(5, 2), QString());
    model.setListIndex(2);
    model.RemoveRow(2);
    EXPECT_EQ(model.ListIndex(), -1);
    // One signal for selecting row 2 and one for removing it while selected.
    EXPECT_EQ(selection.count(), 2);
    // Rows that don't exist are ignored by removing and writing and read as empty, so the count
    // stays at 5: five rows, one added, one removed.
    model.RemoveRow(42);
    model.setCell(42, 0, QStringLiteral("x"));
    EXPECT_EQ(model.Cell(42, 0), QString());
    EXPECT_EQ(model.ListCount(), 5);
    model.setColumnCount(1);
    EXPECT_EQ(model.Cell(0, 2), QString());
}

TEST(ListboxModel, OneSelectedRowUnlessMultipleSelectionIsOn)
{
    ListboxModel model;
    for (int row = 0; row < 4; ++row)
        model.AddRow();
    model.setSelected(1, true);
    // Without multiple selection this takes the selection away from row 1.
    model.setSelected(3, true);
    EXPECT_EQ(model.SelCount(), 1);
    EXPECT_EQ(model.ListIndex(), 3);
    model.setMultipleSelection(true);
    model.setSelected(1, true);
    EXPECT_EQ(model.SelCount(), 2);
    // Rows 1 and 3 are both selected; 1 is the lower of them and also the one selected last.
    EXPECT_EQ(model.ListIndex(), 1);
    // Switching back has to drop the surplus, so that no more than one row stays selected; which
    // row remains isn't checked.
    model.setMultipleSelection(false);
    EXPECT_EQ(model.SelCount(), 1);
}

}
