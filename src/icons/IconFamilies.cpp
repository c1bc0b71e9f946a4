/*
 * Gets an icon family from an item or from the bytes of an icon file, with shownBy choosing
 * between the two by the name alone. Failures come back as codes, not exceptions: out is emptied
 * at the start and again when something throws, and the exception goes to Exc::MR.
 */
#include "icons/IconFamilies.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "desktop/FileIcons.h"
#include "items/FolderItem.h"
#include "items/ItemBytes.h"

#include <exception>

namespace IconFamilies {

namespace {
constexpr int kFileNotFound = -43;
}

bool isIconFile(const FolderItem& item)
{
    return !item.isNil() && item.Name().endsWith(QLatin1String(".icns"), Qt::CaseInsensitive);
}

int ofItem(const FolderItem& item, IconFamily& out)
{
    try {
        out = IconFamily();
        if (item.isNil() || !item.Exists())
            return kFileNotFound;
        if (FileIcons::customIcon(item, out) == 0 && out.isValid())
            return 0;
        // A custom icon that failed or came out invalid may have left something in out, so the
        // made family starts from an empty one.
        out = IconFamily();
        for (int size : kMadeSizes)
            out.setDeepMember(size, FileIcons::imageFor(item, size));
        return out.isValid() ? 0 : ResultCodes::kResourceNotFound;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IconFamilies.ofItem"));
        out = IconFamily();
        return ResultCodes::kResourceNotFound;
    }
}

int ofIconFile(const FolderItem& item, IconFamily& out)
{
    try {
        out = IconFamily();
        if (item.isNil() || !item.Exists())
            return kFileNotFound;
        ItemBytes bytes(item.nativePath());
        if (bytes.error() != 0)
            return bytes.error();
        // The size is checked before ensure asks for the whole file, so an oversized one is
        // refused first.
        if (bytes.size() > kMaxIconFile)
            return ResultCodes::kDamagedFork;
        if (const int err = bytes.ensure(bytes.size()); err != 0)
            return err;
        return IconFamily::decode(bytes.bytes(), out);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IconFamilies.ofIconFile"));
        out = IconFamily();
        return ResultCodes::kDamagedFork;
    }
}

int shownBy(const FolderItem& item, IconFamily& out)
{
    return isIconFile(item) ? ofIconFile(item, out) : ofItem(item, out);
}

}
