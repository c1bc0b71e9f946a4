/*
 * Checks the text format that stores permission sets: rows ended by CR, cells ended by TAB, in
 * UTF-8. decode cuts the bytes into pieces, and three readers then take those pieces each by its
 * own rules: listRows for the editor, menuSets for the menu and change for applying a set. encode
 * goes the other way from the editor's rows. Python serves as a second reader of the written
 * bytes, and one deliberately odd file is put through all three readers.
 */
#include "formats/PermissionSets.h"
#include "formats/ResultCodes.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using PermissionSets::ListRow;

ListRow rowOf(std::array<QString, PermissionSets::kCellCount> cells)
{
    ListRow row;
    row.cells = std::move(cells);
    // Only a cell of exactly 1 ticks a box; a cell with a blank before the 1 keeps its text but
    // leaves the box off.
    row.subitems = row.cells[PermissionSets::kSubitems] == QLatin1String("1");
    row.nameOnly = row.cells[PermissionSets::kNameOnly] == QLatin1String("1");
    return row;
}

QStringList piecesOf(const QByteArray& bytes)
{
    QStringList pieces;
    EXPECT_EQ(PermissionSets::decode(bytes, pieces), 0);
    return pieces;
}

// python3 splits what we wrote: per row its field count and fields, joined by "|".
QByteArray pythonFields(const QByteArray& bytes)
{
    // Splitting at CR and at TAB must each leave an empty last part, which shows that every row
    // and every field is ended, not just separated. A failed assert makes python3 exit with an
    // error, which the check below reports.
    const Fixtures::ToolResult result = Fixtures::runTool(
        "python3", {"-c", "import sys\n"
                          "b=sys.stdin.buffer.read()\n"
                          "rows=b.split(b'\\r')\n"
                          "assert rows[-1]==b''\n"
                          "for r in rows[:-1]:\n"
                          "    f=r.split(b'\\t')\n"
                          "    assert f[-1]==b''\n"
                          "    sys.stdout.buffer.write(b'%d %s\\n' % (len(f)-1, b'|'.join(f[:-1])))\n"},
        bytes);
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return result.out;
}

TEST(PermissionSets, ANewSetIsFortyFourBytesWithNineTabsAndOneCR)
{
    ListRow row = rowOf({"New Action 0", "", "", "-1", "-1", "-1", "", "", ""});
    // The menu text is a stored cell made from the other cells, so it has to be filled in before
    // encoding; encode writes the cell as it finds it.
    row.cells[PermissionSets::kMenuText] = PermissionSets::menuText(row);
    QByteArray bytes;
    ASSERT_EQ(PermissionSets::encode({row}, bytes), 0);
    EXPECT_EQ(bytes, QByteArray("New Action 0\t\t\t-1\t-1\t-1\t\tNew Action 0  ()\t\t\r"));
    // 12 characters of name, 6 for three times -1, 16 of menu text, nine tabs and one CR make 44.
    EXPECT_EQ(bytes.size(), 44);
    EXPECT_EQ(bytes.count('\t'), 9);
    EXPECT_EQ(bytes.count('\r'), 1);
    EXPECT_EQ(pythonFields(bytes), "9 New Action 0|||-1|-1|-1||New Action 0  ()|\n");
}

TEST(PermissionSets, WrittenRowsReadBackWithTheirCellsAndBoxes)
{
    const std::vector<ListRow> rows = {
        rowOf({"Web", "www", "staff", "6", "4", "4", "1", "stored text, not recomputed", ""}),
        rowOf({"Privé ✓", "", "", "-1", "0", "-1", "0", "Privé ✓", "1"}),
        rowOf({"Blank access", "", "", "", "", "", "", "x", " 1"}),
    };
    QByteArray bytes;
    ASSERT_EQ(PermissionSets::encode(rows, bytes), 0);
    // The rows hold an accented name, empty access cells, a menu text that does not match its row
    // and a box cell with a leading blank. Each has to survive unchanged, so neither direction may
    // trim or recompute.
    EXPECT_EQ(PermissionSets::listRows(piecesOf(bytes)), rows);
    EXPECT_EQ(pythonFields(bytes),
              "9 Web|www|staff|6|4|4|1|stored text, not recomputed|\n"
              "9 Privé ✓|||-1|0|-1|0|Privé ✓|1\n"
              "9 Blank access|||||||x| 1\n");
}

// One file with every oddity the three readers meet, read by each of them.
TEST(PermissionSets, TheThreeReadersTakeOneOddFileEachTheirWay)
{
    const QByteArray odd = "Full\troot\twheel\t6\t4\t0\t1\tFull text\t1\t\r"
                           "\r"                                       // blank line
                           "\towner\t\t6\t6\t6\t\tNameless text\t\t\r"  // no name
                           "Short\talice\t\t4\r"                      // four fields
                           "Odd boxes\t\t\t\t\t\t0\tOdd text\t 1\t\r"
                           "Last\t\t\t2\t-1\t\t1\tLast text";         // no final CR
    const QStringList pieces = piecesOf(odd);

    // The editor's list: nameless rows dropped, missing cells empty, boxes only for exactly "1".
    const std::vector<ListRow> list = PermissionSets::listRows(pieces);
    // Blank and nameless pieces are gone, so four rows remain of the six pieces that have a line
    // of their own.
    const std::vector<ListRow> listed = {
        rowOf({"Full", "root", "wheel", "6", "4", "0", "1", "Full text", "1"}),
        rowOf({"Short", "alice", "", "4", "", "", "", "", ""}),
        rowOf({"Odd boxes", "", "", "", "", "", "0", "Odd text", " 1"}),
        rowOf({"Last", "", "", "2", "-1", "", "1", "Last text", ""}),
    };
    EXPECT_EQ(list, listed);
    // Row 2 is Odd boxes: its subitems cell is 0 and its name-only cell has a blank before the 1.
    EXPECT_FALSE(list[2].subitems);
    EXPECT_FALSE(list[2].nameOnly);

    // The sets menu: every non-empty piece, the nameless one too, with its stored text.
    const std::vector<PermissionSets::MenuSet> menu = PermissionSets::menuSets(pieces);
    QStringList texts;
    for (const auto& set : menu)
        texts << set.menuText;
    // Short ends before its menu text cell, so its text is empty, yet it keeps its place in the
    // menu.
    EXPECT_EQ(texts, QStringList({"Full text", "Nameless text", "", "Odd text", "Last text"}));
    // The row is the piece as read, without its CR but with its blanks and its last tab, since
    // change() parses it again.
    EXPECT_EQ(menu[3].row, "Odd boxes\t\t\t\t\t\t0\tOdd text\t 1\t");

    // Applying: fields 2 to 7, an empty access cell unchanged.
    using PermissionSets::Change;
    // An empty cell, a missing one and -1 all give kUnchanged, as in Last with 2, -1 and nothing.
    // A 0 is a real value that takes all access away, as the third number of Full shows.
    const int u = PermissionSets::kUnchanged;
    const std::vector<Change> applied = {
        {"root", "wheel", {6, 4, 0}, true},
        {"owner", "", {6, 6, 6}, false},
        {"alice", "", {4, u, u}, false},
        {"", "", {u, u, u}, false},
        {"", "", {2, u, u}, true},
    };
    // The loop below indexes both lists with one counter, so it must not run when their sizes
    // differ.
    ASSERT_EQ(menu.size(), applied.size());
    for (std::size_t i = 0; i < menu.size(); ++i) {
        SCOPED_TRACE(menu[i].row.toStdString());
        EXPECT_EQ(PermissionSets::change(menu[i].row), applied[i]);
    }
}

TEST(PermissionSets, EmptyContentHasNoSets)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\r")}) {
        const QStringList pieces = piecesOf(bytes);
        EXPECT_TRUE(PermissionSets::listRows(pieces).empty());
        EXPECT_TRUE(PermissionSets::menuSets(pieces).empty());
    }
    // An empty set of rows is a success and has to replace what the caller's bytes held before.
    QByteArray out = "stale";
    ASSERT_EQ(PermissionSets::encode({}, out), 0);
    EXPECT_TRUE(out.isEmpty());
}

TEST(PermissionSets, BytesThatAreNoUtf8TextAreDamage)
{
    // FF never occurs in UTF-8 and C3 opens a two-byte character that is cut off here. The zero
    // byte would decode but is refused all the same; its literal needs the explicit size of 6 to
    // reach past it.
    for (const QByteArray& bytes : {QByteArray("Set\t\xFF\t\r"), QByteArray("Set\0\t\r", 6), QByteArray("Caf\xC3")}) {
        SCOPED_TRACE(bytes.toHex().constData());
        // Filled beforehand to show that a failed decode empties the list.
        QStringList pieces = {"stale"};
        EXPECT_EQ(PermissionSets::decode(bytes, pieces), ResultCodes::kDamagedFork);
        EXPECT_TRUE(pieces.isEmpty());
    }
}

TEST(PermissionSets, ACellHoldingARowSeparatorIsRefused)
{
    // cellAccepts is stricter than encode: it refuses a LF too, which encode lets through below.
    for (const QString& cell : {QStringLiteral("a\tb"), QStringLiteral("a\rb"), QStringLiteral("a\nb")})
        EXPECT_FALSE(PermissionSets::cellAccepts(cell));
    // A LF read from a file is no separator and is written back as it was.
    QByteArray kept;
    ASSERT_EQ(PermissionSets::encode({rowOf({"a\nb", "", "", "-1", "-1", "-1", "", "", ""})}, kept), 0);
    EXPECT_EQ(PermissionSets::listRows(piecesOf(kept))[0].cells[0], "a\nb");
    for (const QString& cell : {QStringLiteral("a\tb"), QStringLiteral("a\rb")}) {
        // Unlike decode, a refused encode leaves the caller's bytes as they were.
        QByteArray out = "kept";
        EXPECT_EQ(PermissionSets::encode({rowOf({cell, "", "", "-1", "-1", "-1", "", "", ""})}, out),
                  ResultCodes::kParamErr);
        EXPECT_EQ(out, "kept");
    }
    EXPECT_TRUE(PermissionSets::cellAccepts(QStringLiteral("a b;c$(x)")));
}

TEST(PermissionSets, MenuTextShowsEachChangeAndNothingForUnchanged)
{
    struct Case {
        const char* what;
        ListRow row;
        QString text;
    };
    // An access cell of 6 shows as rw, 4 as r-, 2 as -w and 0 as --, while -1, an empty cell and
    // values such as 7 or 5 show nothing. O: stands for the owner's name, the first access cell
    // and the third. A name-only row gives the bare name even when other cells are set.
    const std::vector<Case> cases = {
        {"new set", rowOf({"New", "", "", "-1", "-1", "-1", "", "", ""}), "New  ()"},
        {"owner, access, subitems", rowOf({"Web", "www", "", "6", "4", "4", "1", "", ""}),
         "Web  (O: www O: rw G: r- O: r- +Subitems)"},
        {"group, no access", rowOf({"Lock", "", "staff", "0", "2", "0", "", "", ""}),
         "Lock  (G: staff O: -- G: -w O: -- )"},
        {"empty access cells are unchanged", rowOf({"Blank", "", "", "", "", "", "", "", ""}), "Blank  ()"},
        {"a value no menu offers", rowOf({"Seven", "", "", "7", "5", "-1", "", "", ""}), "Seven  ()"},
        {"name only", rowOf({"Bare", "www", "", "6", "", "", "1", "", "1"}), "Bare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PermissionSets::menuText(c.row), c.text);
    }
}

}
