/*
 * Builds a window with a panel 67 pixels high on top, the hex view below it and a 15 pixel
 * scrollbar at its right.
 */
#include "hex/support/HexWindow.h"

HexWindow::HexWindow(int width, int height)
{
    window.resize(width + 15, height + 67);
    panel = new HexHelper(&window);
    panel->setGeometry(0, 0, width + 15, 67);
    for (int i = 0; i < 5; ++i) {
        fields[std::size_t(i)] = new HexHf(i, panel);
        fields[std::size_t(i)]->setGeometry(30 + i * 60, 2, 55, 15);
    }
    fields[4]->setVisible(false);
    // Slots 0 and 1 of buttons stay null.
    for (int i = 2; i < 6; ++i)
        buttons[std::size_t(i)] = new Hexhb(i, panel);
    checker = new Hexchecker(panel);
    view = new HexEdit(&window);
    view->setGeometry(0, 67, width, height);
    bar = new HexEditorScrollbar(&window);
    bar->setGeometry(width, 67, 15, height);
    window.show();
}
