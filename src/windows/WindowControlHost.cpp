/*
 * Passes the drawn controls' requests on to the shared tooltip and palette windows, to WindowModul
 * and to the shell. It keeps no state of its own, so one host serves every control.
 */
#include "windows/WindowControlHost.h"

#include "controls/TembryColorPickerCanvas.h"
#include "windows/TembryColorWindow.h"
#include "windows/WindowModul.h"
#include "windows/ttWindow.h"
#include "windows/WindowShell.h"

void WindowControlHost::showToolTip(bool bold, const QString& text, int x, int y)
{
    ttWindow()->setTT(bold, text, x, y);
}

void WindowControlHost::hideToolTip()
{
    ttWindow()->hide();
}

void WindowControlHost::showColorPalette(int x, int y, TembryColorPicker* picker)
{
    TembryColorWindow()->Mshow(x, y, picker);
}

void WindowControlHost::closeColorPalette()
{
    TembryColorWindow()->close();
}

QColor WindowControlHost::paletteColor()
{
    return TembryColorWindow()->c1->GetColor();
}

void WindowControlHost::refreshPalette()
{
    TembryColorWindow()->c1->update();
}

void WindowControlHost::editFieldFocused(QWidget* window, bool focused)
{
    // The flag follows both gain and loss, even without a window; the window focus moves only on a
    // gain.
    WindowModul::EeditfieldfocusBol = focused;
    if (focused && window)
        WindowModul::MWfocus(window, true);
}

int WindowControlHost::ezu4()
{
    return WindowShell::current().ezu4();
}

int WindowControlHost::EzuS()
{
    return WindowShell::current().EzuS();
}

void WindowControlHost::install()
{
    // Static, so the pointer handed to ControlHost stays valid after install returns.
    static WindowControlHost host;
    ControlHost::install(&host);
}
