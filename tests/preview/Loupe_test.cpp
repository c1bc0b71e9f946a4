#include "preview/Loupe.h"

#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/imageinfoModul.h"

#include "support/TempHome.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Every pixel tells where it stands: red and green the low bytes of x and y, blue their high parts.
QImage positions(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8)));
    return image;
}

QPoint whereFrom(QRgb pixel)
{
    return QPoint(qRed(pixel) | ((qBlue(pixel) >> 4) << 8), qGreen(pixel) | ((qBlue(pixel) & 15) << 8));
}

PictureRef solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return std::make_shared<Picture>(image);
}

class LoupeTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        imageinfoModul::EimageinfoPsize = 0;
        PPictureClassGlobals::ELupeFactor = 2;
        PPictureClassGlobals::ELupeshow1zu1 = false;
    }
    void TearDown() override
    {
        PPictureClassGlobals::ELupeshow1zu1 = false;
        TempHomeTest::TearDown();
    }
};

}

// The square is centred on the pointer, a / f displayed pixels wide, and read from the held
// picture where it stands: scrolled, or centred when smaller than the view.
TEST_F(LoupeTest, TheSquareAroundThePointerIsCutFromTheHeldPicture)
{
    const PictureRef held = std::make_shared<Picture>(positions(2000, 1600));
    const struct {
        const char* name;
        LoupeView view;
        double factor;
        bool oneToOne;
        QPoint topLeft;     // image pixel at the loupe's top-left
    } cases[] = {
        // 300, 200 right of and below the picture: 270, 170 displayed, 540, 340 held, 120 wide.
        {"half size, scrolled to the origin", {{800, 600}, {300, 200}, {2000, 1600}, {1000, 800}, {0, 0}}, 2, false,
         {540, 340}},
        {"half size, scrolled in", {{800, 600}, {300, 200}, {2000, 1600}, {1000, 800}, {-100, -50}}, 2, false,
         {740, 440}},
        // One to one at 400 %: 0.25 loupe pixels per displayed pixel, the image's own pixels.
        {"one to one at 400 %", {{800, 600}, {400, 300}, {2000, 1600}, {8000, 6400}, {-2000, -1000}}, 2, true,
         {540, 265}},
        // Smaller than the view: centred at (100, 50), whatever the scroll numbers say.
        {"centred when smaller", {{1200, 900}, {460, 350}, {2000, 1600}, {1000, 800}, {-500, -500}}, 2, false,
         {660, 540}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        PPictureClassGlobals::ELupeFactor = row.factor;
        PPictureClassGlobals::ELupeshow1zu1 = row.oneToOne;
        Loupe loupe;
        bool original = false;
        const PictureRef lupe = loupe.picture(row.view, held, nullptr, false, original);
        ASSERT_NE(lupe, nullptr);
        EXPECT_TRUE(original);
        EXPECT_EQ(lupe->size(), QSize(120, 120));
        EXPECT_EQ(whereFrom(lupe->pixel(0, 0)), row.topLeft);
        EXPECT_EQ(whereFrom(lupe->pixel(119, 119)), row.topLeft + QPoint(119, 119));
        // The chosen factor stays what the buttons chose, also in one to one.
        EXPECT_EQ(PPictureClassGlobals::ELupeFactor, row.factor);
    }
}

// At the picture's edge the part beyond it stays blank; without a picture there is no loupe.
TEST_F(LoupeTest, BeyondThePictureTheLoupeIsBlank)
{
    const PictureRef held = std::make_shared<Picture>(positions(400, 300));
    const LoupeView corner{{400, 300}, {0, 0}, {400, 300}, {400, 300}, {0, 0}};
    PPictureClassGlobals::ELupeFactor = 1;
    Loupe loupe;
    bool original = false;
    const PictureRef lupe = loupe.picture(corner, held, nullptr, false, original);
    ASSERT_NE(lupe, nullptr);
    EXPECT_EQ(QColor(lupe->pixel(10, 10)), QColor(Qt::white));
    EXPECT_EQ(whereFrom(lupe->pixel(60, 60)), QPoint(0, 0));
    EXPECT_EQ(whereFrom(lupe->pixel(119, 119)), QPoint(59, 59));

    bool untouched = true;
    EXPECT_EQ(loupe.picture(corner, nullptr, nullptr, false, untouched), nullptr);
    EXPECT_TRUE(untouched);
}

// A reduced held picture serves the loupe unless the original is asked for; then the holder's
// full-size picture, or the file decoded once, serves it: moving the loupe opens no file.
TEST_F(LoupeTest, TheOriginalComesFromMemoryAfterOneRead)
{
    const QString path = workPath(QStringLiteral("red.png"));
    QImage file(400, 300, QImage::Format_RGB32);
    file.fill(Qt::red);
    ASSERT_TRUE(file.save(path, "PNG"));
    PPictureClass holder;
    holder.PPloadfile(FolderItem::fromPath(path));
    const PictureRef held = solid(200, 150, Qt::green);    // a stored preview, half the size
    LoupeView view{{400, 300}, {200, 150}, {400, 300}, {400, 300}, {0, 0}};
    Loupe loupe;

    bool original = true;
    PictureRef lupe = loupe.picture(view, held, &holder, false, original);
    ASSERT_NE(lupe, nullptr);
    EXPECT_FALSE(original);
    EXPECT_EQ(QColor(lupe->pixel(60, 60)), QColor(Qt::green));

    lupe = loupe.picture(view, held, &holder, true, original);
    ASSERT_NE(lupe, nullptr);
    EXPECT_TRUE(original);
    EXPECT_EQ(QColor(lupe->pixel(60, 60)), QColor(Qt::red));

    // Gone from the disk: every further move, and a larger loupe, still answer from memory.
    ASSERT_TRUE(QFile::remove(path));
    for (const QPoint pointer : {QPoint(100, 100), QPoint(300, 200), QPoint(10, 290)}) {
        view.pointer = pointer;
        lupe = loupe.picture(view, held, &holder, true, original);
        ASSERT_NE(lupe, nullptr);
        EXPECT_EQ(QColor(lupe->pixel(60, 60)), QColor(Qt::red));
    }
    imageinfoModul::setimageinfoPsize(200, 160);
    lupe = loupe.picture(view, held, &holder, true, original);
    ASSERT_NE(lupe, nullptr);
    EXPECT_EQ(lupe->size(), QSize(200, 200));
    EXPECT_EQ(QColor(lupe->pixel(100, 100)), QColor(Qt::red));

    // A holder that holds its original already is cut from, without any read.
    holder.setOriginal(solid(400, 300, Qt::blue));
    Loupe other;
    lupe = other.picture(view, held, &holder, true, original);
    ASSERT_NE(lupe, nullptr);
    EXPECT_EQ(QColor(lupe->pixel(100, 100)), QColor(Qt::blue));
    EXPECT_EQ(other.qtiz(), nullptr);

    // After closing, the next window reads the file again, and it is gone.
    holder.setOriginal(nullptr);
    loupe.drop();
    EXPECT_EQ(loupe.picture(view, held, &holder, true, original), nullptr);
}
