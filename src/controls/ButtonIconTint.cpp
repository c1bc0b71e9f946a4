#include "controls/ButtonIconTint.h"

#include "multimedia/Picture.h"

#include <QPainter>

#include <algorithm>

namespace {

// The raster engine's rounding for x * a / 255 on one channel.
inline uint byteMul(uint x, uint a)
{
    const uint t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// Premultiplied s over d as the raster engine blends one image onto another.
inline QRgb over(QRgb s, QRgb d)
{
    if (s >= 0xFF000000u)
        return s;
    if (s == 0)
        return d;
    const uint ia = 255 - qAlpha(s);
    return qRgba(qRed(s) + byteMul(qRed(d), ia), qGreen(s) + byteMul(qGreen(d), ia),
                 qBlue(s) + byteMul(qBlue(d), ia), qAlpha(s) + byteMul(qAlpha(d), ia));
}

// A colour filled over a picture of one colour.
QRgb filled(const QColor& colour, QRgb background)
{
    if (colour.alpha() == 255)
        return colour.rgb();
    // A translucent fill takes the engine's own wide-colour rounding.
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(background);
    QPainter painter(&one);
    painter.fillRect(0, 0, 1, 1, colour);
    painter.end();
    return one.pixel(0, 0);
}

// White shown through the grey mask, as the lighter wash lays it over the picture.
QRgb lighterCover(const QColor& mask)
{
    return throughMask(0xFFFFFFFFu, filled(mask, 0xFF000000u));
}

}

namespace ButtonIconTint {

QImage fromIcon(const Picture& icon, bool lighter, const QColor& lighterMask)
{
    QImage out = icon.composed();
    out.detach();
    const QRgb cover = lighter ? lighterCover(lighterMask) : 0;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The wash keeps pure white, which is then see-through.
            if (line[x] == 0xFFFFFFFFu)
                line[x] = 0;
            else if (lighter)
                line[x] = over(cover, line[x]);
        }
    }
    return out;
}

QImage fromShape(const QColor& colour, const Picture& shape, QSize size, bool lighter,
                 const QColor& lighterMask)
{
    QImage out(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QRgb base = filled(colour, 0xFFFFFFFFu);
    if (lighter)
        base = over(lighterCover(lighterMask), base);
    const QImage shapeImage = shape.composed();
    const int width = out.width();
    const int shapeWidth = std::min(shapeImage.width(), width);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* shapeLine = y < shapeImage.height()
            ? reinterpret_cast<const QRgb*>(shapeImage.constScanLine(y)) : nullptr;
        for (int x = 0; x < width; ++x) {
            const QRgb maskPixel = shapeLine && x < shapeWidth ? over(shapeLine[x], 0xFF000000u) : 0xFF000000u;
            line[x] = throughMask(base, maskPixel);
        }
    }
    return out;
}

}
