/*
 * Takes an EPS file apart and decodes what can be shown without a PostScript interpreter. split
 * accepts a DOS EPS file or plain EPS text and yields views into the caller's bytes, which must
 * outlive them. epsiPreview and boundingBox work on the PostScript part: both fetch a comment's
 * text with commentValue and parse it with numbers.
 */
#include "formats/EpsDocument.h"

#include "formats/ByteReader.h"
#include "formats/HexDigit.h"
#include "formats/ResultCodes.h"

#include <QList>

namespace EpsDocument {
namespace {

constexpr qsizetype kDosHeaderSize = 30;
// Comments are searched for only in the first bytes: past them lies the document's body.
constexpr qsizetype kCommentsReach = 64 * 1024;

bool isDos(QByteArrayView bytes) { return bytes.startsWith(QByteArrayView("\xC5\xD0\xD3\xC6")); }

// The text after key on the line key starts, searching the comments only.
QByteArrayView commentValue(QByteArrayView postScript, QByteArrayView key)
{
    const QByteArrayView head = postScript.first(std::min(postScript.size(), kCommentsReach));
    for (qsizetype at = head.indexOf(key); at >= 0; at = head.indexOf(key, at + 1)) {
        // A key in the middle of a line is no comment, so the search goes on behind it.
        if (at != 0 && head[at - 1] != '\n' && head[at - 1] != '\r')
            continue;
        qsizetype end = at + key.size();
        while (end < head.size() && head[end] != '\n' && head[end] != '\r')
            ++end;
        return head.sliced(at + key.size(), end - at - key.size());
    }
    // A null view means the key is absent; a key with nothing after it gives an empty view that is
    // not null. epsiPreview tells a missing preview from a damaged one by this.
    return {};
}

// All or nothing: a single word that is no integer, such as "(atend)" or "0.5", gives an empty
// list, so callers need only check the size.
QList<int> numbers(QByteArrayView text)
{
    QList<int> out;
    for (const QByteArrayView word : QByteArrayView(text.trimmed()).toByteArray().split(' ')) {
        bool ok = false;
        const int value = word.toByteArray().toInt(&ok);
        if (!word.isEmpty()) {
            if (!ok)
                return {};
            out.append(value);
        }
    }
    return out;
}

} // namespace

bool hasHeader(QByteArrayView head)
{
    if (isDos(head))
        return true;
    if (!head.startsWith(QByteArrayView("%!PS-Adobe-")))
        return false;
    // Without an LF all of head counts as the first line.
    const qsizetype end = head.indexOf('\n');
    const QByteArrayView line = end < 0 ? head : head.first(end);
    return line.contains(QByteArrayView(" EPSF-"));
}

int split(QByteArrayView bytes, Parts& out)
{
    if (!isDos(bytes)) {
        if (!hasHeader(bytes))
            return ResultCodes::kDamagedFork;
        out = {bytes, {}};
        return 0;
    }
    ByteReader r(bytes, ByteOrder::LittleEndian);
    r.skip(4);
    const std::uint32_t psAt = r.u32();
    const std::uint32_t psLength = r.u32();
    // Passes over the Metafile's offset and length.
    r.skip(8);
    const std::uint32_t tiffAt = r.u32();
    const std::uint32_t tiffLength = r.u32();
    if (!r.ok())
        return r.error();
    // Comparing length with what remains after at avoids a sum: of 100 bytes, a section at 40 may
    // take 60. The lower bound keeps sections out of the header.
    const auto inside = [&](std::uint32_t at, std::uint32_t length) {
        return at >= kDosHeaderSize && at <= bytes.size() && length <= bytes.size() - at;
    };
    // A TIFF length of 0 means no preview, and its offset is then not checked.
    if (!inside(psAt, psLength) || (tiffLength != 0 && !inside(tiffAt, tiffLength)))
        return ResultCodes::kDamagedFork;
    out = {bytes.sliced(psAt, psLength), tiffLength != 0 ? bytes.sliced(tiffAt, tiffLength) : QByteArrayView()};
    return 0;
}

int epsiPreview(QByteArrayView postScript, const ImageBudget& budget, QImage& out)
{
    const QByteArrayView key("%%BeginPreview:");
    const QList<int> fields = numbers(commentValue(postScript, key));
    if (fields.size() < 3)
        return commentValue(postScript, key).isNull() ? ResultCodes::kResourceNotFound : ResultCodes::kDamagedFork;
    const int width = fields[0];
    const int height = fields[1];
    const int depth = fields[2];
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8)
        return ResultCodes::kNoImageDecoder;
    if (width <= 0 || height <= 0)
        return ResultCodes::kDamagedFork;
    QImage image;
    if (const int err = budget.allocate(width, height, QImage::Format_Grayscale8, image); err != 0)
        return err;

    // The hex digits from the line after the key up to the end mark; other characters are
    // ignored, as a PostScript hex string ignores them.
    const qsizetype from = postScript.indexOf(key);
    qsizetype at = postScript.indexOf('\n', from);
    const qsizetype end = postScript.indexOf(QByteArrayView("%%EndPreview"), from);
    const qsizetype stop = end < 0 ? postScript.size() : end;
    // Rows start on whole bytes: 10 samples of 1 bit take (10 + 7) / 8 = 2 bytes. The 64-bit
    // product cannot overflow for large widths.
    const qint64 rowBytes = (qint64(width) * depth + 7) / 8;
    const int maxValue = (1 << depth) - 1;
    QByteArray row(rowBytes, '\0');
    for (int y = 0; y < height; ++y) {
        for (qint64 i = 0; i < rowBytes; ++i) {
            int digits[2];
            for (int& digit : digits) {
                digit = -1;
                // at rests on the last character consumed, first the line end after the key, so it
                // moves on before each look. Reaching stop leaves digit negative, which reports
                // the lines as too short.
                while (at >= 0 && ++at < stop && (digit = HexDigit::value(postScript[at])) < 0) {
                }
                if (digit < 0)
                    return ResultCodes::kDamagedFork;
            }
            row[i] = static_cast<char>(digits[0] * 16 + digits[1]);
        }
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const qint64 bit = qint64(x) * depth;
            // The first sample sits in the highest bits. At depth 2, x = 5 starts at bit 10: byte
            // 1, shifted right by 8 - 2 - 2 = 4. The allowed depths divide 8, so no sample spans
            // two bytes.
            const int value = (static_cast<std::uint8_t>(row[bit / 8]) >> (8 - depth - bit % 8)) & maxValue;
            // Scales to 0..255 and inverts: at depth 2 a value of 1 becomes 255 - 85 = 170.
            line[x] = static_cast<uchar>(255 - value * 255 / maxValue);
        }
    }
    // Only after the last row, so that a failure midway leaves out alone.
    out = std::move(image);
    return 0;
}

bool boundingBox(QByteArrayView postScript, QRect& out)
{
    const QList<int> box = numbers(commentValue(postScript, "%%BoundingBox:"));
    if (box.size() != 4 || box[2] <= box[0] || box[3] <= box[1])
        return false;
    // QRect takes its second corner as inclusive, hence the - 1: "0 0 100 50" gives a width of 100
    // and a height of 50.
    out = QRect(QPoint(box[0], box[1]), QPoint(box[2] - 1, box[3] - 1));
    return true;
}

}
