#pragma once

#include "platform/Installable.h"

#include <QColor>
#include <QString>

class QWidget;
class TembryColorPicker;

// What the drawn controls ask of the windows built above them: the one tooltip window, the
// colour palette, bringing a window forward when one of its edit fields takes the focus, and
// the layout state the comment fields follow. The window layer installs the real host at
// start; the standard one shows nothing.
class ControlHost : public Installable<ControlHost> {
public:
    virtual ~ControlHost() = default;

    // The tooltip box with its top-left corner at the screen point (x, y).
    virtual void showToolTip(bool bold, const QString& text, int x, int y);
    virtual void hideToolTip();

    // The palette of picker at the screen point (x, y); the colour last chosen in it.
    virtual void showColorPalette(int x, int y, TembryColorPicker* picker);
    virtual void closeColorPalette();
    virtual QColor paletteColor();
    virtual void refreshPalette();

    // An edit field of window took (true) or lost the keyboard focus.
    virtual void editFieldFocused(QWidget* window, bool focused);

    // Where the comment area is (ezu4: 0 closed, 1 in the main window, 2 in its own window) and
    // whether a presentation runs (EzuS 1).
    virtual int ezu4();
    virtual int EzuS();

    static ControlHost& standard();
};
