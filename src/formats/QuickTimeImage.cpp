/*
 * Decodes QuickTime still images into a QImage. A whole file is walked atom by atom until its end
 * to find the description and the data, which then go through the same path as a description and
 * data supplied directly. That path reads the fixed fields, trims the data, picks the decoder by
 * codec and finally sets the resolution. The decoders ask the budget before they make pixels and
 * assign out as their last step. The byte views point into the caller's memory, which must stay in
 * place during the call.
 */
#include "formats/QuickTimeImage.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace {

constexpr double kMetresInAnInch = 0.0254;
constexpr double kFixedOne = 65536.0;
constexpr double kDefaultDpi = 72.0;

// The description's resolution, not the compressed data's: Qt's JPEG reader gives data that
// tells none the screen's.
void takeDescribedResolution(QImage& image, std::uint32_t horizontal, std::uint32_t vertical)
{
    // One zero resolution sends both axes to the default, so that the pixels stay square.
    // 0x00480000 is 72 dpi, which becomes 72 / 0.0254, rounded to 2835 dots per metre.
    const double x = horizontal > 0 && vertical > 0 ? horizontal / kFixedOne : kDefaultDpi;
    const double y = horizontal > 0 && vertical > 0 ? vertical / kFixedOne : kDefaultDpi;
    image.setDotsPerMeterX(int(std::lround(x / kMetresInAnInch)));
    image.setDotsPerMeterY(int(std::lround(y / kMetresInAnInch)));
}

int decodeRaw(QByteArrayView data, int width, int height, int depth, const ImageBudget& budget, QImage& out)
{
    if (depth != 24 && depth != 32)
        return ResultCodes::kNoImageDecoder;
    const qsizetype pixelBytes = depth / 8;
    // Rows follow each other without padding. The product is 64 bits wide because 32767 x 32767
    // pixels of 4 bytes no longer fit into 32 bits.
    const std::int64_t rowBytes = std::int64_t(width) * pixelBytes;
    const QImage::Format format = depth == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (const int code = budget.allows(width, height, format); code != 0)
        return code;
    // Checked before the loop, which reads rows without further tests; surplus bytes at the end
    // are ignored.
    if (rowBytes * height > data.size())
        return ResultCodes::kDamagedFork;
    QImage image;
    if (const int code = budget.allocate(width, height, format, image); code != 0)
        return code;
    for (int y = 0; y < height; ++y) {
        // A 32-bit pixel is stored as alpha, red, green, blue, hence row[0] as the last argument;
        // a 24-bit one is red, green, blue.
        const auto* row = reinterpret_cast<const std::uint8_t*>(data.data()) + y * rowBytes;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, row += pixelBytes)
            line[x] = depth == 32 ? qRgba(row[1], row[2], row[3], row[0]) : qRgb(row[0], row[1], row[2]);
    }
    out = image;
    return 0;
}

}

bool QuickTimeImage::hasHeader(QByteArrayView head)
{
    if (head.size() < 8)
        return false;
    // The type follows the four size bytes; the size itself is not examined here.
    const QByteArrayView type = head.sliced(4, 4);
    return type == "idsc" || type == "idat" || type == "pnot" || type == "iicc";
}

int QuickTimeImage::decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    try {
        ByteReader reader(bytes);
        QByteArrayView description;
        QByteArrayView data;
        bool haveDescription = false;
        bool haveData = false;
        while (!reader.atEnd()) {
            const qsizetype start = reader.position();
            std::uint64_t size = reader.u32();
            const QByteArrayView type = reader.view(4);
            // Size 1 means that a 64-bit size follows the type, making the header 16 bytes instead
            // of 8; size 0 means that the atom runs to the end of the file.
            if (size == 1)
                size = reader.u64();
            else if (size == 0)
                size = std::uint64_t(reader.size() - start);
            // The size includes the header, so an atom of 94 bytes with a short header has a body
            // of 86. A smaller size than the header would make the body's length negative.
            const qsizetype header = reader.position() - start;
            if (!reader.ok() || size < std::uint64_t(header) || size > std::uint64_t(reader.size() - start))
                return ResultCodes::kDamagedFork;
            const QByteArrayView body = reader.view(qsizetype(size) - header);
            // The first atom of each kind wins and the two may come in either order; others are
            // stepped over.
            if (type == "idsc" && !haveDescription) {
                description = body;
                haveDescription = true;
            } else if (type == "idat" && !haveData) {
                data = body;
                haveData = true;
            }
        }
        if (!haveDescription || !haveData)
            return ResultCodes::kDamagedFork;
        return decodeDescribed(description, data, budget, out);
    } catch (...) {
        return ResultCodes::kDamagedFork;
    }
}

int QuickTimeImage::decodeDescribed(QByteArrayView description, QByteArrayView data, const ImageBudget& budget,
                                    QImage& out)
{
    try {
        ByteReader reader(description);
        const std::int32_t size = reader.i32();
        const QByteArrayView codec = reader.view(4);
        // Seeks go to fixed places in the description, passing over fields that are not needed.
        reader.seek(32);
        const int width = reader.i16();
        const int height = reader.i16();
        const std::uint32_t horizontal = reader.u32();
        const std::uint32_t vertical = reader.u32();
        reader.seek(44);
        const std::int32_t dataSize = reader.i32();
        reader.seek(82);
        const int depth = reader.i16();
        if (!reader.ok() || size < kDescriptionSize || width <= 0 || height <= 0)
            return ResultCodes::kDamagedFork;
        // A data size of 0 leaves the data as long as what holds it.
        if (dataSize < 0 || dataSize > data.size())
            return ResultCodes::kDamagedFork;
        // Whatever follows the stated size does not belong to the picture and is cut off before
        // decoding.
        if (dataSize > 0)
            data = data.first(dataSize);
        // Stays as it is when neither codec below matches. The description's width, height and
        // depth are used for raw data only; a JPEG brings its own size.
        int code = ResultCodes::kNoImageDecoder;
        if (codec == "jpeg")
            code = decodeJpeg(data, budget, out);
        else if (codec == "raw ")
            code = decodeRaw(data, width, height, depth, budget, out);
        // Runs only after success, as out may still hold the caller's earlier picture otherwise.
        if (code == 0)
            takeDescribedResolution(out, horizontal, vertical);
        return code;
    } catch (...) {
        return ResultCodes::kDamagedFork;
    }
}

int QuickTimeImage::decodeJpeg(QByteArrayView data, const ImageBudget& budget, QImage& out)
{
    try {
        // Wraps the caller's bytes without copying them. The array is declared before the buffer
        // and the reader, so it outlives both.
        QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            return ResultCodes::kDamagedFork;
        // The header's size against the budget before a pixel is decoded (Qt's reader keeps its
        // own process-wide limit as well).
        if (const int code = budget.allows(size.width(), size.height(), QImage::Format_RGB32); code != 0)
            return code;
        // Decoded into a local image, so a read that fails halfway does not disturb out.
        QImage image;
        if (!reader.read(&image) || image.isNull())
            return ResultCodes::kDamagedFork;
        out = image;
        return 0;
    } catch (...) {
        return ResultCodes::kDamagedFork;
    }
}
