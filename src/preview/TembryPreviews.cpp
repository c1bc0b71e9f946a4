/*
 * Makes preview pictures of an item and stores them as a set of resources in its resource fork; it
 * also computes the size at which a picture fits a view. CreatePreview decodes the fork, gets the
 * picture, swaps the old set for the new one in memory and writes the item once at the end, so an
 * error before that write leaves the stored set as it was. The slow part can be done beforehand:
 * makeAhead opens the picture, and useMadeAhead hands it to the object whose next CreatePreview
 * stores it.
 */
#include "preview/TembryPreviews.h"

#include "formats/IconFamily.h"
#include "formats/PictWriter.h"
#include "formats/PnotIds.h"
#include "formats/PnotRecord.h"
#include "formats/ResourceForkCodec.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "platform/Date.h"
#include "items/ItemResourceFork.h"
#include "desktop/KeyTracker.h"
#include "items/MacMetadata.h"
#include "preview/TembryGetPicture.h"
#include "preview/TembryImagedescription.h"
#include "settings/Masse.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

#include <cmath>

namespace {

// w x h into the view, keeping its proportions; equal proportions take the view's height.
void fitInto(double w, double h, int width, int height, int& fw, int& fh)
{
    // The flatter of the two shapes decides: 1600 x 1200 into 400 x 400 compares 0.75 with 1,
    // takes the full width and gets 400 x 300. A smaller picture is enlarged, so callers that
    // don't want that test for it first.
    if (h / w < static_cast<double>(height) / width) {
        fw = width;
        fh = static_cast<int>(h * (width / w));
    } else {
        fh = height;
        fw = static_cast<int>(w * (height / h));
    }
}

}

void TembryPreviews::g_getfitsizes(int width, int height, int zoom, const TembryImagedescription* idc, int& fw,
                                   int& fh)
{
    // Without measurements fw and fh keep the values the caller gave them.
    if (!idc)
        return;
    const double W = idc->width;
    const double H = idc->height;
    // Other zooms are percentages and ignore the view: 800 pixels at 50 give 400, even if the view
    // is smaller or empty.
    if (zoom != 0 && zoom != -1) {
        fw = static_cast<int>(W / 100 * zoom);
        fh = static_cast<int>(H / 100 * zoom);
        return;
    }
    if (width <= 0 || height <= 0) {
        fw = 0;
        fh = 0;
        return;
    }
    // An unknown picture size fills the view; fitInto would divide by zero with it.
    if (W <= 0 || H <= 0) {
        fw = width;
        fh = height;
        return;
    }
    if (zoom == 0) {
        // A picture that only just touches an edge goes through fitInto, which then scales by 1 or
        // less.
        if (W < width && H < height) {
            fw = idc->width;
            fh = idc->height;
        } else {
            fitInto(W, H, width, height, fw, fh);
        }
        return;
    }
    // Zoom -1 is the print size at 72 pixels an inch: 3000 pixels at 300 dpi become 720. A
    // resolution of 0 counts as 72.
    const double X = idc->hres > 0 ? idc->hres : 72;
    const double Y = idc->vres > 0 ? idc->vres : 72;
    const int pw = static_cast<int>(W / X * 72);
    const int ph = static_cast<int>(H / Y * 72);
    if (pw <= width && ph <= height) {
        fw = pw;
        // 3000 x 1 at 300 dpi gives 720 x 0, and fitInto would divide by that 0 for a picture of
        // no width. Each side is just capped at the view's.
        fh = ph;
    } else if (pw <= 0 || ph <= 0) {
        // A print size thinner than a pixel: nothing to keep the proportions of.
        fw = pw < width ? pw : width;
        fh = ph < height ? ph : height;
    } else {
        fitInto(pw, ph, width, height, fw, fh);
    }
}

namespace {

const QByteArray kSetVtry = "VTRY";
const QByteArray kSetPict = "PICT";
const QByteArray kSetPnot = "pnot";
const QByteArray kSetIcns = "icns";

constexpr std::int16_t kVers = 0;
constexpr std::int16_t kPsize = 1;
constexpr std::int16_t kCreationDate = 2;
// First of seven consecutive ids, 200 to 206, filled in the order of the names array in
// CreatePreview.
constexpr std::int16_t kWidth = 200;
constexpr std::int16_t kBigJpeg = 512;
constexpr std::int16_t kMidJpeg = 384;
// Only removed here, never written: it belongs to sets of the older form.
constexpr std::int16_t kOldBigPict = 11112;
constexpr int kSmallBox = 128;
constexpr int kMidBox = 512;
// A big picture must exceed this in width or height to get a middle JPEG as well: 1024 x 768 gets
// none, 1025 x 10 does.
constexpr int kMidAbove = 1024;

// The 'VTRY' resources a stored set may hold, of either form.
constexpr std::int16_t kSetIds[] = {0, 1, 2, 200, 201, 202, 203, 204, 205, 206, 11112, 512, 384};

void removeIfThere(ResourceForkCodec& fork, const QByteArray& type, int id)
{
    // The ids come from a stored record and may not fit 16 bits. Without the range test the cast
    // would wrap, 65664 becoming 128, and a resource that is not part of the set would go.
    if (id >= -32768 && id <= 32767 && fork.byId(type, std::int16_t(id)))
        fork.remove(type, std::int16_t(id));
}

// Adds or replaces; the code of a fork that cannot hold it.
int put(ResourceForkCodec& fork, const QByteArray& type, std::int16_t id, const QString& name, const QByteArray& data)
{
    const QByteArray nameBytes = name.toLatin1();
    const ResourceForkCodec::Resource resource{type, id, nameBytes, !nameBytes.isEmpty(), 0, data};
    // A type and id pair must stay unique in the fork, so a resource already there is replaced.
    return fork.byId(type, id) ? fork.replace(resource) : fork.add(resource);
}

int putText(ResourceForkCodec& fork, std::int16_t id, const QString& name, const QString& text)
{
    return put(fork, kSetVtry, id, name, text.toLatin1());
}

// Every resource of the old set: both forms, the record and the pictures it names.
void removeSet(ResourceForkCodec& fork, int smallId, int previewId)
{
    for (const std::int16_t id : kSetIds)
        removeIfThere(fork, kSetVtry, id);
    removeIfThere(fork, kSetPict, kOldBigPict);
    // 0 stands for an id the record did not give. Both ids must be read before this function runs,
    // as it removes the record too. An 'icns' resource is not touched: an earlier custom icon
    // stays until a new one replaces it.
    if (smallId != 0)
        removeIfThere(fork, kSetPict, smallId);
    if (previewId != 0)
        removeIfThere(fork, kSetPict, previewId);
    removeIfThere(fork, kSetPnot, 0);
}

// JPEG file data of the picture; quality on the 0 to 1024 scale of the setting.
QByteArray jpegOf(const PictureRef& picture, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // 1024 becomes 100 and 512 becomes 50; settings outside the scale are held to 0 and 100.
    writer.setQuality(std::clamp(int(std::lround(quality / 10.24)), 0, 100));
    // JPEG has no alpha channel, hence the conversion to RGB32. A failed write gives empty data,
    // which CreatePreview takes as nothing to store.
    if (!writer.write(picture->composed().convertToFormat(QImage::Format_RGB32)))
        return {};
    return data;
}

}

TembryPreviews::TembryPreviews() = default;

void TembryPreviews::null()
{
    // Only the pictures of the last run are dropped; the measurements and a picture handed over by
    // useMadeAhead stay.
    m_Pbigpic = nullptr;
    m_Pmidpic = nullptr;
    m_Psmallpic = nullptr;
}

PictureRef TembryPreviews::s_sharpen(const PictureRef& picture)
{
    return picture;
}

void TembryPreviews::g_GetPnotIDs(const ResourceForkCodec* fork, int& smallId, int& previewId)
{
    try {
        // Without a fork or a record both ids keep the caller's values, so callers start them at
        // 0.
        if (!fork)
            return;
        if (const ResourceForkCodec::Resource* record = fork->byId(kSetPnot, 0))
            PnotIds::read(record->data, smallId, previewId);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPreviews.g_GetPnotIDs"));
    }
}

void TembryPreviews::g_GetPnotIDs(const ItemResourceFork* fork, int& smallId, int& previewId)
{
    g_GetPnotIDs(fork ? &fork->contents() : nullptr, smallId, previewId);
}

bool TembryPreviews::s_DoesBigValidPreviewExist(const ResourceForkCodec* fork, int previewId)
{
    try {
        if (!fork)
            return false;
        // Either form counts: the big JPEG, or a PICT under the id the old record names.
        if (fork->byId(kSetVtry, kBigJpeg))
            return true;
        return previewId >= -32768 && previewId <= 32767 && fork->byId(kSetPict, std::int16_t(previewId));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPreviews.s_DoesBigValidPreviewExist"));
        return false;
    }
}

int TembryPreviews::CreatePreviewS(const FolderItem& item, bool force)
{
    PictureRef scratch;
    // A minSize of 0 lets every size through, since no width is below 0.
    return CreatePreview(item, false, scratch, force, false, Masse::Esharpenthumb, 0);
}

int TembryPreviews::CreatePreviewWOR(const FolderItem& item, bool force, bool earlierStamp, bool unused, int minSize)
{
    Q_UNUSED(unused)
    PictureRef scratch;
    return CreatePreview(item, false, scratch, force, earlierStamp, Masse::Esharpenthumb, minSize);
}

// What one call reads from the item and then changes in memory: the metadata, the fork decoded out
// of its sidecar, and the picture ids its record named, 0 when it named none.
struct TembryPreviews::StoredSet {
    MacMetadata metadata;
    ResourceForkCodec fork;
    int smallId = 0;
    int previewId = 0;
};

int TembryPreviews::kindToMake(const FolderItem& item, int& kind)
{
    if (item.isNil() || !item.Exists())
        return kItemMissing;
    kind = previewKind(item);
    return kind == 0 ? kNoPreviewKind : 0;
}

int TembryPreviews::readStoredSet(const FolderItem& item, StoredSet& set)
{
    if (const int error = item.readMetadata(set.metadata); error != 0)
        return error;
    if (const int error = ResourceForkCodec::decode(set.metadata.sidecar().resourceFork(), set.fork); error != 0)
        return error;
    // Taken while the old record is still in the fork; removeSet needs them to find the pictures.
    g_GetPnotIDs(&set.fork, set.smallId, set.previewId);
    return 0;
}

int TembryPreviews::CreatePreview(const FolderItem& item, bool returnPicture, PictureRef& picture, bool force,
                                  bool earlierStamp, bool sharpen, int minSize)
{
    Q_UNUSED(earlierStamp)
    int progress = 0;
    try {
        int kind = 0;
        if (const int error = kindToMake(item, kind); error != 0)
            return error;
        const std::optional<Date> modified = item.ModificationDate();

        // The sidecar as it is now: the new set is built on it in memory and written once.
        StoredSet set;
        if (const int error = readStoredSet(item, set); error != 0)
            return error;    // a fork we cannot read is never replaced
        MacMetadata& metadata = set.metadata;
        ResourceForkCodec& fork = set.fork;
        const int smallId = set.smallId;
        const int previewId = set.previewId;

        // An existing big preview ends the call unless the overwrite setting, force or a held
        // option key asks for a new one.
        if (Masse::EpreviewOverwrite == 0 && !force && s_DoesBigValidPreviewExist(&fork, previewId)
            && !KeyTracker::current().optionKey())
            return kBigPreviewExists;

        if (m_madeAhead) {
            // The picture made ahead serves one call; the next one on this object opens the item
            // itself.
            m_madeAhead = false;
            m_Pbigpic = m_madePicture;
            m_idc = m_Pbigpic ? m_madeMeasures : TembryImagedescription();
        } else {
            TembryGetPicture opener;
            m_Pbigpic = opener.GetPictureFromPicture(item, Masse::EPreviewSize, kind);
            m_idc = m_Pbigpic ? opener.idc() : TembryImagedescription();
        }
        // Both sides must be below minSize to skip the item: with 200, a 150 x 180 picture is
        // skipped and a 150 x 300 one is stored. The skip counts as success and leaves the stored
        // set alone.
        if (m_Pbigpic && m_idc.width < minSize && m_idc.height < minSize)
            return 0;
        progress = 2;
        // Returning before removeSet keeps the old previews of an item that can't be opened now.
        if (!m_Pbigpic)
            return kNoPicture;
        m_Psmallpic = FileTypes::ResizePicture(m_Pbigpic, kSmallBox, kSmallBox, false);

        // Images (1) always get a custom icon; PDFs (9) and movies (2) only when their setting
        // says so.
        const bool makeIcon = kind == 1 || (kind == 9 && Masse::Epdfmakeicon) || (kind == 2 && Masse::Emoviemakeicon);
        if (makeIcon && sharpen && m_Psmallpic)
            m_Psmallpic = s_sharpen(m_Psmallpic);
        if (ItemResourceFork::isOpen(item.nativePath()))
            return kForkOpen;

        progress = 4;
        // Changes only the decoded copy. Until writeMetadata runs, any return leaves the item's
        // fork as it is.
        removeSet(fork, smallId, previewId);
        int result = 0;
        if (!m_Psmallpic) {
            // Nothing new to store: the old set goes whole, never a part of it.
            result = kNoSmallPicture;
        } else {
            const int quality = Masse::Ejpegpreviewquality;
            const QString jpegName = QStringLiteral("JPEGPreview Q:") + QString::number(quality);
            int error = putText(fork, kVers, QStringLiteral("Vers"), QCoreApplication::applicationVersion());
            if (error == 0)
                error = putText(fork, kPsize, QStringLiteral("Psize"), QString::number(Masse::EPreviewSize));
            const QString names[] = {"W", "H", "Hres", "Vres", "Mode", "Frames", "Bits"};
            const QString values[] = {QString::number(m_idc.width), QString::number(m_idc.height),
                                      QString::number(m_idc.hres),  QString::number(m_idc.vres),
                                      m_idc.mode,                   QString::number(m_idc.frames),
                                      QString::number(m_idc.bit)};
            // The first failure ends the loop and, through error, stops each later put as well.
            for (int i = 0; i < 7 && error == 0; ++i)
                error = putText(fork, std::int16_t(kWidth + i), names[i], values[i]);
            const Date now;
            QByteArray record = PnotRecord::zeros(PnotRecord::Form::Short);
            // Two dates are kept: the resource holds the moment the preview was made, the record
            // the item's own modification date. An item without a modification date gets no such
            // resource and a record of zeros.
            if (modified && error == 0) {
                error = putText(fork, kCreationDate, QStringLiteral("Preview creation date"),
                                QString::number(qint64(std::floor(now.TotalSeconds()))));
                record = PnotRecord::encode(PnotRecord::Form::Short,
                                            PnotRecord::dateCount(qint64(std::floor(modified->TotalSeconds()))));
            }
            progress = 6;
            if (error == 0)
                error = put(fork, kSetPict, PnotRecord::kSmallId, QString(), PictWriter::encode(m_Psmallpic->composed()));
            progress = 8;
            // A JPEG that could not be encoded is left out without making the call fail.
            if (const QByteArray big = jpegOf(m_Pbigpic, quality); error == 0 && !big.isEmpty())
                error = put(fork, kSetVtry, kBigJpeg, jpegName, big);
            if (error == 0)
                error = put(fork, kSetPnot, 0, QString(), record);
            progress = 9;
            // Measured on the preview picture, not on the file's own size.
            if (error == 0 && Masse::Estore384preview && (m_Pbigpic->width() > kMidAbove || m_Pbigpic->height() > kMidAbove)) {
                m_Pmidpic = FileTypes::ResizePicture(m_Pbigpic, kMidBox, kMidBox, false);
                if (const QByteArray mid = m_Pmidpic ? jpegOf(m_Pmidpic, quality) : QByteArray(); !mid.isEmpty())
                    error = put(fork, kSetVtry, kMidJpeg, QStringLiteral("JPEGPreview Medium 384"), mid);
            }
            // The custom icon joins the set only now that the set is whole.
            IconFamily family;
            // A failed icon is no error; the previews are stored without it.
            if (error == 0 && makeIcon && FileTypes::MakeIconFamFromPic(m_Psmallpic, family) == 0 && family.isValid()) {
                error = put(fork, kSetIcns, IconFamily::kCustomIconID, QString(), family.encode());
                // The flag tells the Finder to look for a custom icon, so it is set only once the
                // icon is in the fork.
                if (error == 0)
                    metadata.setFinderFlags(metadata.finderFlags() | MacMetadata::kCustomIconFlag);
            }
            if (error != 0)
                return error;
        }
        progress = 10;
        // Also reached with kNoSmallPicture: the fork is then written without its old set, and the
        // code is returned after the write.
        QByteArray bytes;
        if (const int error = fork.encode(bytes); error != 0)
            return error;
        metadata.sidecar().setResourceFork(bytes);
        // Fork and Finder flags go out together in this one write.
        if (const int error = item.writeMetadata(metadata); error != 0)
            return error;
        progress = 11;
        // The caller's picture changes only when it was asked for and the new set has been
        // written.
        if (result == 0 && returnPicture && m_Psmallpic)
            picture = m_Psmallpic;
        return result;
    } catch (...) {
        // The number tells which step the exception interrupted, so a step added above needs its
        // own progress value.
        Exc::MR(std::current_exception(), QStringLiteral("TembryPreviews.CreatePreview ") + QString::number(progress));
        return ResultCodes::kIOError;
    }
}

int TembryPreviews::makeAhead(const FolderItem& item, bool overwrite, int size, PictureRef& picture,
                              TembryImagedescription& measured)
{
    try {
        int kind = 0;
        if (const int error = kindToMake(item, kind); error != 0)
            return error;
        StoredSet set;
        // A set that can't be read is no error here; CreatePreview reads it again and returns the
        // code.
        if (!overwrite && readStoredSet(item, set) == 0 && s_DoesBigValidPreviewExist(&set.fork, set.previewId))
            return kBigPreviewExists;
        TembryGetPicture opener;
        picture = opener.GetPictureFromPicture(item, size, kind);
        measured = picture ? opener.idc() : TembryImagedescription();
        // 0 even when no picture came out. The result stays with the caller, and nothing is stored
        // in the object or the item.
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPreviews.makeAhead"));
        return ResultCodes::kIOError;
    }
}

void TembryPreviews::useMadeAhead(const PictureRef& picture, const TembryImagedescription& measured)
{
    // The flag, not the picture, says that the work was done: a null picture handed over makes
    // CreatePreview return kNoPicture instead of opening the item again. CreatePreview records the
    // preview size from the settings, so makeAhead should have been given that same size.
    m_madeAhead = true;
    m_madePicture = picture;
    m_madeMeasures = measured;
}

int TembryPreviews::previewKind(const FolderItem& item)
{
    const QString suffix = FileTypes::suffixOf(item);
    // The order decides for an item that passes more than one test: PDF goes before image, image
    // before movie. 0 means no preview can be made, which kindToMake turns into kNoPreviewKind.
    if (FileTypes::McheckMacTypePDF(item, suffix))
        return 9;
    if (FileTypes::MCheckMacTypeImg(item, suffix))
        return 1;
    if (FileTypes::MCheckMacTypeMoov(item, suffix))
        return 2;
    return 0;
}
