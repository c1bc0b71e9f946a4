/*
 * Checks the texts the magnifier shows for a picture's measurements and colour, the loupe's size
 * rule, and that a drawn value keeps clear of its label. The first test runs the whole path, from
 * a generated TIFF through the picture holder to the text; the table tests call the static
 * functions with made-up measurements. The last one renders the canvas and searches the pixels, so
 * it holds for whatever font is installed.
 */
#include "preview/ImageInfoCanvas.h"
#include "preview/PPictureClass.h"
#include "preview/imageinfoModul.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImage>

#include <gtest/gtest.h>

using ImageInfoTextsTest = TempHomeTest;

namespace {

// The defaults describe a 24-bit TIFF without a named mode, so a case spells out only what matters
// to it.
TembryImagedescription measured(int width, int height, int hres, int vres, const QString& mode = QString(), int bit = 24,
                                const QString& codec = QStringLiteral("TIFF"))
{
    TembryImagedescription idc;
    idc.width = width;
    idc.height = height;
    idc.hres = hres;
    idc.vres = vres;
    idc.mode = mode;
    idc.bit = bit;
    idc.codec = codec;
    return idc;
}

QStringList lines(const QString& text)
{
    // The text ends each line with a carriage return, so the split leaves an empty last entry.
    return text.split(QLatin1Char('\r'));
}

}

// A letter-size page scanned at 300 dpi, made by ImageMagick and measured by exiftool: the
// holder's measurements give the window its pixel and physical sizes, and the colour of its
// pixels reads back in hexadecimal.
TEST_F(ImageInfoTextsTest, ALetterPageAt300DpiReadsAsItsPrintSize)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")) || !Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "convert or exiftool is not installed";
    const QString tiff = workPath(QStringLiteral("letter.tif"));
    // 2550 / 300 is 8.5 inches and 3300 / 300 is 11; times 25.4 that is 215.9 and 279.4 mm.
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("convert"), {"-size", "2550x3300", "xc:rgb(10,0,255)", "-density", "300",
                                                            "-units", "PixelsPerInch", tiff})
                  .exitCode,
              0);
    const auto witness = Fixtures::runTool(QStringLiteral("exiftool"), {"-s3", "-ImageWidth", "-XResolution", tiff});
    ASSERT_EQ(witness.exitCode, 0);
    // Confirms the file itself first, so a wrong size further down is not the generator's doing.
    ASSERT_EQ(QString::fromUtf8(witness.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), (QStringList{"2550", "300"}));

    PPictureClass holder;
    ASSERT_EQ(holder.PPgetpreview(FolderItem::fromPath(tiff), QStringLiteral(".tif"), 400, 300, 0, 3072, 1), 0);
    const PictureRef shown = holder.PPgetfitPreview(400, 300, 1, 0, -99, false);
    ASSERT_NE(shown, nullptr);
    const QStringList inches = lines(ImageInfoCanvas::valueText(holder.idc(), false));
    // Guards the indexing below; an unmeasured picture gives a single line.
    ASSERT_GE(inches.size(), 3);
    EXPECT_EQ(inches[0], "2550 x 3300 px");
    EXPECT_EQ(inches[1], "8.50 x 11.00 \"");
    EXPECT_EQ(inches[2], "300 dpi");
    EXPECT_EQ(lines(ImageInfoCanvas::valueText(holder.idc(), true))[1], "215.9 x 279.4 mm");
    // The page has one colour throughout: 10, 0, 255 is 0A, 00, FF.
    EXPECT_EQ(ImageInfoCanvas::hexColor(QColor(shown->pixel(shown->width() / 2, shown->height() / 2))), "0A00FF");
}

TEST(ImageInfoTexts, TheValueColumnFollowsTheMeasurements)
{
    // Size is pixels over resolution: 640 / 72 = 8.89 inches, times 25.4 gives 225.8 mm. Each side
    // uses its own resolution, 600 / 300 = 2 and 600 / 150 = 4, while the dpi line shows the
    // horizontal one. If either resolution is 0 the size line is empty but stays, so the lines
    // after it keep their places.
    const struct {
        const char* name;
        std::optional<TembryImagedescription> idc;
        bool metric;
        QString expected;
    } cases[] = {
        {"nothing measured", std::nullopt, false, "No information available"},
        {"a width of 0 measures nothing", measured(0, 300, 72, 72), false, "No information available"},
        {"an empty mode reads RGB", measured(640, 480, 72, 72, QString(), 24, QStringLiteral("JPEG")), false,
         "640 x 480 px\r8.89 x 6.67 \"\r72 dpi\rRGB, 24 bit\rJPEG\r"},
        {"a named mode", measured(640, 480, 72, 72, QStringLiteral("CMYK"), 32), true,
         "640 x 480 px\r225.8 x 169.3 mm\r72 dpi\rCMYK, 32 bit\rTIFF\r"},
        {"each side by its own resolution", measured(600, 600, 300, 150), false,
         "600 x 600 px\r2.00 x 4.00 \"\r300 dpi\rRGB, 24 bit\rTIFF\r"},
        // A file without a resolution has no physical size to show.
        {"no horizontal resolution", measured(640, 480, 0, 72), false, "640 x 480 px\r\r0 dpi\rRGB, 24 bit\rTIFF\r"},
        {"no vertical resolution", measured(640, 480, 72, 0), true, "640 x 480 px\r\r72 dpi\rRGB, 24 bit\rTIFF\r"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ImageInfoCanvas::valueText(row.idc, row.metric), row.expected);
    }
}

TEST(ImageInfoTexts, ColourChannelsReadAsComplementAndHex)
{
    // The complement is (255 - value) / 255 in percent: 128 gives 127 / 255 = 49.8, and 253 gives
    // 2 / 255 = .8, written without a leading zero.
    const struct {
        int value;
        const char* complement;
    } channels[] = {{0, "100.0 %"}, {255, ".0 %"}, {253, ".8 %"}, {128, "49.8 %"}, {10, "96.1 %"}};
    for (const auto& row : channels) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(ImageInfoCanvas::complement(row.value), row.complement);
    }
    EXPECT_EQ(ImageInfoCanvas::hexColor(QColor(10, 0, 255)), "0A00FF");
    // 171 is AB, and 1 is padded to 01.
    EXPECT_EQ(ImageInfoCanvas::hexColor(QColor(255, 171, 1)), "FFAB01");
}

// The loupe never shrinks below 120; the larger side of the loupe canvas counts.
TEST(ImageInfoTexts, TheLoupeSizeFollowsTheCanvasFrom120Up)
{
    // No fixture resets the setting here, so the test saves it and puts it back at the end.
    const int saved = imageinfoModul::EimageinfoPsize;
    imageinfoModul::EimageinfoPsize = 0;
    EXPECT_EQ(imageinfoModul::getimageinfoPsize(), 120);
    const struct {
        // The larger side is stored as it is and the minimum applies on reading: 100 x 110 stores
        // 110 but is used as 120.
        int width, height, stored, used;
    } cases[] = {{200, 150, 200, 200}, {100, 110, 110, 120}, {130, 240, 240, 240}, {121, 121, 121, 121}};
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        imageinfoModul::setimageinfoPsize(row.width, row.height);
        EXPECT_EQ(imageinfoModul::EimageinfoPsize, row.stored);
        EXPECT_EQ(imageinfoModul::getimageinfoPsize(), row.used);
    }
    imageinfoModul::EimageinfoPsize = saved;
}

// "Resolution" is drawn bold; in this machine's font it reached past the value column and ran
// into its value. The value starts clear of the label's ink.
TEST(ImageInfoTexts, TheResolutionsValueStartsClearOfItsLabel)
{
    // grab() paints the canvas into an image without showing it on the screen.
    const auto render = [](const std::optional<TembryImagedescription>& idc) {
        ImageInfoCanvas canvas;
        canvas.resize(177, 150);
        canvas.setGcolor(Qt::white);
        canvas.setIdc(idc);
        return canvas.grab().toImage();
    };
    // Whether column x has a dark pixel between the rows top and bottom, both included.
    const auto ink = [](const QImage& image, int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        }
        return false;
    };
    // Without measurements only the labels stand in the rows below the first: the second band
    // of ink down the left edge is "Resolution" (the line above it has no label).
    const QImage labels = render(std::nullopt);
    // First and last row of each run of inked rows, looking at the 40 leftmost columns only.
    QList<std::pair<int, int>> bands;
    for (int y = 0; y < 85; ++y) {
        bool any = false;
        for (int x = 0; x < 40 && !any; ++x)
            any = qGray(labels.pixel(x, y)) < 160;
        // A blank row in between starts a new band: after a band ending at row 12, ink in row 13
        // extends it, but ink next seen in row 14 opens another.
        if (any && (bands.isEmpty() || bands.last().second < y - 1))
            bands.append({y, y});
        else if (any)
            bands.last().second = y;
    }
    ASSERT_GE(bands.size(), 2);
    const auto [top, bottom] = bands.at(1);
    int labelEnd = 0;
    // Ends up at the rightmost inked column, so gaps between letters do not matter. The canvas's
    // last column is left out.
    for (int x = 0; x < labels.width() - 1; ++x) {
        if (ink(labels, x, top, bottom))
            labelEnd = x;
    }
    // A label this short would mean the wrong band was found, and the check below would prove
    // nothing.
    ASSERT_GT(labelEnd, 30);
    // Same canvas size, so the label's rows and its end apply to this image too; the two columns
    // after the label must stay blank.
    const QImage shown = render(measured(640, 480, 96, 96));
    for (int x = labelEnd + 1; x <= labelEnd + 2; ++x)
        EXPECT_FALSE(ink(shown, x, top, bottom)) << "ink at " << x << " right after the label ending at " << labelEnd;
}
