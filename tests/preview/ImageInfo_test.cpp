#include "preview/ImageInfo.h"

#include "platform/FakeKeyTracker.h"
#include "preview/IMageinfoWin.h"
#include "preview/ImageInfoCanvas.h"
#include "preview/LiveMagni.h"
#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/imageinfoModul.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class ImageInfoTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        imageinfoModul::Eimageinfow = 0;
        imageinfoModul::Eimageinfoh = 0;
        imageinfoModul::EimageinfoPsize = 0;
        PPictureClassGlobals::ELupeFactor = 3;
        PPictureClassGlobals::ELupeshow1zu1 = false;
        PPictureClassGlobals::ELupeFromOriginal = false;
        window.resize(400, 300);
        view = new TembryScrollCanvas2(&window);
        view->setGeometry(0, 0, 400, 300);
        window.show();
    }
    void TearDown() override
    {
        PPictureClassGlobals::ELupeshow1zu1 = false;
        TempHomeTest::TearDown();
    }

    // The view shows the holder's picture fitted and centred, as the display loads it.
    ImageInfo* load(PPictureClass& holder, const QString& path)
    {
        holder.PPloadfile(FolderItem::fromPath(path));
        const auto copy = holder.workingCopy();
        copy->readForView(view->size(), -99);
        holder.takeOver(*copy);
        view->LoadImageFromPictureClass(&holder, 0);
        held = std::make_shared<Picture>(view->shownPicture());
        return ImageInfo::of(view, [this, &holder] {
            ImageInfoState state;
            state.held = held;
            state.idc = holder.idc;
            state.holder = &holder;
            state.geometry.view = view->size();
            state.geometry.image = QSize(holder.idc.width, holder.idc.height);
            // Fitted, never enlarged.
            const QSize image = state.geometry.image;
            state.geometry.displayed = image.width() > view->width() || image.height() > view->height()
                                           ? image.scaled(view->size(), Qt::KeepAspectRatio) : image;
            return state;
        });
    }

    QWidget window;
    TembryScrollCanvas2* view = nullptr;
    PictureRef held;
    FakeKeyTracker keys;
};

QString valueLine(const IMageinfoWin* window, int line, bool metric)
{
    return ImageInfoCanvas::valueText(window->c1->idc, metric).split(QLatin1Char('\r')).value(line);
}

}

// A letter page at 300 dpi made by ImageMagick: the window shows its pixel and print sizes and
// the colour on screen under the pointer.
TEST_F(ImageInfoTest, TheMagnifierMeasuresALetterPageAndReadsItsColour)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")) || !Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "convert or exiftool is not installed";
    const QString tiff = workPath(QStringLiteral("t.tif"));
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("convert"), {"-size", "2550x3300", "xc:rgb(10,0,255)", "-density", "300",
                                                            "-units", "PixelsPerInch", tiff})
                  .exitCode,
              0);
    const auto witness = Fixtures::runTool(QStringLiteral("exiftool"), {"-s3", "-ImageWidth", "-XResolution", tiff});
    ASSERT_EQ(QString::fromUtf8(witness.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), (QStringList{"2550", "300"}));

    PPictureClass holder;
    ImageInfo* info = load(holder, tiff);
    // The page is drawn 231 x 300 from x 84: the pointer at (200, 150) is over it, 116 of 231
    // displayed pixels across, 150 of 300 down.
    info->showFor(QPoint(200, 150));
    IMageinfoWin* magnifier = info->iiw();
    ASSERT_NE(magnifier, nullptr);
    EXPECT_TRUE(magnifier->isVisible());
    EXPECT_EQ(magnifier->QWidget::pos(), view->mapToGlobal(QPoint(0, 316)));
    EXPECT_EQ(valueLine(magnifier, 0, false), "2550 x 3300 px");
    EXPECT_EQ(valueLine(magnifier, 1, false), "8.50 x 11.00 \"");
    EXPECT_EQ(valueLine(magnifier, 1, true), "215.9 x 279.4 mm");
    EXPECT_EQ(ImageInfoCanvas::hexColor(magnifier->c1->gcolor), "0A00FF");
    EXPECT_EQ(magnifier->pos->text(), "x: 1280  y: 1650");
    ASSERT_NE(magnifier->c2->lupe, nullptr);
    EXPECT_EQ(QColor(magnifier->c2->lupe->pixel(60, 60)), QColor(10, 0, 255));

    // Beside the page the view's background reads, and the first column reads black.
    info->followPointer(QPoint(20, 150));
    EXPECT_EQ(magnifier->c1->gcolor, QColor(Qt::white));
    info->followPointer(QPoint(0, 150));
    EXPECT_EQ(magnifier->c1->gcolor, QColor(Qt::black));

    info->iwin_close();
    EXPECT_EQ(info->iiw(), nullptr);
    EXPECT_EQ(info->loupe().Lupep, nullptr);
}

// One to one shows 1 / scale beside the factor without storing it; holding C copies the loupe.
TEST_F(ImageInfoTest, OneToOneLeavesTheChosenFactorAndCHeldCopiesTheLoupe)
{
    const QString path = workPath(QStringLiteral("green.png"));
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor(0, 200, 0));
    ASSERT_TRUE(image.save(path, "PNG"));
    PPictureClass holder;
    ImageInfo* info = load(holder, path);
    info->showFor(QPoint(200, 150));
    IMageinfoWin* magnifier = info->iiw();
    ASSERT_NE(magnifier, nullptr);
    EXPECT_EQ(magnifier->fac->text(), "x3");
    magnifier->ori->click();
    // Drawn at its own size in the view: one to one is the factor 1.
    EXPECT_EQ(magnifier->fac->text(), "x1");
    EXPECT_EQ(PPictureClassGlobals::ELupeFactor, 3);
    magnifier->plus->click();
    EXPECT_EQ(magnifier->fac->text(), "x4");

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    info->followPointer(QPoint(210, 160));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    keys.press(Qt::Key_C);
    info->followPointer(QPoint(200, 150));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), QSize(120, 120));
    EXPECT_EQ(copied.pixelColor(60, 60), QColor(0, 200, 0));
    keys.release(Qt::Key_C);

    // A second call of the view's toggle closes the window.
    info->iwin_show();
    EXPECT_EQ(info->iiw(), nullptr);
}
