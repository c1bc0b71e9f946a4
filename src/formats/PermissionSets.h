#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The user's permission sets, one row each: nine cells, each followed by a TAB, the row ended
// by a CR. No header, no count; cells are stored as typed, so a cell may hold neither TAB, CR
// nor LF. Three readers take a row each their own way (the editor's list, the sets menu,
// applying a set); all start from the CR-separated pieces.
namespace PermissionSets {

enum Cell {
    kName = 0,
    kOwner,
    kGroup,
    kOwnerAccess,
    kGroupAccess,
    kOthersAccess,
    kSubitems,
    kMenuText,
    kNameOnly,
    kCellCount
};

inline constexpr int kUnchanged = -1;   // an access cell that leaves the class as it is

// The stored rows as text: every non-empty CR-separated piece, in order. 0, or kDamagedFork
// (pieces empty) when the bytes are not UTF-8 text or hold a NUL: rewriting such a file
// through text would change bytes nobody edited.
int decode(QByteArrayView bytes, QStringList& pieces);
// TAB-separated field n of a piece, counted from 1; empty when the piece has fewer.
QString field(const QString& piece, int n);

// A row as the editor's list holds it.
struct ListRow {
    std::array<QString, kCellCount> cells;
    bool subitems = false;   // the box of cell 6: field 7 exactly "1"
    bool nameOnly = false;   // the box of cell 8: field 9 exactly "1"
    bool operator==(const ListRow&) const = default;
};
// Pieces whose name field is empty are skipped.
std::vector<ListRow> listRows(const QStringList& pieces);

// A row as the sets menu shows it: the whole piece, kept for applying, and its stored menu text.
struct MenuSet {
    QString row;
    QString menuText;
};
std::vector<MenuSet> menuSets(const QStringList& pieces);

// A row as it is applied: owner and group names (empty: unchanged) and the access values of
// owner, group and others (6, 4, 2, 0; kUnchanged for -1 and for an empty cell).
struct Change {
    QString owner;
    QString group;
    std::array<int, 3> access{kUnchanged, kUnchanged, kUnchanged};
    bool subitems = false;
    bool operator==(const Change&) const = default;
};
Change change(const QString& piece);

// The access value of a cell: kUnchanged when empty, else the number it starts with (0 when none).
int accessValue(const QString& cell);
// The menu text (cell 7) of a row from its other cells and boxes.
QString menuText(const ListRow& row);
// Whether typed text may stand in a cell: no TAB, CR or LF.
bool cellAccepts(const QString& text);

// The stored bytes of the rows. 0, or kParamErr (out untouched) when a cell holds TAB or CR.
int encode(const std::vector<ListRow>& rows, QByteArray& out);

}
