/*
 * Reads and writes the Mac metadata of the item in m_sf: dates, type and creator codes, Finder
 * flags, label, stored previews and name parts. Dates and Finder info travel as a catalog record
 * through GetCatinfo and SetCatinfo, with whichInfo choosing the fields. The Finder info setters
 * read the record, change their few bytes and write it back, so the neighbouring values survive.
 * Previews lie in the resource fork instead and are taken out there in one rewrite. Success is 0
 * for the setters, and the exceptions caught here are reported and answered with kNoWorkingObject.
 */
#include "filesystem/SFolderitem.h"

#include "filesystem/Applications.h"
#include "filesystem/DateTimeModul.h"
#include "filesystem/FolderitemExt2.h"
#include "formats/CatalogRecord.h"
#include "formats/PnotIds.h"
#include "formats/ResourceForkCodec.h"
#include "formats/ResultCodes.h"
#include "foundation/BitwiseTools.h"
#include "foundation/Exc.h"
#include "items/CatalogInfo.h"
#include "items/FileReferences.h"
#include "items/ItemResourceFork.h"
#include "items/MacMetadata.h"

#include <algorithm>

namespace {

constexpr int kTypeAt = CatalogRecord::kFinderInfoAt;
// The creator's four bytes follow directly on the four of the type.
constexpr int kCreatorAt = CatalogRecord::kFinderInfoAt + 4;
// The label takes bits 1 to 3 of the flags: label 5 (binary 101) is stored as 0x000A.
constexpr int kLabelShift = 1;
constexpr int kLabelBits = 3;

// The stored previews: "pnot" 0 names its pictures; these "VTRY" ids hold the rest.
constexpr int kPreviewIds[] = {0, 1, 2, 200, 201, 202, 203, 204, 205, 206, 11112, 512, 384};

// Removing what is not there is no failure; anything else is.
int removed(ResourceForkCodec& fork, const QByteArray& type, int id)
{
    // Resource ids are signed 16-bit numbers, so nothing can be stored under an id outside them.
    // The test must come before the cast, which would turn 65536 into 0 and remove the wrong
    // resource.
    if (id < -32768 || id > 32767)
        return 0;
    const int code = fork.remove(type, std::int16_t(id));
    return code == ResultCodes::kResourceNotFound ? 0 : code;
}

}

int SFolderitem::GetCatinfo(std::uint32_t whichInfo, MemoryBlock& catInfo) const
{
    // The step number goes into the error report: "GetCatinfo3" means that the read itself threw.
    int step = 0;
    try {
        if (!FolderitemExt2::FSExists(m_sf))
            return ResultCodes::kFileNotFound;
        step = 2;
        MemoryBlock record;
        step = 3;
        if (const int error = CatalogInfo::read(m_sf, whichInfo, record); error != 0)
            return error;
        // Assigned only after a successful read, so the caller's block is untouched on failure.
        catInfo = record;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetCatinfo") + QString::number(step));
        return kNoWorkingObject;
    }
}

int SFolderitem::SetCatinfo(std::uint32_t whichInfo, const MemoryBlock& catInfo) const
{
    try {
        if (m_sf.isNil() || !m_sf.Exists())
            return ResultCodes::kFileNotFound;
        return CatalogInfo::write(m_sf, whichInfo, catInfo);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SetCatinfo"));
        return kNoWorkingObject;
    }
}

int SFolderitem::cgetfinderinfo(MemoryBlock& catInfo) const
{
    return GetCatinfo(CatalogRecord::kFinderInfo, catInfo);
}

int SFolderitem::FSGetCataloginfo(const MemoryBlock& ref, std::uint32_t whichInfo, MemoryBlock& catInfo,
                                  MemoryBlock& name, MemoryBlock& location, MemoryBlock& parentRef) const
{
    return FolderitemExt2::FSGetCatalogInfo(ref, whichInfo, catInfo, name, location, parentRef);
}

int SFolderitem::FSSetCataloginfo(const MemoryBlock& ref, std::uint32_t whichInfo, const MemoryBlock& catInfo) const
{
    try {
        FolderItem item;
        // The reference is turned into an item first; when that fails, its code is returned and
        // nothing is written.
        if (const int error = FileReferences::resolveRef(ref, item); error != 0)
            return error;
        return CatalogInfo::write(item, whichInfo, catInfo);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSSetCataloginfo"));
        return kNoWorkingObject;
    }
}

// Shared by the five date getters: reads the one field that whichInfo names and takes the date at
// offset from it. The record holds UTC seconds and Date gets local ones. A failed read or decode
// gives no date.
std::optional<Date> SFolderitem::dateOf(std::uint32_t whichInfo, int offset) const
{
    MemoryBlock record;
    CatalogRecord catalog;
    if (GetCatinfo(whichInfo, record) != 0 || CatalogRecord::decode(record.bytes(), catalog) != 0)
        return std::nullopt;
    const double utc = static_cast<double>(catalog.dateAt(offset));
    return Date::fromTotalSeconds(DateTimeModul::ConvertUTCToLocalDateTime(utc));
}

// The counterpart of dateOf for the five date setters: converts local time to UTC and writes the
// one field. A missing date is refused before anything is touched.
int SFolderitem::setDate(std::uint32_t whichInfo, int offset, const std::optional<Date>& d) const
{
    if (!d)
        return kNoValidDate;
    // A result of 0 is accepted only when the local total was 0 as well.
    const double utc = DateTimeModul::ConvertLocalToUTCDateTime(d->TotalSeconds());
    // The record counts unsigned seconds from 1904; earlier moments have no form in it.
    if (utc < 0 || (utc == 0 && d->TotalSeconds() != 0))
        return kNoValidDate;
    // This record is blank except for the one date, so whichInfo must name that field alone; a
    // wider mask would offer the blank fields for writing too.
    CatalogRecord catalog;
    // The cast drops fractions of a second.
    catalog.setDateAt(offset, static_cast<std::int64_t>(utc));
    return SetCatinfo(whichInfo, MemoryBlock::fromBytes(catalog.bytes()));
}

std::optional<Date> SFolderitem::cgetCreationDate() const { return dateOf(CatalogRecord::kCreateDate, CatalogRecord::kCreateDateAt); }
std::optional<Date> SFolderitem::cgetContentModDate() const { return dateOf(CatalogRecord::kContentMod, CatalogRecord::kContentModAt); }
std::optional<Date> SFolderitem::cgetAttributeModDate() const { return dateOf(CatalogRecord::kAttrMod, CatalogRecord::kAttrModAt); }
std::optional<Date> SFolderitem::cgetAccessModDate() const { return dateOf(CatalogRecord::kAccessDate, CatalogRecord::kAccessDateAt); }
std::optional<Date> SFolderitem::cgetBackupdate() const { return dateOf(CatalogRecord::kBackupDate, CatalogRecord::kBackupDateAt); }

int SFolderitem::csetCreationdate(const std::optional<Date>& d) const
{
    return setDate(CatalogRecord::kCreateDate, CatalogRecord::kCreateDateAt, d);
}

int SFolderitem::csetContentModDate(const std::optional<Date>& d) const
{
    return setDate(CatalogRecord::kContentMod, CatalogRecord::kContentModAt, d);
}

int SFolderitem::csetAttributeModDate(const std::optional<Date>& d) const
{
    return setDate(CatalogRecord::kAttrMod, CatalogRecord::kAttrModAt, d);
}

int SFolderitem::csetAccessModDate(const std::optional<Date>& d) const
{
    return setDate(CatalogRecord::kAccessDate, CatalogRecord::kAccessDateAt, d);
}

int SFolderitem::csetBackupdate(const std::optional<Date>& d) const
{
    return setDate(CatalogRecord::kBackupDate, CatalogRecord::kBackupDateAt, d);
}

// Writes a type or creator code of up to four bytes at offset in the Finder info; folders are
// refused, since these codes are kept for files only.
int SFolderitem::setCode(const QString& code, int offset) const
{
    if (m_sf.isNil())
        return ResultCodes::kFileNotFound;
    if (m_sf.Directory())
        return kNotForFolders;
    // Codes are bytes: Latin-1 keeps every byte value; anything beyond it is too long anyway.
    const bool latin1 = std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    const QByteArray bytes = latin1 ? code.toLatin1() : code.toUtf8();
    if (bytes.size() > 4)
        return kCodeTooLong;
    MemoryBlock record;
    // The present Finder info is read first, so that changing the type keeps the creator and the
    // flags, and the other way round.
    if (const int error = cgetfinderinfo(record); error != 0)
        return error;
    // Shorter codes are filled with zero bytes: "abc" becomes 61 62 63 00 in hex. An empty code
    // therefore clears all four bytes.
    record.setStringValue(offset, bytes.leftJustified(4, '\0'));
    return SetCatinfo(CatalogRecord::kFinderInfo, record);
}

int SFolderitem::csetFileType(const QString& type) const
{
    return setCode(type, kTypeAt);
}

int SFolderitem::csetCreator(const QString& creator) const
{
    return setCode(creator, kCreatorAt);
}

// Switches one Finder flag and keeps the other fifteen by reading, changing and writing back the
// whole word.
int SFolderitem::csetTheFinderInfo(int bit, bool on) const
{
    try {
        MemoryBlock record;
        if (const int error = cgetfinderinfo(record); error != 0)
            return error;
        // Bits count from 0 at the low end: turning on bit 14 adds 0x4000, so 0x0400 becomes
        // 0x4400.
        const int flags = BitwiseTools::SetBit(record.UInt16Value(CatalogRecord::kFinderFlagsAt), bit, on);
        record.setUInt16Value(CatalogRecord::kFinderFlagsAt, static_cast<std::uint16_t>(flags));
        return SetCatinfo(CatalogRecord::kFinderInfo, record);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("csetTheFinderInfo"));
        return kNoWorkingObject;
    }
}

// These setters differ only in the bit they pass, from 6 (0x0040) to 15 (0x8000). Bits 1 to 3
// belong to the label and have their own setter.
int SFolderitem::csetisshared(bool on) const { return csetTheFinderInfo(6, on); }
int SFolderitem::csethasnoinit(bool on) const { return csetTheFinderInfo(7, on); }
int SFolderitem::csethasbeeninited(bool on) const { return csetTheFinderInfo(8, on); }
int SFolderitem::csetcustomicon(bool on) const { return csetTheFinderInfo(10, on); }
int SFolderitem::csetStationary(bool on) const { return csetTheFinderInfo(11, on); }
int SFolderitem::csetNamelocked(bool on) const { return csetTheFinderInfo(12, on); }
int SFolderitem::csethasbundle(bool on) const { return csetTheFinderInfo(13, on); }
int SFolderitem::csetinvisible(bool on) const { return csetTheFinderInfo(14, on); }
int SFolderitem::csetisalias(bool on) const { return csetTheFinderInfo(15, on); }

int SFolderitem::csetFinderLabel(int label) const
{
    try {
        MemoryBlock record;
        if (const int error = cgetfinderinfo(record); error != 0)
            return error;
        int flags = record.UInt16Value(CatalogRecord::kFinderFlagsAt);
        // A number outside 0 to 7 leaves the label as it is; the unchanged flags are still
        // written, and that write's code is the answer.
        if (label >= 0 && label <= 7) {
            // Each label bit is set or cleared, so nothing of the old label stays: going from 3
            // (0x0006) to 5 sets bit 1, clears bit 2 and sets bit 3, which gives 0x000A.
            for (int i = 0; i < kLabelBits; ++i)
                flags = BitwiseTools::SetBit(flags, kLabelShift + i, (label >> i) & 1);
        }
        record.setUInt16Value(CatalogRecord::kFinderFlagsAt, static_cast<std::uint16_t>(flags));
        return SetCatinfo(CatalogRecord::kFinderInfo, record);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("csetFinderLabel"));
        return kNoWorkingObject;
    }
}

// Answers the label or, when the read fails, its error code in the same int, so callers must check
// for 0 to 7 before using it as a label.
int SFolderitem::cgetFinderLabel() const
{
    MemoryBlock record;
    if (const int error = cgetfinderinfo(record); error != 0)
        return error;
    // Masks out bits 1 to 3 and shifts them down by one: 0x000A / 2 = 5.
    return (record.UInt16Value(CatalogRecord::kFinderFlagsAt) & 0x000E) / 2;
}

int SFolderitem::csetExtensionVisible(bool hide) const
{
    try {
        if (!FolderitemExt2::FSExists(m_sf))
            return ResultCodes::kFileNotFound;
        // The argument means hidden: true hides the extension.
        return m_sf.setExtensionHidden(hide);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("csetExtensionVisible"));
        return kNoWorkingObject;
    }
}

// Removes the stored previews: the pictures that "pnot" 0 names, that record itself and the "VTRY"
// resources. Having none of them is a success.
int SFolderitem::cdeleteallpreviews() const
{
    try {
        if (!FolderitemExt2::FSExists(m_sf))
            return ResultCodes::kFileNotFound;
        // The whole fork is replaced below, so an item whose fork is open is refused.
        if (m_sf.isResourceForkOpen())
            return ResultCodes::kFileBusy;
        // The set is taken out in memory and the sidecar written once: a failure leaves it whole.
        MacMetadata metadata;
        if (const int error = m_sf.readMetadata(metadata); error != 0)
            return error;
        const QByteArray before = metadata.sidecar().resourceFork();
        if (before.isEmpty())
            return 0;
        ResourceForkCodec fork;
        if (const int error = ResourceForkCodec::decode(before, fork); error != 0)
            return error;
        // The picture ids must be read before "pnot" 0 is removed, as nothing else here knows
        // them. Without that record both stay 0 and no picture is touched.
        int smallId = 0;
        int previewId = 0;
        if (const ResourceForkCodec::Resource* record = fork.byId("pnot", 0))
            PnotIds::read(record->data, smallId, previewId);
        int failed = 0;
        // Keeps the first failure; the removals after it still run, but only on the copy in
        // memory, which is then dropped.
        const auto note = [&failed](int code) {
            if (failed == 0)
                failed = code;
        };
        // 0 names no picture: a 'PICT' 0 is never one of ours.
        if (previewId != 0)
            note(removed(fork, "PICT", previewId));
        if (smallId != 0)
            note(removed(fork, "PICT", smallId));
        note(removed(fork, "pnot", 0));
        for (const int id : kPreviewIds)
            note(removed(fork, "VTRY", id));
        QByteArray after;
        if (failed == 0)
            failed = fork.encode(after);
        if (failed != 0)
            return failed;
        // When the encoded fork comes out byte for byte as before, the write is spared.
        if (after == before)
            return 0;
        metadata.sidecar().setResourceFork(after);
        return m_sf.writeMetadata(metadata);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("cdeleteallpreviews"));
        return kNoWorkingObject;
    }
}

// Splits the item's name into a base name and a suffix that includes the dot. Folders are not
// split: both names become the display name and the suffix is emptied.
int SFolderitem::cgetLongFileName(QString& name, QString& longName, QString& suffix) const
{
    try {
        if (!FolderitemExt2::FSExists(m_sf))
            return ResultCodes::kFileNotFound;
        if (FolderitemExt::Mdirectory(m_sf)) {
            name = longName = m_sf.DisplayName();
            suffix.clear();
            return 0;
        }
        longName = m_sf.Name();
        const int i = FolderitemExt::LSGetExtensionInfo(longName);
        // Without an extension the caller's suffix is left as it was, so it should be empty on
        // entry.
        if (i < 0) {
            name = longName;
            return 0;
        }
        // The cut falls one character before i, at the dot: for "photo.jpg" with i = 6 the name is
        // "photo" and the suffix ".jpg".
        name = longName.left(i - 1);
        suffix = longName.mid(i - 1);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("cgetLongFileName"));
        return kNoWorkingObject;
    }
}

int SFolderitem::cgetSuffix(QString& suffix) const
{
    QString name;
    QString longName;
    // A fresh string makes the suffix come out empty for a name without extension, while on an
    // error the caller's value stays.
    QString found;
    const int err = cgetLongFileName(name, longName, found);
    if (err == 0)
        suffix = found;
    return err;
}
