/*
 * Checks how a picture, its grey mask and its pure-white transparency combine into what is shown.
 * Drawing goes through the Graphics of the picture or of its mask; composed() then gives the
 * combined image and stretched() the same at another size. Both results may be kept between calls,
 * so several tests ask for them, write to the picture and ask again. Expected images come from
 * fixed colours or from a second picture that takes another path to the same result.
 */
#include "multimedia/Graphics.h"
#include "multimedia/Picture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The picture drawn on white, as a window would show it.
QRgb shownOnWhite(const Picture& picture, int x, int y)
{
    // A new picture is white and opaque, which makes it the backdrop without any fill.
    Picture target(picture.width(), picture.height());
    target.graphics().drawPicture(picture, 0, 0);
    // The alpha byte is cut off, so callers compare the colour alone.
    return target.pixel(x, y) & 0xFFFFFF;
}

}

TEST(Picture, NewPictureIsWhiteAndOpaque)
{
    Picture picture(7, 5);
    EXPECT_EQ(picture.width(), 7);
    EXPECT_EQ(picture.height(), 5);
    EXPECT_EQ(picture.pixel(6, 4), 0xFFFFFFFFu);
    EXPECT_EQ(picture.transparent(), 0);
    EXPECT_FALSE(picture.hasMask());
}

TEST(Picture, MaskGreyLevelIsOpacity)
{
    // The mask works inverted: opacity is 255 minus the grey. Grey 128 gives 127 of 255, so green
    // becomes 255 - 127 = 128, within the tolerance of 2 around 127.
    const struct {
        const char* name;
        int maskGrey;
        int expectedRed;      // red picture over white: 255 keeps white, 0 full red channel
    } cases[] = {
        {"black mask is opaque", 0, 0},
        {"white mask is transparent", 255, 255},
        {"mid grey is half", 128, 127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(4, 4);
        picture.graphics().setForeColor(QColor(255, 0, 0));
        picture.graphics().fillRect(0, 0, 4, 4);
        picture.mask().graphics().setForeColor(QColor(c.maskGrey, c.maskGrey, c.maskGrey));
        picture.mask().graphics().fillRect(0, 0, 4, 4);
        const QRgb shown = shownOnWhite(picture, 2, 2);
        // Red is 255 in both the picture and the white behind it, so it stays 255 at any opacity;
        // green and blue show how much white comes through.
        EXPECT_EQ(qRed(shown), 255);
        EXPECT_NEAR(qGreen(shown), c.expectedRed, 2);
        EXPECT_NEAR(qBlue(shown), c.expectedRed, 2);
    }
}

TEST(Picture, TransparentSkipsOnlyPureWhite)
{
    Picture picture(3, 1);
    picture.graphics().setForeColor(QColor(254, 255, 255));
    picture.graphics().fillRect(1, 0, 1, 1);
    picture.graphics().setForeColor(Qt::black);
    picture.graphics().fillRect(2, 0, 1, 1);
    picture.setTransparent(1);

    // The target is blue because on a white one a skipped white pixel and a drawn one would look
    // alike.
    Picture target(3, 1);
    target.graphics().setForeColor(QColor(0, 0, 255));
    target.graphics().fillRect(0, 0, 3, 1);
    target.graphics().drawPicture(picture, 0, 0);
    EXPECT_EQ(target.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);     // white not drawn
    EXPECT_EQ(target.pixel(1, 0) & 0xFFFFFF, 0xFEFFFFu);     // near white is drawn
    EXPECT_EQ(target.pixel(2, 0) & 0xFFFFFF, 0x000000u);
}

TEST(Picture, ChangesAfterADrawAreSeen)
{
    Picture picture(2, 2);
    picture.setTransparent(1);
    // Asking here also makes a composed image exist before the writes below, so a stale one would
    // be noticed.
    EXPECT_EQ(qAlpha(picture.composed().pixel(0, 0)), 0);
    // No fore colour was set, so this also relies on a new picture drawing in black.
    picture.graphics().fillRect(0, 0, 2, 2);
    EXPECT_EQ(picture.composed().pixel(0, 0), 0xFF000000u);
    // White in the mask hides column 0 although the picture is black there; column 1 keeps its
    // untouched mask and stays opaque.
    picture.mask().graphics().setForeColor(Qt::white);
    picture.mask().graphics().fillRect(0, 0, 1, 2);
    EXPECT_EQ(qAlpha(picture.composed().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.composed().pixel(1, 0)), 255);
}

// A picture keeps what it composed until it or its mask is written: after every kind of write
// it composes as a picture that was never composed before.
TEST(Picture, EveryWriteRenewsTheComposedPicture)
{
    // Leaves the left half blue, the right half white and so transparent, and the top three rows
    // half masked. The fore colour stays blue, so the drawing cases reach into the right half:
    // blue on blue would change nothing.
    const auto start = [](Picture& p) {
        p.setTransparent(1);
        p.graphics().setForeColor(QColor(0, 0, 200));
        p.graphics().fillRect(0, 0, 6, 12);
        p.mask().graphics().setForeColor(QColor(128, 128, 128));
        p.mask().graphics().fillRect(0, 0, 12, 3);
    };
    Picture other(4, 4);
    other.graphics().setForeColor(QColor(200, 0, 0));
    other.graphics().fillRect(0, 0, 4, 4);
    const struct {
        const char* name;
        std::function<void(Picture&)> write;
    } cases[] = {
        {"line", [](Picture& p) { p.graphics().drawLine(0, 6, 11, 6); }},
        {"rectangle", [](Picture& p) { p.graphics().drawRect(1, 1, 8, 8); }},
        {"fill", [](Picture& p) { p.graphics().fillRect(8, 8, 3, 3); }},
        {"clear", [](Picture& p) {
             p.graphics().setBackColor(Qt::green);
             p.graphics().clearRect(0, 0, 3, 12);
         }},
        {"oval", [](Picture& p) { p.graphics().fillOval(6, 0, 6, 6); }},
        {"oval outline", [](Picture& p) { p.graphics().drawOval(6, 0, 6, 6); }},
        {"rounded rectangle", [](Picture& p) { p.graphics().fillRoundRect(6, 6, 6, 6, 3, 3); }},
        {"polygon", [](Picture& p) { p.graphics().fillPolygon(QPolygon({QPoint(6, 0), QPoint(11, 0), QPoint(11, 5)})); }},
        {"picture", [&](Picture& p) { p.graphics().drawPicture(other, 7, 7); }},
        {"scaled picture", [&](Picture& p) { p.graphics().drawPicture(other, 6, 6, 6, 6, 0, 0, 4, 4); }},
        {"the picture itself", [](Picture& p) { p.graphics().drawPicture(p, 5, 5); }},
        {"text", [](Picture& p) { p.graphics().drawString(QStringLiteral("W"), 6, 11); }},
        {"own painter", [](Picture& p) { p.graphics().withPainter([](QPainter& q) { q.fillRect(6, 0, 6, 12, Qt::red); }); }},
        {"mask fill", [](Picture& p) {
             p.mask().graphics().setForeColor(Qt::white);
             p.mask().graphics().fillRect(0, 6, 12, 3);
         }},
        {"mask picture", [&](Picture& p) { p.mask().graphics().drawPicture(other, 0, 8); }},
        {"mask painter", [](Picture& p) { p.mask().graphics().withPainter([](QPainter& q) { q.fillRect(0, 0, 12, 12, Qt::black); }); }},
        {"transparency off", [](Picture& p) { p.setTransparent(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(12, 12);
        start(picture);
        // Both forms are asked for before the write, so that a kept copy of either exists and
        // could be wrongly returned afterwards.
        const QImage before = picture.composed();
        const QImage stretchedBefore = picture.stretched(QSize(17, 9));
        c.write(picture);
        // The witness goes through the same steps but is composed only after the write, so it
        // cannot return an older image.
        Picture witness(12, 12);
        start(witness);
        c.write(witness);
        const QImage after = picture.composed();
        EXPECT_EQ(after, witness.composed());
        // Without this, a write that changes nothing would pass even if the kept copy were never
        // renewed.
        EXPECT_NE(after, before);
        const QImage stretchedAfter = picture.stretched(QSize(17, 9));
        EXPECT_EQ(stretchedAfter, witness.stretched(QSize(17, 9)));
        EXPECT_NE(stretchedAfter, stretchedBefore);
    }
}

// The stretched picture laid over a backdrop shows what drawing the picture stretched shows,
// at each size asked, in any order, again and again.
TEST(Picture, StretchedPictureDrawsAsDrawingItStretched)
{
    QImage pixels(5, 7, QImage::Format_ARGB32_Premultiplied);
    // Opaque, partly transparent and fully transparent colours are mixed. The index runs
    // diagonally through the six entries: pixel (4, 6) takes (4 + 12) % 6 = 4, opaque white.
    const QRgb palette[] = {0xFFECEEF1u, 0xFF203040u, 0x80402010u, 0x00000000u, 0xFFFFFFFFu, 0xC0A0B0C0u};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            pixels.setPixel(x, y, palette[(x + 2 * y) % std::size(palette)]);
    Picture picture(pixels);
    // The top two rows also get a partial mask, opacity 255 - 100 = 155, so mask and pixel alpha
    // must both survive the stretching.
    picture.mask().graphics().setForeColor(QColor(100, 100, 100));
    picture.mask().graphics().fillRect(0, 0, 5, 2);
    // 40 x 7 returns twice after other sizes, so a copy kept for another size would be caught. The
    // rest widen, narrow, shrink to a single pixel or keep the picture's own 5 x 7.
    const QSize sizes[] = {{40, 7}, {3, 20}, {40, 7}, {5, 7}, {1, 1}, {61, 13}, {2, 2}, {40, 7}};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QSize size : sizes) {
            SCOPED_TRACE(QStringLiteral("%1x%2 format %3").arg(size.width()).arg(size.height()).arg(format).toStdString());
            // Large enough for each size at offset (3, 2): the widest ends at 3 + 61 = 64 and the
            // tallest at 2 + 20 = 22, so nothing is clipped.
            QImage viaStretched(70, 30, format);
            viaStretched.fill(QColor(30, 160, 90));
            QImage witness = viaStretched.copy();
            {
                // The braces end each Graphics before the two images are compared.
                Graphics g(&viaStretched);
                g.drawImage(picture.stretched(size), 3, 2);
            }
            {
                Graphics g(&witness);
                g.drawPicture(picture, 3, 2, size.width(), size.height(), 0, 0, picture.width(), picture.height());
            }
            EXPECT_EQ(viaStretched, witness);
        }
    }
    EXPECT_TRUE(picture.stretched(QSize(0, 4)).isNull());
}
