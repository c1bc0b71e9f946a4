#pragma once

#include <QPointer>
#include <QSet>
#include <QTableWidget>

#include <functional>

class QLineEdit;

// A list box with a cell-click protocol of its own: it detects double clicks on one cell with
// the desktop's double-click interval, opens a cell for editing only when its owner agrees,
// ends editing on Return or Enter and reports Command-Delete as a request to delete the
// selected row. A cell's check box ticks on a click or Space.
class CListbox : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int TypeDefault = 0;
    static constexpr int TypeEditable = 3;

    explicit CListbox(QWidget* parent = nullptr);
    ~CListbox() override;

    qint64 doubleCT() const { return m_doubleCT; }
    void setDoubleCT(qint64 value) { m_doubleCT = value; }
    int doubleCrow() const { return m_doubleCrow; }
    void setDoubleCrow(int value) { m_doubleCrow = value; }
    int doubleCcol() const { return m_doubleCcol; }
    void setDoubleCcol(int value) { m_doubleCcol = value; }
    bool HasActiveCell() const { return m_hasActiveCell; }

    // The owner's answers: take part in double-click detection; open the cell for editing.
    // Without a handler the answer is false.
    std::function<bool(int row, int column, int x, int y)> cellClick;
    std::function<bool(int row, int column, int x, int y)> CellDoubleClick;

    // Sixtieths of a second; tests put in a clock of their own.
    std::function<qint64()> tickCount;

    int ListIndex() const;                       // the selected row, -1 when none
    int CellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    QLineEdit* ActiveCell() const;               // the cell editor while a cell is edited

signals:
    void CellLostFocus(int row, int column);
    void EdeleteRow(int row);
    void cellGotfocus(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 m_doubleCT = 0;                         // ticks of the last accepted cell click
    int m_doubleCrow = 0;
    int m_doubleCcol = 0;
    bool m_hasActiveCell = false;
    // The framework's cell click: answers whether the cell has just become editable.
    bool cellClicked(int row, int column, int x, int y);
    void clickAt(QMouseEvent* event, const std::function<void()>& frameworkHandling);

    QSet<QPair<int, int>> m_editable;
    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_newEditor;
    QPersistentModelIndex m_editedIndex;
};
