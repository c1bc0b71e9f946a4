#pragma once

#include "platform/Date.h"
#include "items/FolderItem.h"
#include "platform/MemoryBlock.h"

#include <QString>

#include <cstdint>
#include <optional>

// Direct access to one item's catalog record: the five dates, type and creator, single
// Finder flags, the label, extension hiding and the stored previews. Holds nothing but the
// item; every call reads the disk afresh, so a wrapper may be made, used once and dropped.
// A setter reads the record first and writes nothing when that read fails.
class SFolderitem {
public:
    static constexpr int kNoWorkingObject = -77777;
    static constexpr int kCodeTooLong = -1000985;
    static constexpr int kNotForFolders = -10000254;
    static constexpr int kNoValidDate = -10005455;

    explicit SFolderitem(const FolderItem& item) : m_sf(item) {}
    const FolderItem& Sf() const { return m_sf; }

    // The parts named by whichInfo in a new 144-byte record handed back in catInfo.
    int GetCatinfo(std::uint32_t whichInfo, MemoryBlock& catInfo) const;
    int SetCatinfo(std::uint32_t whichInfo, const MemoryBlock& catInfo) const;
    int cgetfinderinfo(MemoryBlock& catInfo) const;
    // The raw calls on an FSRef; FSGetCataloginfo answers -77777 when a block is nil.
    int FSGetCataloginfo(const MemoryBlock& ref, std::uint32_t whichInfo, MemoryBlock& catInfo, MemoryBlock& name,
                         MemoryBlock& location, MemoryBlock& parentRef) const;
    int FSSetCataloginfo(const MemoryBlock& ref, std::uint32_t whichInfo, const MemoryBlock& catInfo) const;

    // Dates in local time; nullopt when they cannot be read. A setter given nullopt answers
    // kNoValidDate; the attribute date belongs to the kernel and cannot be set.
    std::optional<Date> cgetCreationDate() const;
    std::optional<Date> cgetContentModDate() const;
    std::optional<Date> cgetAttributeModDate() const;
    std::optional<Date> cgetAccessModDate() const;
    std::optional<Date> cgetBackupdate() const;
    int csetCreationdate(const std::optional<Date>& d) const;
    int csetContentModDate(const std::optional<Date>& d) const;
    int csetAttributeModDate(const std::optional<Date>& d) const;
    int csetAccessModDate(const std::optional<Date>& d) const;
    int csetBackupdate(const std::optional<Date>& d) const;

    // Four characters at most; "" clears the code. Not for folders.
    int csetFileType(const QString& type) const;
    int csetCreator(const QString& creator) const;

    // Sets (on) or clears one bit of the Finder flags; the family below names the bits.
    int csetTheFinderInfo(int bit, bool on) const;
    int csetisshared(bool on) const;
    int csethasnoinit(bool on) const;
    int csethasbeeninited(bool on) const;
    int csetcustomicon(bool on) const;
    int csetStationary(bool on) const;
    int csetNamelocked(bool on) const;
    int csethasbundle(bool on) const;
    int csetinvisible(bool on) const;
    int csetisalias(bool on) const;

    // Labels 0 to 7 in flag bits 1 to 3. Any other value leaves the flags as they are but
    // still writes them back.
    int csetFinderLabel(int label) const;
    int cgetFinderLabel() const;             // 0 to 7, or a negative result code

    int csetExtensionVisible(bool hide) const;   // true hides the name extension
    // The item's name split at its extension: name without it, the whole name, and the
    // extension with its dot. A folder keeps its whole name and an empty suffix; a name without
    // extension leaves suffix as passed.
    int cgetLongFileName(QString& name, QString& longName, QString& suffix) const;
    int cgetSuffix(QString& suffix) const;   // on 0 the extension with its dot

    // Removes the stored previews ("pnot" and the pictures it names, our "VTRY" ids).
    int cdeleteallpreviews() const;

private:
    std::optional<Date> dateOf(std::uint32_t whichInfo, int offset) const;
    int setDate(std::uint32_t whichInfo, int offset, const std::optional<Date>& d) const;
    int setCode(const QString& code, int offset) const;

    FolderItem m_sf;
};
