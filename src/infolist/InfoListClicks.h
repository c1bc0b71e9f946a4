#pragma once

#include <QString>
#include <QtGlobal>

// What a click on an info-list cell does, decided from the cell, the point in it and the keys
// held; InfoListbox's click handler carries the answer out. A plain function of its input, so
// every pixel rule is checked as a table.
namespace InfoListClicks {

struct Click {
    int column = 0;
    int x = 0;                  // in the cell
    int sortKey = 0;
    int fieldId = 0;
    QString label;              // the row's column 0
    bool command = false;
    bool option = false;
    bool contextual = false;
    bool doubleClick = false;
    bool templateShown = false; // the item shown is a metadata template: rows carry rules
    int lastIptc = 0;
    int lastQtud = 0;
};

enum class Action {
    Select,        // left to the list control, which selects the row
    Nothing,       // consumed, nothing happens
    InfoMenu,      // the info-list menu for the row's area; then the row is selected
    DoubleClick,   // a path row opens its folder; any other row nothing
    EditType,      // the editor over the type half of the type and creator row
    EditCreator,
    EditValue,     // the in-place editor over the value, editable or read-only
    LabelColumn,   // the editor is hidden; see the flags
};

struct Plan {
    Action action = Action::Select;
    bool regionMenuFirst = false;   // the QuickTime region menu opens before the action
    bool toggleArea = false;        // LabelColumn: a header's triangle opens or closes its area
    bool ruleMenu = false;          // LabelColumn: the field-rule menu of a template's row
};

Plan plan(const Click& click);

// A second click counts as a double-click at the same point of the same row within the
// interval; the time in 1/60 s.
bool isDoubleClick(int x, int y, int row, qint64 now, int lastX, int lastY, int lastRow, qint64 lastTime,
                   qint64 intervalTicks);
qint64 doubleClickIntervalTicks();

}
