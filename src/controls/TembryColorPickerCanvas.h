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

    int raster = 0;
    int space = 0;
    PictureRef palettepic;
    int pensize = 0;

    // The colour of the cell under the pointer, taken from the palette picture; no colour (an
    // invalid QColor) when the pointer is outside the palette.
    virtual QColor GetColor();
    // Shows the palette with the cell under the pointer framed.
    virtual void update();

    // The same for a point in the canvas's coordinates.
    QColor colorAt(QPoint point) const;
    void frameAt(QPoint point);

private:
    QPoint pointer() const;
};
