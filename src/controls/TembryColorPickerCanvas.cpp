#include "controls/TembryColorPickerCanvas.h"

#include <QCursor>

namespace {

// Rounds toward minus infinity, so a point left of or above the palette lies in cell -1.
int floorDiv(int value, int divisor)
{
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}

TembryColorPickerCanvas::TembryColorPickerCanvas(QWidget* parent)
    : flickerFreeCanvas(parent)
{
}

TembryColorPickerCanvas::~TembryColorPickerCanvas() = default;

QPoint TembryColorPickerCanvas::pointer() const
{
    return mapFromGlobal(QCursor::pos());
}

QColor TembryColorPickerCanvas::GetColor()
{
    return colorAt(pointer());
}

void TembryColorPickerCanvas::update()
{
    frameAt(pointer());
}

QColor TembryColorPickerCanvas::colorAt(QPoint point) const
{
    const int d = m_raster + m_space;
    if (!m_palettepic || d <= 0)
        return QColor();
    const QRect palette(QPoint(0, 0), m_palettepic->size());
    if (!rect().contains(point) || !palette.contains(point))
        return QColor();
    // The middle of the cell, so the gaps between cells never answer.
    const QPoint middle(floorDiv(point.x(), d) * d + d / 2, floorDiv(point.y(), d) * d + d / 2);
    if (!palette.contains(middle))
        return QColor();
    return QColor::fromRgb(qUnpremultiply(m_palettepic->pixel(middle.x(), middle.y())));
}

void TembryColorPickerCanvas::frameAt(QPoint point)
{
    const int d = m_raster + m_space;
    if (d <= 0)
        return;
    PictureRef frame = newPicture(width(), height());
    Graphics& g = frame->graphics();
    if (m_palettepic)
        g.drawPicture(*m_palettepic, 0, 0);
    const int x = floorDiv(point.x(), d) * d - 1;
    const int y = floorDiv(point.y(), d) * d - 1;
    // A frame drawn with a pen of pensize pixels lies inside its rectangle.
    const int pen = qMax(m_pensize, 0);
    g.setForeColor(Qt::black);
    g.fillRect(x, y, d, pen);
    g.fillRect(x, y + d - pen, d, pen);
    g.fillRect(x, y, pen, d);
    g.fillRect(x + d - pen, y, pen, d);
    setPic(frame);
    Redraw();
}
