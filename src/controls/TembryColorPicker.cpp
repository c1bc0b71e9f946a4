/*
 * Passes one colour choice on to the current ControlHost, which shows, refreshes, reads and closes
 * the palette.
 */
#include "controls/TembryColorPicker.h"

#include "controls/ControlHost.h"

TembryColorPicker::TembryColorPicker() = default;

TembryColorPicker::~TembryColorPicker()
{
    // Runs even when showWin never showed a palette because no picture was set.
    ControlHost::current().closeColorPalette();
}

QColor TembryColorPicker::showWin(int x, int y)
{
    if (m_pic)
        ControlHost::current().showColorPalette(x, y, this);
    return QColor(Qt::black);
}

QColor TembryColorPicker::closeWin()
{
    return ControlHost::current().paletteColor();
}

void TembryColorPicker::update()
{
    ControlHost::current().refreshPalette();
}
