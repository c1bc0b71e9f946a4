/*
 * Supplies neutral answers for every host call: display requests do nothing, the palette colour is
 * black and both layout queries return 0, meaning closed and no presentation.
 */
#include "controls/ControlHost.h"

void ControlHost::showToolTip(bool, const QString&, int, int) {}
void ControlHost::hideToolTip() {}
void ControlHost::showColorPalette(int, int, TembryColorPicker*) {}
void ControlHost::closeColorPalette() {}
QColor ControlHost::paletteColor() { return QColor(Qt::black); }
void ControlHost::refreshPalette() {}
void ControlHost::editFieldFocused(QWidget*, bool) {}
int ControlHost::ezu4() { return 0; }
int ControlHost::EzuS() { return 0; }

ControlHost& ControlHost::standard()
{
    static ControlHost none;
    return none;
}
