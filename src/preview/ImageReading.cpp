#include "preview/ImageReading.h"

#include "formats/PngDensity.h"
#include "formats/ResultCodes.h"
#include "formats/TiffIptc.h"
#include "formats/TiffResolution.h"
#include "foundation/FileTypes.h"
#include "preview/OwnImageFormats.h"

namespace ImageReading {

namespace {

// A resolution tag's region is a directory or a rational: never more.
constexpr qint64 kLongestRegion = 64 * 1024;

// Whether the JFIF header right after the start gives a density in dots per inch or per
// centimetre (the one Qt's reader takes): FF D8, FF E0, length, "JFIF\0", version, unit at
// 13, densities at 14 and 16.
bool jfifGivesDensity(QByteArrayView head)
{
    if (head.size() < 18 || !head.startsWith("\xFF\xD8\xFF\xE0") || !head.sliced(6).startsWith("JFIF"))
        return false;
    const auto byte = [&](int at) { return int(std::uint8_t(head[at])); };
    const int unit = byte(13);
    return (unit == 1 || unit == 2) && (byte(14) << 8 | byte(15)) > 0 && (byte(16) << 8 | byte(17)) > 0;
}

// Whether a BMP's information header gives pixels per metre on both axes: "BM", the header's
// size at 14 (40 or more; the 12-byte core header has none), then the densities at 38 and 42,
// little-endian. Qt's reader takes them as they are.
bool bmpGivesDensity(QByteArrayView head)
{
    if (head.size() < 46 || !head.startsWith("BM"))
        return false;
    const auto u32 = [&](int at) {
        return std::uint32_t(std::uint8_t(head[at])) | std::uint32_t(std::uint8_t(head[at + 1])) << 8
            | std::uint32_t(std::uint8_t(head[at + 2])) << 16 | std::uint32_t(std::uint8_t(head[at + 3])) << 24;
    };
    return u32(14) >= 40 && std::int32_t(u32(38)) > 0 && std::int32_t(u32(42)) > 0;
}

}

Source::Source(const FolderItem& item, qint64 keep)
    : m_bytes(item.nativePath())
{
    if (m_bytes.error() == 0)
        m_device = m_bytes.device(nullptr, keep);
}

int Source::error() const
{
    const int code = m_bytes.error();
    return code == ResultCodes::kNotAFile ? ResultCodes::kFileNotFound : code;
}

void prepare(QImageReader& reader, Source& source, const QByteArray& format)
{
    // The limit is the reader's own, shared by every reader of the process.
    QImageReader::setAllocationLimit(kAllocationBudgetMB);
    reader.setDevice(source.device());
    reader.setFormat(format);
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoTransform(false);
}

QByteArray formatByName(const FolderItem& item, QByteArrayView head)
{
    const QString suffix = FileTypes::suffixOf(item);
    if (suffix.size() < 2)
        return {};
    const OwnImageFormats::Format* format = OwnImageFormats::formatNamed(suffix.mid(1).toLower().toLatin1());
    if (!format || format->probe(head) != OwnImageFormats::Probe::Maybe)
        return {};
    return QByteArray(format->names.front());
}

int errorCode(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return ResultCodes::kFileNotFound;
    case QImageReader::DeviceError:
        return ResultCodes::kIOError;
    case QImageReader::UnsupportedFormatError:
        return kCantFindHandler;
    case QImageReader::InvalidDataError:
        return kCodecBadData;
    case QImageReader::UnknownError:
        break;
    }
    return kCodecErr;
}

bool opaqueEverywhere(const QImage& image)
{
    const QImage argb = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

int dotsPerInch(int dotsPerMetre)
{
    // Files keep whole dots per metre: 300 dpi is 11811, a hair under 300.
    return qRound(double(dotsPerMetre) * 0.0254);
}

bool statesResolution(QByteArrayView format, ItemBytes& bytes)
{
    const QByteArrayView head = bytes.bytes();
    if (OwnImageFormats::formatNamed(format))
        return true;
    if (format == "jpeg")
        return jfifGivesDensity(head);
    if (format == "bmp")
        return bmpGivesDensity(head);
    if (format == "png") {
        PngDensity density;
        return PngDensity::read(head, density) != 0 || density.perMetre();
    }
    if (format == "tiff") {
        int horizontal = 0;
        int vertical = 0;
        return tiffResolution(bytes, horizontal, vertical) != 0 || horizontal > 0;
    }
    return false;
}

int tiffResolution(ItemBytes& bytes, int& horizontal, int& vertical)
{
    const TiffIptc::Fetch fetch = [&bytes](qint64 offset, qint64 length, QByteArray& out) {
        out.clear();
        if (length > kLongestRegion)
            return ResultCodes::kOutOfMemory;
        return bytes.region(offset, length, out);
    };
    return TiffResolution::read(fetch, bytes.size(), horizontal, vertical);
}

}
