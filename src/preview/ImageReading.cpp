#include "preview/ImageReading.h"

#include "formats/ResultCodes.h"
#include "foundation/FileTypes.h"
#include "preview/OwnImageFormats.h"

namespace ImageReading {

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

}
