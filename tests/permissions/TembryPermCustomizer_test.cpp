/*
 * Works the permission set editor as a user would, with clicks and keys in its window, and then
 * compares the sets file byte for byte or by row order. showwin() does not return until the editor
 * is closed, so each test first queues its steps with a zero timer; they run inside the editor's
 * event loop and end by clicking OK or Cancel. The sets file must be written before showwin(),
 * because the editor loads it on opening. Window state, the model behind the list and the stored
 * bytes are checked separately, since each could be wrong alone.
 */
#include "permissions/TembryPermCustomizer.h"

#include "controls/TembryButton.h"
#include "permissions/PermListbox.h"
#include "desktop/AlertPresenter.h"
#include "processes/support/OwnershipWitness.h"
#include "settings/Masse.h"
#include "support/QtPrinting.h"

#include "PermSetsFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Collects the alerts raised during a test, so that their message and button captions can be read
// afterwards.
class PermCustomizerTest : public PermSetsTest {
protected:
    RecordingAlertPresenter alerts;
};

// The stored bytes as python reads them.
QByteArray storedBytes(const QString& path)
{
    // The bytes travel as hex, so TAB and CR reach the comparison unchanged; trimming removes just
    // the newline that print() adds.
    QByteArray hex;
    OwnershipWitness::run("/usr/bin/python3",
                          {"-c", "import sys; print(open(sys.argv[1], 'rb').read().hex())", QFile::encodeName(path)},
                          &hex);
    return QByteArray::fromHex(hex.trimmed());
}

}

TEST_F(PermCustomizerTest, AFailedWriteKeepsTheEditorOpenWithItsEdits)
{
    // A folder where the sets file belongs: the write cannot replace it, not even as root.
    ASSERT_TRUE(QDir().mkpath(setsPath() + QStringLiteral("/blocking")));
    // Set by the last queued step and checked after showwin(), so steps that never ran or stopped
    // early do not pass unnoticed.
    bool checked = false;
    QTimer::singleShot(0, [&] {
        TembryPermCustomizer* editor = TembryPermCustomizer::get();
        EXPECT_TRUE(editor->lb->sets().rows().empty());
        EXPECT_FALSE(editor->Minus->isEnabled());
        QTest::mouseClick(editor->plus, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(editor->lb->sets().rows().size(), 1u);
        EXPECT_TRUE(editor->Minus->isEnabled()) << "the new set is selected";
        // Nothing has been granted yet, so the brackets are empty; the line shows the set that
        // plus has just added and selected.
        EXPECT_EQ(editor->st1->text(), QStringLiteral("Menu-Text: New Action 0  ()"));

        QTest::mouseClick(editor->OK, Qt::LeftButton);
        // The count runs from the opening of the window, so it also shows that neither opening
        // with an unreadable sets file nor adding a set raised an alert.
        ASSERT_EQ(alerts.alerts.size(), 1);
        EXPECT_TRUE(alerts.alerts[0].message.startsWith(QStringLiteral("The menu could not be saved, ")))
            << alerts.alerts[0].message.toStdString();
        EXPECT_EQ(alerts.alerts[0].captions[0], QStringLiteral("OK"));
        EXPECT_TRUE(editor->isRunning());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->lb->sets().rows().size(), 1u) << "the edits stay";

        // The way is cleared while the editor is still open, so the second OK saves the same
        // unsaved row and this time closes the window.
        ASSERT_TRUE(QDir(setsPath()).removeRecursively());
        QTest::mouseClick(editor->OK, Qt::LeftButton);
        EXPECT_FALSE(editor->isRunning());
        checked = true;
    });
    TembryPermCustomizer::showwin();
    ASSERT_TRUE(checked);
    // One new set in an empty list: nine TAB-ended cells and a CR, 44 bytes.
    const QByteArray stored = storedBytes(setsPath());
    EXPECT_EQ(stored, QByteArray("New Action 0\t\t\t-1\t-1\t-1\t\tNew Action 0  ()\t\t\r"));
    EXPECT_EQ(stored.size(), 44);
    EXPECT_EQ(stored.count('\t'), 9);
}

TEST_F(PermCustomizerTest, CancelWritesNothingAndANameTakesNoRowSeparator)
{
    ASSERT_TRUE(Fixtures::writeFile(setsPath(), "Kept\t\t\t6\t\t\t\tKept  (O: rw )\t\t\r"));
    QTimer::singleShot(0, [&] {
        TembryPermCustomizer* editor = TembryPermCustomizer::get();
        ASSERT_EQ(editor->lb->sets().rows().size(), 1u);
        // The duplicate button works on the selection, so a row has to be selected before the
        // click.
        editor->lb->sets().select({0});
        QTest::mouseClick(editor->TembryButton3, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(editor->lb->sets().rows().size(), 2u);

        QStyleOptionViewItem option;
        // The editor is requested from the column's delegate directly, which gives access to the
        // validator that typing in a name cell would meet.
        std::unique_ptr<QWidget> cellEditor(editor->lb->itemDelegateForColumn(0)->createEditor(
            editor->lb->viewport(), option, editor->lb->model()->index(0, 0)));
        auto* line = qobject_cast<QLineEdit*>(cellEditor.get());
        ASSERT_TRUE(line && line->validator());
        // validate() takes the text and the cursor position by reference and may change them,
        // hence the copied string and the named variable. LF is refused along with TAB and CR,
        // although the file separates rows by CR.
        for (QString typed : {QStringLiteral("a\tb"), QStringLiteral("a\rb"), QStringLiteral("a\nb")}) {
            int at = 1;
            EXPECT_EQ(line->validator()->validate(typed, at), QValidator::Invalid);
        }
        QString plain = QStringLiteral("a b");
        int at = 1;
        EXPECT_EQ(line->validator()->validate(plain, at), QValidator::Acceptable);
        QTest::mouseClick(editor->cancelButton, Qt::LeftButton);
    });
    TembryPermCustomizer::showwin();
    // The duplicated row existed only in the open editor, so after Cancel the file still holds its
    // single original row.
    EXPECT_EQ(storedBytes(setsPath()), QByteArray("Kept\t\t\t6\t\t\t\tKept  (O: rw )\t\t\r"));
}

// A set pressed and let go over another row moves there, and is stored in its new place; while
// another drag of the program is being handled the move is refused.
TEST_F(PermCustomizerTest, ASetDraggedToAnotherRowIsStoredThere)
{
    ASSERT_TRUE(Fixtures::writeFile(setsPath(), "A\t\t\t6\t\t\t\tA\t\t\rB\t\t\t4\t\t\t\tB\t\t\rC\t\t\t2\t\t\t\tC\t\t\r"));
    QTimer::singleShot(0, [&] {
        TembryPermCustomizer* editor = TembryPermCustomizer::get();
        PermListbox* list = editor->lb;
        ASSERT_EQ(list->sets().rows().size(), 3u);
        const auto names = [list] {
            QStringList out;
            for (const auto& row : list->sets().rows())
                out << row.cells[PermissionSets::kName];
            return out;
        };
        // Press and release go to the viewport, because the row positions are relative to it. The
        // points lie 20 right of the column's left edge and 4 below the row's top, inside the
        // cells.
        const auto drag = [list](int from, int to) {
            const int x = list->ColumnLeft(PermissionSets::kName) + 20;
            const QPoint start(x, list->rowViewportPosition(from) + 4);
            const QPoint end(x, list->rowViewportPosition(to) + 4);
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, end);
        };
        // Stands in for a drag going on elsewhere in the program; while it is set, the list must
        // leave its rows alone.
        Masse::Edragbug = true;
        drag(0, 2);
        EXPECT_EQ(names(), (QStringList{"A", "B", "C"})) << "refused during another drag";
        Masse::Edragbug = false;
        drag(0, 2);
        // The target is the final place: A goes from 0 to 2, B and C each move up by one, and the
        // selection follows A.
        EXPECT_EQ(names(), (QStringList{"B", "C", "A"}));
        EXPECT_EQ(list->sets().selection(), std::vector<int>{2});
        EXPECT_TRUE(Masse::Edragbug) << "the move holds the program's drag flag until its timer ends it";
        // The flag belongs to the whole program, so it is reset here and does not depend on the
        // timer firing before the editor closes.
        Masse::Edragbug = false;
        QTest::mouseClick(editor->OK, Qt::LeftButton);
    });
    TembryPermCustomizer::showwin();
    const QByteArray stored = storedBytes(setsPath());
    EXPECT_TRUE(stored.startsWith("B\t")) << stored.constData();
    EXPECT_LT(stored.indexOf("C\t"), stored.indexOf("A\t"));
}

// The Subitems and "Show Name only" boxes tick in the window, by a click on the box and by
// Space on the cell; the menu text follows and OK stores both cells as "1".
TEST_F(PermCustomizerTest, TheTwoBoxesTickInTheWindowAndAreStored)
{
    ASSERT_TRUE(Fixtures::writeFile(setsPath(), "Web\t\t\t6\t4\t4\t\tWeb  (O: rw G: r- O: r- )\t\t\r"));
    QTimer::singleShot(0, [&] {
        TembryPermCustomizer* editor = TembryPermCustomizer::get();
        PermListbox* list = editor->lb;
        ASSERT_EQ(list->sets().rows().size(), 1u);
        // The row is fetched anew at each call, and the written return type makes it a reference;
        // with plain deduction the lambda would return a copy.
        const auto& row = [list]() -> const PermListboxModel::Row& { return list->sets().rows()[0]; };
        // Asks the style where it draws the tick box, since the middle of the cell may lie beside
        // it. The check indicator feature must be set, or the style reserves no place for a box.
        const auto boxCentre = [list](int column) {
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualRect(list->model()->index(0, column));
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
        };
        const auto click = [&](int column) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, boxCentre(column)); };
        const auto space = [&](int column) {
            // Space acts on the current cell, so that has to be set before the key is sent.
            list->setCurrentCell(0, column);
            QTest::keyClick(list, Qt::Key_Space);
        };
        struct Way {
            const char* name;
            // The two lambdas have different types; std::function lets one table hold both.
            std::function<void(int)> tick;
        };
        const Way ways[] = {{"click", click}, {"Space", space}};
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            way.tick(PermissionSets::kSubitems);
            EXPECT_TRUE(row().subitems);
            EXPECT_EQ(row().cells[PermissionSets::kMenuText], QStringLiteral("Web  (O: rw G: r- O: r- +Subitems)"));
            way.tick(PermissionSets::kNameOnly);
            EXPECT_TRUE(row().nameOnly);
            // "Name only" hides the access and "+Subitems" without losing them: subitems stays set
            // underneath.
            EXPECT_EQ(row().cells[PermissionSets::kMenuText], QStringLiteral("Web"));
            EXPECT_EQ(list->item(0, PermissionSets::kNameOnly)->checkState(), Qt::Checked) << "the box shows it";
            // Both boxes are unticked again, so the second way starts from the same row and must
            // bring back the original text.
            way.tick(PermissionSets::kNameOnly);
            way.tick(PermissionSets::kSubitems);
            EXPECT_FALSE(row().subitems);
            EXPECT_FALSE(row().nameOnly);
            EXPECT_EQ(row().cells[PermissionSets::kMenuText], QStringLiteral("Web  (O: rw G: r- O: r- )"));
        }
        click(PermissionSets::kSubitems);
        space(PermissionSets::kNameOnly);
        EXPECT_EQ(editor->st1->text(), QStringLiteral("Menu-Text: Web"));
        QTest::mouseClick(editor->OK, Qt::LeftButton);
    });
    TembryPermCustomizer::showwin();
    // Both ticked cells hold "1", the access cells 6, 4 and 4 are unchanged, and the stored menu
    // text is the short one that "name only" gives.
    EXPECT_EQ(storedBytes(setsPath()), QByteArray("Web\t\t\t6\t4\t4\t1\tWeb\t1\t\r"));
}

// The list redraws every row when sets go, and shows the selected set's menu text as it does:
// deleting the last set, or every set, leaves nothing selected and Delete disabled.
TEST_F(PermCustomizerTest, DeletingTheLastSetsRedrawsTheListWithNothingSelected)
{
    ASSERT_TRUE(Fixtures::writeFile(
        setsPath(), "A\t\t\t6\t\t\t\tA text\t\t\rB\t\t\t4\t\t\t\tB text\t\t\rC\t\t\t2\t\t\t\tC text\t\t\rD\t\t\t\t\t\t\tD\t\t\r"));
    QTimer::singleShot(0, [&] {
        TembryPermCustomizer* editor = TembryPermCustomizer::get();
        PermListbox* list = editor->lb;
        // The steps build on each other, so the row numbers refer to what the step before left: D
        // goes first, then B at 1, then A and C at 0 and 1.
        const struct {
            const char* name;
            std::vector<int> selected;
            QStringList left;
            QString shown;
        } steps[] = {
            {"the last set", {3}, {"A", "B", "C"}, ""},
            {"a set in the middle", {1}, {"A", "C"}, "Menu-Text: C text"},
            {"every set", {0, 1}, {}, ""},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            list->sets().select(step.selected);
            ASSERT_TRUE(editor->Minus->isEnabled());
            QTest::mouseClick(editor->Minus, Qt::LeftButton, {}, QPoint(5, 5));
            QStringList names;
            // The names are read from the table's own items and not from the model, which shows
            // that the list was really redrawn.
            for (int row = 0; row < list->rowCount(); ++row)
                names << list->item(row, PermissionSets::kName)->text();
            EXPECT_EQ(names, step.left);
            EXPECT_EQ(editor->st1->text(), step.shown);
            EXPECT_EQ(editor->Minus->isEnabled(), !step.shown.isEmpty());
        }
        QTest::mouseClick(editor->OK, Qt::LeftButton);
    });
    TembryPermCustomizer::showwin();
    // A list without rows is stored as no bytes at all, without even a closing CR.
    EXPECT_EQ(storedBytes(setsPath()), QByteArray());
}
