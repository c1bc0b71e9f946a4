/*
 * Holds the permission sets as rows in memory, turns stored bytes into rows and back, and tells
 * listeners about changes. Loading runs decode and listRows and appends the result, so a second
 * load adds the rows again. Edits that add, remove or move rows go through changed(), which sends
 * both signals; edits inside a row refresh its derived menu text and send rowsChanged alone.
 * Nothing reaches storage until save() encodes the rows.
 */
#include "permissions/PermListboxModel.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/vantryFolders.h"
#include "permissions/PermMenu.h"

#include <QVariant>

#include <algorithm>

void PermListboxModel::select(const std::vector<int>& rows)
{
    std::vector<int> kept;
    for (const int row : rows)
        if (row >= 0 && row < int(m_rows.size()))
            kept.push_back(row);
    std::sort(kept.begin(), kept.end());
    // Ascending order without duplicates is what deleteRows and the uses of front() as the lowest
    // row rely on.
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    // An unchanged selection sends no signal, so a listener that selects the same rows again does
    // not set off another round.
    if (kept == m_selection)
        return;
    m_selection = kept;
    emit selectionChanged();
}

int PermListboxModel::FillRowsFromString(QByteArrayView content)
{
    try {
        QStringList pieces;
        if (const int error = PermissionSets::decode(content, pieces); error != 0)
            return error;
        const std::vector<Row> added = PermissionSets::listRows(pieces);
        if (added.empty())
            return 0;
        // Adding at the end keeps the indices in m_selection valid, so the selection needs no
        // update here.
        m_rows.insert(m_rows.end(), added.begin(), added.end());
        emit rowsChanged();
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermListbox.FillRowsFromString"));
        return ResultCodes::kIOError;
    }
}

int PermListboxModel::getRowsAsSring(QStringList& menuTexts, QStringList& rowTexts, QByteArray& content) const
{
    try {
        if (const int error = PermissionSets::encode(m_rows, content); error != 0)
            return error;
        for (const Row& row : m_rows) {
            menuTexts.append(row.cells[PermissionSets::kMenuText]);
            QByteArray one;
            // The whole list was encoded above without error, so the result for a single row is
            // not checked again. The last byte is the row's separator and is cut off.
            PermissionSets::encode({row}, one);
            rowTexts.append(QString::fromUtf8(one.chopped(1)));
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermListbox.getRowsAsSring"));
        return ResultCodes::kIOError;
    }
}

int PermListboxModel::load()
{
    return FillRowsFromString(vantryFolders().getPermSetBytes());
}

int PermListboxModel::save() const
{
    try {
        QStringList menuTexts;
        QStringList rowTexts;
        QByteArray content;
        if (const int error = getRowsAsSring(menuTexts, rowTexts, content); error != 0)
            return error;
        return vantryFolders().writePermset(QString::fromUtf8(content));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermListbox.save"));
        return ResultCodes::kIOError;
    }
}

void PermListboxModel::AddARow()
{
    Row row;
    // The number is the count before the insert: the first row of an empty list is "New Action 0".
    row.cells[PermissionSets::kName] = QStringLiteral("New Action ") + QString::number(m_rows.size());
    for (const int cell : {PermissionSets::kOwnerAccess, PermissionSets::kGroupAccess, PermissionSets::kOthersAccess})
        row.cells[std::size_t(cell)] = QStringLiteral("-1");
    // With rows 2 and 5 selected the new row goes to 3; without a selection in a list of 4 it goes
    // to 4, the end.
    const int at = m_selection.empty() ? int(m_rows.size()) : m_selection.front() + 1;
    m_rows.insert(m_rows.begin() + at, row);
    calcDisplaystring(at);
    changed({at});
}

void PermListboxModel::duplicateRow()
{
    if (m_selection.empty())
        return;
    const int from = m_selection.front();
    // A copy, not a reference: the insert below may move the vector's storage.
    Row copy = m_rows[std::size_t(from)];
    copy.cells[PermissionSets::kName] += QStringLiteral(" copy");
    m_rows.insert(m_rows.begin() + from + 1, copy);
    calcDisplaystring(from + 1);
    changed({from + 1});
}

void PermListboxModel::deleteRows()
{
    if (m_selection.empty())
        return;
    const int lowest = m_selection.front();
    // From the highest index down, so the lower ones still fit: for {1, 3}, erasing 1 first would
    // shift row 3 to 2.
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it)
        m_rows.erase(m_rows.begin() + *it);
    // Deleting {1, 3} of 5 rows leaves 3 and selects 1; deleting the last row, 4 of 5, leaves
    // nothing selected.
    changed(lowest < int(m_rows.size()) ? std::vector<int>{lowest} : std::vector<int>{});
}

void PermListboxModel::moveRow(int from, int to)
{
    const int count = int(m_rows.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    Row row = std::move(m_rows[std::size_t(from)]);
    m_rows.erase(m_rows.begin() + from);
    // The target is the row's final index: moving 0 to 2 in A B C D gives B C A D. The largest
    // target equals the size after the erase, which insert accepts as the end.
    m_rows.insert(m_rows.begin() + to, std::move(row));
    changed({to});
}

bool PermListboxModel::setCell(int row, int cell, const QString& text)
{
    if (row < 0 || row >= int(m_rows.size()) || cell < 0 || cell >= PermissionSets::kCellCount
        || !PermissionSets::cellAccepts(text))
        return false;
    m_rows[std::size_t(row)].cells[std::size_t(cell)] = text;
    calcDisplaystring(row);
    emit rowsChanged();
    return true;
}

void PermListboxModel::setChecked(int row, int cell, bool checked)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    Row& r = m_rows[std::size_t(row)];
    if (cell == PermissionSets::kSubitems)
        r.subitems = checked;
    else if (cell == PermissionSets::kNameOnly)
        r.nameOnly = checked;
    else
        return;
    // The flag and the cell text are changed together, as the row keeps both.
    r.cells[std::size_t(cell)] = checked ? QStringLiteral("1") : QString();
    calcDisplaystring(row);
    emit rowsChanged();
}

void PermListboxModel::setFromMenu(int row, int cell, int tag, const QVariant& value, const QString& text)
{
    // The access menu's own "No Entry" carries tag 1000 and value -1, so it stores "-1"; only tag
    // -1 empties the cell.
    if (tag == PermMenu::kNoEntryTag)
        setCell(row, cell, QString());
    else if (tag == PermMenu::kAccessTag && value.isValid())
        setCell(row, cell, QString::number(value.toInt()));
    else
        setCell(row, cell, text);
}

QString PermListboxModel::displaystring(bool& enabled) const
{
    enabled = !m_selection.empty();
    if (!enabled)
        return {};
    return QStringLiteral("Menu-Text: ") + m_rows[std::size_t(m_selection.front())].cells[PermissionSets::kMenuText];
}

// The selection is set before anyone hears of the new rows: a listener redrawing the list reads
// the selected row's text, and an old index may name a row that is gone.
void PermListboxModel::changed(std::vector<int> selection)
{
    m_selection = std::move(selection);
    emit rowsChanged();
    emit selectionChanged();
}

void PermListboxModel::calcDisplaystring(int row)
{
    Row& r = m_rows[std::size_t(row)];
    // The menu text is computed from the row, so text set directly into that cell is replaced
    // here.
    r.cells[PermissionSets::kMenuText] = PermissionSets::menuText(r);
}
