#include "formats/ImageBudget.h"

#include "formats/ResultCodes.h"

#include <limits>

namespace {

constexpr int kDotsPerMetreAt72 = 2835;   // 72 / 0.0254, to the nearest

}

ImageBudget ImageBudget::ofMegabytes(int megabytes)
{
    return ofBytes(megabytes > 0 ? qint64(megabytes) * 1024 * 1024 : 0);
}

ImageBudget ImageBudget::ofBytes(qint64 bytes)
{
    ImageBudget budget;
    budget.m_bytes = bytes > 0 ? bytes : 0;
    return budget;
}

qint64 ImageBudget::imageBytes(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return -1;
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (depth <= 0)
        return -1;
    // Rows as QImage pads them; it refuses rows or totals past what an int indexes.
    const qint64 bytesPerLine = ((qint64(width) * depth + 31) / 32) * 4;
    constexpr qint64 kIntMax = std::numeric_limits<int>::max();
    if (bytesPerLine > kIntMax || bytesPerLine > (kIntMax - 32) / height)
        return -1;
    return bytesPerLine * height;
}

int ImageBudget::allows(int width, int height, QImage::Format format) const
{
    if (width <= 0 || height <= 0)
        return ResultCodes::kParamErr;
    const qint64 need = imageBytes(width, height, format);
    if (need < 0 || (m_bytes > 0 && need > m_bytes))
        return ResultCodes::kOutOfMemory;
    return 0;
}

int ImageBudget::allocate(int width, int height, QImage::Format format, QImage& out) const
{
    if (const int err = allows(width, height, format); err != 0)
        return err;
    QImage image(width, height, format);
    if (image.isNull())
        return ResultCodes::kOutOfMemory;
    // A picture file that tells no resolution counts as 72 dpi; a decoder that reads one
    // sets it over this.
    image.setDotsPerMeterX(kDotsPerMetreAt72);
    image.setDotsPerMeterY(kDotsPerMetreAt72);
    out = std::move(image);
    return 0;
}
