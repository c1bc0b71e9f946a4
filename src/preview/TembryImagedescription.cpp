#include "preview/TembryImagedescription.h"

#include "formats/GifInfo.h"
#include "preview/ImageReading.h"

#include <QImage>
#include <QImageReader>

namespace {

QString colourModel(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return QStringLiteral("Indexed");
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return QStringLiteral("Grayscale");
    default:
        break;
    }
    return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha ? QStringLiteral("RGBA")
                                                                                   : QStringLiteral("RGB");
}

// The bits a pixel of the format holds: a 32-bit format whose fourth byte is only padding
// holds 24, which is what a 24-bit file is decoded into.
int depthOf(QImage::Format format)
{
    const QPixelFormat pixel = QImage::toPixelFormat(format);
    if (pixel.colorModel() == QPixelFormat::RGB && pixel.alphaUsage() == QPixelFormat::IgnoresAlpha)
        return pixel.redSize() + pixel.greenSize() + pixel.blueSize();
    return pixel.bitsPerPixel();
}

// A GIF's pixels are indexes into a table of 2 to 256 colours: 1 to 8 bits. Qt's reader tells
// no format before decoding, and decodes into 32-bit pixels.
void takeGifColours(QByteArrayView head, QString& mode, int& bit)
{
    GifInfo gif;
    (void)GifInfo::read(head, gif);   // a head cut short still holds the first frame's table
    if (gif.colours <= 0)
        return;
    mode = QStringLiteral("Indexed");
    bit = 1;
    while ((1 << bit) < gif.colours && bit < 8)
        ++bit;
}

}

void TembryImagedescription::getMeasFromQTImp(QImageReader* reader, QByteArrayView head)
{
    if (!reader)
        return;
    // Asked first: some readers count only before they are asked for the size.
    const int count = reader->imageCount();
    const QSize size = reader->size();
    if (!size.isValid())
        return;
    width = size.width();
    height = size.height();
    const QImage::Format format = reader->imageFormat();
    if (format != QImage::Format_Invalid) {
        mode = colourModel(format);
        bit = depthOf(format);
    }
    codec = QString::fromLatin1(reader->format()).toUpper();
    if (reader->format() == "gif")
        takeGifColours(head, mode, bit);
    frames = qMax(count, 1);
    quality = 0;
}

void TembryImagedescription::takeResolution(const QImage& image)
{
    if (image.isNull())
        return;
    hres = ImageReading::dotsPerInch(image.dotsPerMeterX());
    vres = ImageReading::dotsPerInch(image.dotsPerMeterY());
}

void TembryImagedescription::takeDecoded(const QImage& image, const QByteArray& format)
{
    if (image.isNull())
        return;
    width = image.width();
    height = image.height();
    // A decoder that keeps every picture with alpha (PCX) still tells an opaque one as RGB.
    const QImage::Format opaque = image.hasAlphaChannel() && ImageReading::opaqueEverywhere(image)
        ? QImage::Format_RGB32 : image.format();
    mode = colourModel(opaque);
    bit = depthOf(opaque);
    codec = QString::fromLatin1(format).toUpper();
    frames = qMax(frames, 1);
    takeResolution(image);
}
