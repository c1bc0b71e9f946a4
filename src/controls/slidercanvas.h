#pragma once

#include "multimedia/Canvas.h"

// A plain box that its window paints; it declines every press.
class slidercanvas : public Canvas {
    Q_OBJECT
public:
    explicit slidercanvas(QWidget* parent = nullptr);
    ~slidercanvas() override;

protected:
    bool mouseDown(int x, int y) override;
};
