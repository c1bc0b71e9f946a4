/*
 * Decodes the merged picture of a Photoshop file in one forward pass. decodeImage checks the
 * header, steps over the length-prefixed sections, lets the budget allocate the image and then
 * blends one channel after another into the same pixels. The resource bytes noted on the way are
 * used last, for the resolution. Reads are checked in groups through the reader's ok state, so a
 * value counts only after the check that follows it. decode wraps all this and turns exceptions
 * into a result code.
 */
#include "formats/PhotoshopImage.h"

#include "formats/ByteReader.h"
#include "formats/PackBits.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

enum Mode { kBitmapMode = 0, kGrayscaleMode = 1, kIndexedMode = 2, kRgbMode = 3, kCmykMode = 4 };

constexpr int kMostChannels = 56;
constexpr double kMetresPerInch = 0.0254;

// The colour channels a mode needs.
int colourChannels(int mode)
{
    return mode == kRgbMode ? 3 : mode == kCmykMode ? 4 : 1;
}

// Dots per metre from the resolution resource: horizontal and vertical pixels per inch in
// 16.16 fixed point, each followed by two display units.
void applyResolution(QByteArrayView resources, QImage& image)
{
    PhotoshopResources blocks;
    // Resources that cannot be decoded only cost the picture its resolution; the pixels are still
    // delivered.
    if (PhotoshopResources::decode(resources, blocks) != 0)
        return;
    bool found = false;
    const QByteArray resolution = blocks.resource(PhotoshopImage::kResolutionResource, &found);
    ByteReader reader(resolution);
    // 72 pixels per inch is stored as 0x00480000; divided by 65536 it is 72 again, and 72 / 0.0254
    // rounds to 2835 dots per metre.
    const double horizontal = reader.u32() / 65536.0;
    reader.skip(4);
    const double vertical = reader.u32() / 65536.0;
    if (!found || !reader.ok() || horizontal <= 0 || vertical <= 0)
        return;
    image.setDotsPerMeterX(int(std::lround(horizontal / kMetresPerInch)));
    image.setDotsPerMeterY(int(std::lround(vertical / kMetresPerInch)));
}

int decodeImage(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    ByteReader reader(bytes);
    const QByteArrayView signature = reader.view(4);
    const int version = reader.u16();
    reader.skip(6);
    const int channels = reader.u16();
    // Held in 64 bits so that width times depth below cannot overflow, even for a side of
    // 4294967295.
    const std::int64_t height = reader.u32();
    const std::int64_t width = reader.u32();
    const int depth = reader.u16();
    const int mode = reader.u16();
    if (!reader.ok() || signature != "8BPS" || (version != 1 && version != 2) || channels < 1
        || channels > kMostChannels || width < 1 || height < 1)
        return ResultCodes::kDamagedFork;
    // One comparison refuses every mode above CMYK. The last test ties 1 bit to bitmap mode both
    // ways: 1-bit RGB and an 8-bit bitmap are both refused.
    if (mode > kCmykMode || (depth != 1 && depth != 8 && depth != 16) || (depth == 1) != (mode == kBitmapMode))
        return ResultCodes::kNoImageDecoder;
    if (channels < colourChannels(mode))
        return ResultCodes::kDamagedFork;

    const QByteArrayView modeData = reader.view(qsizetype(reader.u32()));
    const QByteArrayView resources = reader.view(qsizetype(reader.u32()));
    reader.skip(qsizetype(version == 2 ? reader.u64() : reader.u32()));
    const int compression = reader.u16();
    if (!reader.ok() || (mode == kIndexedMode && modeData.size() < 768))
        return ResultCodes::kDamagedFork;
    if (compression != 0 && compression != 1)
        return ResultCodes::kNoImageDecoder;

    // Only the first channel after the colour ones is taken as transparency. An RGB file with 5
    // channels has 4 of them read, and the fifth is ignored.
    const bool hasAlpha = mode != kBitmapMode && mode != kIndexedMode && channels > colourChannels(mode);
    const int used = colourChannels(mode) + (hasAlpha ? 1 : 0);
    // Rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const std::int64_t rowBytes = (width * depth + 7) / 8;
    // PSB sides reach 300000, past what a picture holds.
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    // Must precede the casts to int, which would otherwise change a larger side.
    if (width > most || height > most)
        return ResultCodes::kOutOfMemory;
    QImage image;
    if (const int code = budget.allocate(int(width), int(height),
                                         hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, image);
        code != 0)
        return code;
    // Each channel pass keeps the other components of a pixel, so they need a defined start. Alpha
    // 255 stays when there is no transparency channel.
    image.fill(qRgba(0, 0, 0, 255));

    // The palette is stored as 256 reds, then 256 greens, then 256 blues, which the 768-byte check
    // above guarantees to be there.
    std::array<QRgb, 256> palette{};
    if (mode == kIndexedMode)
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = qRgb(std::uint8_t(modeData[i]), std::uint8_t(modeData[256 + i]),
                                      std::uint8_t(modeData[512 + i]));

    // PackBits rows: their lengths come first, for every row of every channel.
    const int countWidth = version == 2 ? 4 : 2;
    // Two readers run side by side: counts walks the table of row lengths while reader walks the
    // packed rows behind it.
    ByteReader counts(bytes);
    if (compression == 1) {
        counts.seek(reader.position());
        // The table covers unused channels too, so the skip takes channels and not used: 3
        // channels of 100 rows in a PSD take 600 bytes.
        reader.skip(qsizetype(channels) * qsizetype(height) * countWidth);
        if (!reader.ok())
            return ResultCodes::kDamagedFork;
    }

    std::vector<std::uint8_t> buffer(static_cast<size_t>(rowBytes));
    const int w = int(width);
    for (int channel = 0; channel < used; ++channel) {
        for (int y = 0; y < int(height); ++y) {
            const std::uint8_t* row = nullptr;
            if (compression == 0) {
                row = reinterpret_cast<const std::uint8_t*>(reader.view(qsizetype(rowBytes)).data());
            } else {
                const QByteArrayView packed = reader.view(qsizetype(counts.readUnsigned(countWidth)));
                if (reader.ok() && !PackBits::unpack(packed, 1, buffer.data(), qsizetype(buffer.size())))
                    return ResultCodes::kDamagedFork;
                row = buffer.data();
            }
            // Must come before the pixels are read, since a raw row that reaches past the end
            // gives no usable pointer. For raw data counts was never moved and stays ok.
            if (!reader.ok() || !counts.ok())
                return ResultCodes::kDamagedFork;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // Brought to 0 to 255 at any depth. In a bitmap the highest bit is the leftmost
                // pixel and a set bit is black. 16-bit samples are big-endian and scaled with
                // rounding: 32768 gives (32768 + 128) / 257 = 128, and 65535 gives 255.
                int v = 0;
                if (depth == 1)
                    v = ((row[x / 8] >> (7 - x % 8)) & 1) != 0 ? 0 : 255;
                else if (depth == 8)
                    v = row[x];
                else
                    v = (((row[2 * x] << 8) | row[2 * x + 1]) + 128) / 257;
                const QRgb p = line[x];
                // Tested first, because the transparency channel has another index in each mode: 1
                // in grayscale, 3 in RGB, 4 in CMYK. Further down it would be mixed in as grey or
                // as the black plate.
                if (channel == colourChannels(mode))
                    line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), v);
                else if (mode == kIndexedMode)
                    line[x] = palette[size_t(v)];
                else if (mode == kBitmapMode || mode == kGrayscaleMode)
                    line[x] = qRgba(v, v, v, qAlpha(p));
                else if (channel == 0)
                    line[x] = qRgba(v, qGreen(p), qBlue(p), qAlpha(p));
                else if (channel == 1)
                    line[x] = qRgba(qRed(p), v, qBlue(p), qAlpha(p));
                else if (channel == 2)
                    line[x] = qRgba(qRed(p), qGreen(p), v, qAlpha(p));
                else
                    // CMYK keeps 255 for no ink: the black plate darkens what the other three left.
                    line[x] = qRgba(qRed(p) * v / 255, qGreen(p) * v / 255, qBlue(p) * v / 255, qAlpha(p));
            }
        }
    }
    applyResolution(resources, image);
    out = image;
    return 0;
}

}

bool PhotoshopImage::hasHeader(QByteArrayView head)
{
    // The size test guards the accesses after it. The version is big-endian, so 1 and 2 both have
    // a zero in byte 4.
    return head.size() >= 6 && head.first(4) == "8BPS" && head[4] == 0 && (head[5] == 1 || head[5] == 2);
}

int PhotoshopImage::decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    try {
        return decodeImage(bytes, budget, out);
    } catch (...) {
        return ResultCodes::kDamagedFork;
    }
}
