/*
 * Keeps the rows of a list in memory and signals changes to rows, cell looks and selection. Cell
 * reads and writes go through cellAt, which answers an index outside the list with a null pointer,
 * so such a call gives a default or changes nothing. This rests on one invariant: a row holds
 * exactly m_columnCount cells, which newRow sets up and setColumnCount restores. Selection is a
 * flag inside the row, so it travels with a row that is moved or sorted, and ListIndex and
 * SelCount find it by scanning.
 */
#include "controls/ListboxModel.h"

#include <algorithm>

ListboxModel::ListboxModel(QObject* parent)
    : QObject(parent)
{
}

ListboxModel::Row ListboxModel::newRow() const
{
    Row row;
    // The cells start as default ones: empty text, TypeDefault, unchecked, not bold, no tag.
    row.cells.resize(m_columnCount);
    return row;
}

const ListboxModel::CellData* ListboxModel::cellAt(int row, int column) const
{
    if (row < 0 || row >= ListCount() || column < 0 || column >= m_columnCount)
        return nullptr;
    return &m_rows[row].cells[column];
}

// The pointer leads into the row's own list, so use it at once: adding, removing or resizing rows
// can leave it dangling.
ListboxModel::CellData* ListboxModel::cellAt(int row, int column)
{
    if (row < 0 || row >= ListCount() || column < 0 || column >= m_columnCount)
        return nullptr;
    return &m_rows[row].cells[column];
}

void ListboxModel::setColumnCount(int count)
{
    // A count of 0 or less becomes 1, so column 0 is always there; InsertRow writes to it
    // unchecked.
    m_columnCount = std::max(count, 1);
    // Shrinking discards the cells past the new end with their texts and tags; widening again
    // brings back empty ones.
    for (Row& row : m_rows)
        row.cells.resize(m_columnCount);
    emit rowsChanged();
}

void ListboxModel::AddRow(const QString& text)
{
    AddRow(QStringList{text});
}

void ListboxModel::AddRow(const QStringList& cells)
{
    Row row = newRow();
    // With 3 columns, 2 texts leave the last cell empty and a fourth text is dropped.
    for (int column = 0; column < std::min<int>(cells.size(), m_columnCount); ++column)
        row.cells[column].text = cells[column];
    m_rows.append(row);
    emit rowsChanged();
}

void ListboxModel::InsertRow(int row, const QString& text)
{
    Row added = newRow();
    added.cells[0].text = text;
    // In a list of 3 rows, 0 to 2 insert before that row, while 3, -1 and 7 append.
    m_rows.insert(row < 0 || row > ListCount() ? ListCount() : row, added);
    emit rowsChanged();
}

void ListboxModel::MoveRow(int from, int to)
{
    if (from < 0 || from >= ListCount() || to < 0 || to >= ListCount() || from == to)
        return;
    // to is the index the row has afterwards: moving 0 to 2 turns A B C into B C A.
    m_rows.move(from, to);
    emit rowsChanged();
}

void ListboxModel::RemoveRow(int row)
{
    if (row < 0 || row >= ListCount())
        return;
    // Read before the removal, since the flag goes with the row.
    const bool wasSelected = m_rows[row].selected;
    m_rows.removeAt(row);
    emit rowsChanged();
    if (wasSelected)
        emit selectionChanged();
}

void ListboxModel::DeleteAllRows()
{
    const bool anySelected = SelCount() > 0;
    m_rows.clear();
    emit rowsChanged();
    if (anySelected)
        emit selectionChanged();
}

QString ListboxModel::Cell(int row, int column) const
{
    const CellData* cell = cellAt(row, column);
    return cell ? cell->text : QString();
}

void ListboxModel::setCell(int row, int column, const QString& text)
{
    // Writing the value a cell already has emits nothing, so a listener that writes the same text
    // back starts no loop.
    if (CellData* cell = cellAt(row, column); cell && cell->text != text) {
        cell->text = text;
        emit cellChanged(row, column);
    }
}

bool ListboxModel::CellCheck(int row, int column) const
{
    const CellData* cell = cellAt(row, column);
    return cell && cell->checked;
}

void ListboxModel::setCellCheck(int row, int column, bool checked)
{
    if (CellData* cell = cellAt(row, column); cell && cell->checked != checked) {
        cell->checked = checked;
        emit cellChanged(row, column);
    }
}

bool ListboxModel::CellBold(int row, int column) const
{
    const CellData* cell = cellAt(row, column);
    return cell && cell->bold;
}

void ListboxModel::setCellBold(int row, int column, bool bold)
{
    if (CellData* cell = cellAt(row, column); cell && cell->bold != bold) {
        cell->bold = bold;
        emit cellChanged(row, column);
    }
}

int ListboxModel::CellType(int row, int column) const
{
    const CellData* cell = cellAt(row, column);
    return cell ? cell->type : TypeDefault;
}

void ListboxModel::setCellType(int row, int column, int type)
{
    if (CellData* cell = cellAt(row, column); cell && cell->type != type) {
        cell->type = type;
        emit cellChanged(row, column);
    }
}

QVariant ListboxModel::CellTag(int row, int column) const
{
    const CellData* cell = cellAt(row, column);
    return cell ? cell->tag : QVariant();
}

void ListboxModel::setCellTag(int row, int column, const QVariant& tag)
{
    // A tag is stored without cellChanged, unlike text, check, bold and type.
    if (CellData* cell = cellAt(row, column))
        cell->tag = tag;
}

QVariant ListboxModel::RowTag(int row) const
{
    return row >= 0 && row < ListCount() ? m_rows[row].tag : QVariant();
}

void ListboxModel::setRowTag(int row, const QVariant& tag)
{
    if (row >= 0 && row < ListCount())
        m_rows[row].tag = tag;
}

void ListboxModel::setMultipleSelection(bool multiple)
{
    m_multiple = multiple;
    // The first selected row survives: with rows 2 and 5 selected, ListIndex gives 2 and
    // setListIndex clears 5, signalling once.
    if (!multiple && SelCount() > 1)
        setListIndex(ListIndex());
}

bool ListboxModel::Selected(int row) const
{
    return row >= 0 && row < ListCount() && m_rows[row].selected;
}

void ListboxModel::setSelected(int row, bool selected)
{
    if (row < 0 || row >= ListCount() || m_rows[row].selected == selected)
        return;
    // Selecting in single mode has to clear the other rows too, so setListIndex does the work and
    // emits the signal. Deselecting touches this row alone.
    if (selected && !m_multiple) {
        setListIndex(row);
        return;
    }
    m_rows[row].selected = selected;
    emit selectionChanged();
}

int ListboxModel::ListIndex() const
{
    for (int row = 0; row < ListCount(); ++row)
        if (m_rows[row].selected)
            return row;
    return -1;
}

void ListboxModel::setListIndex(int row)
{
    // The signal waits until all flags are final, so a listener never sees two rows selected
    // halfway through. A row of -1 matches no index and clears them all.
    bool changed = false;
    for (int index = 0; index < ListCount(); ++index) {
        const bool selected = index == row;
        if (m_rows[index].selected != selected) {
            m_rows[index].selected = selected;
            changed = true;
        }
    }
    if (changed)
        emit selectionChanged();
}

int ListboxModel::SelCount() const
{
    return static_cast<int>(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row& row) { return row.selected; }));
}

void ListboxModel::Sort(int column, const CompareRows& compareRows)
{
    if (column < 0 || column >= m_columnCount)
        return;
    const auto textsOf = [](const Row& row) {
        QStringList texts;
        texts.reserve(row.cells.size());
        for (const CellData& cell : row.cells)
            texts << cell.text;
        return texts;
    };
    // A custom compareRows must order rows consistently, as std::stable_sort requires. It gets
    // text lists built anew for each comparison, which costs time in long lists.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        if (compareRows)
            return compareRows(textsOf(a), textsOf(b), column) < 0;
        // Texts compare by character code, so "10" comes before "9" and "Z" before "a".
        return a.cells[column].text < b.cells[column].text;
    });
    emit rowsChanged();
}
