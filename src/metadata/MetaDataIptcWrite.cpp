// Writing a merged IPTC record and its URL into an item: a JPEG's own data, or the resource
// fork of the files whose format has no place for it.
#include "metadata/MetaData.h"

#include "metadata/ItemWrites.h"

#include "filesystem/ItemRights.h"
#include "formats/JpegIptc.h"
#include "formats/JpegSegments.h"
#include "formats/PhotoshopResources.h"
#include "formats/TembryDictionary.h"
#include "formats/TembryPhotoshopClass.h"
#include "formats/TiffIptc.h"
#include "formats/ResultCodes.h"
#include "formats/TembryTiffClass.h"
#include "formats/TiffIptc.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "items/BinaryStream.h"
#include "foundation/globalrunning.h"
#include "items/ItemResourceFork.h"
#include "processes/Ownership.h"
#include "settings/Masse.h"

#include <QLocale>

#include <algorithm>
#include <iterator>

#include <fcntl.h>

namespace MetaData {

namespace {

constexpr int kNotAJpeg = -999231;              // "it is not a valid jpeg file."
constexpr int kCannotContainIptc = -7785458;
constexpr qint64 kLargestWrittenImage = qint64(1) << 31;
constexpr qint64 kHolderHeadBytes = 8;

// The longest value of a dataset as stored, in bytes of the write encoding.
struct CutLimit {
    int dataset;
    int limit;
    bool dropsLineEnds;
};
constexpr CutLimit kCutLimits[] = {
    {5, 64, true},    {10, 1, false},   {15, 3, true},    {20, 32, true},   {25, 64, true},
    {40, 256, true},  {55, 8, true},    {80, 32, true},   {85, 32, true},   {90, 32, true},
    {95, 32, true},   {100, 3, true},   {101, 64, true},  {103, 32, true},  {105, 256, true},
    {110, 32, true},  {115, 32, true},  {116, 128, true}, {120, 2000, false}, {122, 32, true},
};
constexpr int kUrgencyDataSet = 10;
constexpr int kHighestUrgency = 8;

struct ResourceSlot {
    const char* type;
    int id;
    bool url;
};
// In the order they are stored: the URL first, then the record twice.
constexpr ResourceSlot kResourceSlots[] = {{"8BIM", 1035, true}, {"ANPA", 10000, false}, {"8BIM", 1028, false}};

// The JPEG's Photoshop segments written anew into a copy of the file: only the segment headers
// and the APP13 payloads are read, the rest is copied in the kernel. Without url the URL the
// file holds stays.
int writeJpegData(const FolderItem& item, const QByteArray& record, const QByteArray* url)
{
    // Opened once: the data are read from the file that is replaced, a link's target.
    FileReplacement replacement(item);
    if (const int err = replacement.status(); err != 0)
        return err;
    const qint64 size = replacement.original().st_size;
    const JpegIptc::Fetch fetch = [&replacement](qint64 offset, qint64 length, QByteArray& out) {
        return replacement.readOriginal(offset, length, out);
    };
    QByteArray head;
    if (const int err = fetch(0, 2, head); err != 0)
        return err;
    if (!JpegSegments::startsJpeg(head))
        return kNotAJpeg;
    QByteArray kept;
    if (!url) {
        bool found = false;
        if (const int err = JpegIptc::readResource(fetch, size, PhotoshopResources::kUrlResource, kept, found); err != 0)
            return err;
        url = &kept;
    }
    SplicePlan plan;
    bool changed = false;
    if (const int err = JpegIptc::planRecordAndUrl(fetch, size, record, *url, plan, changed); err != 0)
        return err;
    if (!changed)
        return 0;   // no Photoshop segment and nothing to put in: the file already says so
    // What goes to disk must read back as what was asked for, or the old file stays.
    const ItemWrites::NewDataCheck check = [&record, url](const ItemWrites::NewDataReader& read, qint64 length) {
        for (const auto& [id, wanted] : {std::pair{PhotoshopResources::kIptcResource, &record},
                                         std::pair{PhotoshopResources::kUrlResource, url}}) {
            QByteArray stored;
            bool found = false;
            if (JpegIptc::readResource(read, length, id, stored, found) != 0 || found == wanted->isEmpty()
                || stored != *wanted)
                return int(ResultCodes::kIOError);
        }
        return 0;
    };
    return ItemWrites::replaceData(replacement, plan, check, [] { return globalrunning::GCancel(false); });
}

// The TIFF's first directory rewritten into a copy of the file: only the header, the
// directory and the old values are read, the rest is copied in the kernel.
int writeTiffData(const FolderItem& item, const QByteArray& record, const QByteArray& url)
{
    FileReplacement replacement(item);
    if (const int err = replacement.status(); err != 0)
        return err;
    const qint64 size = replacement.original().st_size;
    const TiffIptc::Fetch fetch = [&replacement](qint64 offset, qint64 length, QByteArray& out) {
        return replacement.readOriginal(offset, length, out);
    };
    SplicePlan plan;
    if (const int err = TembryTiffClass::setMetaData(fetch, size, record, url, plan); err != 0)
        return err;
    // What goes to disk must read back as what was asked for, or the old file stays.
    const ItemWrites::NewDataCheck check = [&record, &url](const ItemWrites::NewDataReader& read, qint64 length) {
        IptcRecord stored;
        QByteArray storedUrl;
        bool present = false;
        if (const int err = TiffIptc::read(read, length, stored, storedUrl, present); err != 0)
            return err;
        IptcRecord wanted;
        if (!record.isEmpty() && IptcRecord::decode(record, wanted) != 0)
            return int(ResultCodes::kIOError);
        return present == !record.isEmpty() && stored == wanted && storedUrl == url ? 0 : int(ResultCodes::kIOError);
    };
    return ItemWrites::replaceData(replacement, plan, check, [] { return globalrunning::GCancel(false); });
}

int writePhotoshopData(const FolderItem& item, const QByteArray& record, const QByteArray* url)
{
    FileReplacement replacement(item);
    QByteArray bytes;
    if (const int err = replacement.readAll(kLargestWrittenImage, bytes); err != 0)
        return err;
    QByteArray written;
    bool changed = false;
    if (const int err = TembryPhotoshopClass::withIptc(bytes, record, url, written, changed); err != 0)
        return err;
    if (!changed)
        return 0;
    // What goes to disk must read back as what was asked for, or the old file stays.
    QByteArrayView section;
    TembryDictionary blocks;
    if (TembryPhotoshopClass::sectionOf(written, section) != 0
        || TembryPhotoshopClass::GetTagsFromIRB(section, blocks) == ResultCodes::kDamagedFork
        || blocks.GetValueAsString(PhotoshopResources::kIptcResource) != record
        || (url && blocks.GetValueAsString(PhotoshopResources::kUrlResource) != *url))
        return ResultCodes::kIOError;
    return ItemWrites::replaceData(replacement, written);
}

}

IptcHolder iptcHolderOf(QByteArrayView head)
{
    if (JpegSegments::startsJpeg(head))
        return IptcHolder::Jpeg;
    if (TiffIptc::isTiff(head))
        return IptcHolder::Tiff;
    if (head.startsWith("8BPS"))
        return IptcHolder::Photoshop;
    return IptcHolder::None;
}

IptcHolder iptcHolderOf(const FolderItem& item)
{
    if (item.isNil() || item.Directory())
        return IptcHolder::None;
    int err = 0;
    const std::unique_ptr<BinaryStream> stream = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read, &err);
    return stream ? iptcHolderOf(stream->Read(kHolderHeadBytes)) : IptcHolder::None;
}

int XwriteIPTCandURLResources(const FolderItem& given, const QByteArray& record, const QByteArray& url)
{
    try {
        // What the disk holds now decides between opening the fork and making one.
        const FolderItem item = given.withoutSnapshot();
        if (item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        if (item.isResourceForkOpen())
            return ResultCodes::kFileBusy;
        const QString type = item.MacType();
        const QString creator = item.MacCreator();
        std::unique_ptr<ItemResourceFork> fork;
        int err = ItemWrites::openOrCreateFork(item, type, fork);
        if (err != 0)
            return err;
        for (const ResourceSlot& slot : kResourceSlots) {
            if (const int putErr = ItemWrites::putResource(*fork, QString::fromLatin1(slot.type), slot.id, slot.url ? url : record);
                putErr != 0)
                return putErr;
        }
        if (const int closeErr = fork->Close(); closeErr != 0)
            return closeErr;
        fork.reset();
        if (item.MacType() != type)
            item.setMacType(type);
        if (item.MacCreator() != creator)
            item.setMacCreator(creator);
        const std::unique_ptr<ItemResourceFork> back = item.OpenResourceFork(&err);
        if (!back || back->GetResource(QStringLiteral("8BIM"), 1028) != record)
            return ResultCodes::kFileBusy;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.XwriteIPTCandURLResources"));
        return ResultCodes::kIOError;
    }
}

int writeIptcIntoData(const FolderItem& item, const QByteArray& record, const QByteArray* url)
{
    // The data say what the file is, as they do for the readers; the name may be wrong.
    switch (iptcHolderOf(item)) {
    case IptcHolder::Jpeg:
        return writeJpegData(item, record, url);
    case IptcHolder::Photoshop:
        return writePhotoshopData(item, record, url);
    case IptcHolder::Tiff:
        if (url)
            return writeTiffData(item, record, *url);
        {
            // The URL kept: read it back from the file's directory and write it again.
            QByteArray kept;
            {
                FileReplacement replacement(item);
                if (const int err = replacement.status(); err != 0)
                    return err;
                const TiffIptc::Fetch fetch = [&replacement](qint64 offset, qint64 length, QByteArray& out) {
                    return replacement.readOriginal(offset, length, out);
                };
                IptcRecord stored;
                bool present = false;
                if (const int err = TiffIptc::read(fetch, replacement.original().st_size, stored, kept, present); err != 0)
                    return err;
            }
            return writeTiffData(item, record, kept);
        }
    case IptcHolder::None:
        break;
    }
    return FileTypes::isJpeg(item.MacType(), FileTypes::suffixOf(item)) ? kNotAJpeg : kCannotContainIptc;
}

int ZwriteIPTCDataSub(const FolderItem& given, const QByteArray& record, const QByteArray& url)
{
    try {
        const FolderItem item = given.withoutSnapshot();
        if (item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        if (FolderitemExt::MPermission(item, FolderitemExt::kWrite) == 0)
            return ResultCodes::kAccessDenied;
        if (item.Locked())
            return ResultCodes::kFileLocked;
        return writeIptcIntoData(item, record, &url);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.ZwriteIPTCDataSub"));
        return ResultCodes::kIOError;
    }
}

QString mMakeIPTCDate(const QString& text)
{
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text.trimmed(), format);
    if (!date.isValid())
        return text;
    // A two-digit year reads as 19xx; the short forms that have one mean this century's window.
    if (!format.contains(QLatin1String("yyyy")) && date.year() < 1950)
        date = date.addYears(100);
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString ZwriteIPTCcutTaglen(int dataset, const QString& text)
{
    return ZwriteIPTCcutTaglen(dataset, text, IptcTextEncoding());
}

QString ZwriteIPTCcutTaglen(int dataset, const QString& text, const IptcTextEncoding& encoding)
{
    if (!Masse::Eiptccuttaglen)
        return text;
    const CutLimit* row = std::find_if(std::begin(kCutLimits), std::end(kCutLimits),
                                       [dataset](const CutLimit& r) { return r.dataset == dataset; });
    if (row == std::end(kCutLimits))
        return text;
    if (dataset == kUrgencyDataSet) {
        QString first = text.left(1);
        return first.toInt() > kHighestUrgency ? QString::number(kHighestUrgency) : first;
    }
    // The limit counts bytes as the record stores them; a character is kept whole or not at all.
    qsizetype fits = 0;
    qsizetype high = text.size();
    if (encoding.encode(text).size() <= row->limit) {
        fits = high;
    } else {
        qsizetype low = 0;
        while (low < high) {
            qsizetype mid = (low + high + 1) / 2;
            if (mid < text.size() && text[mid].isLowSurrogate())
                --mid;
            if (mid <= low) {
                high = low;
                break;
            }
            if (encoding.encode(text.left(mid)).size() <= row->limit)
                low = mid;
            else
                high = mid - 1;
        }
        fits = low;
    }
    QString cut = text.left(fits);
    if (row->dropsLineEnds)
        cut.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return cut;
}

}
