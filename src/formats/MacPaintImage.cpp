#include "formats/MacPaintImage.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

#include <cstring>

namespace MacPaintImage {
namespace {

constexpr qsizetype kMacBinarySize = 128;
constexpr qsizetype kHeaderSize = 512;
constexpr int kRowBytes = kWidth / 8;

// The document's own bytes: after the MacBinary header when there is one.
QByteArrayView document(QByteArrayView bytes)
{
    return hasMacBinaryHeader(bytes) ? bytes.sliced(kMacBinarySize) : bytes;
}

} // namespace

bool hasMacBinaryHeader(QByteArrayView head)
{
    // Byte 0 and the bytes at 74 and 82 are zero; the name's length lies in 1 to 63.
    if (head.size() < kMacBinarySize || head[0] != 0 || head[74] != 0 || head[82] != 0)
        return false;
    const int nameLength = static_cast<std::uint8_t>(head[1]);
    return nameLength >= 1 && nameLength <= 63 && head.sliced(65, 4) == QByteArrayView("PNTG");
}

bool hasHeader(QByteArrayView head)
{
    ByteReader r(document(head));
    const std::uint32_t version = r.u32();
    return r.ok() && (version == 0 || version == 2 || version == 3);
}

int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    const QByteArrayView doc = document(bytes);
    if (doc.size() < kHeaderSize)
        return ResultCodes::kDamagedFork;
    QImage image;
    if (const int err = budget.allocate(kWidth, kHeight, QImage::Format_Mono, image); err != 0)
        return err;
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});

    ByteReader r(doc);
    r.seek(kHeaderSize);
    // Runs may cross rows (some writers packed the picture as one stream), so the rows are
    // filled from one stream of unpacked bytes.
    QByteArray row(kRowBytes, '\0');
    int at = 0;
    for (int y = 0; y < kHeight;) {
        const int n = r.u8();
        if (!r.ok())
            return ResultCodes::kDamagedFork;
        int count = 0;
        char repeated = 0;
        bool literal = false;
        if (n < 128) {
            count = n + 1;
            literal = true;
        } else if (n > 128) {
            count = 257 - n;
            repeated = static_cast<char>(r.u8());
        }
        for (int i = 0; i < count && y < kHeight; ++i) {
            row[at++] = literal ? static_cast<char>(r.u8()) : repeated;
            if (at == kRowBytes) {
                std::memcpy(image.scanLine(y), row.constData(), kRowBytes);
                at = 0;
                ++y;
            }
        }
        if (!r.ok())
            return ResultCodes::kDamagedFork;
    }
    out = std::move(image);
    return 0;
}

}
