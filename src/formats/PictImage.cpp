/*
 * Decodes a PICT picture by walking its opcodes and painting the bitmaps it meets onto a canvas
 * the size of the frame. PictImage::decode wraps decodePicture, which finds the start with
 * pictureStart, asks ruleOf how an opcode's data is laid out, and then skips the data or hands it
 * to readPixels or drawQuickTime. The helpers share one ByteReader, so each has to leave it
 * exactly at the end of what it read, or the next opcode is taken from the wrong place. Several
 * fields are read in a row and reader.ok() is checked after them, before their values are relied
 * on.
 */
#include "formats/PictImage.h"

#include "formats/ByteReader.h"
#include "formats/PackBits.h"
#include "formats/QuickTimeImage.h"
#include "formats/ResultCodes.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

// Right and bottom lie just outside the rectangle, so the sizes are plain differences. Damaged
// input can make them zero or negative; decodePicture and readPixels refuse that before
// allocating.
struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Separate statements fix the order of the four reads. The result means nothing until the caller
// has checked reader.ok().
Rect readRect(ByteReader& reader)
{
    Rect rect;
    rect.top = reader.i16();
    rect.left = reader.i16();
    rect.bottom = reader.i16();
    rect.right = reader.i16();
    return rect;
}

// How an opcode's data is skipped: a fixed number of bytes, or one of the length rules.
enum Rule : int {
    // The rules are negative so that values from 0 up can stand for plain byte counts in the same
    // table.
    kRegion = -1,       // u16 size, counting itself (regions and polygons)
    kWordLength = -2,   // u16 length, then that many bytes
    kLongLength = -3,   // u32 length, then that many bytes
    kLongText = -4,     // point, count byte, text
    kShortText = -5,    // one offset byte, count byte, text
    kBothText = -6,     // two offset bytes, count byte, text
    kLongComment = -7,  // kind u16, u16 length, data
    kPattern = -8,      // a pixel pattern
    kBitmap = -9,       // drawn
    kQuickTime = -10,   // compressed QuickTime picture, drawn
    kEnd = -11,
};

// The data length of the opcodes 0x0000 to 0x00FF.
constexpr std::array<int, 256> makeRules()
{
    // Opcodes without a row below keep 0, which means that no data follows them.
    std::array<int, 256> rules{};
    constexpr int fixed[][2] = {
        {0x02, 8}, {0x03, 2}, {0x04, 1}, {0x05, 2}, {0x06, 4}, {0x07, 4}, {0x08, 2}, {0x09, 8},
        {0x0A, 8}, {0x0B, 4}, {0x0C, 4}, {0x0D, 2}, {0x0E, 4}, {0x0F, 4}, {0x10, 8}, {0x11, 1},
        {0x15, 2}, {0x16, 2}, {0x1A, 6}, {0x1B, 6}, {0x1D, 6}, {0x1F, 6}, {0x20, 8}, {0x21, 4},
        {0x22, 6}, {0x23, 2}, {0xA0, 2},
    };
    for (const auto& row : fixed)
        rules[size_t(row[0])] = row[1];
    rules[0x01] = kRegion;
    rules[0x12] = rules[0x13] = rules[0x14] = kPattern;
    for (int op : {0x24, 0x25, 0x26, 0x27, 0x2C, 0x2D, 0x2E, 0x2F, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x9C, 0x9D,
                   0x9E, 0x9F})
        rules[size_t(op)] = kWordLength;
    rules[0x28] = kLongText;
    rules[0x29] = rules[0x2A] = kShortText;
    rules[0x2B] = kBothText;
    // Each pass fills eight opcodes, and bit 3 of op picks the "same" half: 0x30 to 0x37 get 8
    // bytes, 0x38 to 0x3F get 0, and 0x68 to 0x6F get 4 for the two arc angles.
    for (int op = 0x30; op < 0x90; op += 8) {
        // Rectangles, rounded rectangles and ovals carry a rectangle, arcs a rectangle and two
        // angles, polygons and regions their own size; the "same" forms carry nothing (or the
        // arc's angles).
        const int first = op == 0x60 ? 12 : (op == 0x70 || op == 0x80) ? kRegion : 8;
        const int same = op == 0x68 ? 4 : 0;
        for (int i = 0; i < 8; ++i)
            rules[size_t(op + i)] = (op & 8) ? same : first;
    }
    rules[0x90] = rules[0x91] = rules[0x98] = rules[0x99] = rules[0x9A] = rules[0x9B] = kBitmap;
    rules[0xA1] = kLongComment;
    for (int op = 0xA2; op <= 0xAF; ++op)
        rules[size_t(op)] = kWordLength;
    for (int op = 0xD0; op <= 0xFE; ++op)
        rules[size_t(op)] = kLongLength;
    rules[0xFF] = kEnd;
    return rules;
}
// Built at compile time, so a table index outside 0 to 255 would stop the build.
constexpr std::array<int, 256> kRules = makeRules();

int ruleOf(int op)
{
    if (op < 0x100)
        return kRules[size_t(op)];
    // Has to be tested before the ranges below, or 0x8200 would end as kLongLength and be skipped
    // instead of drawn.
    if (op == 0x8200)
        return kQuickTime;
    // The high byte counts 16-bit words: 0x0C00 gives 12 * 2 = 24 bytes, so the version 2 header
    // is passed without a rule of its own.
    if (op < 0x8000)
        return (op >> 8) * 2;
    if (op < 0x8100)
        return 0;
    return kLongLength;
}

// A bitmap's or pixel map's header, colour table included.
struct PixMap {
    bool isPixMap = false;
    int rowBytes = 0;
    Rect bounds;
    int packType = 0;
    int pixelSize = 1;
    int componentCount = 1;
    // Two entries for a bitmap, 256 for an indexed pixel map, empty for a direct one, whose pixels
    // hold their own colours.
    std::vector<QRgb> colours;
};

// The caller must already have skipped the base address that direct opcodes carry. On a read
// failure a partly filled map comes back, so reader.ok() has to be checked before it is used.
PixMap readPixMap(ByteReader& reader, bool direct)
{
    PixMap map;
    const int rowBytes = reader.u16();
    // The top bit tells a pixel map from a 1-bit bitmap, and the low 14 bits are the row size:
    // 0x8190 is a pixel map with 0x190 = 400 bytes per row.
    map.isPixMap = (rowBytes & 0x8000) != 0;
    map.rowBytes = rowBytes & 0x3FFF;
    map.bounds = readRect(reader);
    if (!map.isPixMap) {
        // A bitmap stores no table: bit 0 is white and bit 1 is black.
        map.colours = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
        return map;
    }
    reader.skip(2);                        // version
    map.packType = reader.u16();
    reader.skip(4 + 8 + 2);                // pack size, resolutions, pixel type
    map.pixelSize = reader.u16();
    map.componentCount = reader.u16();
    reader.skip(2 + 4 + 4 + 4);            // component size, plane bytes, table, reserved
    if (direct || !reader.ok())
        return map;
    reader.skip(4);                        // seed
    // With this flag the entries stand in index order and their value field is ignored; otherwise
    // the value names the index.
    const bool byPosition = (reader.u16() & 0x8000) != 0;
    // The count is stored less one, so 255 means 256 entries and the loop runs up to and including
    // last.
    const int last = reader.u16();
    if (last > 0x7FFF)
        reader.fail();
    if (!reader.ok())
        return map;
    // Allocating all 256 entries whatever the table holds gives every 8-bit index a colour; those
    // not listed stay black.
    map.colours.assign(256, qRgb(0, 0, 0));
    for (int i = 0; i <= last && reader.ok(); ++i) {
        const int value = reader.u16();
        // Components have 16 bits and the high byte is kept: 0x8000 becomes 128.
        const int red = reader.u16() >> 8;
        const int green = reader.u16() >> 8;
        const int blue = reader.u16() >> 8;
        const int index = byPosition ? i : value;
        // An entry outside the table is dropped only after its 8 bytes were read, so the reader
        // stays in step.
        if (index >= 0 && index < 256)
            map.colours[size_t(index)] = qRgb(red, green, blue);
    }
    return map;
}

// The rows of a pixel map, unpacked into one buffer of rowBytes per row; false for damage.
bool readRows(ByteReader& reader, int rowBytes, int height, bool packed, int unit, int unpackedBytes,
              const std::function<void(int, const std::uint8_t*)>& row)
{
    // The buffer is reused from row to row, so the callback has to finish with its pointer before
    // it returns. Unpacked rows do not touch it, which is why their callers may pass 0 for
    // unpackedBytes.
    std::vector<std::uint8_t> buffer(static_cast<size_t>(unpackedBytes));
    for (int y = 0; y < height; ++y) {
        if (!packed) {
            const QByteArrayView bytes = reader.view(rowBytes);
            if (!reader.ok())
                return false;
            row(y, reinterpret_cast<const std::uint8_t*>(bytes.data()));
            continue;
        }
        // The size of the packed count depends on the row size in the header, not on the packed
        // length: 250 bytes per row gives a one-byte count, 251 a two-byte one.
        const int count = rowBytes > 250 ? reader.u16() : reader.u8();
        const QByteArrayView bytes = reader.view(count);
        if (!reader.ok() || !PackBits::unpack(bytes, unit, buffer.data(), qsizetype(buffer.size())))
            return false;
        row(y, buffer.data());
    }
    return true;
}

// The pixels of a bitmap opcode into a picture of its bounds.
int readPixels(ByteReader& reader, int op, const PixMap& map, const ImageBudget& budget, QImage& out)
{
    const bool direct = op == 0x9A || op == 0x9B;
    const int width = map.bounds.width();
    const int height = map.bounds.height();
    if (width <= 0 || height <= 0)
        return ResultCodes::kDamagedFork;
    QImage image;
    // The pixels go into a local image, and out is assigned only after the last row has been read.
    if (const int code = budget.allocate(width, height, QImage::Format_RGB32, image); code != 0)
        return code;
    bool ok = false;
    if (!direct) {
        const int depth = map.isPixMap ? map.pixelSize : 1;
        if ((depth != 1 && depth != 2 && depth != 4 && depth != 8) || map.colours.empty())
            return ResultCodes::kNoImageDecoder;
        // Each row must hold the full width, rounded up to whole bytes: 10 pixels of 1 bit need
        // (10 + 7) / 8 = 2. This keeps the callback's reads inside the row.
        if (map.rowBytes < (std::int64_t(width) * depth + 7) / 8)
            return ResultCodes::kDamagedFork;
        // Rows shorter than 8 bytes are stored unpacked even under the packed opcodes.
        const bool packed = map.rowBytes >= 8 && (op == 0x98 || op == 0x99);
        const int perByte = 8 / depth;
        const int mask = (1 << depth) - 1;
        ok = readRows(reader, map.rowBytes, height, packed, 1, map.rowBytes, [&](int y, const std::uint8_t* row) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel sits in the highest bits. At depth 2, x = 5 is the second
                // pixel of byte 1, so the shift is 8 - 2 * 2 = 4.
                const int shift = 8 - depth * (x % perByte + 1);
                const size_t index = size_t((row[x / perByte] >> shift) & mask);
                line[x] = index < map.colours.size() ? map.colours[index] : qRgb(0, 0, 0);
            }
        });
    } else if (map.pixelSize == 16) {
        // Short rows are unpacked whatever the header says, and pack type 0 stands for the default
        // of this depth, 3. At 32 bits the default is 4.
        const int packType = map.rowBytes < 8 ? 1 : map.packType == 0 ? 3 : map.packType;
        if (packType != 1 && packType != 3)
            return ResultCodes::kNoImageDecoder;
        if (map.rowBytes < width * 2)
            return ResultCodes::kDamagedFork;
        // Unit 2 makes PackBits work on whole 16-bit pixels rather than single bytes.
        ok = readRows(reader, map.rowBytes, height, packType == 3, 2, width * 2, [&](int y, const std::uint8_t* row) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int v = (row[2 * x] << 8) | row[2 * x + 1];
                const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // Repeating the top bits in the low ones stretches 5 bits over the full range: 31
                // gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
                line[x] = qRgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
            }
        });
    } else if (map.pixelSize == 32) {
        const int packType = map.rowBytes < 8 ? 1 : map.packType == 0 ? 4 : map.packType;
        const int components = map.componentCount == 4 ? 4 : 3;
        if (packType == 1) {
            if (map.rowBytes < width * 4)
                return ResultCodes::kDamagedFork;
            // Each pixel takes four bytes, of which the first is passed over.
            ok = readRows(reader, map.rowBytes, height, false, 1, 0, [&](int y, const std::uint8_t* row) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < width; ++x)
                    line[x] = qRgb(row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
            });
        } else if (packType == 2) {
            // Pack type 2 leaves out the unused byte, so a row in the data is width * 3 bytes long
            // and not rowBytes.
            ok = readRows(reader, width * 3, height, false, 1, 0, [&](int y, const std::uint8_t* row) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < width; ++x)
                    line[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            });
        } else if (packType == 4) {
            // One plane per component in each row: alpha (when there are four), red, green, blue.
            const int first = components - 3;
            // With width 10 and four components a row unpacks to 40 bytes, with red at 10, green
            // at 20 and blue at 30. rowBytes serves here only to choose the size of the packed
            // count.
            ok = readRows(reader, map.rowBytes, height, true, 1, width * components, [&](int y, const std::uint8_t* row) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < width; ++x)
                    line[x] = qRgb(row[first * width + x], row[(first + 1) * width + x], row[(first + 2) * width + x]);
            });
        } else {
            return ResultCodes::kNoImageDecoder;
        }
    } else {
        return ResultCodes::kNoImageDecoder;
    }
    if (!ok)
        return ResultCodes::kDamagedFork;
    out = image;
    return 0;
}

// Skips a pixel pattern: type, the 1-bit pattern, then a colour pattern's pixel map or a
// dither pattern's colour.
bool skipPattern(ByteReader& reader, const ImageBudget& budget)
{
    const int type = reader.u16();
    reader.skip(8);
    if (type == 2)
        reader.skip(6);
    else if (type == 1) {
        // No length is stored for the pixel map, so its rows have to be decoded to find where the
        // pattern ends. Passing 0x98 lets readPixels treat them as packed; the image is thrown
        // away but must still fit the budget.
        const PixMap map = readPixMap(reader, false);
        QImage ignored;
        if (!reader.ok() || readPixels(reader, 0x98, map, budget, ignored) != 0)
            return false;
    }
    return reader.ok();
}

// The picture being built. Targets arrive in frame coordinates, and drawn records whether there is
// anything to return at the end.
struct Canvas {
    QImage image;
    Rect frame;
    bool drawn = false;
    void draw(const QImage& picture, const QRect& source, const QRectF& target)
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moves the frame's corner to pixel 0, 0: with frame.left 10, a target at 30 lands in
        // column 20.
        painter.drawImage(target.translated(-frame.left, -frame.top), picture, source);
        drawn = true;
    }
};

// A compressed QuickTime picture: its placement, matte and mask, then the image description
// and the data. A codec we do not read leaves the picture out; too big a one ends the picture.
int drawQuickTime(QByteArrayView bytes, const ImageBudget& budget, Canvas& canvas)
{
    ByteReader reader(bytes);
    reader.skip(2);
    std::array<std::int32_t, 9> matrix{};
    // Of the nine values only four are used: 0 and 4 scale, 6 and 7 move.
    for (std::int32_t& value : matrix)
        value = reader.i32();
    const std::uint32_t matteSize = reader.u32();
    reader.skip(8 + 2);
    const Rect source = readRect(reader);
    reader.skip(4);
    const std::uint32_t maskSize = reader.u32();
    // Matte and mask are passed over, so the picture is drawn without them.
    reader.skip(qsizetype(matteSize)).skip(qsizetype(maskSize));
    const qsizetype descriptionAt = reader.position();
    const std::int32_t descriptionSize = reader.i32();
    // The size field belongs to the description and counts itself, so the reader goes back before
    // taking the whole block.
    reader.seek(descriptionAt);
    const QByteArrayView description = reader.view(descriptionSize);
    if (!reader.ok() || descriptionSize < QuickTimeImage::kDescriptionSize)
        return ResultCodes::kDamagedFork;
    QImage picture;
    const int code = QuickTimeImage::decodeDescribed(description, reader.view(reader.remaining()), budget, picture);
    if (code != 0)
        return code;
    // The matrix scales and moves the source rectangle onto the picture (16.16 fixed point).
    const double scaleX = matrix[0] != 0 ? matrix[0] / 65536.0 : 1.0;
    // A factor of 0 is taken as 1, which keeps the target from collapsing; 0x8000 gives 0.5.
    const double scaleY = matrix[4] != 0 ? matrix[4] / 65536.0 : 1.0;
    const double moveX = matrix[6] / 65536.0;
    const double moveY = matrix[7] / 65536.0;
    // The target's size comes from the decoded picture, while source gives only its corner.
    QRectF target(moveX + source.left * scaleX, moveY + source.top * scaleY, picture.width() * scaleX,
                  picture.height() * scaleY);
    canvas.draw(picture, picture.rect(), target);
    return 0;
}

// Where the picture starts: at 0, or after the file header.
qsizetype pictureStart(QByteArrayView bytes)
{
    // The place after a file header is tried first, so header bytes that happen to look like a
    // version opcode do not win.
    for (qsizetype start : {PictImage::kFileHeaderSize, qsizetype(0)}) {
        // The 14 bytes are the size word, the 8-byte frame and 4 bytes for the version, asked for
        // in both versions.
        if (bytes.size() < start + 14)
            continue;
        const QByteArrayView version = bytes.sliced(start + 10, 4);
        if (version.first(2) == QByteArrayView("\x11\x01", 2) || version == QByteArrayView("\x00\x11\x02\xFF", 4))
            return start;
    }
    return -1;
}

int decodePicture(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    const qsizetype start = pictureStart(bytes);
    if (start < 0)
        return ResultCodes::kDamagedFork;
    ByteReader reader(bytes);
    // The size word is passed over unused; the walk stops at the end opcode or when the bytes run
    // out.
    reader.seek(start + 2);
    Canvas canvas;
    canvas.frame = readRect(reader);
    const bool version2 = reader.u8() == 0x00;
    // Passes the rest of the version opcode: 11 02 FF in version 2, 01 in version 1.
    reader.skip(version2 ? 3 : 1);
    if (!reader.ok() || canvas.frame.width() <= 0 || canvas.frame.height() <= 0)
        return ResultCodes::kDamagedFork;
    if (const int code = budget.allocate(canvas.frame.width(), canvas.frame.height(), QImage::Format_RGB32, canvas.image);
        code != 0)
        return code;
    // White stays wherever no bitmap is drawn. The remainder computed next is held at 1 or more,
    // because a budget of 0 is treated apart and a used-up one must not turn into it.
    canvas.image.fill(Qt::white);
    // The bitmaps drawn into the picture share what the picture left of the budget.
    const ImageBudget left = budget.bytes() == 0
        ? budget
        : ImageBudget::ofBytes(std::max<qint64>(1, budget.bytes() - canvas.image.sizeInBytes()));
    // The answer when the end opcode comes before anything was drawn. A QuickTime picture that
    // fails puts its own code here.
    int skipped = ResultCodes::kNoImageDecoder;
    while (reader.ok()) {
        // Version 2 opcodes start at even offsets from the picture's start: 5 bytes of data from
        // offset 42 end at 47, so the next opcode is at 48.
        if (version2 && (reader.position() - start) % 2 != 0)
            reader.skip(1);
        const int op = version2 ? reader.u16() : reader.u8();
        if (!reader.ok())
            break;
        const int rule = ruleOf(op);
        if (rule == kEnd) {
            if (!canvas.drawn)
                return skipped;
            out = canvas.image;
            return 0;
        }
        if (rule >= 0) {
            reader.skip(rule);
        } else if (rule == kRegion) {
            const int size = reader.u16();
            // The size counts its own two bytes: a plain rectangle region says 10, and 8 are left
            // to skip.
            reader.skip(size - 2);
        } else if (rule == kWordLength) {
            reader.skip(reader.u16());
        } else if (rule == kLongLength) {
            reader.skip(qsizetype(reader.u32()));
        } else if (rule == kLongText || rule == kShortText || rule == kBothText) {
            reader.skip(rule == kLongText ? 4 : rule == kShortText ? 1 : 2);
            reader.skip(reader.u8());
        } else if (rule == kLongComment) {
            reader.skip(2);
            reader.skip(reader.u16());
        } else if (rule == kPattern) {
            if (!skipPattern(reader, left))
                return ResultCodes::kDamagedFork;
        } else if (rule == kQuickTime) {
            const QByteArrayView data = reader.view(qsizetype(reader.u32()));
            if (!reader.ok())
                break;
            const int drawn = drawQuickTime(data, left, canvas);
            // Other failures leave this picture out and the walk goes on, which works because the
            // view above has already moved the reader past its data.
            if (drawn == ResultCodes::kOutOfMemory)
                return drawn;
            if (drawn != 0)
                skipped = drawn;
        } else if (rule == kBitmap) {
            const bool direct = op == 0x9A || op == 0x9B;
            if (direct)
                reader.skip(4);            // base address
            const PixMap map = readPixMap(reader, direct);
            const Rect source = readRect(reader);
            const Rect target = readRect(reader);
            reader.skip(2);                // transfer mode
            // The odd opcodes are the region forms, whose mask region stands between the transfer
            // mode and the pixels. It is skipped, so the whole rectangle is drawn.
            if (op & 1)
                reader.skip(reader.u16() - 2);
            if (!reader.ok())
                break;
            QImage pixels;
            const int read = readPixels(reader, op, map, left, pixels);
            // A failure here ends the decoding, since the reader may be left in the middle of the
            // rows with no length to find the next opcode by.
            if (read != 0)
                return read;
            // The source rectangle uses the bitmap's own coordinates: with bounds.left 5, a
            // source.left of 8 means column 3.
            canvas.draw(pixels,
                        QRect(source.left - map.bounds.left, source.top - map.bounds.top, source.width(),
                              source.height()),
                        QRectF(target.left, target.top, target.width(), target.height()));
        }
    }
    // Reached when the bytes end before the end opcode; even bitmaps already drawn are then not
    // returned.
    return reader.error() != 0 ? reader.error() : ResultCodes::kDamagedFork;
}

}

int PictImage::version(QByteArrayView head)
{
    const qsizetype start = pictureStart(head);
    if (start < 0)
        return 0;
    // pictureStart has matched the version bytes, so anything but 0x11 here is the 0x00 that opens
    // version 2.
    return head[start + 10] == 0x11 ? 1 : 2;
}

int PictImage::decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    // Exceptions, such as a failed vector allocation, stop here and reach the caller as a result
    // code.
    try {
        return decodePicture(bytes, budget, out);
    } catch (...) {
        return ResultCodes::kDamagedFork;
    }
}
