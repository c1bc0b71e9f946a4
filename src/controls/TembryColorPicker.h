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

    PictureRef pic() const { return m_pic; }
    void setPic(const PictureRef& value) { m_pic = value; }
    int space() const { return m_space; }
    void setSpace(int value) { m_space = value; }
    int raster() const { return m_raster; }
    void setRaster(int value) { m_raster = value; }
    int pensize() const { return m_pensize; }
    void setPensize(int value) { m_pensize = value; }

    // Shows the palette with its top-left corner at the screen point (x, y). Always black.
    QColor showWin(int x, int y);
    // The colour of the cell under the pointer; invalid when released outside the palette.
    QColor closeWin();
    void update();

private:
    QColor m_thecolor;
    PictureRef m_pic;                              // the palette; without it nothing is shown
    int m_space = 0;
    int m_raster = 0;
    int m_pensize = 0;
};
