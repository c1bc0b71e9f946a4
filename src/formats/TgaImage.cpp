/*
 * Recognises a plausible TGA header and decodes such a picture into a QImage. Both entry points go
 * through the same header check, so they accept the same layouts. The decoder moves one offset
 * forward through image id, colour map and pixels, turns each stored pixel into a QRgb and places
 * it by a running pixel count. Plain and run-length data share that placement. The picture is
 * built in a local image and handed over only when complete, so a failure leaves the caller's
 * image as it was.
 */
#include "formats/TgaImage.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

#include <algorithm>
#include <vector>

namespace TgaImage {
namespace {

constexpr qsizetype kHeaderSize = 18;

struct Header {
    int idLength = 0;
    int mapType = 0;
    int type = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapBits = 0;
    int width = 0;
    int height = 0;
    int pixelBits = 0;
    int descriptor = 0;
    bool runs() const { return type >= 9; }
    // The run-length types are the plain ones plus 8, so the low three bits give the same kind for
    // both: 10 & 7 is 2.
    int kind() const { return type & 7; }   // 1 mapped, 2 true colour, 3 grey
};

bool validBits(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

bool readHeader(QByteArrayView bytes, Header& h)
{
    ByteReader r(bytes, ByteOrder::LittleEndian);
    h.idLength = r.u8();
    h.mapType = r.u8();
    h.type = r.u8();
    h.mapFirst = r.u16();
    h.mapLength = r.u16();
    h.mapBits = r.u8();
    r.skip(4);   // the origin on a screen
    h.width = r.u16();
    h.height = r.u16();
    h.pixelBits = r.u8();
    h.descriptor = r.u8();
    if (!r.ok() || h.mapType > 1 || h.width == 0 || h.height == 0 || (h.descriptor & 0xC0) != 0)
        return false;
    if (h.type != 1 && h.type != 2 && h.type != 3 && h.type != 9 && h.type != 10 && h.type != 11)
        return false;
    // Checked for true-colour and grey files too: they may carry a map, and its entry size is
    // needed to step over it.
    if (h.mapType == 1 && !validBits(h.mapBits))
        return false;
    switch (h.kind()) {
    case 1: return h.mapType == 1 && h.pixelBits == 8 && h.mapLength > 0;
    case 2: return validBits(h.pixelBits);
    default: return h.pixelBits == 8;
    }
}

// One pixel of bits bits at p as ARGB; alpha only when the file says it has some.
QRgb colourOf(const unsigned char* p, int bits, bool alpha)
{
    switch (bits) {
    case 8: return qRgb(p[0], p[0], p[0]);
    case 15:
    case 16: {
        const int v = p[0] | p[1] << 8;
        // The top bits are repeated in the low ones so that five bits reach the full range: 31
        // gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
        const auto scale = [](int five) { return five << 3 | five >> 2; };
        return qRgb(scale(v >> 10 & 31), scale(v >> 5 & 31), scale(v & 31));
    }
    case 24: return qRgb(p[2], p[1], p[0]);
    default: return alpha ? qRgba(p[2], p[1], p[0], p[3]) : qRgb(p[2], p[1], p[0]);
    }
}

}

bool hasHeader(QByteArrayView head)
{
    Header h;
    return head.size() >= kHeaderSize && readHeader(head, h);
}

int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    Header h;
    if (bytes.size() < kHeaderSize || !readHeader(bytes, h))
        return ResultCodes::kNoImageDecoder;
    qsizetype at = kHeaderSize + h.idLength;
    // The map: entries from mapFirst on, each of mapBits; a mapped pixel is an index into it.
    std::vector<QRgb> map;
    if (h.mapType == 1) {
        const int entryBytes = (h.mapBits + 7) / 8;
        const qsizetype mapBytes = qsizetype(h.mapLength) * entryBytes;
        // The first test keeps the subtraction from going negative when the id alone runs past the
        // end.
        if (at > bytes.size() || mapBytes > bytes.size() - at)
            return ResultCodes::kDamagedFork;
        if (h.kind() == 1) {
            map.reserve(std::size_t(h.mapLength));
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
            for (int i = 0; i < h.mapLength; ++i, p += entryBytes)
                map.push_back(colourOf(p, h.mapBits == 15 ? 16 : h.mapBits, h.mapBits == 32));
        }
        at += mapBytes;
    }
    // The fourth byte counts as alpha only when the descriptor claims alpha bits; otherwise the
    // picture is opaque whatever that byte holds.
    const bool alpha = h.kind() == 2 && h.pixelBits == 32 && (h.descriptor & 0x0F) != 0;
    QImage image;
    if (const int err = budget.allocate(h.width, h.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, image);
        err != 0)
        return err;

    const int pixelBytes = (h.pixelBits + 7) / 8;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype end = bytes.size();
    const auto pixel = [&](const unsigned char* p) -> QRgb {
        if (h.kind() != 1)
            return colourOf(p, h.pixelBits, alpha);
        // With mapFirst 16, pixel value 18 reads map[2]. A value outside the stored entries
        // becomes black instead of failing the file.
        const int index = p[0] - h.mapFirst;
        return index >= 0 && index < int(map.size()) ? map[std::size_t(index)] : qRgb(0, 0, 0);
    };
    const bool topDown = (h.descriptor & 0x20) != 0;
    const bool rightToLeft = (h.descriptor & 0x10) != 0;
    const qint64 count = qint64(h.width) * h.height;
    qint64 done = 0;
    const auto put = [&](QRgb colour) {
        // Rows run from the bottom up unless the descriptor says otherwise: in a 4 by 3 picture
        // pixel 9 is row 2, column 1 and lands at y 0, x 1.
        const int row = int(done / h.width);
        const int column = int(done % h.width);
        const int y = topDown ? row : h.height - 1 - row;
        const int x = rightToLeft ? h.width - 1 - column : column;
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
        ++done;
    };
    while (done < count) {
        if (!h.runs()) {
            if (at > end || pixelBytes > end - at)
                return ResultCodes::kDamagedFork;
            put(pixel(data + at));
            at += pixelBytes;
            continue;
        }
        if (at >= end)
            return ResultCodes::kDamagedFork;
        const int packet = data[at++];
        // A packet byte of 0x83 means 3 + 1 = 4 pixels. The count is cut to what the picture still
        // lacks, so a packet running past the last pixel cannot make put write outside the image.
        // A packet may cross a row end, since put works from the count alone.
        const qint64 length = std::min<qint64>((packet & 0x7F) + 1, count - done);
        if (packet & 0x80) {
            if (pixelBytes > end - at)
                return ResultCodes::kDamagedFork;
            const QRgb colour = pixel(data + at);
            at += pixelBytes;
            for (qint64 i = 0; i < length; ++i)
                put(colour);
        } else {
            // Tests the whole packet at once, so the loop below reads its pixels without further
            // checks.
            if (qint64(pixelBytes) * length > end - at)
                return ResultCodes::kDamagedFork;
            for (qint64 i = 0; i < length; ++i, at += pixelBytes)
                put(pixel(data + at));
        }
    }
    out = std::move(image);
    return 0;
}

}
