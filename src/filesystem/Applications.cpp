/*
 * Tells applications, packages and plain folders apart and opens documents. The yes or no
 * questions go through LSGetInfo, which reads one bit of the flags word that LSCopyItemInfoForRef
 * writes at the start of a memory block. An exception is reported and becomes an error code or a
 * plain "no".
 */
#include "filesystem/Applications.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/OpeningApplications.h"
#include "foundation/Exc.h"
#include "items/ItemKinds.h"
#include "desktop/Launcher.h"

namespace FolderitemExt {

int LSCopyItemInfoForRef(const FolderItem& item, int whichInfo, MemoryBlock& info)
{
    try {
        // The caller's block is replaced even when a later step fails.
        info = MemoryBlock(kItemInfoSize);
        if (info.isNil())
            return kNoWorkingBlock;
        MemoryBlock ref;
        // The reference itself isn't read; making it is the test that the item exists, and its
        // error is passed on.
        if (const int error = FolderitemExt2::FSZFolderitemToFSRef(item, ref); error != 0)
            return error;
        if ((whichInfo & kRequestBasicFlags) != 0)
            info.setUInt32Value(0, ItemKinds::flagsOf(item));
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.LSCopyItemInfoForRef"));
        return kNoWorkingBlock;
    }
}

int LSGetInfo(const FolderItem& item, int& kind)
{
    try {
        // A nil item returns before kind is cleared, so kind still holds the question. Callers
        // must test the result before kind.
        if (item.isNil())
            return kNoWorkingBlock;
        const int query = kind;
        kind = 0;
        if (query != 1 && query != 2)
            return 0;
        MemoryBlock info;
        if (const int error = LSCopyItemInfoForRef(item, kRequestBasicFlags, info); error != 0)
            return error;
        const std::uint32_t flags = info.UInt32Value(0);
        const std::uint32_t wanted = query == 1 ? kItemIsApplication : kItemIsPackage;
        // Flags 6 have both bits set: 6 & 4 is 4 and 6 & 2 is 2, so both questions get 1. Flags 2
        // give 0 for an application and 1 for a package.
        kind = (flags & wanted) == wanted ? 1 : 0;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.LSGetInfo"));
        return kNoWorkingBlock;
    }
}

bool MIsApp(const FolderItem& item)
{
    try {
        if (item.MacType().compare(QLatin1String("APPL"), Qt::CaseInsensitive) == 0)
            return true;
        int kind = 1;
        // The order matters: kind goes in as 1 and would read as "yes" after an early error.
        return LSGetInfo(item, kind) == 0 && kind == 1;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MIsApp"));
        return false;
    }
}

bool MIsBundle(const FolderItem& item)
{
    try {
        int kind = 2;
        // 2 is the question and 1 the "yes", so an early error can't pass for an answer.
        return LSGetInfo(item, kind) == 0 && kind == 1;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MIsBundle"));
        return false;
    }
}

bool Mdirectory(const FolderItem& item)
{
    try {
        // The package test comes last because a package can also be a directory.
        return FolderitemExt2::FSExists(item) && item.Directory() && !MIsBundle(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.Mdirectory"));
        return false;
    }
}

int LSGetExtensionInfo(const QString& name)
{
    try {
        return ItemKinds::extensionIndex(name);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.LSGetExtensionInfo"));
        return 0;
    }
}

int LSOpenfwithApp(const FolderItem& document, const FolderItem& application, bool defaults,
                   bool second, bool third)
{
    Q_UNUSED(defaults);
    Q_UNUSED(second);
    Q_UNUSED(third);
    try {
        // Checked first, so a missing document is reported even when no application can be found.
        if (!FolderitemExt2::FSExists(document))
            return kNoWorkingBlock;
        // The same resolver that names the application on the "Open with..." button: what one
        // names, the other opens.
        const FolderItem opener =
            FolderitemExt2::FSExists(application) ? application : OpeningApplications::forItem(document);
        if (opener.isNil())
            return Launcher::kNoTool;
        return Launcher::current().openWith(opener.nativePath(), document.nativePath());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.LSOpenfwithApp"));
        return kNoWorkingBlock;
    }
}

}
