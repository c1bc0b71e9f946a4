#pragma once

#include <QPoint>

#include <functional>

// What the main window binds on the controls of its top area that subsystems above it make:
// the icon well, icon-palette and icon-family buttons, the "Open with..." buttons and the
// permission row. The window finds each interface on the made control by a cast, as it finds
// the item-row views; a control whose class does not implement one is left as it is.

// The window's part in a control's own events. The control raises them; unset ones do nothing.
class TopAreaControl {
public:
    virtual ~TopAreaControl() = default;
    std::function<void()> opened;                  // after the control's class set itself up
    std::function<bool(int x, int y)> mousedown;   // first thing on a press; the answer is not used
    std::function<void()> Ereloaditem;             // the control changed the shown item
};

// A control of the permission row that the lock button enables and disables.
class PermControl {
public:
    virtual ~PermControl() = default;
    virtual void setenabled(bool on) = 0;
};

// The label menu behind the label swatch: pops it up with its top left corner at the screen
// point, the entry of label key marked (none for -1); answers the chosen label, -1 for none.
class LabelChooser {
public:
    virtual ~LabelChooser() = default;
    virtual int chooseLabel(int key, const QPoint& screen) = 0;
};
