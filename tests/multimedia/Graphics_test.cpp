/*
 * Draws through Graphics onto small pictures and images and checks single pixels, whole images and
 * the text measurements Graphics reports. The tests rely on a new picture being white and on
 * drawing being black until a colour is set. Text tests count a pixel as ink when its grey level
 * is under 128, so faint edge pixels do not matter. Expected text heights are multiples of
 * textHeight(), which keeps them independent of the installed font.
 */
#include "multimedia/Graphics.h"
#include "multimedia/Picture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Counts the rows holding at least one pixel with a grey level under 128 and puts the topmost of
// them in firstRow, or -1 if the picture has none.
int darkRows(const Picture& picture, int* firstRow)
{
    int count = 0;
    *firstRow = -1;
    for (int y = 0; y < picture.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < picture.width(); ++x)
            dark = dark || qGray(picture.pixel(x, y)) < 128;
        if (dark) {
            if (*firstRow < 0)
                *firstRow = y;
            ++count;
        }
    }
    return count;
}

}

TEST(Graphics, LinesIncludeBothEndPoints)
{
    Picture picture(10, 10);
    picture.graphics().drawLine(2, 1, 2, 6);
    EXPECT_EQ(picture.pixel(2, 1) & 0xFFFFFF, 0u);
    EXPECT_EQ(picture.pixel(2, 6) & 0xFFFFFF, 0u);
    // The pixels just past either end, rows 7 and 0 for a line from 1 to 6, must stay white.
    EXPECT_EQ(picture.pixel(2, 7) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(picture.pixel(2, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Graphics, TextSitsOnItsBaseline)
{
    Picture picture(60, 40);
    Graphics& g = picture.graphics();
    g.setTextSize(12);
    g.drawString(QStringLiteral("HHH"), 2, 20);
    int first = -1;
    darkRows(picture, &first);
    // Capitals stand on the baseline: nothing dark below it, the top within the ascent.
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 21; y < picture.height(); ++y)
            ASSERT_GE(qGray(picture.pixel(x, y)), 128) << x << "," << y;
    // If no ink was drawn, first is still -1, and the check then fails for any ascent below 21.
    EXPECT_GE(first, 20 - g.textAscent());
}

TEST(Graphics, WrappedTextTakesMoreLines)
{
    Picture picture(200, 200);
    Graphics& g = picture.graphics();
    g.setTextSize(11);
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    // A width of 0 turns wrapping off, so the ten words count as one line.
    const int oneLine = g.stringHeight(text, 0);
    EXPECT_EQ(oneLine, g.textHeight());
    EXPECT_GE(g.stringHeight(text, 60), 3 * g.textHeight());
    // A width just above the text's own must not cause a wrap.
    EXPECT_EQ(g.stringHeight(text, g.stringWidth(text) + 2), g.textHeight());
}

TEST(Graphics, LineBreaksOfEveryKindStartANewLine)
{
    const struct {
        const char* name;
        QString text;
        int lines;
    } cases[] = {
        {"Mac CR", QStringLiteral("one\rtwo\rthree"), 3},
        {"Unix LF", QStringLiteral("one\ntwo"), 2},
        {"CR LF counts once", QStringLiteral("one\r\ntwo"), 2},
        {"an empty line between", QStringLiteral("one\r\rthree"), 3},
        {"a break first", QStringLiteral("\rtwo"), 2},
        {"a line separator", QStringLiteral("one\u2028two"), 2},
    };
    for (const auto& c : cases) {
        // The width of 150 leaves room for each line, so wrapping must not change the count.
        for (const int wrap : {0, 150}) {
            SCOPED_TRACE(std::string(c.name) + (wrap > 0 ? ", wrapped" : ", unwrapped"));
            Picture picture(200, 80);
            Graphics& g = picture.graphics();
            g.setTextSize(11);
            EXPECT_EQ(g.stringHeight(c.text, wrap), c.lines * g.textHeight());
            g.drawString(c.text, 2, 12, wrap);
            // The last line's ink lies on its own baseline, lines - 1 line heights lower.
            const int lastBaseline = 12 + (c.lines - 1) * g.textHeight();
            // With three lines the last baseline is 12 + 2 * textHeight(); the search covers the
            // ascent above it and the baseline row itself.
            bool inkOnLastLine = false;
            for (int x = 0; x < picture.width(); ++x)
                for (int y = lastBaseline - g.textAscent(); y <= lastBaseline; ++y)
                    inkOnLastLine = inkOnLastLine || qGray(picture.pixel(x, y)) < 128;
            EXPECT_TRUE(inkOnLastLine);
            EXPECT_EQ(picture.pixel(0, 79), qRgb(255, 255, 255));
        }
    }
}

TEST(Graphics, FontSizesArePixels)
{
    Picture picture(10, 10);
    Graphics& g = picture.graphics();
    g.setTextSize(20);
    EXPECT_EQ(g.font().pixelSize(), 20);
    const int big = g.stringWidth(QStringLiteral("MMMM"));
    g.setTextSize(10);
    // Half the pixel size must measure narrower, so stringWidth() has to follow the size set last.
    EXPECT_LT(g.stringWidth(QStringLiteral("MMMM")), big);
    g.setBold(true);
    EXPECT_TRUE(g.font().bold());
}

TEST(Graphics, FilledPolygonIncludesItsCorners)
{
    Picture picture(12, 12);
    picture.graphics().fillPolygon(QPolygon({QPoint(0, 1), QPoint(0, 10), QPoint(5, 5)}));
    for (const QPoint corner : {QPoint(0, 1), QPoint(0, 10), QPoint(5, 5)})
        EXPECT_EQ(picture.pixel(corner.x(), corner.y()) & 0xFFFFFF, 0u) << corner.x() << "," << corner.y();
    // One pixel right of the tip at (5, 5), and below it one pixel above the corner at (0, 1): the
    // fill must not spill over.
    EXPECT_EQ(picture.pixel(6, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

// Strokes drawn one after another on a picture or on an image that holds its painter, one
// painter for them all, show what they show on an image where every stroke has a fresh
// painter: no stroke leaves its settings to the next.
TEST(Graphics, StrokesSharingAPainterDrawAsWithAFreshOneEach)
{
    // The left half is blue and the right half white, so smoothing during scaling would show as
    // mixed colours at the edge.
    Picture stripes(4, 4);
    stripes.graphics().setForeColor(QColor(0, 0, 200));
    stripes.graphics().fillRect(0, 0, 2, 4);
    // Picks no font of its own, so a font left over from an earlier drawString() would change the
    // result.
    const auto textInDefaultFont = [](QPainter& p) { p.drawText(2, 40, QStringLiteral("Wg")); };
    const struct {
        const char* name;
        std::function<void(Graphics&)> draw;
    } cases[] = {
        {"a translucent fill after a clear blends",
         [](Graphics& g) {
             g.setBackColor(QColor(0, 150, 0));
             g.clearRect(0, 0, 30, 30);
             g.setForeColor(QColor(200, 0, 0, 100));
             g.fillRect(10, 10, 30, 30);
         }},
        {"a picture after a scaled one is not smoothed",
         [&](Graphics& g) {
             g.drawPicture(stripes, 0, 0, 24, 24, 0, 0, 4, 4);
             // Both draws scale 4 pixels to 24, but this one goes through a bare painter, where a
             // smoothing setting left by drawPicture() would show.
             g.withPainter([&](QPainter& p) { p.drawImage(QRect(30, 0, 24, 24), stripes.composed()); });
         }},
        {"a painter after text has the device's font",
         [&](Graphics& g) {
             g.setTextSize(30);
             g.setBold(true);
             g.drawString(QStringLiteral("Ab"), 2, 30);
             g.withPainter(textInDefaultFont);
         }},
        {"what a painter sets ends with it",
         [&](Graphics& g) {
             // Clip, offset, opacity and mode would each alter the fill, line or text that follows
             // if they outlived this callback.
             g.withPainter([](QPainter& p) {
                 p.setClipRect(0, 0, 5, 5);
                 p.translate(7, 7);
                 p.setOpacity(0.3);
                 p.setCompositionMode(QPainter::CompositionMode_Xor);
             });
             g.fillRect(0, 0, 20, 20);
             g.drawLine(0, 30, 50, 30);
             g.withPainter(textInDefaultFont);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture shared(60, 50);
        c.draw(shared.graphics());
        // Same size, format and white background for both images, so they can be compared whole.
        QImage fresh(60, 50, QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::white);
        {
            // The block ends the Graphics before the image is compared.
            Graphics g(&fresh);
            c.draw(g);
        }
        EXPECT_EQ(shared.pixels(), fresh);
        QImage held(60, 50, QImage::Format_ARGB32_Premultiplied);
        held.fill(Qt::white);
        {
            Graphics g(&held);
            // From here one painter serves all strokes on this image, unlike the fresh image
            // above, which must still come out the same.
            g.holdPainter();
            c.draw(g);
        }
        EXPECT_EQ(held, fresh);
    }
}
