/*
 * Turns the preview embedded in a camera raw file into a QImage, without developing the raw
 * picture itself. decodeCameraRaw opens the bytes in libraw, holds the sizes the file declares
 * against the budget, unpacks the preview and hands it to fromJpeg or fromBitmap by its type. Both
 * check the budget again with the sizes they actually find, and set out only on success, which is
 * reported as 0.
 */
#include "multimedia/mediamodule/MediaModuleParts.h"

#include "formats/ImageBudget.h"
#include "formats/ResultCodes.h"

#include <QBuffer>
#include <QImageReader>

#include <libraw/libraw.h>

#include <memory>

namespace {

struct RawCloser {
    void operator()(libraw_data_t* raw) const { libraw_close(raw); }
};
struct ImageFreer {
    void operator()(libraw_processed_image_t* image) const { libraw_dcraw_clear_mem(image); }
};

int fromJpeg(const libraw_processed_image_t& thumb, const ImageBudget& budget, QImage& out)
{
    // Borrows the preview's bytes without a copy, so thumb has to outlive the reader; the decoded
    // image has pixels of its own.
    QByteArray jpeg = QByteArray::fromRawData(reinterpret_cast<const char*>(thumb.data), thumb.data_size);
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    const QSize size = reader.size();
    if (const int err = budget.allows(size.width(), size.height(), QImage::Format_RGB32); err != 0)
        return err;
    QImage image = reader.read();
    if (image.isNull())
        return ResultCodes::kNoImageDecoder;
    out = std::move(image);
    return 0;
}

int fromBitmap(const libraw_processed_image_t& thumb, const ImageBudget& budget, QImage& out)
{
    const int colours = thumb.colors;
    if (thumb.bits != 8 || (colours != 1 && colours != 3))
        return ResultCodes::kNoImageDecoder;
    // Computed in 64 bits because 65535 x 65535 x 3 is about 12.9 billion, beyond an int. A 160 x
    // 120 colour preview needs 57600 bytes; with fewer, the loop below would read past the data.
    const qint64 need = qint64(thumb.width) * thumb.height * colours;
    if (need > thumb.data_size)
        return ResultCodes::kDamagedFork;
    QImage image;
    if (const int err = budget.allocate(thumb.width, thumb.height, QImage::Format_RGB32, image); err != 0)
        return err;
    const unsigned char* at = thumb.data;
    for (int y = 0; y < thumb.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < thumb.width; ++x, at += colours)
            row[x] = colours == 3 ? qRgb(at[0], at[1], at[2]) : qRgb(at[0], at[0], at[0]);
    }
    out = std::move(image);
    return 0;
}

}

int MediaModuleParts::decodeCameraRaw(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    const std::unique_ptr<libraw_data_t, RawCloser> raw(libraw_init(0));
    if (!raw)
        return ResultCodes::kOutOfMemory;
    // libraw only reads the buffer; its C interface just lacks the const.
    void* data = const_cast<char*>(bytes.data());
    if (libraw_open_buffer(raw.get(), data, static_cast<size_t>(bytes.size())) != LIBRAW_SUCCESS)
        return ResultCodes::kDamagedFork;
    // The declared size is checked before libraw unpacks (and allocates) the preview.
    const libraw_thumbnail_t& declared = raw->thumbnail;
    // A size left at zero skips this check; fromJpeg or fromBitmap still makes its own.
    if (declared.twidth > 0 && declared.theight > 0) {
        if (const int err = budget.allows(declared.twidth, declared.theight, QImage::Format_RGB32); err != 0)
            return err;
    }
    if (budget.bytes() > 0 && qint64(declared.tlength) > budget.bytes())
        return ResultCodes::kOutOfMemory;
    if (libraw_unpack_thumb(raw.get()) != LIBRAW_SUCCESS)
        return ResultCodes::kNoImageDecoder;
    int error = 0;
    // Declared after raw, so it is freed before the handle closes.
    const std::unique_ptr<libraw_processed_image_t, ImageFreer> thumb(libraw_dcraw_make_mem_thumb(raw.get(), &error));
    if (!thumb || error != 0)
        return ResultCodes::kNoImageDecoder;
    if (thumb->type == LIBRAW_IMAGE_JPEG)
        return fromJpeg(*thumb, budget, out);
    return fromBitmap(*thumb, budget, out);
}
