/*
 * Finds the application for a document in two stages: forItem tries the document's own choice
 * through chosenFor and falls back on the desktop's default by content type through defaultFor. A
 * stored choice is read as raw path bytes and counts only after applicationAt has found an
 * existing application there. A nil item stands for no answer at every stage, so damaged or stale
 * choices lead on to the default.
 */
#include "filesystem/OpeningApplications.h"

#include "filesystem/Applications.h"
#include "filesystem/FolderitemExt2.h"
#include "formats/ByteReader.h"
#include "formats/ResourceForkCodec.h"
#include "foundation/Exc.h"
#include "items/DesktopEntry.h"
#include "desktop/FileIcons.h"
#include "items/ItemKinds.h"
#include "desktop/MimeApps.h"

#include <QFile>
#include <QMimeDatabase>

#include <exception>

namespace OpeningApplications {

namespace {

constexpr qint64 kLongestPath = 4096;          // PATH_MAX: a longer "path" is no path

// An existing application at an absolute path; nil for anything else.
FolderItem applicationAt(const QByteArray& path)
{
    // A relative path would depend on the working directory, and a zero byte would cut the path
    // short in system calls.
    if (!path.startsWith('/') || path.contains('\0'))
        return {};
    const FolderItem app = FolderItem::fromNativePath(path);
    return FolderitemExt2::FSExists(app) && FolderitemExt::MIsApp(app) ? app : FolderItem();
}

// 'usro' 0: the path's length (32 bits, big-endian) and the path.
QByteArray overridePath(const QByteArray& data)
{
    ByteReader reader(data);
    const std::uint32_t length = reader.u32();
    // The length must fit in what follows it: a length of 10 needs at least 10 more bytes, and
    // bytes after those are ignored. Zero gives an empty path, which applicationAt turns down.
    if (!reader.ok() || length > kLongestPath || qsizetype(length) > reader.remaining())
        return {};
    return data.mid(4, qsizetype(length));
}

}

FolderItem chosenFor(const FolderItem& document)
{
    try {
        if (!FolderitemExt2::FSExists(document))
            return {};
        if (document.Directory()) {
            // A plain folder carries no choice of its own; only a bundle is looked into.
            if (!FolderitemExt::MIsBundle(document))
                return {};
            QFile file(document.TrueChild(QStringLiteral(".LSOverride")).path());
            // The extra byte leaves room for a closing zero after a path of the full 4096 bytes.
            if (!file.open(QIODevice::ReadOnly) || file.size() > kLongestPath + 1)
                return {};
            QByteArray path = file.readAll();
            // One closing zero is dropped, since applicationAt refuses a path with a zero byte in
            // it.
            if (path.endsWith('\0'))
                path.chop(1);
            return applicationAt(path);
        }
        ResourceForkCodec fork;
        if (ResourceForkCodec::decode(document.resourceForkBytes(), fork) != 0)
            return {};
        const ResourceForkCodec::Resource* resource = fork.byId("usro", 0);
        return resource ? applicationAt(overridePath(resource->data)) : FolderItem();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("OpeningApplications.chosenFor"));
        return {};
    }
}

FolderItem defaultFor(const FolderItem& document)
{
    try {
        if (!FolderitemExt2::FSExists(document))
            return {};
        const QMimeType type = ItemKinds::contentTypeOf(document);
        if (!type.isValid())
            return {};
        // The list runs from the type itself over its aliases to its ancestors, so a C source file
        // can still be matched through text/plain.
        QStringList types{type.name()};
        types += type.aliases();
        types += type.allAncestors();
        const QString path = MimeApps::defaultApplication(types);
        return path.isEmpty() ? FolderItem() : FolderItem::fromPath(path);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("OpeningApplications.defaultFor"));
        return {};
    }
}

FolderItem forItem(const FolderItem& document)
{
    const FolderItem chosen = chosenFor(document);
    return chosen.isNil() ? defaultFor(document) : chosen;
}

QString displayName(const FolderItem& application)
{
    try {
        if (application.isNil())
            return {};
        if (application.Name().endsWith(QLatin1String(".desktop"))) {
            DesktopEntry entry;
            // An entry that cannot be read, or has no Name, falls through to the item's own
            // display name.
            if (DesktopEntry::read(application.path(), entry) == 0) {
                if (const QString name = entry.value(QStringLiteral("Name")); !name.isEmpty())
                    return name;
            }
        }
        return application.DisplayName();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("OpeningApplications.displayName"));
        return {};
    }
}

QIcon icon(const FolderItem& application)
{
    return application.isNil() ? QIcon() : FileIcons::iconFor(application.path());
}

}
