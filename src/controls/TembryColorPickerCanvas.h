#pragma once

#include "controls/flickerFreeCanvas.h"

#include <QColor>

// The palette of the colour picker: frames the cell under the pointer and answers its colour.
// Cells are raster pixels wide with space pixels between them.
class TembryColorPickerCanvas : public flickerFreeCanvas {
    Q_OBJECT
public:
    explicit TembryColorPickerCanvas(QWidget* parent = nullptr);
    ~TembryColorPickerCanvas() override;

    int raster() const { return m_raster; }
    void setRaster(int value) { m_raster = value; }
    int space() const { return m_space; }
    void setSpace(int value) { m_space = value; }
    PictureRef palettepic() const { return m_palettepic; }
    void setPalettepic(const PictureRef& value) { m_palettepic = value; }
    int pensize() const { return m_pensize; }
    void setPensize(int value) { m_pensize = value; }

    // The colour of the cell under the pointer, taken from the palette picture; no colour (an
    // invalid QColor) when the pointer is outside the palette.
    virtual QColor GetColor();
    // Shows the palette with the cell under the pointer framed.
    virtual void update();

    // The same for a point in the canvas's coordinates.
    QColor colorAt(QPoint point) const;
    void frameAt(QPoint point);

private:
    int m_raster = 0;
    int m_space = 0;
    PictureRef m_palettepic;
    int m_pensize = 0;
    QPoint pointer() const;
};
