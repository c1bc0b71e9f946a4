/*
 * Declines every mouse press, wherever it lands, and leaves the rest to Canvas.
 */
#include "controls/slidercanvas.h"

slidercanvas::slidercanvas(QWidget* parent)
    : Canvas(parent)
{
}

slidercanvas::~slidercanvas() = default;

bool slidercanvas::mouseDown(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}
