/*
 * Reads a TIFF's resolution as whole dots per inch through the caller's fetch function. One pass
 * over the first directory notes where the two rationals lie and which unit applies; the values
 * are fetched only afterwards, so the unit entry may stand anywhere in the directory. Both results
 * start at 0 and end either both set or both 0.
 */
#include "formats/TiffResolution.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

namespace {

constexpr std::uint16_t kResolutionType = 5;
constexpr std::uint16_t kUnitType = 3;
constexpr int kMostResolutionEntries = 4096;
constexpr double kResolutionCentimetresPerInch = 2.54;

}

int TiffResolution::read(const TiffIptc::Fetch& fetch, qint64 fileSize, int& horizontal, int& vertical)
{
    horizontal = 0;
    vertical = 0;
    if (fileSize < TiffIptc::kHeaderBytes)
        return ResultCodes::kDamagedFork;
    QByteArray header;
    if (const int err = fetch(0, TiffIptc::kHeaderBytes, header); err != 0)
        return err;
    if (!TiffIptc::isTiff(header))
        return ResultCodes::kDamagedFork;
    const ByteOrder order = header.startsWith("II") ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    ByteReader top(header, order);
    top.seek(4);
    const qint64 directory = top.u32();
    if (directory < TiffIptc::kHeaderBytes || directory > fileSize - 2)
        return ResultCodes::kDamagedFork;
    QByteArray countBytes;
    if (const int err = fetch(directory, 2, countBytes); err != 0)
        return err;
    const int count = ByteReader(countBytes, order).u16();
    // Bounds the table before it is fetched: at most 4096 * 12 = 49152 bytes, all inside the file.
    if (count > kMostResolutionEntries || qint64(count) * 12 > fileSize - directory - 2)
        return ResultCodes::kDamagedFork;
    QByteArray entries;
    if (const int err = fetch(directory + 2, qint64(count) * 12, entries); err != 0)
        return err;
    ByteReader reader(entries, order);
    qint64 xAt = -1;
    qint64 yAt = -1;
    int unit = 2;
    for (int i = 0; i < count; ++i) {
        const std::uint16_t tag = reader.u16();
        const std::uint16_t type = reader.u16();
        const std::uint32_t values = reader.u32();
        const qsizetype valueAt = reader.position();
        const std::uint32_t offset = reader.u32();
        if (!reader.ok())
            return ResultCodes::kDamagedFork;
        // An entry of another type, or one whose offset leaves fewer than 8 bytes, is passed over
        // and not treated as damage. When a tag repeats, the last usable entry wins.
        if ((tag == kXTag || tag == kYTag) && type == kResolutionType && values >= 1 && offset <= fileSize - 8)
            (tag == kXTag ? xAt : yAt) = offset;
        else if (tag == kUnitTag && type == kUnitType)
            unit = ByteReader(QByteArrayView(entries).sliced(valueAt, 2), order).u16();
    }
    if (unit != 2 && unit != 3)
        return 0;
    const auto dpi = [&](qint64 at, int& out) {
        if (at < 0)
            return 0;
        QByteArray rational;
        if (const int err = fetch(at, 8, rational); err != 0)
            return err;
        ByteReader value(rational, order);
        const double numerator = value.u32();
        const double denominator = value.u32();
        if (!value.ok() || denominator == 0)
            return 0;
        const double perUnit = numerator / denominator;
        const double perInch = unit == 3 ? perUnit * kResolutionCentimetresPerInch : perUnit;
        // 118 per centimetre is 299.72 per inch and becomes 299. The limit keeps the conversion
        // within int; anything larger counts as not told.
        out = perInch < 1e6 ? int(perInch) : 0;
        return 0;
    };
    int err = dpi(xAt, horizontal);
    if (err == 0)
        err = dpi(yAt, vertical);
    if (err != 0) {
        horizontal = vertical = 0;
        return err;
    }
    // One axis alone is not reported: a missing or zero value on either side clears both.
    if (horizontal == 0 || vertical == 0)
        horizontal = vertical = 0;
    return 0;
}
