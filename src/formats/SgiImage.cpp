/*
 * Turns channel-by-channel rows into QImage pixels. decode reads the header, refuses what it
 * cannot show, gets the image from the budget, then for each row fills one byte buffer per shown
 * channel and mixes the buffers into pixels. Plain rows are found by arithmetic, coded ones
 * through the two tables and decodeRow. The picture is moved to out only after the last row.
 */
#include "formats/SgiImage.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

#include <vector>

namespace SgiImage {
namespace {

constexpr qsizetype kHeaderSize = 512;
constexpr int kMagic = 474;

struct Header {
    int storage = 0;
    int valueSize = 0;
    int dimension = 0;
    int width = 0;
    int height = 0;
    int channels = 0;
    std::uint32_t colourMap = 0;
};

// A true result says the fields are in range, not that there is a picture: zero sizes, zero
// channels and a colour map pass here, and the callers sort them out.
bool readHeader(QByteArrayView bytes, Header& h)
{
    ByteReader r(bytes);
    if (r.u16() != kMagic)
        return false;
    h.storage = r.u8();
    h.valueSize = r.u8();
    h.dimension = r.u16();
    h.width = r.u16();
    h.height = r.u16();
    h.channels = r.u16();
    r.seek(104);
    h.colourMap = r.u32();
    if (!r.ok() || h.storage > 1 || h.valueSize < 1 || h.valueSize > 2 || h.dimension < 1 || h.dimension > 3)
        return false;
    // Fewer dimensions leave the later sizes meaningless.
    if (h.dimension < 3)
        h.channels = 1;
    if (h.dimension < 2)
        h.height = 1;
    return true;
}

// One row of one channel into values (width bytes, the high byte of 16-bit values).
bool decodeRow(QByteArrayView row, int valueSize, QByteArray& values)
{
    ByteReader r(row);
    qsizetype at = 0;
    const qsizetype width = values.size();
    while (true) {
        // With 2-byte values the code is 2 bytes wide as well and its low byte carries the count,
        // hence the mask.
        const auto head = static_cast<std::uint32_t>(r.readUnsigned(valueSize)) & 0xFF;
        if (!r.ok())
            return false;
        // The low seven bits count values and the top bit tells literals from a repeat: 0x83 is
        // followed by three values to copy, 0x05 by one value to write five times.
        const int count = head & 0x7F;
        // A zero count ends the row, which is good only if exactly width values came before it. A
        // row whose bytes run out without this mark is refused by the read above.
        if (count == 0)
            return at == width;
        // Keeps a run from writing past the buffer: with width 10 and 8 values done, a count of 3
        // fails.
        if (count > width - at)
            return false;
        if (head & 0x80) {
            for (int i = 0; i < count; ++i)
                values[at++] = static_cast<char>(r.readUnsigned(valueSize) >> (8 * (valueSize - 1)));
        } else {
            const char value = static_cast<char>(r.readUnsigned(valueSize) >> (8 * (valueSize - 1)));
            for (int i = 0; i < count; ++i)
                values[at++] = value;
        }
        if (!r.ok())
            return false;
    }
}

} // namespace

bool hasHeader(QByteArrayView head)
{
    Header h;
    return head.size() >= kHeaderSize && readHeader(head, h) && h.colourMap == 0;
}

int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    Header h;
    if (bytes.size() < kHeaderSize || !readHeader(bytes, h))
        return ResultCodes::kDamagedFork;
    if (h.colourMap != 0 || h.channels < 1)
        return ResultCodes::kNoImageDecoder;
    if (h.width == 0 || h.height == 0)
        return ResultCodes::kDamagedFork;
    // Channels past the fourth (rare) are not shown.
    const int shown = std::min(h.channels, 4);
    const QImage::Format format = shown == 1 ? QImage::Format_Grayscale8
        : shown == 3                         ? QImage::Format_RGB32
                                             : QImage::Format_ARGB32;
    QImage image;
    if (const int err = budget.allocate(h.width, h.height, format, image); err != 0)
        return err;

    // Counts the rows of all stored channels, shown or not, because the table of lengths starts
    // after the offsets of them all.
    const qint64 rows = qint64(h.height) * h.channels;
    const qint64 rowBytes = qint64(h.width) * h.valueSize;
    // One row per shown channel, used again for each y; both branches below fill a buffer
    // completely, so nothing of the row before is left in it.
    std::vector<QByteArray> planes(shown, QByteArray(h.width, '\0'));
    ByteReader tables(bytes);
    tables.seek(kHeaderSize);
    if (h.storage == 1 && !tables.has(rows * 8))
        return ResultCodes::kDamagedFork;
    if (h.storage == 0 && rowBytes * rows > bytes.size() - kHeaderSize)
        return ResultCodes::kDamagedFork;

    for (int y = 0; y < h.height; ++y) {
        for (int c = 0; c < shown; ++c) {
            // Rows are numbered channel after channel. With height 10 and 3 channels, row 3 of
            // channel 2 is 23: its offset lies at 512 + 23 * 4 = 604 and its length at 512 + (30 +
            // 23) * 4 = 724.
            const qint64 index = qint64(c) * h.height + y;
            if (h.storage == 1) {
                ByteReader at(bytes);
                at.seek(kHeaderSize + index * 4);
                const std::uint32_t offset = at.u32();
                at.seek(kHeaderSize + (rows + index) * 4);
                const std::uint32_t length = at.u32();
                // Subtracting offset instead of adding length keeps the test from wrapping in 32
                // bits; it must come before sliced, which needs a range inside bytes.
                if (!at.ok() || offset > bytes.size() || length > bytes.size() - offset)
                    return ResultCodes::kDamagedFork;
                if (!decodeRow(bytes.sliced(offset, length), h.valueSize, planes[c]))
                    return ResultCodes::kDamagedFork;
            } else {
                ByteReader plain(bytes.sliced(kHeaderSize + index * rowBytes, rowBytes));
                for (int x = 0; x < h.width; ++x)
                    planes[c][x] = static_cast<char>(plain.readUnsigned(h.valueSize) >> (8 * (h.valueSize - 1)));
            }
        }
        // Rows are stored from the bottom up.
        uchar* line = image.scanLine(h.height - 1 - y);
        const auto v = [&](int c, int x) { return static_cast<std::uint8_t>(planes[c][x]); };
        for (int x = 0; x < h.width; ++x) {
            switch (shown) {
            case 1: line[x] = v(0, x); break;
            case 2: reinterpret_cast<QRgb*>(line)[x] = qRgba(v(0, x), v(0, x), v(0, x), v(1, x)); break;
            case 3: reinterpret_cast<QRgb*>(line)[x] = qRgb(v(0, x), v(1, x), v(2, x)); break;
            default: reinterpret_cast<QRgb*>(line)[x] = qRgba(v(0, x), v(1, x), v(2, x), v(3, x)); break;
            }
        }
    }
    out = std::move(image);
    return 0;
}

}
