#pragma once

#include "formats/PermissionSets.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

// The rows of the set editor's list and the selection, as the list widget draws them. All
// editing changes only these rows; the stored content is rebuilt from them on confirming.
class PermListboxModel : public QObject {
    Q_OBJECT
public:
    using Row = PermissionSets::ListRow;

    const std::vector<Row>& rows() const { return m_rows; }
    // The selected rows, ascending.
    const std::vector<int>& selection() const { return m_selection; }
    void select(const std::vector<int>& rows);

    // Appends the content's rows as the editor's list takes them; the list is not cleared.
    // 0, or kDamagedFork (nothing added) when the content is no text.
    int FillRowsFromString(QByteArrayView content);
    // The content of every row, in list order; appends each row's menu text and its text
    // without the CR. kParamErr when a cell holds a row separator (none can be typed).
    int getRowsAsSring(QStringList& menuTexts, QStringList& rowTexts, QByteArray& content) const;

    // The stored sets appended (what FillRowsFromString answers), and the rows written back
    // whole (0, or the write's code: the rows stay as they are for another try).
    int load();
    int save() const;

    // "New Action " and the number of rows, below the selected row or at the end; selected.
    void AddARow();
    // A copy of the selected row right below it, named with " copy"; nothing without a selection.
    void duplicateRow();
    // Removes the selected rows; the row now at the lowest removed place is selected.
    void deleteRows();
    // A row dragged to another place, selected there; nothing when either row does not exist.
    void moveRow(int from, int to);

    // Typed or chosen text for a cell; false (the cell unchanged) when it holds TAB, CR or LF.
    bool setCell(int row, int cell, const QString& text);
    // A check-box column (6 or 8) ticked or not; its text becomes "1" or empty.
    void setChecked(int row, int cell, bool checked);
    // A choice of a list menu: tag -1 empties the cell, 1000 stores the number it carries,
    // any other the entry's text (a user or group name).
    void setFromMenu(int row, int cell, int tag, const QVariant& value, const QString& text);

    // "Menu-Text: " and the selected row's menu text, and true; empty and false without one.
    QString displaystring(bool& enabled) const;

signals:
    void rowsChanged();
    void selectionChanged();

private:
    // Rows added, removed or moved: the selection they leave, then both signals.
    void changed(std::vector<int> selection);
    void calcDisplaystring(int row);

    std::vector<Row> m_rows;
    std::vector<int> m_selection;
};
