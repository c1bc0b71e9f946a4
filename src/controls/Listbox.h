#pragma once

#include "controls/ListboxModel.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QString>

#include <functional>

class QPainter;

// The program's list control: rows of text cells in columns whose widths are a comma list,
// scrolled by whole rows, with check-box cells and owner-drawn cells. The rows live in a
// ListboxModel; the control draws them and turns the mouse into hit tests and events.
// Coordinates are the control's own: it has no frame, so its content starts at 0, 0.
class Listbox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit Listbox(QWidget* parent = nullptr);
    ~Listbox() override;

    ListboxModel& model() { return *m_model; }
    const ListboxModel& model() const { return *m_model; }

    // The model's rows and cells, as the owner of a list asks for them.
    int ColumnCount() const { return m_model->ColumnCount(); }
    void setColumnCount(int count) { m_model->setColumnCount(count); }
    int ListCount() const { return m_model->ListCount(); }
    void AddRow(const QString& text = {}) { m_model->AddRow(text); }
    void AddRow(const QStringList& cells) { m_model->AddRow(cells); }
    void InsertRow(int row, const QString& text = {}) { m_model->InsertRow(row, text); }
    void RemoveRow(int row) { m_model->RemoveRow(row); }
    void DeleteAllRows() { m_model->DeleteAllRows(); }
    QString Cell(int row, int column) const { return m_model->Cell(row, column); }
    void setCell(int row, int column, const QString& text) { m_model->setCell(row, column, text); }
    bool CellCheck(int row, int column) const { return m_model->CellCheck(row, column); }
    void setCellCheck(int row, int column, bool checked) { m_model->setCellCheck(row, column, checked); }
    int CellType(int row, int column) const { return m_model->CellType(row, column); }
    void setCellType(int row, int column, int type) { m_model->setCellType(row, column, type); }
    QVariant RowTag(int row) const { return m_model->RowTag(row); }
    void setRowTag(int row, const QVariant& tag) { m_model->setRowTag(row, tag); }
    QVariant CellTag(int row, int column) const { return m_model->CellTag(row, column); }
    void setCellTag(int row, int column, const QVariant& tag) { m_model->setCellTag(row, column, tag); }
    bool Selected(int row) const { return m_model->Selected(row); }
    void setSelected(int row, bool selected) { m_model->setSelected(row, selected); }
    int ListIndex() const { return m_model->ListIndex(); }
    void setListIndex(int row) { m_model->setListIndex(row); }

    // Widths as a comma list: pixels ("93"), a share of the control's width ("50%"), or a part
    // of what the others leave ("*", "2*"); columns the list does not name share the rest.
    QString ColumnWidths() const { return m_columnWidths; }
    void setColumnWidths(const QString& widths);
    int ColumnWidth(int column) const;               // in pixels at the present width
    static QList<int> columnWidthsFor(const QString& widths, int columnCount, int totalWidth);

    // Rows dragged with the mouse move to the row they are let go on (off unless the owner
    // turns it on); a press that moves less than the drag distance stays a click.
    bool dragReorder() const { return m_dragReorder; }
    void setDragReorder(bool on) { m_dragReorder = on; }

    int DefaultRowHeight() const { return m_rowHeight; }
    void setDefaultRowHeight(int height);            // at least 1 pixel

    // The first row shown; scrolling moves by whole rows and stops where the last row fits.
    int ScrollPosition() const;
    void setScrollPosition(int row);
    int visibleRowCount() const;                     // rows that fit whole

    // The row and the column under a point of the control; -1 where there is none.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;
    QRect cellRect(int row, int column) const;       // empty for a row scrolled out of view

    // A check box cell's box, at the cell's left; a click in it toggles the check.
    static constexpr int kCheckboxWidth = 16;

    // The owner's events. Each answers true when it handled what the control would otherwise do.
    // Mousedown: x, y in the control. CellClick: x, y in the cell; false lets the row be selected.
    std::function<bool(int x, int y)> Mousedown;
    std::function<bool(int row, int column, int x, int y)> CellClick;
    std::function<void(int row, int column)> CellAction;          // a check box was toggled
    std::function<void(int row, int column)> DoubleClick;
    // Drawing: the painter is clipped to the cell and has its origin at the cell's top left.
    std::function<bool(QPainter& g, int row, int column, const QRect& cell)> CellBackgroundPaint;
    std::function<bool(QPainter& g, int row, int column, int x, int y)> CellTextPaint;
    std::function<void()> Open;                      // the first showing
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

    // Pixels between a cell's left edge (after its check box) and its text.
    static constexpr int kTextIndent = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBar();
    const QList<int>& columnWidths() const;          // at the present width, kept until it changes
    void paintCell(QPainter& painter, int row, int column, const QRect& rect);
    void press(QMouseEvent* event);
    void scrollToShow(int row);

    ListboxModel* m_model;
    QString m_columnWidths;
    mutable QList<int> m_widths;                     // what columnWidthsFor gave for:
    mutable QString m_widthsFor;
    mutable int m_widthsColumns = -1;
    mutable int m_widthsTotal = -1;
    int m_rowHeight = 16;
    bool m_opened = false;
    bool m_dragReorder = false;
    int m_dragRow = -1;              // the row pressed for a possible move
    QPoint m_dragStart;
    bool m_dragging = false;
};
