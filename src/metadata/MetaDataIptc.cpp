// The IPTC record of the item shown: reading it, editing it in memory, writing it back.
#include "metadata/MetaData.h"

#include "filesystem/ItemRights.h"
#include "formats/IptcRecord.h"
#include "formats/JpegIptc.h"
#include "formats/JpegSegments.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"
#include "formats/TiffIptc.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/MacErrors.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/PhotoshopFile.h"
#include "items/BinaryStream.h"
#include "items/ItemBytes.h"
#include "items/ItemResourceFork.h"
#include "processes/Ownership.h"
#include "settings/Masse.h"

#include <fcntl.h>

#include <QIODevice>

#include <algorithm>
#include <array>
#include <optional>

namespace MetaData {

namespace {

constexpr int kIsFolder = -9001;
constexpr int kNoIptcWriting = -1;
constexpr int kLongestIptcText = 32000;
constexpr std::size_t kDateCreatedDataSet = 55;
// Where the classic Mac keeps IPTC for files whose format has no place for it.
const QString kIptcResourceType = QStringLiteral("ANPA");
constexpr int kIptcResourceId = 10000;
const QString kPhotoshopResourceType = QStringLiteral("8BIM");
constexpr int kUrlResourceId = 1035;
// The metadata segments of a JPEG come first; most files show them whole in this much.
constexpr qint64 kJpegHeadBytes = 1 << 20;
constexpr qint64 kLargestImage = qint64(1) << 31;
// A TIFF's IPTC or resources tag longer than this is no record of ours to show.
constexpr qint64 kLongestTiffValue = qint64(256) << 20;

struct DatasetLimit {
    int dataset;
    int limit;
};
constexpr std::array<DatasetLimit, 15> kStandardLimits{{
    {5, 64}, {101, 64}, {10, 1}, {15, 3}, {100, 3}, {40, 256}, {105, 256}, {90, 32}, {95, 32},
    {103, 32}, {110, 32}, {115, 32}, {116, 128}, {118, 128}, {120, 2000},
}};


bool startsLikeJpeg(QByteArrayView head)
{
    return JpegSegments::startsJpeg(head);
}

// The record of a JPEG's data, and with url its URL resource; present false when the data is
// no JPEG or holds no record. The segments are read from what bytes holds, read on only as
// far as they go: the head, a megabyte, then the whole file.
int readJpegRecord(ItemBytes& bytes, IptcRecord& record, bool& present, QByteArray* url = nullptr)
{
    present = false;
    if (bytes.error() != 0)
        return bytes.error();
    // Most images shown are no JPEG and need no more read than the head.
    if (!startsLikeJpeg(bytes.bytes()))
        return 0;
    const auto readFrom = [&](const QByteArray& held) {
        const int readErr = JpegIptc::read(held, record, present);
        if (readErr == 0 && url) {
            bool found = false;
            JpegIptc::readResource(held, PhotoshopResources::kUrlResource, *url, found);
        }
        return readErr;
    };
    for (const qint64 reach : {qint64(0), kJpegHeadBytes}) {
        if (const int err = bytes.ensure(reach); err != 0)
            return err;
        const int readErr = readFrom(bytes.bytes());
        // A file held whole that does not decode is damaged, not without a record.
        if (readErr == 0 || bytes.complete())
            return readErr;
    }
    // The segments go on past what was read: read them whole.
    if (bytes.size() > kLargestImage)
        return ResultCodes::kOutOfMemory;
    if (const int err = bytes.ensure(bytes.size()); err != 0)
        return err;
    return readFrom(bytes.bytes());
}

// The record of a TIFF's first directory: only the header, the directory and the two tags'
// values are read, from what bytes holds or else from the file.
int readTiffRecord(ItemBytes& bytes, IptcRecord& record, bool& present, QByteArray* url)
{
    const TiffIptc::Fetch fetch = [&bytes](qint64 offset, qint64 length, QByteArray& out) {
        out.clear();
        if (length > kLongestTiffValue)
            return ResultCodes::kOutOfMemory;
        return bytes.region(offset, length, out);
    };
    QByteArray foundUrl;
    const int err = TiffIptc::read(fetch, bytes.size(), record, foundUrl, present);
    if (url)
        *url = foundUrl;
    return err;
}

// The record of a Photoshop file's image resources (0x0404, the URL 0x040B): only the header
// and the resource section are read.
int readPhotoshopRecord(ItemBytes& bytes, IptcRecord& record, bool& present, QByteArray* url)
{
    QByteArray section;
    if (const int err = PhotoshopFile::readResourceSection(bytes, section); err != 0)
        return err;
    QList<PhotoshopResources::Place> places;
    if (const int err = PhotoshopResources::walk(section, places); err != 0)
        return err;
    std::optional<QByteArray> iim;
    std::optional<QByteArray> foundUrl;
    for (const PhotoshopResources::Place& place : places) {
        if (!place.imageResource)
            continue;
        std::optional<QByteArray>* wanted = place.id == PhotoshopResources::kIptcResource  ? &iim
                                            : place.id == PhotoshopResources::kUrlResource ? &foundUrl
                                                                                           : nullptr;
        if (wanted && !*wanted)
            *wanted = section.mid(place.dataStart, place.dataSize);
    }
    if (iim) {
        if (const int err = IptcRecord::decode(*iim, record); err != 0)
            return err;
        present = true;
    }
    if (url)
        *url = foundUrl.value_or(QByteArray());
    return 0;
}

bool startsLikePhotoshop(QByteArrayView head)
{
    return head.startsWith("8BPS");
}

// The record of the item's data, a JPEG's, a TIFF's or a Photoshop file's; present false for data of any other
// kind or without a record. A code when the data could not be read or the record is damaged.
int readDataRecord(ItemBytes& bytes, IptcRecord& record, bool& present, QByteArray* url = nullptr)
{
    present = false;
    if (bytes.error() != 0)
        return bytes.error();
    if (TiffIptc::isTiff(bytes.bytes()))
        return readTiffRecord(bytes, record, present, url);
    if (startsLikePhotoshop(bytes.bytes()))
        return readPhotoshopRecord(bytes, record, present, url);
    return readJpegRecord(bytes, record, present, url);
}

// The record kept in the item's resource fork; present false when it has none. A code when
// the fork or the record in it is damaged.
int readResourceRecord(const FolderItem& item, IptcRecord& record, bool& present, QByteArray* url = nullptr)
{
    present = false;
    if (item.ResourceForkLength() == 0)
        return 0;
    int err = 0;
    const std::unique_ptr<ItemResourceFork> fork = item.OpenResourceFork(&err);
    if (!fork)
        return err != 0 ? err : ResultCodes::kDamagedFork;
    if (url)
        *url = fork->GetResource(kPhotoshopResourceType, kUrlResourceId);
    // Photoshop keeps the record as its image resource when no 'ANPA' resource is there.
    QByteArray iim;
    if (fork->hasResource(kIptcResourceType, kIptcResourceId))
        iim = fork->GetResource(kIptcResourceType, kIptcResourceId);
    else if (fork->hasResource(kPhotoshopResourceType, PhotoshopResources::kIptcResource))
        iim = fork->GetResource(kPhotoshopResourceType, PhotoshopResources::kIptcResource);
    else
        return 0;
    const int decodeErr = IptcRecord::decode(iim, record);
    present = decodeErr == 0;
    return decodeErr;
}

QString joinedText(const QList<QByteArray>& values, const IptcTextEncoding& encoding)
{
    QStringList texts;
    for (const QByteArray& value : values)
        texts.append(encoding.decode(value));
    return texts.join(QStringLiteral(", "));
}

// The record's texts by dataset, read as the record declares; the URL beside them.
void fillIPTCData(const IptcRecord& record, const QByteArray& url, std::array<QString, kIPTCDataSets>& texts)
{
    texts.fill(QString());
    const IptcTextEncoding encoding(record);
    for (int dataset = 0; dataset < kIPTCDataSets; ++dataset) {
        if (dataset != kURLDataSet)
            texts[std::size_t(dataset)] = joinedText(record.values(IptcRecord::kApplicationRecord, dataset), encoding);
    }
    // The date shows as the system writes dates; a template's variable stays as it is.
    QString& created = texts[kDateCreatedDataSet];
    if (!created.contains(QLatin1String("<$")))
        created = MparseDate(created);
    texts[kURLDataSet] = urlText(url);
}

}

QString urlText(const QByteArray& url)
{
    // URLs are ASCII in practice; UTF-8 is what the writers store them as.
    return QString::fromUtf8(url);
}

QByteArray urlBytes(const QString& url)
{
    return url.toUtf8();
}

int MgetIPTC(const FolderItem& item, ItemMetadata& into, ItemBytes* bytes)
{
    try {
        into.IPTCData.fill(QString());
        into.record = IptcRecord();
        into.item = item;
        into.FileHasBeenChanged = 0;
        into.iptcResult = 0;
        if (item.isNil() || !item.Exists())
            return into.iptcResult = ResultCodes::kFileNotFound;
        if (item.Directory())
            return into.iptcResult = kIsFolder;
        std::optional<ItemBytes> own;
        if (!bytes)
            bytes = &own.emplace(item.nativePath());
        IptcRecord record;
        QByteArray url;
        bool present = false;
        // Damage in the data is told, never passed over for the fork: an edit or a merge
        // would take an empty record and write it over the one that did not read.
        int err = readDataRecord(*bytes, record, present, &url);
        if (err == 0 && !present) {
            QByteArray forkUrl;
            err = readResourceRecord(item, record, present, &forkUrl);
            if (url.isEmpty())
                url = forkUrl;
        }
        if (err == 0) {
            into.record = record;
            fillIPTCData(record, url, into.IPTCData);
        }
        into.iptcResult = err;
        return err;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetIPTC"));
        return ResultCodes::kIOError;
    }
}

int MgetIPTC(const FolderItem& item, IptcRecord& record, QByteArray& url)
{
    try {
        record = IptcRecord();
        url.clear();
        if (item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        if (item.Directory())
            return kIsFolder;
        bool present = false;
        ItemBytes bytes(item.nativePath());
        int err = readDataRecord(bytes, record, present, &url);
        if (err == 0 && !present) {
            QByteArray forkUrl;
            err = readResourceRecord(item, record, present, &forkUrl);
            if (url.isEmpty())
                url = forkUrl;
        }
        if (err != 0) {
            record = IptcRecord();
            url.clear();
        }
        return err;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetIPTC"));
        record = IptcRecord();
        url.clear();
        return ResultCodes::kIOError;
    }
}

int MgetIPTC(const FolderItem& item, std::array<QString, kIPTCDataSets>& fields)
{
    try {
        fields.fill(QString());
        if (item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        if (item.Directory())
            return kIsFolder;
        IptcRecord record;
        bool present = false;
        QByteArray url;
        ItemBytes bytes(item.nativePath());
        int err = readDataRecord(bytes, record, present, &url);
        if (err == 0 && !present) {
            QByteArray forkUrl;
            err = readResourceRecord(item, record, present, &forkUrl);
            if (url.isEmpty())
                url = forkUrl;
        }
        if (err != 0) {
            fields.fill(QString());
            return err;
        }
        const IptcTextEncoding encoding(record);
        for (const IptcField& field : IPTCbezeichner) {
            if (field.dataset != kURLDataSet)
                fields[std::size_t(field.dataset)] =
                    joinedText(record.values(IptcRecord::kApplicationRecord, field.dataset), encoding);
        }
        fields[kURLDataSet] = urlText(url);
        return err;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetIPTC"));
        fields.fill(QString());
        return ResultCodes::kIOError;
    }
}

bool isIPTCwritableFile(const FolderItem& item)
{
    if (item.isNil() || item.Directory())
        return false;
    const QString type = item.MacType();
    return FileTypes::McheckMacTypeImg(item) || type == QLatin1String("IPTC") || type == QLatin1String("XTip");
}

bool ZisIPTCwritingAllowed(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists() || !isIPTCwritableFile(item) || item.Locked())
            return false;
        return FolderitemExt::MPermission(item, FolderitemExt::kWrite) == 1;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.ZisIPTCwritingAllowed"));
        return false;
    }
}

int MIPTCCheckLimitText(int dataset)
{
    if (!Masse::Eiptccuttaglen)
        return kLongestIptcText;
    for (const DatasetLimit& row : kStandardLimits) {
        if (row.dataset == dataset)
            return row.limit;
    }
    return kLongestIptcText;
}

int ZwriteIPTC(ItemMetadata& shown, const FolderItem& item, int dataset, QString& value)
{
    try {
        if (dataset <= 0 || dataset >= kIPTCDataSets)
            return ResultCodes::kParamErr;
        if (!ZisIPTCwritingAllowed(item)) {
            const int reason = item.isNil() || !item.Exists() ? ResultCodes::kFileNotFound
                               : item.Locked()                 ? ResultCodes::kFileLocked
                                                               : ResultCodes::kAccessDenied;
            MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(reason, 0, item), QString(), QString(),
                                QString());
            return kNoIptcWriting;
        }
        if (!(shown.item == item))
            MgetIPTC(item, shown);
        // A record that did not read is not empty: editing it would write over it.
        if (shown.iptcResult != 0) {
            MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(shown.iptcResult, 0, item), QString(),
                                QString(), QString());
            return kNoIptcWriting;
        }
        editRecord(shown, dataset, value);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.ZwriteIPTC"));
        return kNoIptcWriting;
    }
}

int ZwriteIPTCMulti(ItemMetadata& group, int dataset, QString& value)
{
    try {
        if (dataset <= 0 || dataset >= kIPTCDataSets)
            return ResultCodes::kParamErr;
        editRecord(group, dataset, value);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.ZwriteIPTCMulti"));
        return kNoIptcWriting;
    }
}

void editRecord(ItemMetadata& shown, int dataset, QString& value)
{
    // The URL is no dataset: it goes beside the record as typed.
    if (dataset == kURLDataSet) {
        shown.IPTCData[kURLDataSet] = value;
        return;
    }
    const QString text = value.left(MIPTCCheckLimitText(dataset));
    QStringList parts;
    if (Lan_IPTCproModul::IsRepeatableFieldNum(dataset)) {
        QString separator = Lan_IPTCproModul::EiptcSeparator.trimmed();
        if (separator.isEmpty())
            separator = QStringLiteral(",");
        // A line end parts the values as the separator does.
        QString lines = text;
        lines.replace(QLatin1String("\r\n"), separator).replace(QLatin1Char('\r'), separator).replace(QLatin1Char('\n'), separator);
        for (const QString& part : lines.split(separator))
            if (!part.trimmed().isEmpty())
                parts.append(part.trimmed());
    } else if (!text.isEmpty()) {
        parts.append(text);
    }
    // A record that says it is UTF-8 is written so; one that does not becomes UTF-8, all its
    // texts and its 1:90, when UTF-8 is the write encoding, so it never says one thing and
    // holds another, and when its encoding lacks a character of the value, which would
    // otherwise be stored as "?".
    const auto lacksSome = [&parts](const IptcTextEncoding& encoding) {
        return std::any_of(parts.begin(), parts.end(), [&encoding](const QString& part) { return !encoding.holds(part); });
    };
    if (!parts.isEmpty() && !shown.record.declaresUtf8()
        && (IptcTextEncoding::ofWriteSetting().isUtf8() || lacksSome(IptcTextEncoding(shown.record))))
        IptcTextEncoding::toUtf8(shown.record);
    const IptcTextEncoding encoding(shown.record);
    QList<QByteArray> values;
    // A value over its field's limit is cut before it is stored; a variable is expanded
    // (and cut) per item later.
    const bool variable = text.contains(QLatin1String("<$"));
    for (const QString& part : parts) {
        const QByteArray stored = encoding.encode(variable ? part : ZwriteIPTCcutTaglen(dataset, part, encoding));
        if (!stored.isEmpty())
            values.append(stored);
    }
    shown.record.setValues(IptcRecord::kApplicationRecord, dataset, values);
    shown.IPTCData[std::size_t(dataset)] = joinedText(values, encoding);
    value = shown.IPTCData[std::size_t(dataset)];
}

int ZwriteIPTCdata(ItemMetadata& shown, const FolderItem& item)
{
    try {
        if (!(shown.item == item))
            return ResultCodes::kParamErr;
        // A record that did not read is never written: the file keeps the one it has.
        int err = shown.iptcResult != 0 ? shown.iptcResult : ResultCodes::kFileNotFound;
        if (shown.iptcResult == 0 && !item.isNil() && item.Exists()) {
            const QByteArray url = urlBytes(shown.IPTCData[kURLDataSet]);
            switch (iptcHolderOf(item)) {
            case IptcHolder::None:
                err = XwriteIPTCandURLResources(item, shown.record.encode(), url);
                break;
            default:
                err = writeIptcIntoData(item, shown.record.encode(), &url);
                break;
            }
        }
        if (err != 0)
            MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(err, 0, item), QString(), QString(), QString());
        return err;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.ZwriteIPTCdata"));
        return ResultCodes::kIOError;
    }
}

}
