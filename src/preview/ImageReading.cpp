#include "preview/ImageReading.h"

#include "formats/ResultCodes.h"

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

int dotsPerInch(int dotsPerMetre)
{
    // Files keep whole dots per metre: 300 dpi is 11811, a hair under 300.
    return qRound(double(dotsPerMetre) * 0.0254);
}

}
