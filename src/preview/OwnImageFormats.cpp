#include "preview/OwnImageFormats.h"

#include "formats/EpsDocument.h"
#include "formats/MacPaintImage.h"
#include "formats/PcxImage.h"
#include "formats/PhotoshopImage.h"
#include "formats/PictImage.h"
#include "formats/QuickTimeImage.h"
#include "formats/ResultCodes.h"
#include "formats/SgiImage.h"
#include "formats/TgaImage.h"
#include "formats/TiffResolution.h"
#include "foundation/Exc.h"
#include "multimedia/CameraRawPreview.h"
#include "multimedia/GhostscriptRender.h"
#include "multimedia/Jpeg2000Image.h"
#include "preview/ImageReading.h"

#include <QImageIOHandler>
#include <QImageReader>
#include <QIODevice>
#include <QVariant>
#include <QBuffer>

#include <array>

namespace OwnImageFormats {
namespace {

// The bytes the probes look at: enough for a MacBinary header and the format's own after it.
constexpr qint64 kHeadSize = 1024;
// A camera raw file runs to tens of megabytes while its preview fits the budget easily.
constexpr qint64 kByteCapFloor = qint64(256) * 1024 * 1024;
constexpr qint64 kUnlimitedByteCap = qint64(1024) * 1024 * 1024;

Probe sureWhen(bool yes) { return yes ? Probe::Sure : Probe::No; }

Probe probePcx(QByteArrayView head) { return sureWhen(PcxImage::hasHeader(head)); }
Probe probeSgi(QByteArrayView head) { return sureWhen(SgiImage::hasHeader(head)); }
Probe probeMacPaint(QByteArrayView head)
{
    // Only a MacBinary header names the format; a bare file starts with a version number.
    if (MacPaintImage::hasMacBinaryHeader(head))
        return Probe::Sure;
    return MacPaintImage::hasHeader(head) ? Probe::Maybe : Probe::No;
}

// A version 2 picture's version opcode is specific enough; a version 1 picture's two bytes
// only confirm a file named for it.
Probe probePict(QByteArrayView head)
{
    const int version = PictImage::version(head);
    return version == 2 ? Probe::Sure : version == 1 ? Probe::Maybe : Probe::No;
}
Probe probePhotoshop(QByteArrayView head) { return sureWhen(PhotoshopImage::hasHeader(head)); }
Probe probeQuickTimeImage(QByteArrayView head) { return sureWhen(QuickTimeImage::hasHeader(head)); }

// A camera raw is a TIFF (or an ISO movie) to anyone looking: only its name claims it.
Probe probeCameraRaw(QByteArrayView head) { return CameraRawPreview::looksLikeRaw(head) ? Probe::Maybe : Probe::No; }

Probe probeEps(QByteArrayView head) { return sureWhen(EpsDocument::hasHeader(head)); }

// A TGA file has no mark of its own: a plausible header only confirms a file named for it.
Probe probeTga(QByteArrayView head) { return TgaImage::hasHeader(head) ? Probe::Maybe : Probe::No; }
Probe probeJpeg2000(QByteArrayView head) { return sureWhen(Jpeg2000Image::hasHeader(head)); }

// An EPS file shows its own preview, TIFF or EPSI, and only without one is it rendered.
int decodeEps(QByteArrayView bytes, const ImageBudget& budget, QImage& out)
{
    EpsDocument::Parts parts;
    if (const int err = EpsDocument::split(bytes, parts); err != 0)
        return err;
    if (!parts.tiffPreview.isEmpty()) {
        QByteArray tiff = parts.tiffPreview.toByteArray();
        QBuffer buffer(&tiff);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "tiff");
        const QSize size = reader.size();
        if (const int err = budget.allows(size.width(), size.height(), QImage::Format_ARGB32); err != 0)
            return err == ResultCodes::kParamErr ? ResultCodes::kDamagedFork : err;
        QImage image = reader.read();
        if (image.isNull())
            return ResultCodes::kDamagedFork;
        // Qt's reader gives a preview that states no resolution the screen's.
        const TiffIptc::Fetch fetch = [&tiff](qint64 offset, qint64 length, QByteArray& region) {
            region = offset >= 0 && length >= 0 && offset <= tiff.size() && length <= tiff.size() - offset
                ? tiff.mid(offset, length) : QByteArray();
            return region.size() == length ? 0 : int(ResultCodes::kDamagedFork);
        };
        int horizontal = 0;
        int vertical = 0;
        if (TiffResolution::read(fetch, tiff.size(), horizontal, vertical) != 0 || horizontal == 0) {
            image.setDotsPerMeterX(ImageReading::kDotsPerMetreAt72);
            image.setDotsPerMeterY(ImageReading::kDotsPerMetreAt72);
        }
        out = std::move(image);
        return 0;
    }
    const int err = EpsDocument::epsiPreview(parts.postScript, budget, out);
    if (err != ResultCodes::kResourceNotFound)
        return err;
    return GhostscriptRender::render(parts.postScript, budget, out);
}

constexpr std::array pcxNames{"pcx"};
constexpr std::array sgiNames{"sgi", "rgb", "rgba", "bw", "int", "inta"};
constexpr std::array macPaintNames{"macpaint", "mac", "pntg", "pnt"};
constexpr std::array pictNames{"pict", "pct"};
constexpr std::array photoshopNames{"psd", "psb"};
constexpr std::array quickTimeImageNames{"qtif", "qti", "qif"};
constexpr std::array epsNames{"eps", "epsf", "epsi", "ept"};
// Qt's own TGA reader answers to "tga" too, but reads only files with the version 2.0 footer:
// ours is asked for by its first name.
constexpr std::array tgaNames{"targa", "tga", "icb", "vda", "vst"};
constexpr std::array jpeg2000Names{"jpeg2000", "jp2", "j2k", "j2c", "jpf", "jpx"};
constexpr std::array cameraRawNames{"camera-raw", "cr2", "cr3", "nef", "arw", "dng", "orf", "raf", "rw2", "pef", "srw"};

const std::array kFormats{
    Format{pcxNames, probePcx, PcxImage::decode},
    Format{sgiNames, probeSgi, SgiImage::decode},
    Format{macPaintNames, probeMacPaint, MacPaintImage::decode},
    Format{pictNames, probePict, PictImage::decode},
    Format{photoshopNames, probePhotoshop, PhotoshopImage::decode},
    Format{quickTimeImageNames, probeQuickTimeImage, QuickTimeImage::decode},
    Format{epsNames, probeEps, decodeEps},
    Format{tgaNames, probeTga, TgaImage::decode},
    Format{jpeg2000Names, probeJpeg2000, Jpeg2000Image::decode},
    Format{cameraRawNames, probeCameraRaw, CameraRawPreview::decode},
};

// The device's bytes up to cap, in pieces: a read of cap at once would reserve all of it.
QByteArray readUpTo(QIODevice& device, qint64 cap)
{
    constexpr qint64 kPiece = qint64(1) << 20;
    QByteArray bytes;
    while (bytes.size() < cap) {
        const QByteArray piece = device.read(std::min(kPiece, cap - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    return bytes;
}

class Handler : public QImageIOHandler {
public:
    explicit Handler(const Format& format) : m_format(format) {}

    bool canRead() const override
    {
        if (device() == nullptr || !device()->isReadable())
            return false;
        if (m_format.probe(device()->peek(kHeadSize)) == Probe::No)
            return false;
        setFormat(m_format.names.front());
        return true;
    }

    bool read(QImage* image) override
    {
        if (image == nullptr || !decodeOnce())
            return false;
        *image = std::move(m_decoded);
        m_decoded = QImage();
        return true;
    }

    // Our formats tell their size and pixel format only by a decode: asked for them (the
    // measuring of a file), the handler decodes once and its read hands over that picture.
    bool supportsOption(ImageOption option) const override { return option == Size || option == ImageFormat; }
    QVariant option(ImageOption option) const override
    {
        if (!supportsOption(option) || !decodeOnce())
            return {};
        if (option == Size)
            return m_decoded.size();
        return int(m_opaque ? QImage::Format_RGB32 : m_decoded.format());
    }

private:
    bool decodeOnce() const
    {
        try {
            if (m_tried)
                return !m_decoded.isNull();
            m_tried = true;
            if (device() == nullptr)
                return false;
            const ImageBudget budget = readerBudget();
            const QByteArray bytes = readUpTo(*device(), byteCap(budget));
            QImage decoded;
            if (m_format.decode(bytes, budget, decoded) != 0 || decoded.isNull())
                return false;
            m_opaque = decoded.hasAlphaChannel() && ImageReading::opaqueEverywhere(decoded);
            m_decoded = std::move(decoded);
            return true;
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("OwnImageFormats.read"));
            return false;
        }
    }

    const Format& m_format;
    mutable bool m_tried = false;
    mutable bool m_opaque = false;     // decoded with alpha that is everywhere full
    mutable QImage m_decoded;
};

} // namespace

std::span<const Format> formats() { return kFormats; }

const Format* formatNamed(QByteArrayView name)
{
    for (const Format& format : kFormats)
        for (const char* own : format.names)
            if (name == QByteArrayView(own))
                return &format;
    return nullptr;
}

const Format* formatOf(QByteArrayView head)
{
    for (const Format& format : kFormats)
        if (format.probe(head) == Probe::Sure)
            return &format;
    return nullptr;
}

ImageBudget readerBudget() { return ImageBudget::ofMegabytes(QImageReader::allocationLimit()); }

qint64 byteCap(const ImageBudget& budget)
{
    if (budget.bytes() == 0)
        return kUnlimitedByteCap;
    return std::max(budget.bytes(), kByteCapFloor);
}

} // namespace OwnImageFormats

QImageIOPlugin::Capabilities OwnImageFormatsPlugin::capabilities(QIODevice* device, const QByteArray& format) const
{
    if (!format.isEmpty())
        return OwnImageFormats::formatNamed(format.toLower()) != nullptr ? CanRead : Capabilities();
    if (device == nullptr || !device->isReadable())
        return {};
    return OwnImageFormats::formatOf(device->peek(OwnImageFormats::kHeadSize)) != nullptr ? CanRead : Capabilities();
}

QImageIOHandler* OwnImageFormatsPlugin::create(QIODevice* device, const QByteArray& format) const
{
    // The bytes outrank the name: a file named for one of our formats may well be another.
    const OwnImageFormats::Format* row = nullptr;
    if (device != nullptr && device->isReadable())
        row = OwnImageFormats::formatOf(device->peek(OwnImageFormats::kHeadSize));
    if (row == nullptr)
        row = OwnImageFormats::formatNamed(format.toLower());
    if (row == nullptr)
        return nullptr;
    auto* handler = new OwnImageFormats::Handler(*row);
    handler->setDevice(device);
    handler->setFormat(row->names.front());
    return handler;
}

// Built as a static plugin (the source carries QT_STATICPLUGIN): the program and the test
// programs import it by name.
#include "moc_OwnImageFormats.cpp"
