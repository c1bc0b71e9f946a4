/*
 * Draws a test picture, measures how far two pictures differ and runs the outside tools that write
 * pictures. A decoder test can save sample() with a tool, decode the file and hand both pictures
 * to largestDifference(). The tool functions go by an exit code of zero and do not look at the
 * file written.
 */
#include "formats/support/PictureWitness.h"

#include "support/Fixtures.h"

#include <algorithm>
#include <cstdlib>

namespace PictureWitness {

QImage sample(int width, int height, bool withAlpha)
{
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb pixel = qRgb(250, 240, 200);
            // Three bands by height: red and white halves, 16 colour steps, and a checkerboard of
            // 2 by 2 pixel cells. The integer division makes the steps: for width 64, x = 20 falls
            // in step 20 * 16 / 64 = 5, so red is 80 and blue 175.
            if (y < height / 3)
                pixel = x < width / 2 ? qRgb(200, 30, 40) : qRgb(255, 255, 255);
            else if (y < 2 * height / 3)
                pixel = qRgb((x * 16 / width) * 16, 90, 255 - (x * 16 / width) * 16);
            else if ((x / 2 + y / 2) % 2 == 0)
                pixel = qRgb(20, 20, 20);
            // For width 64 the clear band is x 0 to 7 and the half transparent one x 57 to 63.
            if (withAlpha && x < width / 8)
                pixel = qRgba(0, 0, 0, 0);
            else if (withAlpha && x > width * 7 / 8)
                pixel = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 128);
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

int largestDifference(const QImage& ours, const QImage& theirs, bool withAlpha)
{
    if (ours.isNull() || theirs.isNull() || ours.size() != theirs.size())
        return -1;
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32);
    const QImage b = theirs.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Alpha is compared before clear pixels are skipped, so clear against opaque still
            // counts as 255.
            if (withAlpha)
                largest = std::max(largest, std::abs(qAlpha(p) - qAlpha(q)));
            // A clear pixel's colour shows nowhere.
            if (withAlpha && (qAlpha(p) == 0 || qAlpha(q) == 0))
                continue;
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

bool hasConvert()
{
    return Fixtures::hasTool(QStringLiteral("convert"));
}

bool convert(const QStringList& arguments)
{
    return Fixtures::runTool(QStringLiteral("convert"), arguments).exitCode == 0;
}

bool buildPicture(const QStringList& arguments)
{
    return Fixtures::runTool(QStringLiteral("python3"),
                             QStringList{Fixtures::sourceDir() + QStringLiteral("/tests/formats/support/pictures.py")}
                                 + arguments)
               .exitCode
        == 0;
}

}
