#pragma once

#include "controls/ControlHost.h"

// The window layer's answers to the drawn controls: the program's tooltip window, the colour
// palette window, the window focus kept by WindowModul, and the layout state as the
// application tells it.
class WindowControlHost : public ControlHost {
public:
    void showToolTip(bool bold, const QString& text, int x, int y) override;
    void hideToolTip() override;
    void showColorPalette(int x, int y, TembryColorPicker* picker) override;
    void closeColorPalette() override;
    QColor paletteColor() override;
    void refreshPalette() override;
    void editFieldFocused(QWidget* window, bool focused) override;
    int ezu4() override;
    int EzuS() override;

    // Installs the one host for the whole run.
    static void install();
};
