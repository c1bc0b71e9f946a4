/*
 * Does the size arithmetic for picture allocations in 64 bits and expands PackBits runs. allocate
 * gets the pixel bytes from bytesFor and holds them, with the caller's extra bytes, against the
 * limit before it makes a QImage. unpackBits stands apart: it fills memory the caller owns,
 * checking each run against the packed bytes left and cutting it at the end of the output.
 */
#include "formats/ImageRows.h"

#include "formats/ResultCodes.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ImageRows {

std::int64_t bytesFor(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return -1;
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Dividing keeps the test itself from overflowing; width * height is computed only after the
    // first half has shown that it fits.
    if (width > most / height || width * height > most / bytesPerPixel)
        return -1;
    return width * height * bytesPerPixel;
}

QImage allocate(std::int64_t width, std::int64_t height, QImage::Format format, std::int64_t extraBytes,
                std::int64_t limitBytes, int& code)
{
    if (width <= 0 || height <= 0) {
        code = ResultCodes::kDamagedFork;
        return {};
    }
    // Formats below 8 bits count as one byte per pixel, so a 100 x 10 one-bit picture is charged
    // 1000 bytes.
    const std::int64_t depth = std::max(1, QImage::toPixelFormat(format).bitsPerPixel() / 8);
    // The pixel bytes are tested against the limit first, so limitBytes - bytes cannot be negative
    // when extraBytes is compared with it.
    const std::int64_t bytes = bytesFor(width, height, depth);
    // QImage's own sides are ints; the budget is checked before anything is made.
    if (bytes < 0 || extraBytes < 0 || width > std::numeric_limits<int>::max() / 8
        || height > std::numeric_limits<int>::max() / 8 || bytes > limitBytes || extraBytes > limitBytes - bytes) {
        code = ResultCodes::kOutOfMemory;
        return {};
    }
    QImage image(int(width), int(height), format);
    code = image.isNull() ? ResultCodes::kOutOfMemory : 0;
    return image;
}

bool unpackBits(QByteArrayView packed, int unit, std::uint8_t* out, qsizetype outSize)
{
    qsizetype in = 0;
    qsizetype filled = 0;
    while (filled < outSize) {
        if (in >= packed.size())
            return false;
        const int header = static_cast<std::int8_t>(packed[in++]);
        // A header of -128 is a no-op in PackBits and has no data behind it.
        if (header == -128)
            continue;
        if (header >= 0) {
            // Header 2 with unit 2 means three words, so 6 bytes are taken literally.
            const qsizetype count = qsizetype(header + 1) * unit;
            if (count > packed.size() - in)
                return false;
            const qsizetype taken = std::min(count, outSize - filled);
            std::memcpy(out + filled, packed.data() + in, size_t(taken));
            in += count;
            filled += taken;
        } else {
            if (unit > packed.size() - in)
                return false;
            // Header -3 repeats the next unit 1 - (-3) = 4 times.
            for (int repeat = 0; repeat < 1 - header && filled < outSize; ++repeat)
                for (int i = 0; i < unit && filled < outSize; ++i)
                    out[filled++] = std::uint8_t(packed[in + i]);
            in += unit;
        }
    }
    return true;
}

}
