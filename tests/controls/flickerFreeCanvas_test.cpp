/*
 * Checks that the canvas paints its picture buffer unscaled from the top-left corner, and leaves
 * the target as it was when it has no buffer.
 */
#include "controls/flickerFreeCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(flickerFreeCanvas, DrawsItsBufferAndWithoutOneTouchesNothing)
{
    flickerFreeCanvas canvas;
    canvas.resize(20, 10);
    QImage target(20, 10, QImage::Format_ARGB32_Premultiplied);
    target.fill(QColor(10, 200, 30));
    {
        Graphics g(&target);
        canvas.Draw(g);
    }
    for (const QPoint p : {QPoint(0, 0), QPoint(19, 9), QPoint(7, 4)})
        EXPECT_EQ(QColor(target.pixel(p)), QColor(10, 200, 30));

    canvas.setPic(newPicture(8, 6));
    canvas.pic()->graphics().setForeColor(QColor(200, 0, 0));
    // Fills pixels 2 to 4 both ways, so (3, 3) is red and (0, 0) keeps the buffer's ground. The
    // buffer ends at (7, 5).
    canvas.pic()->graphics().fillRect(2, 2, 3, 3);
    {
        Graphics g(&target);
        canvas.Draw(g);
    }
    EXPECT_EQ(QColor(target.pixel(3, 3)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(target.pixel(0, 0)), QColor(Qt::white));          // the buffer's own white
    EXPECT_EQ(QColor(target.pixel(8, 6)), QColor(10, 200, 30));        // beyond the buffer
    EXPECT_EQ(QColor(canvas.grab().toImage().pixel(3, 3)), QColor(200, 0, 0));
}
