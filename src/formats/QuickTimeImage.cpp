#include "formats/QuickTimeImage.h"

#include "formats/ByteReader.h"
#include "formats/ImageRows.h"
#include "formats/ResultCodes.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

int decodeRaw(QByteArrayView data, int width, int height, int depth, std::int64_t limitBytes, QImage& out)
{
    if (depth != 24 && depth != 32)
        return ResultCodes::kNoCodec;
    const qsizetype pixelBytes = depth / 8;
    const std::int64_t rowBytes = std::int64_t(width) * pixelBytes;
    if (width <= 0 || height <= 0 || rowBytes * height > data.size())
        return ResultCodes::kDamagedFork;
    int code = 0;
    QImage image = ImageRows::allocate(width, height, depth == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32,
                                       0, limitBytes, code);
    if (code != 0)
        return code;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(data.data()) + y * rowBytes;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, row += pixelBytes)
            line[x] = depth == 32 ? qRgba(row[1], row[2], row[3], row[0]) : qRgb(row[0], row[1], row[2]);
    }
    out = image;
    return 0;
}

}

bool QuickTimeImage::probe(QByteArrayView head)
{
    if (head.size() < 8)
        return false;
    const QByteArrayView type = head.sliced(4, 4);
    return type == "idsc" || type == "idat" || type == "pnot" || type == "iicc";
}

int QuickTimeImage::decode(QByteArrayView bytes, std::int64_t limitBytes, QImage& out)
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
            if (size == 1)
                size = reader.u64();
            else if (size == 0)
                size = std::uint64_t(reader.size() - start);
            const qsizetype header = reader.position() - start;
            if (!reader.ok() || size < std::uint64_t(header) || size > std::uint64_t(reader.size() - start))
                return ResultCodes::kDamagedFork;
            const QByteArrayView body = reader.view(qsizetype(size) - header);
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
        return decodeDescribed(description, data, limitBytes, out);
    } catch (...) {
        return ResultCodes::kDamagedFork;
    }
}

int QuickTimeImage::decodeDescribed(QByteArrayView description, QByteArrayView data, std::int64_t limitBytes,
                                    QImage& out)
{
    try {
        ByteReader reader(description);
        const std::int32_t size = reader.i32();
        const QByteArrayView codec = reader.view(4);
        reader.seek(32);
        const int width = reader.i16();
        const int height = reader.i16();
        reader.seek(44);
        const std::int32_t dataSize = reader.i32();
        reader.seek(82);
        const int depth = reader.i16();
        if (!reader.ok() || size < kDescriptionSize || width <= 0 || height <= 0)
            return ResultCodes::kDamagedFork;
        // A data size of 0 leaves the data as long as what holds it.
        if (dataSize < 0 || dataSize > data.size())
            return ResultCodes::kDamagedFork;
        if (dataSize > 0)
            data = data.first(dataSize);
        if (codec == "jpeg")
            return decodeJpeg(data, limitBytes, out);
        if (codec == "raw ")
            return decodeRaw(data, width, height, depth, limitBytes, out);
        return ResultCodes::kNoCodec;
    } catch (...) {
        return ResultCodes::kDamagedFork;
    }
}

int QuickTimeImage::decodeJpeg(QByteArrayView data, std::int64_t limitBytes, QImage& out)
{
    try {
        QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            return ResultCodes::kDamagedFork;
        const std::int64_t bytesNeeded = ImageRows::bytesFor(size.width(), size.height(), 4);
        if (bytesNeeded < 0 || bytesNeeded > limitBytes)
            return ResultCodes::kOutOfMemory;
        // Qt's own check, in whole megabytes, as a second guard.
        reader.setAllocationLimit(int(std::clamp<std::int64_t>((limitBytes + kMegabyte - 1) / kMegabyte, 1, 1 << 30)));
        QImage image;
        if (!reader.read(&image) || image.isNull())
            return ResultCodes::kDamagedFork;
        out = image;
        return 0;
    } catch (...) {
        return ResultCodes::kDamagedFork;
    }
}
