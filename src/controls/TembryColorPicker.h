#pragma once

#include "multimedia/Picture.h"

#include <QColor>

// One press-drag-release colour choice: the control that offers colours makes a picker on mouse
// down, shows the palette below itself, calls update while the mouse moves and closeWin on mouse
// up; releasing the picker closes the palette window.
class TembryColorPicker {
public:
    TembryColorPicker();
    ~TembryColorPicker();
    TembryColorPicker(const TembryColorPicker&) = delete;
    TembryColorPicker& operator=(const TembryColorPicker&) = delete;

    QColor thecolor;
    PictureRef pic;                              // the palette; without it nothing is shown
    int space = 0;
    int raster = 0;
    int pensize = 0;

    // Shows the palette with its top-left corner at the screen point (x, y). Always black.
    QColor showWin(int x, int y);
    // The colour of the cell under the pointer; invalid when released outside the palette.
    QColor closeWin();
    void update();
};
