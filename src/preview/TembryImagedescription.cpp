#include "preview/TembryImagedescription.h"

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

}

void TembryImagedescription::getMeasFromQTImp(QImageReader* reader)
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
        bit = QImage::toPixelFormat(format).bitsPerPixel();
    }
    codec = QString::fromLatin1(reader->format()).toUpper();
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
