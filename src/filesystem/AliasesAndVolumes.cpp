/*
 * Recognizes folder aliases, finds what an alias points to, and finds, names or unmounts volumes.
 * An item's volume is the top of its chain of parents, while unmounting goes through the list of
 * mounted volumes by number. Each public function catches all exceptions, reports them and answers
 * with a failure value of its own.
 */
#include "filesystem/AliasesAndVolumes.h"

#include "filesystem/FolderitemExt2.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "desktop/Unmounter.h"

namespace FolderitemExt {

namespace {

constexpr char kFolderAliasTypes[] = "faet,fadr,fash,famn,fact,faex,fapf,fapn,fast,faam,fasy,fdrp,hdsk,flpy,srvr,adrp,drop,slnk,cddr";
constexpr int kAliasOpenOperation = 24;

FolderItem topOf(const FolderItem& item)
{
    FolderItem top = item;
    // Climbs until an item has no parent; an item without one is its own top. Callers rule out a
    // nil item first.
    for (FolderItem up = item.Parent(); !up.isNil(); up = up.Parent())
        top = up;
    return top;
}

}

bool McheckifAliasFolder(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Alias() || item.MacCreator().compare(QLatin1String("MACS"), Qt::CaseInsensitive) != 0)
            return false;
        const QString type = item.MacType();
        // The length check is needed because this is a plain substring search: "fa" or an empty
        // type would otherwise match.
        return type.size() == 4 && QString::fromLatin1(kFolderAliasTypes).contains(type, Qt::CaseInsensitive);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("McheckifAliasFolder"));
        return false;
    }
}

int MresolveAliasfromFDialog(const FolderItem& alias, FolderItem& target, int count, bool& stop)
{
    try {
        if (!FolderitemExt2::FSExists(alias))
            return ResultCodes::kFileNotFound;
        if (!alias.Alias()) {
            target = alias;
            return 0;
        }
        // The parent is asked for the item by name. If that gives back the alias itself, it wasn't
        // resolved, and the user is told below.
        if (const FolderItem parent = alias.Parent(); !parent.isNil()) {
            const FolderItem original = parent.Child(alias.Name());
            if (FolderitemExt2::FSExists(original) && !FolderitemExt2::FSSameItem(original, alias)) {
                target = original;
                return 0;
            }
        }
        const QString type = alias.MacType();
        const bool server = type.compare(QLatin1String("faet"), Qt::CaseInsensitive) == 0
            || type.compare(QLatin1String("srvr"), Qt::CaseInsensitive) == 0;
        // From here on target is left as it was, so callers must look at the result before using
        // it.
        const int code = server ? kAliasServerMissing : kAliasTargetMissing;
        const QString text = MacErrors::MreturnTextForErrNumber(code, kAliasOpenOperation, alias);
        // "Stop" makes sense only with more items to come, so a single alias gets one button.
        const int answer = count > 1 ? MacErrors::Mdialog2(text, QStringLiteral("Continue"), QStringLiteral("Stop"), QString())
                                     : MacErrors::Mdialog1(text, 1, 0, 0);
        if (answer == 2)
            stop = true;
        return code;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MresolveAliasfromFDialog"));
        return ResultCodes::kFileNotFound;
    }
}

FolderItem GetVolumeFolderitem(const FolderItem& item)
{
    try {
        return item.isNil() ? FolderItem() : topOf(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetVolumeFolderitem"));
        return {};
    }
}

QString GetVolumeName(const FolderItem& item)
{
    try {
        return item.isNil() ? QString() : topOf(item).DisplayName();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetVolumeName"));
        return {};
    }
}

int PBUnmountVol(int vRefNum, const QString& name)
{
    Q_UNUSED(name);
    try {
        for (int i = 0; i < FolderItem::VolumeCount(); ++i) {
            const FolderItem volume = FolderItem::Volume(i);
            if (volume.MacVRefNum() == vRefNum)
                return Unmounter::current().unmount(volume.nativePath());
        }
        // Reached when no mounted volume has this number, also when none is mounted.
        return kNoSuchVolume;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PBUnmountVol"));
        return ResultCodes::kIOError;
    }
}

}
