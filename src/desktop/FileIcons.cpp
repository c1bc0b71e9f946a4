/*
 * Finds an item's icon by trying sources from the most specific to the most general: the custom
 * family in its resource fork, a launcher entry's own icon, the theme's icon for the content type,
 * then Qt's file icon provider. iconFor and imageFor both start with customIcon and go on to
 * themeIcon when it gives no usable picture. Exceptions stop at the public functions and become a
 * null icon, a null image or a result code. The state shared between calls is the provider and its
 * icon table in providerIcon, the table guarded by a mutex.
 */
#include "desktop/FileIcons.h"

#include "formats/ResultCodes.h"
#include "items/DesktopEntry.h"
#include "items/FolderItem.h"
#include "items/ItemKinds.h"
#include "items/ItemResourceFork.h"
#include "items/ItemSnapshot.h"
#include "items/MacMetadata.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <sys/stat.h>

namespace FileIcons {

namespace {

constexpr qsizetype kKeptProviderIcons = 256;

// A launcher entry's Icon is a theme name or an absolute file.
QIcon launcherIcon(const QString& path)
{
    DesktopEntry entry;
    // An unreadable entry gives a null icon, which sends themeIcon on to its next source.
    if (DesktopEntry::read(path, entry) != 0 || !entry.isApplication())
        return {};
    const QString icon = entry.value(QStringLiteral("Icon"));
    if (icon.startsWith(QLatin1Char('/')))
        return QFileInfo(icon).isFile() ? QIcon(icon) : QIcon();
    return icon.isEmpty() ? QIcon() : QIcon::fromTheme(icon);
}

// Qt's own icon, which asks the disk what the path is. For a plain file a snapshot vouches for
// it depends on the name alone (the theme's match by name, else the file icon), so it is kept by
// name: the views of one display ask for the same item's icon many times.
QIcon providerIcon(const FolderItem& item)
{
    static const QFileIconProvider provider;
    const QString path = item.path();
    // Folders and items without a snapshot are asked of the provider each time, because the name
    // alone does not settle their icon.
    const ItemSnapshot* snapshot = item.currentSnapshot();
    if (!snapshot || !snapshot->exists() || !S_ISREG(snapshot->info.stx_mode))
        return provider.icon(QFileInfo(path));
    static QMutex lock;
    static QHash<QString, QIcon> byName;
    // With no slash lastIndexOf gives -1, so mid(0) takes the whole path as the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    {
        // The lock covers the lookup but not the provider's work, so a slow disk does not hold up
        // other threads. Two threads may both miss the same name; the later insert replaces the
        // earlier.
        const QMutexLocker locker(&lock);
        if (const auto known = byName.constFind(name); known != byName.cend())
            return *known;
    }
    const QIcon icon = provider.icon(QFileInfo(path));
    const QMutexLocker locker(&lock);
    // Bounds the table without tracking use: at 256 names it is emptied, and the new icon becomes
    // its single entry.
    if (byName.size() >= kKeptProviderIcons)
        byName.clear();
    byName.insert(name, icon);
    return icon;
}

// The item's kind from the display's snapshot when it carries one.
QIcon themeIcon(const FolderItem& item)
{
    const QString path = item.path();
    const std::uint32_t kinds = ItemKinds::flagsOf(item);
    if ((kinds & ItemKinds::kIsApplication) != 0) {
        if (path.endsWith(QLatin1String(".desktop")))
            if (QIcon icon = launcherIcon(path); !icon.isNull())
                return icon;
        if (QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable")); !icon.isNull())
            return icon;
    }
    const QMimeType type = ItemKinds::contentTypeOf(item);
    // The exact name goes before the generic one: for text/plain that is text-plain, then
    // text-x-generic.
    for (const QString& name : {type.iconName(), type.genericIconName()}) {
        if (QIcon icon = QIcon::fromTheme(name); !icon.isNull())
            return icon;
    }
    return providerIcon(item);
}

}

QIcon iconFor(const QString& path)
{
    try {
        const FolderItem item = FolderItem::fromPath(path);
        IconFamily family;
        if (customIcon(item, family) == 0) {
            QIcon icon;
            // Sizes the family lacks are skipped; if none is there the icon stays null and the
            // theme's is used.
            for (int size : {16, 32, 48, 128})
                if (const QImage image = family.image(size); !image.isNull())
                    icon.addPixmap(QPixmap::fromImage(image));
            if (!icon.isNull())
                return icon;
        }
        return themeIcon(item);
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
        const QIcon icon = themeIcon(item);
        if (icon.isNull())
            return {};
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before the icon is painted
        // over it.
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
        // Elements left in out by an earlier use must not mix with this item's.
        out = IconFamily();
        if (!item.Exists())
            return ResultCodes::kFileNotFound;
        if ((item.finderFlags() & MacMetadata::kCustomIconFlag) == 0)
            return ResultCodes::kResourceNotFound;
        // A folder's flag is read from the folder itself, but its fork from the file inside.
        const FolderItem holder = item.Directory() ? item.TrueChild(kFolderIconName) : item;
        std::unique_ptr<ItemResourceFork> fork = holder.OpenResourceFork();
        if (!fork)
            return ResultCodes::kResourceNotFound;
        const QByteArray packed = fork->GetResource(QStringLiteral("icns"), IconFamily::kCustomIconID);
        // An icns resource settles the answer: if it does not decode, the classic resources are
        // not tried.
        if (!packed.isEmpty())
            return IconFamily::decode(packed, out) == 0 ? 0 : ResultCodes::kResourceNotFound;
        // Each classic resource adds one element under the same ID; absent ones are passed over,
        // and isValid judges what was gathered.
        for (const char* type : IconFamily::kClassicResources) {
            const QByteArray data = fork->GetResource(QString::fromLatin1(type), IconFamily::kCustomIconID);
            if (!data.isEmpty())
                out.setElement(type, data);
        }
        return out.isValid() ? 0 : ResultCodes::kResourceNotFound;
    } catch (...) {
        out = IconFamily();
        return ResultCodes::kResourceNotFound;
    }
}

}
