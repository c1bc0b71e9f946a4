/*
 * Turns stored permission rows from bytes into text pieces and back, and reads one piece in the
 * ways its users need. decode splits the text at CR; listRows, menuSets and change then take cells
 * out of a piece through field. Its numbers start at 1 while the Cell values start at 0, hence the
 * + 1 at the calls. encode goes the other way, from the cells of list rows to bytes.
 */
#include "formats/PermissionSets.h"

#include "formats/ResultCodes.h"

namespace PermissionSets {

namespace {

constexpr QChar kTab(u'\t');
constexpr QChar kCR(u'\r');

}

int decode(QByteArrayView bytes, QStringList& pieces)
{
    // Cleared before the check, so refused bytes leave an empty list and not the rows of an
    // earlier call.
    pieces.clear();
    // Overlong forms, encoded surrogates and a character cut at the end are no UTF-8 either.
    if (bytes.contains('\0') || !bytes.isValidUtf8())
        return ResultCodes::kDamagedFork;
    const QString text = QString::fromUtf8(bytes);
    for (const QString& piece : text.split(kCR, Qt::SkipEmptyParts))
        pieces.append(piece);
    return 0;
}

QString field(const QString& piece, int n)
{
    // Qt counts negative section indexes from the right, so n = 0 would give the last field
    // instead of nothing.
    if (n < 1)
        return {};
    return piece.section(kTab, n - 1, n - 1);
}

std::vector<ListRow> listRows(const QStringList& pieces)
{
    std::vector<ListRow> rows;
    for (const QString& piece : pieces) {
        if (field(piece, 1).isEmpty())
            continue;
        ListRow row;
        for (int cell = 0; cell < kCellCount; ++cell)
            row.cells[std::size_t(cell)] = field(piece, cell + 1);
        row.subitems = row.cells[kSubitems] == QLatin1String("1");
        row.nameOnly = row.cells[kNameOnly] == QLatin1String("1");
        rows.push_back(row);
    }
    return rows;
}

std::vector<MenuSet> menuSets(const QStringList& pieces)
{
    std::vector<MenuSet> sets;
    for (const QString& piece : pieces)
        sets.push_back({piece, field(piece, kMenuText + 1)});
    return sets;
}

int accessValue(const QString& cell)
{
    if (cell.isEmpty())
        return kUnchanged;
    // Read as a number is read: its leading digits, with a sign.
    qsizetype end = 0;
    if (end < cell.size() && (cell[end] == u'-' || cell[end] == u'+'))
        ++end;
    // isDigit also accepts digits of other scripts, so the test against 128 keeps to ASCII. "6x"
    // gives 6 and "-1" gives -1, which equals kUnchanged; "x" leaves nothing to convert and ends
    // as 0.
    while (end < cell.size() && end < 10 && cell[end].isDigit() && cell[end].unicode() < 128)
        ++end;
    bool ok = false;
    const int value = cell.left(end).toInt(&ok);
    return ok ? value : 0;
}

Change change(const QString& piece)
{
    Change c;
    c.owner = field(piece, kOwner + 1);
    c.group = field(piece, kGroup + 1);
    // Relies on the three access cells standing next to each other in Cell: i = 0 to 2 reads
    // fields 4, 5 and 6.
    for (int i = 0; i < 3; ++i)
        c.access[std::size_t(i)] = accessValue(field(piece, kOwnerAccess + 1 + i));
    c.subitems = field(piece, kSubitems + 1) == QLatin1String("1");
    return c;
}

QString menuText(const ListRow& row)
{
    const auto& cells = row.cells;
    if (row.nameOnly)
        return cells[kName];
    // The others' access carries the owner's letter, as the stored sets have always shown it.
    static const char* const kLetters[3] = {"O: ", "G: ", "O: "};
    // Empty cells and unlisted access values add nothing. Name "Team", owner "ann", access 6, 4
    // and empty, with subitems, gives "Team  (O: ann O: rw G: r- +Subitems)".
    QString parts;
    if (!cells[kOwner].isEmpty())
        parts += QStringLiteral("O: ") + cells[kOwner] + u' ';
    if (!cells[kGroup].isEmpty())
        parts += QStringLiteral("G: ") + cells[kGroup] + u' ';
    for (int i = 0; i < 3; ++i) {
        const char* bits = nullptr;
        switch (accessValue(cells[std::size_t(kOwnerAccess + i)])) {
        case 6: bits = "rw "; break;
        case 4: bits = "r- "; break;
        case 2: bits = "-w "; break;
        case 0: bits = "-- "; break;
        default: break;   // unchanged, an empty cell included
        }
        if (bits)
            parts += QLatin1String(kLetters[i]) + QLatin1String(bits);
    }
    if (cells[kSubitems] == QLatin1String("1"))
        parts += QStringLiteral("+Subitems");
    return cells[kName] + QStringLiteral("  (") + parts + u')';
}

bool cellAccepts(const QString& text)
{
    return !text.contains(kTab) && !text.contains(kCR) && !text.contains(QChar(u'\n'));
}

int encode(const std::vector<ListRow>& rows, QByteArray& out)
{
    QString text;
    // Only the cells are written. The flags subitems and nameOnly reach the bytes through their
    // cells alone, so whoever changes a flag must set its cell too.
    for (const ListRow& row : rows) {
        for (const QString& cell : row.cells) {
            // A LF read from the file is kept; only the row's own separators break it.
            if (cell.contains(kTab) || cell.contains(kCR))
                return ResultCodes::kParamErr;
            text += cell + kTab;
        }
        text += kCR;
    }
    out = text.toUtf8();
    return 0;
}

}
