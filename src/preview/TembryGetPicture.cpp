#include "preview/TembryGetPicture.h"

#include "filesystem/SFolderitemManager.h"
#include "formats/JpegSegments.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/globalrunning.h"
#include "preview/ImageReading.h"
#include "settings/Masse.h"

#include <QImageReader>

#include <memory>

namespace {

const QString kLocation = QStringLiteral("TembryGetPicture");
constexpr int kMaxSide = 2048;
constexpr double kPrintDpi = 72.0;
constexpr double kPrintDpcm = 28.35;           // 72 dpi in dots per centimetre
constexpr int kLowestDensity = 10;             // below: a density that only gives the aspect
constexpr int kNoDescription = -9001;
constexpr int kNoTiff = -465465;
constexpr int kNoPcx = -1;

bool present(const FolderItem& item)
{
    return !item.isNil() && item.Exists();
}

// One side at 72 dpi; a resolution of 0, or too low to be meant as one, counts as 72.
int printSide(int pixels, double resolution, double perInch = kPrintDpi)
{
    if (resolution < kLowestDensity)
        return pixels;
    return int(double(pixels) / resolution * perInch);
}

bool tooLarge(int width, int height)
{
    return FileTypes::SizeLargerThanMax(kMaxSide, width, height);
}

PictureRef pictureOf(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image);
}

// A picture decoded whole, for the box: at its print size when the box asks for it (past the
// cap, fitted into the cap instead), fitted when the box has two sides, else as it is. The cap
// also holds for an original whose print size passes it. nullptr when none can be made.
PictureRef boxed(const PictureRef& decoded, QSize print, int w, int h)
{
    PictureRef result = decoded;
    int boxW = w;
    int boxH = h;
    if ((boxW == 0 || boxH == 0) && tooLarge(print.width(), print.height()))
        boxW = boxH = kMaxSide;
    if (boxW == -1 || boxH == -1) {
        if (tooLarge(print.width(), print.height())) {
            boxW = boxH = kMaxSide;
        } else {
            result = FileTypes::ResizePictureTo(result, print.width(), print.height(), false);
            if (!result)
                return nullptr;
        }
    }
    if (boxW > 0 && boxH > 0)
        result = FileTypes::ResizePicture(result, boxW, boxH, false);
    return result;
}

// The opening every reader shares: the item must be there and its bytes open, with the reader
// standing on them as format ("" takes the format the name and head tell). The first keep
// bytes are kept for the header readers.
class Opened {
public:
    Opened(const FolderItem& item, const QByteArray& format, qint64 keep = ItemBytes::kHeadBytes)
    {
        if (!present(item))
            return;
        m_source = std::make_unique<ImageReading::Source>(item, keep);
        if (m_source->error() == 0)
            ImageReading::prepare(m_reader, *m_source, format.isEmpty() ? ImageReading::formatByName(item, head()) : format);
    }

    bool itemPresent() const { return m_source != nullptr; }
    // 0 once the reader stands on the bytes, else the open's code.
    int error() const { return m_source->error(); }
    QImageReader& reader() { return m_reader; }
    // The bytes the reader has read within the kept ones, and the file they come from.
    const QByteArray& head() const { return m_source->bytes().bytes(); }
    ItemBytes& bytes() { return m_source->bytes(); }

private:
    std::unique_ptr<ImageReading::Source> m_source;
    QImageReader m_reader;
};

struct JfifDensity {
    int unit = 0;
    int x = 0;
    int y = 0;
};

// The density of the JFIF segment; all 0 when the file has none. The bytes are the ones the
// decoder read.
JfifDensity jfifDensity(const QByteArray& bytes)
{
    JpegSegments segments;
    if (JpegSegments::decode(bytes, segments) != 0)
        return {};
    for (const JpegSegments::Segment& segment : segments.segments()) {
        const QByteArrayView data = segment.data();
        if (segment.marker != JpegSegments::kAPP0 || data.size() < 12 || !data.startsWith("JFIF"))
            continue;
        const auto byte = [&](int at) { return int(std::uint8_t(data[at])); };
        return {byte(7), byte(8) << 8 | byte(9), byte(10) << 8 | byte(11)};
    }
    return {};
}

}

QSize TembryGetPicture::BoxFit(int sourceWidth, int sourceHeight, int w, int h)
{
    if (sourceWidth <= 0 || sourceHeight <= 0 || w <= 0 || h <= 0)
        return {};
    const double W = sourceWidth;
    const double H = sourceHeight;
    if (W < w && H < h)
        return {sourceWidth, sourceHeight};
    if (H / W < double(h) / double(w))
        return {w, int(H * (double(w) / W))};
    return {int(W * (double(h) / H)), h};
}

int TembryGetPicture::IOpenAsPictureFull(const FolderItem& item, int w, int h, PictureRef& picture, int index)
{
    try {
        if (item.isNil())
            return ResultCodes::kFileNotFound;
        const QString macType = item.MacType();
        QString suffix;
        SFolderitemManager::MGetOSXSuffix(item, suffix);
        PictureRef result;
        int code = 0;
        if (FileTypes::isJpeg(macType, suffix)) {
            if (FileTypes::isValidJPEGsub(item))
                code = IopenAsPictureQTImp(item, w, h, result, index);
            else
                code = IOpenasJPEGMBS(item, w, h, result);
        } else if (FileTypes::isPCX(macType, suffix)) {
            code = IOpenPCX(item, w, h, result);
        } else {
            code = IopenAsPictureQTImp(item, w, h, result, index);
            if ((!result || code != 0) && FileTypes::isTiff(macType, suffix))
                code = IopenAsPictureMBSTiff(item, w, h, result);
        }
        picture = result;
        return code;
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        picture = nullptr;
        return ResultCodes::kIOError;
    }
}

int TembryGetPicture::IopenAsPictureQTImp(const FolderItem& item, int w, int h, PictureRef& picture, int index)
{
    try {
        Opened opened(item, {});
        if (!opened.itemPresent())
            return ResultCodes::kFileNotFound;
        m_idc = TembryImagedescription();
        if (opened.error() != 0)
            return opened.error();
        QImageReader& reader = opened.reader();
        if (!reader.canRead())
            return ImageReading::errorCode(reader);
        // Asked before the read: once the device is read, the reader no longer tells it.
        const QByteArray format = reader.format();
        // Qt gives the picture of a file that tells no resolution the screen's; the file told
        // none, which counts as 72 dpi like every other.
        const bool stated = ImageReading::statesResolution(format, opened.bytes());
        const auto takeResolution = [&](const QImage& image) {
            m_idc.takeResolution(image);
            if (!stated)
                m_idc.hres = m_idc.vres = 0;
        };
        if (index > 1 && index <= reader.imageCount())
            reader.jumpToImage(index - 1);
        m_idc = TembryImagedescription();
        m_idc.getMeasFromQTImp(&reader, opened.head());
        const QSize natural = reader.size();
        // The print size needs the resolutions, which only a decoded image tells; a reader
        // that cannot tell the size beforehand decodes as well, under the same budget.
        QImage whole;
        if (!natural.isValid() || natural.isEmpty() || w == -1 || h == -1) {
            whole = reader.read();
            if (whole.isNull()) {
                picture = nullptr;
                return reader.error() == QImageReader::UnknownError ? kNoDescription
                                                                    : ImageReading::errorCode(reader);
            }
            if (m_idc.width == 0)
                m_idc.takeDecoded(whole, format);
            takeResolution(whole);
        }
        const int W = natural.isValid() && !natural.isEmpty() ? natural.width() : whole.width();
        const int H = natural.isValid() && !natural.isEmpty() ? natural.height() : whole.height();
        int boxW = w;
        int boxH = h;
        QSize target(0, 0);
        if (boxW == -1 || boxH == -1) {
            target = QSize(printSide(W, m_idc.hres), printSide(H, m_idc.vres));
            if (tooLarge(target.width(), target.height()))
                boxW = boxH = kMaxSide;
        }
        if (boxW == 0 || boxH == 0) {
            target = QSize(W, H);
            if (tooLarge(W, H))
                boxW = boxH = kMaxSide;
        }
        if (boxW > 0 && boxH > 0)
            target = BoxFit(W, H, boxW, boxH);
        if (target.width() <= 0 || target.height() <= 0) {
            picture = nullptr;
            return ResultCodes::kParamErr;
        }

        QImage image;
        if (!whole.isNull()) {
            image = whole.size() == target
                ? whole : whole.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            // The JPEG reader scales while decoding and keeps the file's resolution; the others
            // decode whole and scale after, the resolution with the pixels, so the scaling is
            // ours there, at the same cost, and the file's resolution survives.
            const bool scalesItself = format == "jpeg";
            if (scalesItself && target != QSize(W, H))
                reader.setScaledSize(target);
            image = reader.read();
            takeResolution(image);
            if (!image.isNull() && image.size() != target)
                image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (m_idc.hres == 0)
            m_idc.hres = 72;
        if (m_idc.vres == 0)
            m_idc.vres = 72;
        picture = pictureOf(image);
        if (!picture)
            return ImageReading::errorCode(reader);
        globalrunning::qq(QStringLiteral("opened %1x%2 as %3x%4").arg(W).arg(H).arg(target.width()).arg(target.height()));
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        picture = nullptr;
        return ResultCodes::kIOError;
    }
}

int TembryGetPicture::IOpenasJPEGMBS(const FolderItem& item, int w, int h, PictureRef& picture)
{
    try {
        // The JFIF segment is looked for among all the segments the decoder read.
        Opened opened(item, QByteArrayLiteral("jpeg"), ItemBytes::kKeptBytes);
        if (!opened.itemPresent())
            return FileTypes::kNoWorkingPicture;
        m_idc = TembryImagedescription();
        if (opened.error() != 0)
            return opened.error();
        const QImage image = opened.reader().read();
        if (image.isNull())
            return ImageReading::errorCode(opened.reader());
        const int W = image.width();
        const int H = image.height();
        const JfifDensity density = jfifDensity(opened.head());
        // Unit 0 gives only the aspect ratio: the print size is then the pixel size.
        const double perInch = density.unit == 2 ? kPrintDpcm : kPrintDpi;
        const int printW = density.unit == 0 ? W : printSide(W, density.x, perInch);
        const int printH = density.unit == 0 ? H : printSide(H, density.y, perInch);
        m_idc.width = W;
        m_idc.height = H;

        const PictureRef result = boxed(pictureOf(image), QSize(printW, printH), w, h);
        if (!result)
            return ResultCodes::kParamErr;
        picture = result;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        picture = nullptr;
        return ResultCodes::kIOError;
    }
}

int TembryGetPicture::IopenAsPictureMBSTiff(const FolderItem& item, int w, int h, PictureRef& picture)
{
    Opened opened(item, QByteArrayLiteral("tiff"));
    if (!opened.itemPresent())
        return 0;
    m_idc = TembryImagedescription();
    if (opened.error() != 0)
        return kNoTiff;
    const QImage image = opened.reader().read();
    if (image.isNull())
        return kNoTiff;
    m_idc.takeResolution(image);
    if (!ImageReading::statesResolution("tiff", opened.bytes()))
        m_idc.hres = m_idc.vres = 0;
    const int W = image.width();
    const int H = image.height();
    m_idc.width = W;
    m_idc.height = H;
    const int printW = printSide(W, m_idc.hres);
    const int printH = printSide(H, m_idc.vres);

    if (w == -1 || h == -1) {
        if (m_idc.hres == 0)
            m_idc.hres = 72;
        if (m_idc.vres == 0)
            m_idc.vres = 72;
    }
    const PictureRef result = boxed(pictureOf(image), QSize(printW, printH), w, h);
    if (!result)
        return ResultCodes::kParamErr;
    picture = result;
    return 0;
}

int TembryGetPicture::IOpenPCX(const FolderItem& item, int w, int h, PictureRef& picture)
{
    try {
        Opened opened(item, QByteArrayLiteral("pcx"));
        if (!opened.itemPresent())
            return FileTypes::kNoWorkingPicture;
        m_idc = TembryImagedescription();
        if (opened.error() != 0)
            return kNoPcx;
        const PictureRef decoded = pictureOf(opened.reader().read());
        if (!decoded)
            return kNoPcx;
        int boxW = w;
        int boxH = h;
        if (boxW == -1 || boxH == -1)
            boxW = boxH = kMaxSide;
        m_idc.takeDecoded(decoded->pixels(), QByteArrayLiteral("pcx"));
        m_idc.hres = 72;
        m_idc.vres = 72;
        if (tooLarge(m_idc.width, m_idc.height))
            boxW = boxH = kMaxSide;
        const PictureRef result = FileTypes::ResizePicture(decoded, boxW, boxH, false);
        if (!result)
            return ResultCodes::kParamErr;
        picture = result;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        picture = nullptr;
        return ResultCodes::kIOError;
    }
}

PictureRef TembryGetPicture::GetPictureFromPicture(const FolderItem& item, int size, int kind)
{
    PictureRef picture;
    switch (kind) {
    case 1:
        IOpenAsPictureFull(item, size, size, picture, 0);
        return picture;
    case 2:
        // The setting's -1 asks for the poster.
        IopenAsPictureQTMov(item, size, size, picture, Masse::Emoviepreviewframe);
        return picture;
    case 9:
        IOpenAsPictureFull(item, size, size, picture, Masse::Epdfpreviewpage);
        return picture;
    default:
        return nullptr;
    }
}

void TembryGetPicture::installOpener()
{
    FileTypes::pictureOpener = [](const FolderItem& item, int w, int h, PictureRef& picture, int index) {
        return TembryGetPicture().IOpenAsPictureFull(item, w, h, picture, index);
    };
}

PictureRef TembryGetPicture::ResizePic(const PictureRef& p, int w, int h, bool force) const
{
    try {
        return fittedPicture(p, w, h, force);
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return nullptr;
    }
}
