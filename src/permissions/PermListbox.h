#pragma once

#include "controls/CListbox.h"
#include "controls/HCMenu.h"
#include "permissions/PermListboxModel.h"

#include <functional>
#include <memory>

// The set editor's list: one row per permission set, one column per cell of the stored row.
// It draws PermListboxModel and hands every edit to it: a name typed in place (two clicks on
// it), the owner, group and access cells chosen from the list menus, the two check boxes.
class PermListbox : public CListbox {
    Q_OBJECT
public:
    explicit PermListbox(QWidget* parent = nullptr);
    ~PermListbox() override;

    PermListboxModel& sets() { return m_model; }

    // The left edge of a column inside the list.
    int ColumnLeft(int column) const;
    // The menu of a clicked owner, group or access cell below it; the choice goes to the cell.
    void popCellMenu(int row, int column);

    std::unique_ptr<HCMenu> menu;   // the menu of the last clicked cell
    // "Menu-Text: " and the selected set's menu text and true, or empty and false.
    std::function<void(const QString& text, bool enabled)> drawString;

    // A set dragged to another row; refused (false) while another drag of the program is
    // being handled.
    bool DragReorderRows(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showRows();
    void takeSelection();
    void displaystring();

    PermListboxModel m_model;
    bool m_showing = false;
    int m_pressRow = -1;
};
