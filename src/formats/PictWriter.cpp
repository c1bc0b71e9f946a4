/*
 * Builds a PICT in memory in one pass: picture header, clip region, one 32-bit direct bitmap, end
 * opcode. encode first flattens the image onto white, then writes the fields in their fixed order
 * and the rows after them. The leading size can only be filled in once the rest has been written.
 */
#include "formats/PictWriter.h"

#include "formats/ByteWriter.h"
#include "formats/PackBits.h"

#include <QPainter>

namespace PictWriter {

namespace {

constexpr std::uint32_t kResolution72 = 0x00480000;   // 72 dpi, 16.16 fixed point

// The same rectangle at the origin serves as frame, clip, bounds, source and destination, so the
// bitmap is drawn unscaled.
void rect(ByteWriter& out, int width, int height)
{
    out.u16(0).u16(0).u16(std::uint16_t(height)).u16(std::uint16_t(width));
}

// The picture on white, as 0xffRRGGBB pixels.
QImage opaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

}

QByteArray encode(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    // At 4095 pixels a row takes 16380 bytes, which still fits the 14 bits of the row size.
    if (image.isNull() || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return {};
    const QImage pixels = opaque(image);
    const int rowBytes = width * 4;

    QByteArray bytes;
    ByteWriter out(bytes);
    out.u16(0);                                    // size: patched at the end
    rect(out, width, height);
    out.u16(0x0011).u16(0x02FF);                   // version 2
    // The data of 0x0C00 is 24 bytes: 12 up to the resolutions, the 8-byte rectangle and 4 of
    // reserve.
    out.u16(0x0C00).i16(-2).u16(0).u32(kResolution72).u32(kResolution72);
    rect(out, width, height);
    out.u32(0);
    out.u16(0x0001).u16(10);                       // clip region: the frame
    rect(out, width, height);

    out.u16(0x009A).u32(0x000000FF);               // DirectBitsRect, base address
    // The top bit marks a pixel map: width 100 gives 0x8190.
    out.u16(std::uint16_t(0x8000 | rowBytes));
    rect(out, width, height);
    out.u16(0).u16(4).u32(0);                      // version, pack type, pack size
    out.u32(kResolution72).u32(kResolution72);
    out.u16(16).u16(32).u16(3).u16(8);             // RGB direct, 32 bits, 3 components of 8
    out.u32(0).u32(0).u32(0);                      // plane bytes, table, reserved
    rect(out, width, height);                      // source
    rect(out, width, height);                      // destination
    out.u16(0);                                    // source copy

    QByteArray planes(qsizetype(width) * 3, '\0');
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Only a width of 1 gets here: the row is a single pixel with a zero byte in front.
        if (rowBytes < 8) {
            for (int x = 0; x < width; ++x)
                out.u32(line[x] & 0x00FFFFFF);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            planes[x] = char(qRed(line[x]));
            planes[width + x] = char(qGreen(line[x]));
            planes[2 * width + x] = char(qBlue(line[x]));
        }
        const QByteArray packed = PackBits::pack(planes);
        // The reader picks the count's size by the same test: width 62 (248 bytes) takes one byte,
        // 63 (252) takes two.
        if (rowBytes > 250)
            out.u16(std::uint16_t(packed.size()));
        else
            out.u8(std::uint8_t(packed.size()));
        out.bytes(packed);
    }
    // Opcodes of version 2 start at even offsets, so the end opcode may need a zero before it.
    if (bytes.size() % 2 != 0)
        out.u8(0);
    out.u16(0x00FF);
    // The size field keeps the low 16 bits, as version 2 pictures do.
    ByteWriter(bytes).patchU16(0, std::uint16_t(bytes.size() & 0xFFFF));
    return out.ok() ? bytes : QByteArray();
}

}
