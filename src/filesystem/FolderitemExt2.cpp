/*
 * Compares items, tells whether they lie in a folder or have changed, and converts them to and
 * from FSRef and FSSpec blocks. A ref becomes an item in stages: FSGetCatalogInfo resolves it and
 * writes an FSSpec, then GetFolderitemFromFSSpec finds that item, climbs to its volume and walks
 * down again by name. Folder IDs are looked up through FileReferences on the way. Failures come
 * back as codes, nil or empty values, and exceptions are logged and turned into the same kinds of
 * answer.
 */
#include "filesystem/FolderitemExt2.h"

#include "filesystem/FSSpecName.h"
#include "filesystem/FolderitemExt.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/CatalogRecord.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "items/CatalogInfo.h"
#include "items/FileReferences.h"

#include <cmath>

namespace FolderitemExt2 {

namespace {

// The characters copied without a backslash. "-" and "_" are not among them and come out escaped,
// which a shell reads as the same characters.
bool isPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.';
}

// Length of the UTF-8 sequence starting at i, or 0 when the bytes there are no valid one.
qsizetype utf8SequenceAt(const QByteArray& bytes, qsizetype i)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // Continuation bytes and C0 or C1 cannot start a sequence and give 0. Bytes from F5 up fall
    // into the three-byte case and are rejected by the round trip below.
    const qsizetype length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || length > bytes.size() - i)
        return 0;
    const QByteArray sequence = bytes.mid(i, length);
    const QString decoded = QString::fromUtf8(sequence);
    // Qt decodes bad bytes to U+FFFD, so the bytes differ after the round trip. A sequence that
    // really spells U+FFFD is let through.
    if (decoded.toUtf8() != sequence || (decoded.contains(QChar::ReplacementCharacter) && sequence != "\xEF\xBF\xBD"))
        return 0;
    return length;
}

QString validCode(const FolderItem& item, bool creator)
{
    try {
        if (!FSExists(item))
            return {};
        const QString code = creator ? item.MacCreator() : item.MacType();
        if (code.isEmpty() || code == QLatin1String("????") || code.at(0).unicode() <= 12)
            return {};
        return code;
    } catch (...) {
        Exc::MR(std::current_exception(), creator ? QStringLiteral("validMacCreator") : QStringLiteral("validMacType"));
        return {};
    }
}

}

bool FSExists(const FolderItem& item)
{
    return !item.isNil() && item.Exists();
}

// Two different volumes answer -1, other items on different volumes kDifferentVolumes. Node IDs
// are compared only after the volumes match, because they identify an item within its volume. An
// ID of 0 means there is nothing to compare and gives kFileNotFound.
int FSZCompareFSRefs(const FolderItem& a, const FolderItem& b)
{
    try {
        if (!FSExists(a) || !FSExists(b))
            return ResultCodes::kFileNotFound;
        const bool aVolume = a.isVolume();
        const bool bVolume = b.isVolume();
        if (aVolume && bVolume)
            return a.MacVRefNum() == b.MacVRefNum() ? 0 : -1;
        if (a.MacVRefNum() != b.MacVRefNum())
            return kDifferentVolumes;
        const qint64 aNode = a.nodeID();
        const qint64 bNode = b.nodeID();
        if (aNode == 0 || bNode == 0)
            return ResultCodes::kFileNotFound;
        return aNode == bNode ? 0 : kDifferentObjects;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSZCompareFSRefs"));
        return ResultCodes::kFileNotFound;
    }
}

// Compares place and not node: parent ID, volume and name, the last one case-sensitively. nodeID
// plays no part, unlike in FSZCompareFSRefs.
bool FSSameItem(const FolderItem& a, const FolderItem& b)
{
    try {
        if (!FSExists(a) || !FSExists(b))
            return false;
        return a.MacDirID() == b.MacDirID() && a.MacVRefNum() == b.MacVRefNum() && a.Name() == b.Name();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSSameItem"));
        return false;
    }
}

// True at any depth. MacDirID is the ID of the folder holding an item: for "Vol:A:B:f" and folder
// A, f yields B's ID, then B yields A's ID, which matches. An item does not count as lying in
// itself.
bool IsFmyParent(const FolderItem& item, const FolderItem& folder)
{
    try {
        if (!FSExists(item) || !FSExists(folder) || item.MacVRefNum() != folder.MacVRefNum())
            return false;
        const qint64 folderId = folder.nodeID();
        for (FolderItem current = item; !current.isNil(); current = current.Parent()) {
            // The top of the chain has no parent, so the search ends there without comparing its
            // MacDirID.
            if (current.Parent().isNil())
                return false;
            if (current.MacDirID() == folderId)
                return true;
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IsFmyParent"));
        return false;
    }
}

QString validMacType(const FolderItem& item)
{
    return validCode(item, false);
}

QString validMacCreator(const FolderItem& item)
{
    return validCode(item, true);
}

QString FolderitemToUnixPath(const FolderItem& item)
{
    try {
        if (!FSExists(item))
            return {};
        const QByteArray path = item.nativePath();
        QByteArray out;
        out.reserve(path.size() * 2);
        for (qsizetype i = 0; i < path.size();) {
            const char c = path[i];
            const auto byte = static_cast<unsigned char>(c);
            if (isPlain(c)) {
                out += c;
                ++i;
            } else if (byte < 0x20 || byte == 0x7F) {
                out += "$'\\x" + QByteArray::number(byte, 16).rightJustified(2, '0') + "'";
                ++i;
            } else if (byte < 0x80) {
                out += '\\';
                out += c;
                ++i;
            } else if (const qsizetype length = utf8SequenceAt(path, i); length > 0) {
                // One backslash stands before the whole sequence; placed between its bytes, it
                // would break the character.
                out += '\\';
                out += path.mid(i, length);
                i += length;
            } else {
                // Bytes from 0x80 up have two hexadecimal digits anyway, so no padding is needed.
                // Written this way they are plain ASCII, and the final fromUtf8 loses nothing.
                out += "$'\\x" + QByteArray::number(byte, 16) + "'";
                ++i;
            }
        }
        return QString::fromUtf8(out);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemToUnixPath"));
        return {};
    }
}

// Only the folder is tested; whether the child exists is left to the caller.
FolderItem FScheckedTrueitem(const FolderItem& folder, const QString& name)
{
    try {
        if (!FSExists(folder))
            return {};
        return folder.TrueChild(name);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FScheckedTrueitem"));
        return {};
    }
}

namespace {

// A 16-bit length and 255 UTF-16 units take 2 + 2 * 255 = 512 bytes, so this size and kMaxUniChars
// have to change together.
constexpr int kUniNameSize = 512;
constexpr int kMaxUniChars = 255;
// The parent ID by which an FSSpec names a volume; GetFolderitemFromFSSpec does not read the name
// field then.
constexpr std::uint32_t kRootParentID = 1;
constexpr int kNoBlocks = -414141;
constexpr int kNoItem = 777779;
// The codes from here to -7054 tell which stage of GetFolderitemFromFSSpec gave up.
constexpr int kUpwardWalkFailed = -7052;
constexpr int kNoSuchVolume = -7053;
constexpr int kNameNotFound = -7054;
// kChanged and kCannotTell are both nonzero, so a caller must compare with -2 to learn of a
// change.
constexpr int kChanged = -2;
constexpr int kCannotTell = -1;

// Cut from the raw path bytes, so a name that is not valid UTF-8 survives until trueChildNative
// looks it up.
QByteArray nativeName(const FolderItem& item)
{
    const QByteArray& path = item.nativePath();
    return path.mid(path.lastIndexOf('/') + 1);
}

// since < moment <= now, in whole seconds: a moment in the future (a clock set back) is no change.
bool isAfter(double moment, double since, double now)
{
    // With since at 100.2, a moment of 100.9 is no change, because both floor to 100; 101.0 is
    // one, provided now has reached 101.
    return std::floor(moment) > std::floor(since) && std::floor(moment) <= std::floor(now);
}

// An item without a modification date is not counted as changed by it. The attribute date is asked
// for only when the modification date has not settled the matter.
int changedSince(const FolderItem& item, double since, double now, bool withAttributes)
{
    const std::optional<Date> modified = item.ModificationDate();
    if (modified && isAfter(modified->TotalSeconds(), since, now))
        return kChanged;
    if (withAttributes && isAfter(SFolderitemManager::AttributeModDateTS(item), since, now))
        return kChanged;
    return 0;
}

}

MemoryBlock FSXFolderitemToFSRef(const FolderItem& item)
{
    try {
        if (!FSExists(item))
            return {};
        return FileReferences::makeRef(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSXFolderitemToFSRef"));
        return {};
    }
}

// ref is overwritten in either case: after a failure it is a nil block and not its earlier
// content.
int FSZFolderitemToFSRef(const FolderItem& item, MemoryBlock& ref)
{
    ref = FSXFolderitemToFSRef(item);
    return ref.isNil() ? ResultCodes::kFileNotFound : 0;
}

// dirID is cut to the 32 bits that folderOf takes; a folder it does not find gives a nil block.
MemoryBlock FSXGetFSRef(int vRefNum, qint64 dirID)
{
    try {
        const FolderItem folder = FileReferences::folderOf(vRefNum, static_cast<std::uint32_t>(dirID));
        return folder.isNil() ? MemoryBlock() : FileReferences::makeRef(folder);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSXGetFSRef"));
        return {};
    }
}

int GetFolderitemFromFSRef(const MemoryBlock& ref, FolderItem& item)
{
    // Holds the code of the last finished stage for the handler below. If that code is 0 when an
    // exception arrives, kNoItem is returned, so an exception cannot pass for success.
    int reached = kNoItem;
    try {
        MemoryBlock catInfo(CatalogRecord::kSize);
        MemoryBlock name(kUniNameSize);
        MemoryBlock parentRef(FileReferences::kRefSize);
        MemoryBlock location(FSSpecName::kSpecSize);
        if (catInfo.isNil() || name.isNil() || parentRef.isNil() || location.isNil())
            return kNoBlocks;
        // whichInfo 0 requests no catalog fields, and of the outputs only location is used further
        // on.
        if ((reached = FSGetCatalogInfo(ref, 0, catInfo, name, location, parentRef)) != 0)
            return reached;
        // The result lands in found first, so the caller's item keeps its old value on each
        // failure.
        FolderItem found;
        if ((reached = GetFolderitemFromFSSpec(location, found)) != 0)
            return reached;
        if (found.isNil())
            return kNoItem;
        item = found;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetFolderitemFromFSRef"));
        return reached != 0 ? reached : kNoItem;
    }
}

int GetFolderitemFromFSSpec(const MemoryBlock& location, FolderItem& item)
{
    int reached = kNoItem;
    try {
        // The size is checked before any field is read, since the offsets below assume a full
        // 70-byte record.
        if (location.isNil() || location.Size() < FSSpecName::kSpecSize)
            return ResultCodes::kParamErr;
        const int vRefNum = location.Int16Value(0);
        const auto parID = static_cast<std::uint32_t>(location.Int32Value(FSSpecName::kParIDAt));
        // The catalog lookup by name in the folder parID, then the names up to the volume.
        FolderItem current;
        if (parID == kRootParentID) {
            current = FileReferences::volumeOf(vRefNum);
            if (current.isNil())
                return reached = kNoSuchVolume;
        } else {
            const FolderItem folder = FileReferences::folderOf(vRefNum, parID);
            if (folder.isNil())
                return reached = ResultCodes::kDirNotFound;
            // The name's length byte comes from the block: a name running past it is damage.
            const QByteArray name = location.PString(FSSpecName::kNameAt);
            if (location.lastError() != 0)
                return reached = ResultCodes::kParamErr;
            current = FSSpecName::find(folder, name.left(FSSpecName::kMaxName));
            if (current.isNil())
                return reached = ResultCodes::kFileNotFound;
        }
        // For "Vol:A:f" the list becomes A, f. For a volume it stays empty, and the walk down
        // returns the volume itself.
        QList<QByteArray> names;
        for (; !current.isVolume(); current = current.Parent()) {
            // Reaching nil before a volume means the chain of parents is broken.
            if (current.isNil())
                return reached = kUpwardWalkFailed;
            names.prepend(nativeName(current));
        }
        // Down again from the volume by name, aliases never followed.
        FolderItem walked = FileReferences::volumeOf(vRefNum);
        if (walked.isNil())
            return reached = kNoSuchVolume;
        for (const QByteArray& name : names) {
            walked = walked.trueChildNative(name);
            if (walked.isNil())
                return reached = kNameNotFound;
        }
        item = walked;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetFolderitemFromFSSpec"));
        return reached != 0 ? reached : kNoItem;
    }
}

// All five blocks must be non-nil on entry, even those that get replaced. The outputs are filled
// one after another, so name may already be new when a later step fails; they count only when the
// answer is 0.
int FSGetCatalogInfo(const MemoryBlock& ref, std::uint32_t whichInfo, MemoryBlock& catInfo, MemoryBlock& name,
                     MemoryBlock& location, MemoryBlock& parentRef)
{
    try {
        if (ref.isNil() || catInfo.isNil() || name.isNil() || location.isNil() || parentRef.isNil())
            return SFolderitem::kNoWorkingObject;
        FolderItem item;
        if (const int error = FileReferences::resolveRef(ref, item); error != 0)
            return error;
        if (whichInfo != 0) {
            if (const int error = CatalogInfo::read(item, whichInfo, catInfo); error != 0)
                return error;
        }
        const QString unicode = item.Name().left(kMaxUniChars);
        MemoryBlock uniName(kUniNameSize);
        // The count comes first, then the units: "AB" puts 2 at offset 0, "A" at 2 and "B" at 4.
        uniName.setUInt16Value(0, static_cast<std::uint16_t>(unicode.size()));
        for (qsizetype i = 0; i < unicode.size(); ++i)
            uniName.setUInt16Value(2 + 2 * i, unicode.at(i).unicode());
        name = uniName;
        if (const int error = FolderitemExt::FolderitemToFSSpec(item, location); error != 0)
            return error;
        // A volume has no parent to refer to, so it gets a fresh block of the same size in place
        // of a ref.
        parentRef = item.isVolume() ? MemoryBlock(FileReferences::kRefSize) : FileReferences::makeRef(item.Parent());
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSGetCatalogInfo"));
        return SFolderitem::kNoWorkingObject;
    }
}

// Answers 0 for unchanged, kChanged for changed, and kCannotTell without a date, for a missing
// item or after an exception.
int FSisFileModifiedsince(const FolderItem& item, const std::optional<Date>& since, bool withAttributes)
{
    try {
        if (!since || !FSExists(item))
            return kCannotTell;
        return changedSince(item, since->TotalSeconds(), Date().TotalSeconds(), withAttributes);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSisFileModifiedsince"));
        return kCannotTell;
    }
}

// The lists are walked in pairs, and both entries of a pair must be the same item, or the answer
// is kCannotTell. The dates are read from items2. The first pair that mismatches or has changed
// ends the walk, so later pairs are not looked at. Two empty lists give 0, even without a date.
int FSisAFileModifiedSince(const QList<FolderItem>& items, const QList<FolderItem>& items2,
                           const std::optional<Date>& since, bool withAttributes)
{
    try {
        if (items.size() != items2.size())
            return kCannotTell;
        if (!since && !items.isEmpty())
            return kCannotTell;
        // One reading of the clock serves the whole list, so the pairs share the same upper limit.
        const double now = Date().TotalSeconds();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (FSZCompareFSRefs(items[i], items2[i]) != 0)
                return kCannotTell;
            if (const int changed = changedSince(items2[i], since->TotalSeconds(), now, withAttributes); changed != 0)
                return changed;
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSisAFileModifiedSince"));
        return kCannotTell;
    }
}

}
