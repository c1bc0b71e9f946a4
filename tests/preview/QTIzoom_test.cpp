#include "preview/QTIzoom.h"

#include "support/TempHome.h"

#include <QFile>
#include <QImage>

using QTIzoomTest = TempHomeTest;

namespace {

// Left half red, right half blue.
QString halves(const QString& path, QColor left, QColor right)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(right);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixel(x, y, left.rgb());
    return image.save(path, "PNG") ? path : QString();
}

QColor centre(const PictureRef& p)
{
    return p ? QColor(p->pixel(p->width() / 2, p->height() / 2)) : QColor();
}

}

// The loupe reads its file once: moving over it cuts squares from memory, another item or
// another loupe size reads again, never the first file.
TEST_F(QTIzoomTest, SourceIsReadOncePerItemAndSize)
{
    const QString first = halves(workPath(QStringLiteral("first.png")), Qt::red, Qt::blue);
    const QString second = halves(workPath(QStringLiteral("second.png")), Qt::green, Qt::yellow);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    QTIzoom zoom;
    const PictureRef left = zoom.getzoom(FolderItem::fromPath(first), 50, 10, 10, 20, 20);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->size(), QSize(50, 50));
    EXPECT_EQ(centre(left), QColor(Qt::red));

    // Gone from the disk: the same item and size still answer, from memory.
    ASSERT_TRUE(QFile::remove(first));
    const PictureRef right = zoom.getzoom(FolderItem::fromPath(first), 50, 150, 10, 20, 20);
    EXPECT_EQ(right, left);
    EXPECT_EQ(centre(right), QColor(Qt::blue));

    const PictureRef other = zoom.getzoom(FolderItem::fromPath(second), 50, 10, 10, 20, 20);
    EXPECT_EQ(centre(other), QColor(Qt::green));
    const PictureRef larger = zoom.getzoom(FolderItem::fromPath(second), 80, 150, 10, 20, 20);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->size(), QSize(80, 80));
    EXPECT_EQ(centre(larger), QColor(Qt::yellow));

    // Back to the first item: read again, and it is gone.
    EXPECT_EQ(zoom.getzoom(FolderItem::fromPath(first), 80, 10, 10, 20, 20), nullptr);
    // A failed read leaves nothing behind: the next call reads again.
    EXPECT_EQ(centre(zoom.getzoom(FolderItem::fromPath(second), 80, 10, 10, 20, 20)), QColor(Qt::green));
    EXPECT_EQ(zoom.getzoom(FolderItem(), 80, 10, 10, 20, 20), nullptr);
    EXPECT_EQ(zoom.getzoom(FolderItem::fromPath(second), 80, 10, 10, 0, 20), nullptr);
}
