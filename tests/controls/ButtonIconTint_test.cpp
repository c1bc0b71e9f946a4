/*
 * Checks that the icon image ButtonIconTint makes directly matches, pixel for pixel, a witness
 * picture put together with washes and a mask. Each case builds a patterned source picture, sends
 * it down both the witness path and the tint path, and compares the results twice: as composed
 * images, and as drawn plain and scaled onto a coloured backdrop. A flag in the case table picks
 * whether the source is an icon in its own right or a shape that masks one colour.
 */
#include "controls/ButtonIconTint.h"
#include "controls/TembryThemes.h"

#include "multimedia/Graphics.h"
#include "multimedia/Picture.h"

#include <gtest/gtest.h>

namespace {

const QColor kLighterMask(150, 150, 150);

// Pure white, black, greys, colours and translucent pixels, with a painter stroke on top.
PictureRef fixture(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // The values go straight into a premultiplied image, so in each translucent entry no colour
    // channel exceeds the alpha, as in 0x80402010. There are 11 entries, and since 3 shares no
    // factor with 11, a row 11 pixels wide meets each of them once before the stroke is drawn.
    const QRgb palette[] = {0xFFFFFFFFu, 0xFF000000u, 0xFF808080u, 0xFF2A7FD3u, 0x80402010u, 0x00000000u,
                            0xC0C0C0C0u, 0xFFFEFEFEu, 0x40404040u, 0xFF10E050u, 0xFFF0F0F0u};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, palette[(x * 3 + y * 5 + seed) % std::size(palette)]);
    PictureRef p = std::make_shared<Picture>(image);
    p->graphics().setForeColor(QColor(200, 30, 90));
    p->graphics().drawLine(0, h - 1, w - 1, 0);
    return p;
}

// How the button built its icon before: a picture of its own, washed and composed by strokes.
PictureRef witnessFromIcon(const Picture& icon, bool lighter)
{
    PictureRef p = icon.copyComposed();
    p->setTransparent(1);
    if (lighter)
        TembryThemes::wash(Qt::white, kLighterMask, p->graphics(), 0);
    return p;
}

PictureRef witnessFromShape(const QColor& colour, const Picture& shape, QSize size, bool lighter)
{
    PictureRef p = newPicture(size.width(), size.height());
    p->graphics().setForeColor(colour);
    p->graphics().fillRect(0, 0, p->width(), p->height());
    // The shape lands in the mask at its own size from the top left: a 7 x 5 shape leaves the rest
    // of an 11 x 9 mask as it was, and a 15 x 12 one is cut off at the edges.
    p->mask().graphics().drawPicture(shape, 0, 0);
    if (lighter)
        TembryThemes::wash(Qt::white, kLighterMask, p->graphics(), 0);
    return p;
}

// Both drawn onto the same backdrop, plain and scaled, as the button draws them.
QImage shown(const Picture& icon)
{
    Picture backdrop(40, 30);
    backdrop.graphics().setForeColor(QColor(90, 160, 220));
    backdrop.graphics().fillRect(0, 0, 40, 15);
    backdrop.graphics().drawPicture(icon, 2, 3);
    // Scaled to 14 x 14 from row 2, the icon covers rows 2 to 15 and so reaches one row past the
    // filled part, which ends at row 14.
    backdrop.graphics().drawPicture(icon, 20, 2, 14, 14, 0, 0, icon.width(), icon.height());
    return backdrop.pixels();
}

struct Case {
    const char* name;
    bool fromIcon;
    bool transparentIcon;
    QColor colour;
    QSize shapeSize;
    bool lighter;
};

TEST(ButtonIconTint, TintedIconShowsTheSamePixelsAsTheWashedAndComposedPicture)
{
    const QSize iconSize(11, 9);
    const Case cases[] = {
        {"icon", true, false, {}, {}, false},
        {"icon disabled", true, false, {}, {}, true},
        {"see-through icon disabled", true, true, {}, {}, true},
        {"masked", false, false, QColor(20, 90, 160), iconSize, false},
        {"masked disabled", false, false, QColor(20, 90, 160), iconSize, true},
        {"masked black disabled", false, false, QColor(Qt::black), iconSize, true},
        {"pressed shape smaller", false, false, QColor(230, 10, 10), QSize(7, 5), false},
        {"pressed shape larger, disabled", false, false, QColor(230, 10, 10), QSize(15, 12), true},
        {"translucent colour", false, false, QColor(20, 90, 160, 120), iconSize, false},
        {"translucent colour disabled", false, false, QColor(200, 190, 30, 77), iconSize, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureRef witness;
        QImage tinted;
        if (c.fromIcon) {
            const PictureRef icon = fixture(iconSize.width(), iconSize.height(), 1);
            icon->setTransparent(c.transparentIcon ? 1 : 0);
            witness = witnessFromIcon(*icon, c.lighter);
            tinted = ButtonIconTint::fromIcon(*icon, c.lighter, kLighterMask);
        } else {
            const PictureRef shape = fixture(c.shapeSize.width(), c.shapeSize.height(), 4);
            witness = witnessFromShape(c.colour, *shape, iconSize, c.lighter);
            tinted = ButtonIconTint::fromShape(c.colour, *shape, iconSize, c.lighter, kLighterMask);
        }
        EXPECT_EQ(tinted, witness->composed());
        EXPECT_EQ(shown(Picture(tinted)), shown(*witness));
    }
}

}
