#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The rows of a Listbox: cells as text with a type, a check state and a tag, a tag per row and
// the row selection. It knows nothing of drawing, so lists can be filled, sorted and checked
// without a window.
class ListboxModel : public QObject {
    Q_OBJECT
public:
    // Cell types: a plain text cell, a check box before the text, a text the user may edit.
    static constexpr int TypeDefault = 0;
    static constexpr int TypeCheckbox = 2;
    static constexpr int TypeEditable = 3;

    explicit ListboxModel(QObject* parent = nullptr);

    int ColumnCount() const { return m_columnCount; }
    void setColumnCount(int count);                 // at least 1; rows gain or lose cells
    int ListCount() const { return static_cast<int>(m_rows.size()); }

    // Column 0 gets text; the row goes to the end, or before row (at the end when out of range).
    void AddRow(const QString& text = {});
    void AddRow(const QStringList& cells);           // one text per column, from column 0
    void InsertRow(int row, const QString& text = {});
    void RemoveRow(int row);                         // nothing for a row that does not exist
    void MoveRow(int from, int to);                  // keeps cells, tags and selection; nothing out of range
    void DeleteAllRows();
    int LastIndex() const { return ListCount() - 1; }

    // Cells outside the list answer empty and take no change.
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    int CellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    bool CellBold(int row, int column) const;
    void setCellBold(int row, int column, bool bold);
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant& tag);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);

    // Selection: one row at a time unless multiple selection is on.
    bool multipleSelection() const { return m_multiple; }
    void setMultipleSelection(bool multiple);
    bool Selected(int row) const;
    void setSelected(int row, bool selected);
    int ListIndex() const;                           // the first selected row, -1 for none
    void setListIndex(int row);                      // -1 (or a row out of range) selects none
    int SelCount() const;

    // Orders the rows, keeping the order of rows compareRows reports as not less. compareRows
    // answers <0, 0 or >0 for the rows' cells; the standard one compares the column's texts.
    using CompareRows = std::function<int(const QStringList& row1, const QStringList& row2, int column)>;
    void Sort(int column, const CompareRows& compareRows = {});

signals:
    void rowsChanged();                              // rows added, removed or reordered
    void cellChanged(int row, int column);
    void selectionChanged();

private:
    struct CellData {
        QString text;
        int type = TypeDefault;
        bool checked = false;
        bool bold = false;
        QVariant tag;
    };
    struct Row {
        QList<CellData> cells;
        QVariant tag;
        bool selected = false;
    };

    Row newRow() const;
    const CellData* cellAt(int row, int column) const;
    CellData* cellAt(int row, int column);

    QList<Row> m_rows;
    int m_columnCount = 1;
    bool m_multiple = false;
};
