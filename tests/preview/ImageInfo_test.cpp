#include "preview/ImageInfo.h"

#include "desktop/FakeKeyTracker.h"
#include "preview/IMageinfoWin.h"
#include "preview/ImageInfoCanvas.h"
#include "preview/LiveMagni.h"
#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/tembryscrollCanvasBars.h"
#include "preview/imageinfoModul.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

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
        savedMaxOriginal = PPictureClassGlobals::EmaxOriginalsize;
        PPictureClassGlobals::EmaxOriginalsize = 4000;
        window = std::make_unique<QWidget>();
        window->resize(500, 400);
        view = new TembryScrollCanvas2(window.get());
        view->setGeometry(0, 0, 400, 300);
        new tembryscrollCanvasHs(window.get());
        new tembryscrollCanvasVs(window.get());
        window->show();
        view->Open();
    }
    void TearDown() override
    {
        window.reset();
        PPictureClassGlobals::ELupeshow1zu1 = false;
        PPictureClassGlobals::EmaxOriginalsize = savedMaxOriginal;
        TempHomeTest::TearDown();
    }

    // The view loads the item from its holder as the display does, fitted.
    void load(const std::shared_ptr<PPictureClass>& holder, const QString& path)
    {
        ASSERT_EQ(holder->PPgetpreview(FolderItem::fromPath(path), QStringLiteral(".") + QFileInfo(path).suffix(),
                                      view->width(), view->height(), 0, PPictureClassGlobals::EmaxOriginalsize, 1),
                  0);
        view->LoadImageFromPictureClass(holder, 0);
        ASSERT_NE(view->originalPic(), nullptr);
    }

    std::unique_ptr<QWidget> window;
    TembryScrollCanvas2* view = nullptr;
    FakeKeyTracker keys;
    int savedMaxOriginal = 0;
};

QString valueLine(const IMageinfoWin* window, int line, bool metric)
{
    return ImageInfoCanvas::valueText(window->c1()->idc(), metric).split(QLatin1Char('\r')).value(line);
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

    const auto holder = std::make_shared<PPictureClass>();
    load(holder, tiff);
    // The page is drawn about 231 x 300 from x 84: the pointer at (200, 150) is over it.
    ImageInfoView::showFor(view, QPoint(200, 150));
    ImageInfo* info = ImageInfoView::of(view);
    IMageinfoWin* magnifier = info->iiw();
    EXPECT_EQ(view->iiw(), magnifier);
    ASSERT_NE(magnifier, nullptr);
    EXPECT_TRUE(magnifier->isVisible());
    // 16 below the view lies in the view's window here: it stands just below the window.
    EXPECT_EQ(magnifier->QWidget::pos(), QPoint(view->mapToGlobal(QPoint()).x(), window->frameGeometry().bottom() + 1));
    EXPECT_EQ(valueLine(magnifier, 0, false), "2550 x 3300 px");
    EXPECT_EQ(valueLine(magnifier, 1, false), "8.50 x 11.00 \"");
    EXPECT_EQ(valueLine(magnifier, 1, true), "215.9 x 279.4 mm");
    EXPECT_EQ(ImageInfoCanvas::hexColor(magnifier->c1()->gcolor()), "0A00FF");
    // The view's centre is the page's centre, to the view's rounding of the fitted size.
    const QStringList at = magnifier->pos()->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(at.size(), 4);
    EXPECT_EQ(at[0], "x:");
    EXPECT_NEAR(at[1].toInt(), 1275, 12);
    EXPECT_EQ(at[2], "y:");
    EXPECT_NEAR(at[3].toInt(), 1650, 12);
    ASSERT_NE(magnifier->c2()->lupe(), nullptr);
    EXPECT_EQ(QColor(magnifier->c2()->lupe()->pixel(60, 60)), QColor(10, 0, 255));

    // Beside the page the view's background reads, and the first column reads black.
    ImageInfoView::followPointer(view, QPoint(20, 150));
    EXPECT_EQ(magnifier->c1()->gcolor(), view->grab().toImage().pixelColor(20, 150));
    EXPECT_NE(ImageInfoCanvas::hexColor(magnifier->c1()->gcolor()), "0A00FF");
    ImageInfoView::followPointer(view, QPoint(0, 150));
    EXPECT_EQ(magnifier->c1()->gcolor(), QColor(Qt::black));

    view->iwin_close();
    EXPECT_EQ(info->iiw(), nullptr);
    EXPECT_EQ(view->iiw(), nullptr);
    EXPECT_EQ(info->loupe().Lupep(), nullptr);
}

// The Magnifier tells a GIF by its colour table, "Indexed" and the table's bits (it said
// "RGB, 0 bit"), at 72 dpi, as the GIF states no resolution (it said 96). ImageMagick makes the
// files; python3 reads the table's bits from their headers.
TEST_F(ImageInfoTest, TheMagnifierTellsAGifByItsColourTableAt72Dpi)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")) || !Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "ImageMagick or python3 is not installed";
    const struct {
        const char* file;
        QStringList picture;
    } cases[] = {
        {"one colour.gif", {"-size", "400x200", "xc:red"}},
        {"gradient.gif", {"-size", "400x200", "gradient:red-blue", "-colors", "256"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = workPath(QString::fromLatin1(c.file));
        ASSERT_EQ(Fixtures::runTool(QStringLiteral("convert"), c.picture + QStringList{path}).exitCode, 0);
        const auto bits = Fixtures::runTool(
            QStringLiteral("python3"),
            {Fixtures::sourceDir() + QStringLiteral("/tests/preview/support/resolution_fixtures.py"), QString(), path,
             QStringLiteral("gif-bits")});
        ASSERT_EQ(bits.exitCode, 0) << bits.err.constData();
        const QString tableBits = QString::fromLatin1(bits.out).trimmed();
        ASSERT_GT(tableBits.toInt(), 0);

        const auto holder = std::make_shared<PPictureClass>();
        load(holder, path);
        ImageInfoView::showFor(view, QPoint(200, 150));
        IMageinfoWin* magnifier = ImageInfoView::of(view)->iiw();
        ASSERT_NE(magnifier, nullptr);
        EXPECT_EQ(valueLine(magnifier, 0, false).toStdString(), "400 x 200 px");
        EXPECT_EQ(valueLine(magnifier, 2, false).toStdString(), "72 dpi");
        EXPECT_EQ(valueLine(magnifier, 3, false), QStringLiteral("Indexed, %1 bit").arg(tableBits))
            << valueLine(magnifier, 3, false).toStdString();
        view->iwin_close();
    }
}

// One to one shows 1 / scale beside the factor without storing it; holding C copies the loupe.
TEST_F(ImageInfoTest, OneToOneLeavesTheChosenFactorAndCHeldCopiesTheLoupe)
{
    const QString path = workPath(QStringLiteral("green.png"));
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor(0, 200, 0));
    ASSERT_TRUE(image.save(path, "PNG"));
    const auto holder = std::make_shared<PPictureClass>();
    load(holder, path);
    ImageInfo* info = ImageInfoView::of(view);
    info->showFor(QPoint(200, 150));
    IMageinfoWin* magnifier = info->iiw();
    ASSERT_NE(magnifier, nullptr);
    EXPECT_EQ(magnifier->fac()->text(), "x3");
    magnifier->ori()->click();
    // Drawn at its own size in the view: one to one is the factor 1.
    EXPECT_EQ(magnifier->fac()->text(), "x1");
    EXPECT_EQ(PPictureClassGlobals::ELupeFactor, 3);
    magnifier->plus()->click();
    EXPECT_EQ(magnifier->fac()->text(), "x4");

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

    // The zoom panel's toggle closes the window, and opens it again.
    view->iwin_show();
    EXPECT_EQ(view->iiw(), nullptr);
    view->iwin_show();
    EXPECT_NE(view->iiw(), nullptr);
}
