/*
 * Checks how MenuListbox edits entries while it shows names instead of whole stored lines. Column
 * 0 is where the name is edited and column 1 holds the complete line with its tags, so finishing
 * an edit in column 0 has to rewrite the matching part of column 1 and leave the rest alone. The
 * eshowstring callback hands a changed line to the list's owner. One test edits existing rows of
 * different kinds, the other types the name of a row that was just added.
 */
#include "infolist/MenuListbox.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// The names view of the stored rename templates: a double click edits what the row kind lets
// be edited, and Return ends the edit.
TEST(MenuListboxRows, NamesAndSubMenuTitlesAreEditedOnTheirOwn)
{
    const QString rules = QStringLiteral("<RNAppend>_x</RNAppend>");
    // An empty typed value means that the cell must not open, so clearing a name needs something
    // else: "\b" is sent as a backspace to the selected text and empties it. The name tag then
    // disappears and the callback stays silent, as it does for a sub-menu title.
    const struct {
        const char* name;
        QString line;
        QString typed;            // replaces the cell's text; empty: the cell is not opened
        QString editorShows;
        QString lineAfter;
        QStringList raised;       // what eshowstring received
    } cases[] = {
        {"a named row is renamed", QStringLiteral("<RNMenuName>Old</RNMenuName>") + rules, QStringLiteral("New"),
         QStringLiteral("Old"), QStringLiteral("<RNMenuName>New</RNMenuName>") + rules,
         {QStringLiteral("<RNMenuName>New</RNMenuName>") + rules}},
        {"an empty name leaves the template without one", QStringLiteral("<RNMenuName>Old</RNMenuName>") + rules,
         QStringLiteral("\b"), QStringLiteral("Old"), rules, {}},
        {"a row without a name gets one", rules, QStringLiteral("Mine"), QString(),
         QStringLiteral("<RNMenuName>Mine</RNMenuName>") + rules, {QStringLiteral("<RNMenuName>Mine</RNMenuName>") + rules}},
        {"a sub-menu keeps its tags around the new title", QStringLiteral("<Sub Menu>Trips</Sub Menu>"),
         QStringLiteral("Holidays"), QStringLiteral("Trips"), QStringLiteral("<Sub Menu>Holidays</Sub Menu>"), {}},
        {"a sub-menu end is not edited", QStringLiteral("<Sub Menu End></Sub Menu End>"), QString(), QString(),
         QStringLiteral("<Sub Menu End></Sub Menu End>"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* list = new MenuListbox(&window);
        list->setGeometry(0, 0, 168, 305);
        list->shownames(true);
        QStringList raised;
        // The callback is attached before the text is loaded, so a line raised by loading would be
        // recorded too and fail the comparison.
        list->eshowstring = [&raised](const QString& line) { raised << line; };
        // The row under test is row 1; "first" stands above it to show that a neighbour is left
        // alone.
        list->setText(QStringLiteral("first") + QChar(13) + c.line + QChar(13));
        window.show();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->cellRect(1, 0).center());
        ASSERT_EQ(list->HasActiveCell(), !c.typed.isEmpty());
        if (list->HasActiveCell()) {
            EXPECT_EQ(list->activeCell()->text(), c.editorShows);
            // The old name is selected so that the typed text replaces it instead of being added
            // to it.
            list->activeCell()->selectAll();
            QTest::keyClicks(list->activeCell(), c.typed);
            QTest::keyClick(list->activeCell(), Qt::Key_Return);
        }
        EXPECT_FALSE(list->HasActiveCell());
        EXPECT_EQ(list->Cell(1, 1), c.lineAfter);
        EXPECT_EQ(raised, c.raised);
        // The work type must be back at 0 whether the cell was edited or never opened.
        EXPECT_EQ(list->CellWorkType(), 0);
        EXPECT_EQ(list->getText(), QStringLiteral("first") + QChar(13) + c.lineAfter + QChar(13));
    }
}

TEST(MenuListboxRows, ANewRowsNameIsTypedAtOnceAndAnEmptyOneGivesWay)
{
    QWidget window;
    auto* list = new MenuListbox(&window);
    list->setGeometry(0, 0, 168, 305);
    list->shownames(true);
    QStringList raised;
    list->eshowstring = [&raised](const QString& line) { raised << line; };
    window.show();
    list->AddARow(0);
    // The keys below go to the active cell through its pointer, so the test stops here if adding
    // the row did not open one.
    ASSERT_TRUE(list->HasActiveCell());
    // What the rename dialog writes into the selected row while the name is typed.
    list->setcurrRow(QStringLiteral("<RNMenuName></RNMenuName><RNAppend>a</RNAppend>"));
    QTest::keyClicks(list->activeCell(), QStringLiteral("Fresh"));
    QTest::keyClick(list->activeCell(), Qt::Key_Return);
    const QString line = QStringLiteral("<RNMenuName>Fresh</RNMenuName><RNAppend>a</RNAppend>");
    // The name is merged into the line as it stands when Return is pressed, not as it was when the
    // row was added: "Fresh" fills the empty name tag and the rule written in the meantime
    // survives. Column 0 itself stays empty.
    EXPECT_EQ(list->currRow(), line);
    EXPECT_EQ(raised, QStringList{line});
    EXPECT_TRUE(list->Cell(0, 0).isEmpty());
}
