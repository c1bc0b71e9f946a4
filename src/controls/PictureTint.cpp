/*
 * Recolours a copy of the picture's pixels one by one, then paints the copy back over the picture.
 */
#include "controls/PictureTint.h"

#include "multimedia/Graphics.h"
#include "multimedia/Picture.h"

#include <QPainter>

namespace PictureTint {

void darken(double factor, Picture& pic)
{
    // Leaves the picture alone and keeps the division below from meeting zero.
    if (factor <= 0)
        return;
    QImage tinted = pic.pixels().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < tinted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            // The mask ignores alpha, so white counts as white at any opacity.
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                continue;   // white stays white, so a transparent picture keeps its holes
            float h = 0;
            float s = 0;
            float v = 0;
            float a = 0;
            QColor(QColor::fromRgba(line[x])).getHsvF(&h, &s, &v, &a);
            // A factor of 2 takes a value of 0.8 to 0.4; alpha is kept.
            line[x] = QColor::fromHsvF(h, s, static_cast<float>(v / factor), a).rgba();
        }
    }
    pic.graphics().withPainter([&](QPainter& painter) {
        // Source mode replaces the old pixels, alpha included, where the default would blend
        // translucent ones over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, tinted);
    });
}

}
