/*
 * Collects what can be shown in place of an item's full picture: the previews and measurements
 * stored in its resource fork, thumbnails embedded in the file itself, and finally its icon.
 * GetPreview opens the fork once and passes it, or null when there is none, first to the measuring
 * step and then to the picture step. The readers of stored pictures answer with an empty pointer
 * and leave the first decoding error in m_readError, which GetPreview returns once the sources
 * were tried. GetThumb walks similar sources on its own, takes the first picture found and turns
 * it into the item's custom icon.
 */
#include "preview/TembryPreviews.h"

#include "filesystem/ItemIcons.h"
#include "filesystem/Labels.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/IconFamily.h"
#include "formats/ImageBudget.h"
#include "formats/MacRoman.h"
#include "formats/PictImage.h"
#include "formats/ResultCodes.h"
#include "formats/TiffIptc.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "metadata/ExifClass.h"
#include "metadata/PhotoshopFile.h"
#include "desktop/FileIcons.h"
#include "items/ItemBytes.h"
#include "items/ItemResourceFork.h"
#include "preview/ImageReading.h"
#include "preview/TembryGetPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int kNotOfKind = -9001;
constexpr int kSmallSide = 128;
constexpr int kClippingPictureId = 256;
constexpr int kBigJpegId = 512;
constexpr int kMidJpegId = 384;

const QString kVtry = QStringLiteral("VTRY");
const QString kPict = QStringLiteral("PICT");

// Where each measurement is stored.
enum Measure { Width, Height, Hres, Vres, Mode, Frames, Bits };
// Each row is a 'VTRY' resource holding its value as text. A further measurement needs an
// enumerator, a row here and a case in the switch of g_getMeasuremtents.
constexpr struct {
    Measure field;
    int id;
} kMeasures[] = {
    {Width, 200}, {Height, 201}, {Hres, 202}, {Vres, 203}, {Mode, 204}, {Frames, 205}, {Bits, 206},
};

ImageBudget previewBudget()
{
    return ImageBudget::ofMegabytes(ImageReading::kAllocationBudgetMB);
}

PictureRef storedImagePicture(const QImage& image)
{
    return image.isNull() ? nullptr : std::make_shared<Picture>(image);
}

// JPEG file data as a picture; nothing for empty or unreadable data.
PictureRef jpegPicture(const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    // This limit is a process-wide Qt setting and not one of this reader; set before the read, it
    // makes an image that needs more memory come back null.
    QImageReader::setAllocationLimit(ImageReading::kAllocationBudgetMB);
    QImageReader reader(&buffer, "jpeg");
    // The pixels stay as stored: an orientation noted in the JPEG data is not applied, so width
    // and height are those of the data.
    reader.setAutoTransform(false);
    return storedImagePicture(reader.read());
}

// The JPEG thumbnail a Photoshop file keeps among its image resources; nothing for any other file.
PictureRef photoshopThumbnail(const FolderItem& item)
{
    QByteArray jpeg;
    return PhotoshopFile::Get8BPSPreview(item, jpeg) == 0 ? jpegPicture(jpeg) : nullptr;
}

// The leading decimal number of a stored text, cut toward zero; 0 when there is none, and the
// nearest int for a number beyond one.
int leadingNumber(const QString& text)
{
    // Text after the number is ignored: " 72.9 dpi" gives 72, "1.2e3 px" gives 1200 and "RGB"
    // gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = std::trunc(match.captured(1).toDouble());
    if (!std::isfinite(value))
        return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    // Converting a double outside int's range is undefined, so it is clamped first: "3000000000"
    // gives 2147483647.
    return static_cast<int>(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool isPictureClipping(const FolderItem& item)
{
    return item.MacType() == QStringLiteral("clpp");
}

}

// An absent or empty resource counts as no picture and leaves m_readError alone. A code already in
// m_readError is kept, so the first failure of a run is the one reported.
PictureRef TembryPreviews::storedPicture(const ItemResourceFork& fork, int id)
{
    const QByteArray data = fork.GetResource(kPict, id);
    if (data.isEmpty())
        return nullptr;
    QImage image;
    const int code = PictImage::decode(data, previewBudget(), image);
    // A picture without a bitmap is no damage: the icon answers for it.
    if (code != 0 && code != ResultCodes::kNoImageDecoder && m_readError == 0)
        m_readError = code;
    return code == 0 ? storedImagePicture(image) : nullptr;
}

// jpegPicture tells only whether a picture came out, so the size of the data decides: none means
// nothing was stored, some that does not decode means a damaged fork.
PictureRef TembryPreviews::storedJpeg(const ItemResourceFork& fork, int id)
{
    const QByteArray data = fork.GetResource(kVtry, id);
    PictureRef picture = jpegPicture(data);
    if (!picture && !data.isEmpty() && m_readError == 0)
        m_readError = ResultCodes::kDamagedFork;
    return picture;
}

int TembryPreviews::GetPreview(const FolderItem& item, const QString& suffix, int unused1, int unused2, int unused3,
                               int unused4, bool measure)
{
    Q_UNUSED(suffix) Q_UNUSED(unused1) Q_UNUSED(unused2) Q_UNUSED(unused3) Q_UNUSED(unused4)
    try {
        if (item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        // The readers below record a code only while this is 0, so one left from an earlier call
        // would hide what this call meets.
        m_readError = 0;
        std::unique_ptr<ItemResourceFork> fork;
        if (item.ResourceForkLength() > 0) {
            int code = 0;
            fork = ItemResourceFork::read(item.nativePath(), &code);
            // A failed read does not end the work: the steps below cope with a null fork and turn
            // to the file and the icon, and the code is returned at the end.
            m_readError = code;
        }
        // Measured first: for a picture clipping this step does nothing, and the picture step then
        // fills m_idc from the decoded picture, whether or not measure is set.
        if (measure)
            g_getMeasuremtents(item, fork.get());
        g_getAllPreviews(item, fork.get());
        if (fork)
            fork->Close();
        return m_readError;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPreviews.GetPreview"));
        return ResultCodes::kIOError;
    }
}

bool TembryPreviews::g_getMeasuremtents(const FolderItem& item, const ItemResourceFork* fork)
{
    if (isPictureClipping(item))
        return false;
    if (fork) {
        for (const auto& measure : kMeasures) {
            const QString text = MacRoman::decode(fork->GetResource(kVtry, measure.id));
            switch (measure.field) {
            case Width: m_idc.width = leadingNumber(text); break;
            case Height: m_idc.height = leadingNumber(text); break;
            case Hres: m_idc.hres = leadingNumber(text); break;
            case Vres: m_idc.vres = leadingNumber(text); break;
            case Mode: m_idc.mode = text; break;
            case Frames: m_idc.frames = leadingNumber(text); break;
            case Bits: m_idc.bit = leadingNumber(text); break;
            }
        }
    }
    // One missing value is enough to measure the item anew: a stored 4000 x 3000 with no vertical
    // resolution goes to g_QTmeas, which on success replaces mode, frames and bits too.
    if (m_idc.width == 0 || m_idc.height == 0 || m_idc.vres == 0 || m_idc.hres == 0)
        return g_QTmeas(item);
    return true;
}

namespace {

void tiffResolution(ItemBytes& bytes, TembryImagedescription& idc)
{
    int horizontal = 0;
    int vertical = 0;
    if (ImageReading::tiffResolution(bytes, horizontal, vertical) == 0) {
        idc.hres = horizontal;
        idc.vres = vertical;
    }
}

}

bool TembryPreviews::g_QTmeas(const FolderItem& item)
{
    try {
        ImageReading::Source source(item);
        if (source.error() != 0)
            return false;
        QImageReader reader;
        ImageReading::prepare(reader, source, ImageReading::formatByName(item, source.bytes().bytes()));
        // m_idc is reset only after this test, so an item whose header gives no size keeps
        // whatever the fork supplied, though the answer is false.
        if (!reader.canRead() || !reader.size().isValid())
            return false;
        // The header alone: a resolution it does not tell stays 0 and counts as 72 dpi.
        m_idc = TembryImagedescription();
        m_idc.getMeasFromQTImp(&reader, source.bytes().bytes());
        // A TIFF's directory tells its resolution, which Qt's reader gives only with the
        // pixels: a scan too large to be opened for display shows its own all the same.
        if (TiffIptc::isTiff(source.bytes().bytes()))
            tiffResolution(source.bytes(), m_idc);
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPreviews.g_QTmeas"));
        return false;
    }
}

void TembryPreviews::g_getAllPreviews(const FolderItem& item, const ItemResourceFork* fork)
{
    try {
        if (item.isNil())
            return;
        if (fork) {
            if (isPictureClipping(item)) {
                g_getPictureClipping(*fork);
            } else {
                // 0 stands for an id the record does not name, since g_GetPnotIDs leaves such an
                // id as it was passed in.
                int smallId = 0;
                int bigId = 0;
                g_GetPnotIDs(fork, smallId, bigId);
                if (bigId != 0)
                    m_Pbigpic = storedPicture(*fork, bigId);
                if (smallId != 0) {
                    m_Psmallpic = storedPicture(*fork, smallId);
                    // A small picture larger than an icon is someone else's: the icon answers.
                    if (m_Psmallpic && (m_Psmallpic->width() > kSmallSide || m_Psmallpic->height() > kSmallSide))
                        m_Psmallpic = nullptr;
                }
                m_Pmidpic = storedJpeg(*fork, kMidJpegId);
                if (!m_Pbigpic)
                    m_Pbigpic = storedJpeg(*fork, kBigJpegId);
            }
        }
        if (!m_Pbigpic)
            m_Pbigpic = photoshopThumbnail(item);
        // Reached with no small picture stored, with one that did not decode, or with one refused
        // above for its size: 130 x 90 is refused for its width alone.
        if (!m_Psmallpic) {
            m_smallpicIsIcon = true;
            m_Psmallpic = storedImagePicture(FileIcons::imageFor(item, kSmallSide));
        }
        if (!m_Pbigpic)
            m_PExifpic = jpegPicture(ExifClass().getEXIFThumbnail(item));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPreviews.g_getAllPreviews"));
    }
}

void TembryPreviews::g_getPictureClipping(const ItemResourceFork& fork)
{
    // The smallest int marks that there is no 'PICT' at all. 0 and negative numbers cannot serve,
    // as resource ids are signed 16-bit numbers and may be either.
    const int id = fork.hasResource(kPict, kClippingPictureId) ? kClippingPictureId
                   : fork.ResourceCount(kPict) > 0                ? fork.ResourceID(kPict, 0)
                                                                  : std::numeric_limits<int>::min();
    const PictureRef picture = id == std::numeric_limits<int>::min() ? nullptr : storedPicture(fork, id);
    // Assigned even when empty, so pictures of an earlier clipping do not survive a failed decode;
    // both members share the one picture.
    m_Poriginal = picture;
    m_Pbigpic = picture;
    if (!picture)
        return;
    m_idc.width = picture->width();
    m_idc.height = picture->height();
    m_idc.hres = 72;
    m_idc.vres = 72;
    m_idc.mode = QStringLiteral("RGB");
    m_idc.frames = 1;
    m_idc.bit = picture->pixels().depth();
}

int TembryPreviews::GetThumb(const FolderItem& item, bool returnPicture, PictureRef& picture)
{
    try {
        if (item.isNil() || !item.Exists())
            return -1;
        const int kind = previewKind(item);
        if (kind == 0)
            return kNotOfKind;
        PictureRef thumb;
        // A fork that is already open is left alone, and the thumbnail then comes from the file's
        // own data.
        if (item.ResourceForkLength() > 0 && !ItemResourceFork::isOpen(item.nativePath())) {
            if (std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::open(item.nativePath())) {
                thumb = storedJpeg(*fork, kBigJpegId);
                if (!thumb) {
                    int smallId = 0;
                    int bigId = 0;
                    g_GetPnotIDs(fork.get(), smallId, bigId);
                    if (smallId != 0) {
                        thumb = storedPicture(*fork, smallId);
                        if (!thumb && bigId != 0)
                            thumb = storedPicture(*fork, bigId);
                    }
                }
                fork->Close();
            }
        }
        // The Photoshop thumbnail, the EXIF thumbnail, then the item itself.
        if (!thumb)
            thumb = photoshopThumbnail(item);
        if (!thumb)
            thumb = jpegPicture(ExifClass().getEXIFThumbnail(item));
        if (!thumb)
            thumb = TembryGetPicture().GetPictureFromPicture(item, kSmallSide, kind);
        if (!thumb)
            return -1;
        const std::optional<Date> modified = item.ModificationDate();
        thumb = FileTypes::ResizePicture(thumb, kSmallSide, kSmallSide, false);
        const int label = SFolderitemManager::MGetLabel(item);
        IconFamily family;
        if (FileTypes::MakeIconFamFromPic(thumb, family) == 0)
            FolderitemExt2::ICAddCustomIconToFile(item, &family);
        if (label >= 0)
            Labels::MLabel(item, label);
        // Put back after both the icon and the label are written, so neither leaves its own time
        // behind; that is why the date was read before them.
        if (modified)
            item.setModificationDate(*modified);
        SFolderitemManager::SetAttributeChangedToNow(item);
        if (returnPicture)
            picture = thumb;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPreviews.GetThumb"));
        return ResultCodes::kIOError;
    }
}

int TembryPreviews::GetThumb(const FolderItem& item)
{
    PictureRef unused;
    return GetThumb(item, false, unused);
}
