/*
 * Drives the list of permission sets without a window: rows come from a string or from the
 * fixture's sets file, are changed through the model, and are read back as cells, selection and
 * menu text. The selection is both input and result, since AddARow(), duplicateRow() and
 * deleteRows() act on it and then leave a new one. Saved files are compared as raw bytes or by
 * their first cell, because the format is plain: TAB ends a cell and CR ends a row.
 */
#include "permissions/PermListboxModel.h"

#include "formats/ResultCodes.h"
#include "permissions/PermMenu.h"

#include "PermSetsFixture.h"

#include <QFile>
#include <QVariant>

#include <functional>

#include <gtest/gtest.h>

namespace {

QStringList names(const PermListboxModel& list)
{
    QStringList out;
    for (const auto& row : list.rows())
        out << row.cells[PermissionSets::kName];
    return out;
}

}

TEST_F(PermSetsTest, OneNewSetInAnEmptyListIsStoredAsFortyFourBytes)
{
    PermListboxModel list;
    ASSERT_EQ(list.load(), 0);   // no file yet
    ASSERT_TRUE(list.rows().empty());
    list.AddARow();
    ASSERT_EQ(list.save(), 0);
    // With 64 bytes to a line, the 44 expected bytes come out as one line of hex, so trimming the
    // last newline is enough before the comparison.
    const Fixtures::ToolResult xxd = Fixtures::runTool("xxd", {"-p", "-c", "64", setsPath()});
    ASSERT_EQ(xxd.exitCode, 0) << xxd.err.constData();
    // The name and its three TABs take 15 bytes, the three "-1" cells 9, the empty cell 1, the
    // menu text 16, then two TABs and the CR: 15 + 9 + 1 + 16 + 2 + 1 = 44.
    EXPECT_EQ(xxd.out.trimmed(), QByteArray("New Action 0\t\t\t-1\t-1\t-1\t\tNew Action 0  ()\t\t\r").toHex());
    const Fixtures::ToolResult counts = Fixtures::runTool(
        "python3", {"-c", "import sys\nb=open(sys.argv[1],'rb').read()\nprint(len(b),b.count(b'\\t'),b.count(b'\\r'))\n",
                    setsPath()});
    EXPECT_EQ(counts.out.trimmed(), "44 9 1");
}

TEST_F(PermSetsTest, AddingDuplicatingAndDeletingFollowTheSelection)
{
    PermListboxModel list;
    ASSERT_EQ(list.FillRowsFromString("A\tbob\t\t6\t4\t4\t1\tA text\t1\t\rB\t\t\t-1\t-1\t-1\t\tB  ()\t\t\rC\t\t\t-1\t-1\t-1\t\t\t\t\r"), 0);
    list.select({1});
    list.AddARow();
    // The number in the new name is the row count before the insertion, here 3, and the row goes
    // in directly after the selected row 1, not at the end.
    EXPECT_EQ(names(list), QStringList({"A", "B", "New Action 3", "C"}));
    EXPECT_EQ(list.selection(), std::vector<int>{2});

    list.select({0});
    list.duplicateRow();
    ASSERT_EQ(list.selection(), std::vector<int>{1});
    const auto& copy = list.rows()[1];
    EXPECT_EQ(copy.cells[PermissionSets::kName], "A copy");
    EXPECT_EQ(copy.cells[PermissionSets::kOwner], "bob");
    EXPECT_TRUE(copy.subitems);
    EXPECT_TRUE(copy.nameOnly);
    // The menu text is worked out again for the copy, not taken from "A text"; since "name only"
    // is copied too, it is just the new name.
    EXPECT_EQ(copy.cells[PermissionSets::kMenuText], "A copy");

    // The rows are now A, A copy, B, New Action 3, C. Removing 1, 3 and 4 leaves A and B, and B
    // has moved up to place 1.
    list.select({1, 3, 4});
    list.deleteRows();
    EXPECT_EQ(names(list), QStringList({"A", "B"}));
    EXPECT_EQ(list.selection(), std::vector<int>{1});   // the row now at the lowest removed place
    list.deleteRows();
    EXPECT_EQ(names(list), QStringList({"A"}));
    EXPECT_TRUE(list.selection().empty());              // no row stands there any more
}

TEST_F(PermSetsTest, CellsRefuseTypedSeparatorsAndTakeMenuChoices)
{
    PermListboxModel list;
    list.AddARow();
    for (const QString& typed : {QStringLiteral("a\tb"), QStringLiteral("a\rb"), QStringLiteral("a\nb")}) {
        EXPECT_FALSE(list.setCell(0, PermissionSets::kName, typed));
        EXPECT_EQ(list.rows()[0].cells[PermissionSets::kName], "New Action 0");
    }
    ASSERT_TRUE(list.setCell(0, PermissionSets::kName, QStringLiteral("Web")));

    list.setFromMenu(0, PermissionSets::kOwner, 1, 501, QStringLiteral("www"));
    list.setFromMenu(0, PermissionSets::kOwnerAccess, PermMenu::kAccessTag, 6, QStringLiteral("Read & Write"));
    list.setFromMenu(0, PermissionSets::kGroupAccess, PermMenu::kAccessTag, 0, QStringLiteral("None"));
    list.setChecked(0, PermissionSets::kSubitems, true);
    // The first "O:" is the owner's name, the second the owner's access. Access 0 is shown as
    // "--", while the others' access is still -1 and is left out.
    EXPECT_EQ(list.rows()[0].cells[PermissionSets::kMenuText], "Web  (O: www O: rw G: -- +Subitems)");

    list.setFromMenu(0, PermissionSets::kOwner, PermMenu::kNoEntryTag, {}, QStringLiteral("No Entry"));
    list.setFromMenu(0, PermissionSets::kGroupAccess, PermMenu::kAccessTag, -1, QStringLiteral("No Entry"));
    // "No Entry" is a value of its own: the cell keeps -1 and the part vanishes from the menu
    // text, unlike 0, which stays visible as "--".
    EXPECT_EQ(list.rows()[0].cells[PermissionSets::kGroupAccess], "-1");
    EXPECT_EQ(list.rows()[0].cells[PermissionSets::kMenuText], "Web  (O: rw +Subitems)");

    list.setChecked(0, PermissionSets::kNameOnly, true);
    EXPECT_EQ(list.rows()[0].cells[PermissionSets::kMenuText], "Web");
    list.setChecked(0, PermissionSets::kNameOnly, false);
    EXPECT_EQ(list.rows()[0].cells[PermissionSets::kMenuText], "Web  (O: rw +Subitems)");
    // An unticked box is stored as an empty cell, not as "0".
    EXPECT_EQ(list.rows()[0].cells[PermissionSets::kNameOnly], "");

    bool enabled = false;
    list.select({0});
    EXPECT_EQ(list.displaystring(enabled), "Menu-Text: Web  (O: rw +Subitems)");
    EXPECT_TRUE(enabled);
    list.select({});
    EXPECT_EQ(list.displaystring(enabled), "");
    EXPECT_FALSE(enabled);
}

TEST_F(PermSetsTest, AFailedWriteKeepsTheRowsAndTheOldFile)
{
    PermListboxModel list;
    list.AddARow();
    // The sets file's place taken by a folder: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(setsPath()));
    EXPECT_NE(list.save(), 0);
    EXPECT_EQ(names(list), QStringList({"New Action 0"}));
    // rmdir() removes only an empty folder, so this also shows that the failed save left nothing
    // inside it.
    ASSERT_TRUE(QDir().rmdir(setsPath()));
    EXPECT_EQ(list.save(), 0);
    EXPECT_EQ(Fixtures::readFile(setsPath()).left(13), "New Action 0\t");
}

TEST_F(PermSetsTest, AFileThatIsNoTextOpensNothing)
{
    // The byte FF can never occur in UTF-8, so the whole file is refused, including the readable
    // name before it.
    ASSERT_TRUE(Fixtures::writeFile(setsPath(), "Set\t\xFF\t\r"));
    PermListboxModel list;
    EXPECT_EQ(list.load(), ResultCodes::kDamagedFork);
    EXPECT_TRUE(list.rows().empty());
}

// A list redrawn on rowsChanged reads the selected row's menu text at once: whatever a change
// does to the rows, the selection it meets names rows that are there, and the text it shows is
// the one the change ends with.
TEST_F(PermSetsTest, ListenersOfARowChangeMeetOnlyRowsThatAreThere)
{
    // The stored menu texts differ from what the cells would give ("A text", not "A  (O: rw )"),
    // so a shown text tells whether a row was kept as loaded or worked out again.
    const QByteArray three = "A\t\t\t6\t\t\t\tA text\t\t\rB\t\t\t4\t\t\t\tB text\t\t\rC\t\t\t2\t\t\t\tC text\t\t\r";
    const struct {
        const char* name;
        std::vector<int> selected;
        std::function<void(PermListboxModel&)> change;
        QString shown;           // the menu text line once the change is done
    } cases[] = {
        {"deleting the last row", {2}, [](PermListboxModel& l) { l.deleteRows(); }, ""},
        {"deleting every row", {0, 1, 2}, [](PermListboxModel& l) { l.deleteRows(); }, ""},
        {"deleting the last two rows", {1, 2}, [](PermListboxModel& l) { l.deleteRows(); }, ""},
        {"deleting a middle row", {1}, [](PermListboxModel& l) { l.deleteRows(); }, "Menu-Text: C text"},
        {"moving the selected row up", {2}, [](PermListboxModel& l) { l.moveRow(2, 0); }, "Menu-Text: C text"},
        {"moving another row", {1}, [](PermListboxModel& l) { l.moveRow(0, 2); }, "Menu-Text: A text"},
        {"adding below the selection", {0}, [](PermListboxModel& l) { l.AddARow(); }, "Menu-Text: New Action 3  ()"},
        {"duplicating", {1}, [](PermListboxModel& l) { l.duplicateRow(); }, "Menu-Text: B copy  (O: r- )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PermListboxModel list;
        ASSERT_EQ(list.FillRowsFromString(three), 0);
        // The listener is connected after filling and selecting, so it hears the tested change
        // alone.
        list.select(c.selected);
        QStringList heard;
        QObject::connect(&list, &PermListboxModel::rowsChanged, [&] {
            // A row past the end is noted as text and displaystring() is not called, so a stale
            // selection fails the comparison with a readable message.
            for (const int row : list.selection())
                if (row >= int(list.rows().size())) {
                    heard << QStringLiteral("row %1 of %2 selected").arg(row).arg(list.rows().size());
                    return;
                }
            bool enabled = false;
            heard << list.displaystring(enabled);
        });
        c.change(list);
        // Comparing with a one-element list also demands that the signal comes exactly once, when
        // rows and selection are both final.
        EXPECT_EQ(heard, QStringList{c.shown});
    }
}
