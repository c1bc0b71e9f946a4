/*
 * Checks a text canvas that sets its own height from what it holds. The text up to the first
 * carriage return is a bold heading at size 13, the rest a body at size 11, and the two measured
 * heights add up. The tests measure with the same fonts and then look for dark pixels where the
 * lines should be.
 */
#include "controls/selfresizeableTextCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Heights as the drawing context measures them, for the sizes and faces the canvas uses.
int measured(const QString& text, int width, int size, bool bold)
{
    Graphics g(nullptr);
    g.setTextFont(QStringLiteral("System"));
    g.setTextSize(size);
    g.setBold(bold);
    return g.stringHeight(text, width);
}

// The bounds are inclusive and must lie inside the image. The light frame, at 230, is above the
// limit of 128 and does not count as ink.
bool anyInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

}

TEST(selfresizeableTextCanvas, TakesTheHeightOfHeadingAndBody)
{
    const QString longHeading = QStringLiteral("The item could not be moved to the Trash because it is locked by another user");
    const QString title = QStringLiteral("Replace the file?");
    const QString body = QStringLiteral("A file of that name already exists in the folder. Replacing it overwrites its contents.");
    const int width = 240;
    // A heading that needs less gets 20. The body is measured with its leading carriage return,
    // which adds the blank line.
    const struct {
        const char* name;
        QString text;
        int height;
    } cases[] = {
        {"a short heading alone is 20 high", QStringLiteral("Done"), 20},
        {"empty text is 20 high", QString(), 20},
        {"a long heading alone wraps", longHeading, measured(longHeading, width, 13, true)},
        {"heading and body: a blank line between them",
         title + QChar(13) + body,
         measured(title, width, 13, true) + measured(QChar(13) + body, width, 11, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* canvas = new selfresizeableTextCanvas(&window);
        canvas->setGeometry(10, 10, width, 50);
        canvas->setText(c.text);
        canvas->redraw();                        // before the window shows, as the alerts do
        EXPECT_EQ(canvas->height(), c.height);
        window.resize(260, 300);
        window.show();
        // A second pass must give the same height, so nothing may add up from one redraw to the
        // next.
        canvas->redraw();
        EXPECT_EQ(canvas->height(), c.height);
    }
    // Makes sure the long heading really exceeds the minimum; otherwise its row would prove no
    // more than the short one.
    EXPECT_GT(measured(longHeading, width, 13, true), 20);
}

TEST(selfresizeableTextCanvas, DrawsABoldHeadingAndTheBodyBelowIt)
{
    const QString title = QStringLiteral("Title");
    const QString text = title + QChar(13) + QStringLiteral("Body line");
    QImage image(200, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    selfresizeableTextCanvas canvas;
    canvas.resize(200, 80);
    canvas.setText(text);
    {
        Graphics g(&image);
        canvas.draw(g);
    }
    // The light frame at the top-left, one pixel short of the right and bottom edges.
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(230, 230, 230));
    EXPECT_EQ(QColor(image.pixel(198, 40)), QColor(230, 230, 230));
    EXPECT_EQ(QColor(image.pixel(199, 40)), QColor(Qt::white));
    const int h1 = measured(title, 200, 13, true);
    const int bodyLine = measured(QStringLiteral("x"), 200, 11, false);
    // Heading ink above the first baseline; the body's first line is the empty one after the
    // carriage return, so its text lies one line lower.
    EXPECT_TRUE(anyInk(image, QRect(1, 1, 60, 12)));
    // This strip is the blank line between heading and body, less a pixel at either side.
    EXPECT_FALSE(anyInk(image, QRect(1, h1 + 1, 150, bodyLine - 2)));
    EXPECT_TRUE(anyInk(image, QRect(1, h1 + bodyLine, 150, bodyLine + 4)));
}

TEST(selfresizeableTextCanvas, TheLastLinesDescendersFitInsideTheHeight)
{
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    selfresizeableTextCanvas canvas;
    canvas.resize(160, 120);
    canvas.setText(QStringLiteral("Copying paused") + QChar(13) + QStringLiteral("Try typing quickly; jumpy gyps"));
    {
        Graphics g(&image);
        canvas.draw(g);
    }
    // The canvas began 120 high, so draw() itself must have shrunk it, and enough rows must remain
    // below to look for spilled ink.
    ASSERT_LT(canvas.height(), 110);
    // Looks at five rows just above the bottom one, where the tails of letters such as p, y and g
    // must show.
    EXPECT_TRUE(anyInk(image, QRect(1, canvas.height() - 6, 150, 5)));
    EXPECT_FALSE(anyInk(image, QRect(1, canvas.height(), 150, 120 - canvas.height())));
}
