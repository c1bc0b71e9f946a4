/*
 * Decodes a PCX picture into a QImage. decode checks the header, takes the 256-colour palette off
 * the tail of version 5 files with one 8-bit plane, allocates through the budget, then turns one
 * scan line at a time into palette indices or direct colours. Lines keeps an unfinished run
 * between calls, so a single instance has to serve the whole picture, top to bottom. out is
 * assigned at the very end and keeps its old picture on failure.
 */
#include "formats/PcxImage.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

#include <QList>

namespace PcxImage {
namespace {

constexpr qsizetype kHeaderSize = 128;
constexpr qsizetype kPaletteSize = 768;

struct Header {
    int version = 0;
    int encoding = 0;
    int bits = 0;
    int width = 0;
    int height = 0;
    int planes = 0;
    // Counted for one plane; a full scan line takes this times planes.
    int bytesPerLine = 0;
    // Sixteen colours of three bytes, as a view into the file's bytes. The layouts below 8 bits
    // reach at most 16 colours, so their indices stay inside it.
    QByteArrayView palette16;
};

// The layouts read: bits per pixel per plane and planes.
bool knownLayout(int bits, int planes)
{
    return (bits == 1 && planes >= 1 && planes <= 4) || (bits == 4 && planes == 1)
        || (bits == 8 && (planes == 1 || planes == 3 || planes == 4));
}

bool readHeader(QByteArrayView bytes, Header& h)
{
    ByteReader r(bytes, ByteOrder::LittleEndian);
    if (r.u8() != 0x0A)
        return false;
    h.version = r.u8();
    h.encoding = r.u8();
    h.bits = r.u8();
    const int xMin = r.u16();
    const int yMin = r.u16();
    const int xMax = r.u16();
    const int yMax = r.u16();
    r.skip(4);    // resolution
    h.palette16 = r.view(48);
    r.skip(1);
    h.planes = r.u8();
    h.bytesPerLine = r.u16();
    if (!r.ok() || h.version > 5 || h.version == 1 || h.encoding > 1)
        return false;
    // Both corners belong to the picture: xMin 0 and xMax 319 give 320. Reversed corners give zero
    // or less, which decode turns down.
    h.width = xMax - xMin + 1;
    h.height = yMax - yMin + 1;
    return true;
}

// The run-length coded (or plain) stream of scan lines; a run may go on into the next line.
class Lines {
public:
    Lines(QByteArrayView data, bool coded) : m_data(data), m_coded(coded) {}

    // Fills line; false when the data ends first.
    bool next(QByteArray& line)
    {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (m_run == 0) {
                if (m_pos >= m_data.size())
                    return false;
                const auto byte = static_cast<std::uint8_t>(m_data[m_pos++]);
                // The low six bits are the run length: C5 07 stands for five bytes of 07. A data
                // byte of C0 or more therefore has to be coded as a run, even when it occurs once.
                if (m_coded && byte >= 0xC0) {
                    if (m_pos >= m_data.size())
                        return false;
                    m_run = byte - 0xC0;
                    m_value = m_data[m_pos++];
                } else {
                    m_run = 1;
                    m_value = static_cast<char>(byte);
                }
                // Stepping i back cancels the loop's increment, so the same position is tried
                // again with the next code.
                if (m_run == 0) {    // a run of none carries no byte
                    --i;
                    continue;
                }
            }
            line[i] = m_value;
            --m_run;
        }
        return true;
    }

private:
    QByteArrayView m_data;
    bool m_coded;
    qsizetype m_pos = 0;
    int m_run = 0;
    char m_value = 0;
};

QRgb rgbAt(QByteArrayView palette, int index)
{
    return qRgb(static_cast<std::uint8_t>(palette[3 * index]), static_cast<std::uint8_t>(palette[3 * index + 1]),
                static_cast<std::uint8_t>(palette[3 * index + 2]));
}

} // namespace

bool hasHeader(QByteArrayView head)
{
    Header h;
    return head.size() >= kHeaderSize && readHeader(head, h) && knownLayout(h.bits, h.planes);
}

int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    Header h;
    if (bytes.size() < kHeaderSize || !readHeader(bytes, h))
        return ResultCodes::kDamagedFork;
    if (!knownLayout(h.bits, h.planes))
        return ResultCodes::kNoImageDecoder;
    // Each plane's line must hold the full width, or the pixel loops would read past it: 320
    // pixels of one bit need 40 bytes. The products are taken in 64 bits so that they cannot
    // overflow.
    if (h.width <= 0 || h.height <= 0 || qint64(h.bytesPerLine) * 8 < qint64(h.width) * h.bits)
        return ResultCodes::kDamagedFork;

    const bool wide = h.bits == 8 && h.planes == 1;
    QByteArrayView data = bytes.sliced(kHeaderSize);
    QByteArrayView palette256;
    if (wide) {
        // Version 5 files carry the palette; older ones are grey.
        if (h.version == 5) {
            // The palette is the last 768 bytes, with the marker 0x0C just before it. Both are cut
            // off data, so that Lines cannot take them for picture bytes.
            if (data.size() < kPaletteSize + 1 || data[data.size() - kPaletteSize - 1] != 0x0C)
                return ResultCodes::kDamagedFork;
            palette256 = data.last(kPaletteSize);
            data = data.first(data.size() - kPaletteSize - 1);
        }
    }
    // Layouts of 1 and 4 bits also become one byte per pixel here, so a single index path serves
    // them and the 8-bit plane.
    const QImage::Format format = h.planes == 4 && h.bits == 8 ? QImage::Format_ARGB32
        : h.planes == 3 && h.bits == 8                         ? QImage::Format_RGB32
                                                               : QImage::Format_Indexed8;
    QImage image;
    if (const int err = budget.allocate(h.width, h.height, format, image); err != 0)
        return err;

    if (format == QImage::Format_Indexed8) {
        // Three planes of one bit give 8 entries, one 4-bit plane gives 16.
        const int colours = 1 << (h.bits * h.planes);
        QList<QRgb> table(colours);
        for (int i = 0; i < colours; ++i) {
            // A two-colour picture whose first two palette entries are equal would come out in one
            // colour, so it falls back to black and white, as do those before version 5.
            if (wide)
                table[i] = palette256.isEmpty() ? qRgb(i, i, i) : rgbAt(palette256, i);
            else if (colours == 2 && (h.version < 5 || rgbAt(h.palette16, 0) == rgbAt(h.palette16, 1)))
                table[i] = i == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);    // no palette of its own
            else
                table[i] = rgbAt(h.palette16, i);
        }
        image.setColorTable(table);
    }

    Lines lines(data, h.encoding == 1);
    // The planes of a scan line follow one another, so plane p starts at p * bytesPerLine.
    QByteArray line(qsizetype(h.bytesPerLine) * h.planes, '\0');
    for (int y = 0; y < h.height; ++y) {
        if (!lines.next(line))
            return ResultCodes::kDamagedFork;
        const auto* src = reinterpret_cast<const std::uint8_t*>(line.constData());
        uchar* row = image.scanLine(y);
        if (format == QImage::Format_Indexed8) {
            for (int x = 0; x < h.width; ++x) {
                int index = 0;
                if (h.bits == 8) {
                    index = src[x];
                } else if (h.bits == 4) {
                    // The left pixel of each pair sits in the high four bits.
                    index = (src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
                } else {    // one bit in each plane, plane 0 the lowest
                    // The leftmost pixel is the top bit: x 10 lies in byte 1, shifted by 5. Bits
                    // set in planes 0 and 2 make index 5.
                    for (int p = 0; p < h.planes; ++p)
                        index |= ((src[p * h.bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << p;
                }
                row[x] = static_cast<uchar>(index);
            }
        } else {
            auto* pixels = reinterpret_cast<QRgb*>(row);
            const int bpl = h.bytesPerLine;
            for (int x = 0; x < h.width; ++x) {
                // Planes come as red, green, blue, then alpha. Without a fourth plane alpha is
                // 255, as Format_RGB32 expects its top byte to be FF.
                const int alpha = h.planes == 4 ? src[3 * bpl + x] : 255;
                pixels[x] = qRgba(src[x], src[bpl + x], src[2 * bpl + x], alpha);
            }
        }
    }
    out = std::move(image);
    return 0;
}

}
