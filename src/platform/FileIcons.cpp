/*
 * Looks for an item's picture in its custom icon resources first, then in a launcher's own entry,
 * the icon theme and finally Qt's file icon provider. iconFor() and imageFor() share this order
 * and answer a null icon or image on failure, where customIcon() gives a result code. Exceptions
 * are caught in these three functions, so the helpers need not handle them.
 */
#include "platform/FileIcons.h"

#include "formats/ResultCodes.h"
#include "platform/DesktopEntry.h"
#include "platform/FolderItem.h"
#include "platform/ItemKinds.h"
#include "platform/ItemResourceFork.h"
#include "platform/MacMetadata.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>

namespace FileIcons {

namespace {

// A launcher entry's Icon is a theme name or an absolute file.
QIcon launcherIcon(const QString& path)
{
    DesktopEntry entry;
    if (DesktopEntry::read(path, entry) != 0 || !entry.isApplication())
        return {};
    const QString icon = entry.value(QStringLiteral("Icon"));
    // A path that is not a plain file gives a null icon, which sends themeIcon() on to the generic
    // executable icon.
    if (icon.startsWith(QLatin1Char('/')))
        return QFileInfo(icon).isFile() ? QIcon(icon) : QIcon();
    return icon.isEmpty() ? QIcon() : QIcon::fromTheme(icon);
}

QIcon themeIcon(const QString& path)
{
    const FolderItem item = FolderItem::fromPath(path);
    const std::uint32_t kinds = ItemKinds::flagsOf(item);
    if ((kinds & ItemKinds::kIsApplication) != 0) {
        if (path.endsWith(QLatin1String(".desktop")))
            if (QIcon icon = launcherIcon(path); !icon.isNull())
                return icon;
        if (QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable")); !icon.isNull())
            return icon;
    }
    const QMimeType type = ItemKinds::contentTypeOf(path);
    // The exact name goes before the generic one: text/plain tries text-plain, then
    // text-x-generic.
    for (const QString& name : {type.iconName(), type.genericIconName()}) {
        if (QIcon icon = QIcon::fromTheme(name); !icon.isNull())
            return icon;
    }
    static const QFileIconProvider provider;
    return provider.icon(QFileInfo(path));
}

}

QIcon iconFor(const QString& path)
{
    try {
        const FolderItem item = FolderItem::fromPath(path);
        IconFamily family;
        if (customIcon(item, family) == 0) {
            QIcon icon;
            // Sizes the family lacks are skipped; with none of the four the theme icon is used.
            for (int size : {16, 32, 48, 128})
                if (const QImage image = family.image(size); !image.isNull())
                    icon.addPixmap(QPixmap::fromImage(image));
            if (!icon.isNull())
                return icon;
        }
        return themeIcon(path);
    } catch (...) {
        return {};
    }
}

QImage imageFor(const FolderItem& item, int size)
{
    try {
        if (!item.Exists() || size <= 0)
            return {};
        IconFamily family;
        if (customIcon(item, family) == 0)
            if (QImage image = family.bestImage(size); !image.isNull())
                return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QIcon icon = themeIcon(item.path());
        if (icon.isNull())
            return {};
        // The canvas has the full size whatever the icon offers: a smaller pixmap is centred, with
        // transparent margins.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, QRect(0, 0, size, size));
        return image;
    } catch (...) {
        return {};
    }
}

int customIcon(const FolderItem& item, IconFamily& out)
{
    try {
        // Emptied first, so nothing from the caller's earlier family mixes with this one.
        out = IconFamily();
        if (!item.Exists())
            return ResultCodes::kFileNotFound;
        // The Finder flag decides: without it, icon resources are ignored and no fork is opened.
        if ((item.finderFlags() & MacMetadata::kCustomIconFlag) == 0)
            return ResultCodes::kResourceNotFound;
        // A folder's icon lies in the resource fork of the kFolderIconName file inside it, a
        // file's in its own fork.
        const FolderItem holder = item.Directory() ? item.TrueChild(kFolderIconName) : item;
        std::unique_ptr<ItemResourceFork> fork = holder.OpenResourceFork();
        if (!fork)
            return ResultCodes::kResourceNotFound;
        const QByteArray packed = fork->GetResource(QStringLiteral("icns"), IconFamily::kCustomIconID);
        // A packed resource decides alone: if it does not decode, the classic resources are not
        // tried.
        if (!packed.isEmpty())
            return IconFamily::decode(packed, out) == 0 ? 0 : ResultCodes::kResourceNotFound;
        // With no packed resource, the family is put together from the separate classic ones under
        // the same ID. Missing types are skipped, and isValid() judges whether the rest suffice.
        for (const char* type : IconFamily::kClassicResources) {
            const QByteArray data = fork->GetResource(QString::fromLatin1(type), IconFamily::kCustomIconID);
            if (!data.isEmpty())
                out.setElement(type, data);
        }
        return out.isValid() ? 0 : ResultCodes::kResourceNotFound;
    } catch (...) {
        // The exception may have come with the family half filled.
        out = IconFamily();
        return ResultCodes::kResourceNotFound;
    }
}

}
