/*
 * Checks the way from a zoomed view to a copied picture: the size arithmetic, the scaled and full
 * copies under a pixel budget, and the hand-over to the clipboard. A refusal travels as a zero
 * side or a null image, and the clipboard step takes a null image as a reason to do nothing, so
 * the steps can be chained.
 */
#include "preview/ScrollCanvasCopy.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ScrollCanvasCopy;

TEST(ScrollCanvasCopy, ZoomedSizeTruncatesAndRefusesWhatIsNoSize)
{
    // Each side is judged alone: 100000 * 1e6 passes int and gives 0, while 10 * 1e6 still gives
    // 10000000.
    const struct {
        const char* name;
        int opw, oph;
        double zoom, diffw, diffh;
        QSize size;
    } cases[] = {
        {"half", 3000, 2000, 0.5, 1, 1, {1500, 1000}},
        {"divisors", 3000, 2000, 1, 2, 4, {1500, 500}},
        {"truncated", 3001, 2001, 0.5, 1, 1, {1500, 1000}},
        {"below a pixel", 3, 3, 0.1, 1, 1, {0, 0}},
        {"beyond int", 100000, 10, 1e6, 1, 1, {0, 10000000}},
        {"not finite", 100, 100, std::numeric_limits<double>::infinity(), 1, 1, {0, 0}},
        {"no divisor", 100, 100, 1, 0, 1, {0, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoomedSize(c.opw, c.oph, c.zoom, c.diffw, c.diffh), c.size);
    }
}

TEST(ScrollCanvasCopy, ScaledCopyFillsTheSizeWithinTheBudget)
{
    QImage original(300, 200, QImage::Format_RGB32);
    original.fill(qRgb(10, 0, 255));
    original.setPixel(0, 0, qRgb(200, 0, 0));
    const QImage copy = scaledCopy(original, {150, 100});
    ASSERT_EQ(copy.size(), QSize(150, 100));
    EXPECT_EQ(copy.depth(), 32);
    EXPECT_EQ(copy.pixel(75, 50), qRgb(10, 0, 255));

    // A copy one pixel over the budget, or of no size, is not made.
    EXPECT_TRUE(scaledCopy(original, {150, 100}, 150 * 100 - 1).isNull());
    // The budget counts the copy's pixels and is inclusive: 150 x 100 passes at 15000 and is
    // refused at 14999.
    EXPECT_FALSE(scaledCopy(original, {150, 100}, 150 * 100).isNull());
    EXPECT_TRUE(scaledCopy(original, {0, 100}).isNull());
    EXPECT_TRUE(scaledCopy(QImage(), {150, 100}).isNull());
    // 60000 x 60000 is 3.6 gigapixels: refused before any memory is asked for.
    EXPECT_TRUE(scaledCopy(original, {60000, 60000}).isNull());

    const PictureRef picture = std::make_shared<Picture>(original);
    EXPECT_EQ(fullCopy(picture).size(), QSize(300, 200));
    EXPECT_TRUE(fullCopy(picture, 300 * 200 - 1).isNull());
    EXPECT_TRUE(fullCopy(nullptr).isNull());
}

TEST(ScrollCanvasCopy, ANullImageLeavesTheClipboardAsItWas)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    // A known text goes in first, so a clipboard that was cleared on the refused copy would show.
    clipboard->setText(QStringLiteral("kept"));
    EXPECT_FALSE(putOnClipboard(QImage()));
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));

    QImage image(7, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    EXPECT_TRUE(putOnClipboard(image));
    EXPECT_EQ(clipboard->image().size(), QSize(7, 5));
}
