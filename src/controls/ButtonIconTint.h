#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class Picture;

// The icon of a drawn button as it is shown, made in one pass over its pixels: the same pixels
// as copying the icon into a picture of its own, washing it lighter and composing it.
namespace ButtonIconTint {

// The icon with its white see-through; lighter washes it with white through the grey mask.
QImage fromIcon(const Picture& icon, bool lighter, const QColor& lighterMask);

// A picture of size filled with colour, shown through shape's grey levels drawn over a black
// mask (black keeps, white removes, beyond shape keeps); lighter as above, before the mask.
QImage fromShape(const QColor& colour, const Picture& shape, QSize size, bool lighter,
                 const QColor& lighterMask);

}
