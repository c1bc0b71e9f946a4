#pragma once

#include "controls/Listbox.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>

// The rows of a pick list in its editor: column 0 a name, column 1 the entry line. Rows are
// edited in place by double-click and moved by dragging; submenu rows are drawn as "Start: " and "End".
// A row whose line begins with a display name ("RNMenuName", as stored rename templates do) shows
// that name in column 0; editing column 0 edits the bare name, and a sub-menu start row's
// title is edited alone, its tags kept around it.
class MenuListbox : public Listbox {
    Q_OBJECT
public:
    explicit MenuListbox(QWidget* parent = nullptr);

    // One row per non-empty carriage-return line, the line in column 1.
    void setText(const QString& text);
    // Column 1 of every row followed by a carriage return; then the list is emptied.
    QString getText();
    // An empty row after the selected one (at the end when none is), selected; column >= 0
    // opens that cell for editing.
    void AddARow(int column);
    void AddARow(const QString& name, const QString& line);
    void deleteRows();
    void duplicateRow();
    void shownames(bool namesOnly);
    void createSub();
    void createSubend();
    // Replaces the selection of the cell being edited (its whole text when empty); beeps when
    // no cell is being edited.
    void setseltext(const QString& text);

    // Column 1 of the selected row ("" when none is), and setting it.
    QString currRow() const;
    void setcurrRow(const QString& line);

    // 0, or while a special edit runs: 1 a sub-menu title, 2 a display name.
    int CellWorkType() const { return m_CellWorkType; }
    // Raised with the row's new line after its display name was edited.
    std::function<void(const QString& line)> eshowstring;

    bool HasActiveCell() const;
    QLineEdit* activeCell() const { return m_editor; }
    // Ends the editing of a cell, keeping what was typed.
    void closeActiveCell();

private:
    void editCell(int row, int column);
    // A double click: what the row kind lets be edited, then the cell editor.
    void startEdit(int row, int column);
    int insertAt() const;

    QPointer<QLineEdit> m_editor;
    int m_editRow = -1;
    int m_editColumn = -1;
    int m_CellWorkType = 0;
};
