#include "filesystem/ItemIcons.h"

#include "filesystem/Applications.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/Labels.h"
#include "filesystem/SFolderitem.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "desktop/FileIcons.h"
#include "multimedia/Graphics.h"
#include "items/ItemCreation.h"
#include "items/ItemKinds.h"
#include "items/ItemResourceFork.h"
#include "items/MacMetadata.h"
#include "items/Sidecar.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <QPainter>

namespace {

constexpr int kCustomIcon = MacMetadata::kCustomIconFlag;
const QString kIconResource = QStringLiteral("icns");

// The Finder flags, or -1 when the item's metadata cannot be read.
int finderFlagsOf(const FolderItem& item)
{
    return item.metadataError() == 0 ? item.finderFlags() : -1;
}

int labelOf(int flags)
{
    return flags < 0 ? 0 : (flags & MacMetadata::kLabelMask) / 2;
}

int changeFlag(const FolderItem& item, bool on)
{
    if (finderFlagsOf(item) < 0)
        return 0;                               // unreadable flags are left alone
    return SFolderitem(item).csetcustomicon(on);
}

QImage tinted(QImage icon, int label)
{
    if (label == 0 || icon.isNull())
        return icon;
    QPainter painter(&icon);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(0.5);
    painter.fillRect(icon.rect(), Labels::MgetLabelcolor(label));
    return icon;
}

QString cacheKey(const FolderItem& item)
{
    // The content type decides the icon here as much as type and creator do: without it every
    // file without a Mac type would share one picture.
    return item.MacType() + item.MacCreator() + ItemKinds::contentTypeOf(item).name()
           + (item.Alias() ? QStringLiteral("@") : QString()) + (item.Locked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The built-in picture itself (shared) when it has the size asked for, else a scaled copy.
PictureRef genericPicture(const FolderItem& item, int size, bool& shared)
{
    const PictureRef builtIn = FolderitemExt::Mdirectory(item) ? standardfolder()
                               : FolderitemExt::MIsApp(item)   ? standardapp()
                                                               : standardfile();
    shared = builtIn && builtIn->width() == size && builtIn->height() == size;
    if (!builtIn || shared)
        return builtIn;
    return std::make_shared<Picture>(
        builtIn->composed().scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The lock, else the alias arrow, at the left edge: half size on 16-pixel icons, own size
// on 32-pixel ones, none at other sizes. Shared pictures get a badged copy.
PictureRef badged(PictureRef picture, const FolderItem& item, int size, bool shared)
{
    if (!picture || (size != 16 && size != 32))
        return picture;
    const PictureRef badge = item.Locked() ? Schloss() : item.Alias() ? Pfeil() : nullptr;
    if (!badge)
        return picture;
    if (shared)
        picture = picture->copyComposed();
    const int w = size == 16 ? badge->width() / 2 : badge->width();
    const int h = size == 16 ? badge->height() / 2 : badge->height();
    picture->graphics().drawPicture(*badge, 0, size - h, w, h, 0, 0, badge->width(), badge->height());
    return picture;
}

// The metadata with the family as the custom icon in its fork, in place of any it had.
int putFamily(MacMetadata& metadata, const IconFamily& family)
{
    ResourceForkCodec fork;
    if (const int error = ResourceForkCodec::decode(metadata.sidecar().resourceFork(), fork); error != 0)
        return error;
    const ResourceForkCodec::Resource icon{kIconResource.toLatin1(), IconFamily::kCustomIconID, {}, false, 0, family.encode()};
    QByteArray bytes;
    if (const int error = fork.byId(icon.type, icon.id) ? fork.replace(icon) : fork.add(icon); error != 0)
        return error;
    if (const int error = fork.encode(bytes); error != 0)
        return error;
    metadata.sidecar().setResourceFork(bytes);
    return 0;
}

// The item's sidecar with the family in its fork and the custom-icon flag on, written once: a
// flag without its family, or a family without the flag, shows no icon.
int writeFamily(const FolderItem& holder, const IconFamily& family)
{
    MacMetadata metadata;
    // A sidecar or fork we cannot read is never replaced by one without what it held.
    if (const int error = Sidecar::read(holder.nativePath(), metadata); error != 0)
        return error;
    if (const int error = putFamily(metadata, family); error != 0)
        return error;
    metadata.setFinderFlags(metadata.finderFlags() | kCustomIcon);
    return Sidecar::write(holder.nativePath(), metadata);
}

int removeFamily(const FolderItem& item)
{
    std::unique_ptr<ItemResourceFork> fork = item.OpenResourceFork();
    if (!fork)
        return 0;
    fork->RemoveResource(kIconResource, IconFamily::kCustomIconID);
    for (const char* type : IconFamily::kClassicResources)
        fork->RemoveResource(QString::fromLatin1(type), IconFamily::kCustomIconID);
    return fork->Close();
}

}

namespace FolderitemExt {

PictureRef GetIsicon(const FolderItem& item, int size, int reserved, int iconMode, bool useCache,
                     const QColor& background)
{
    Q_UNUSED(reserved);
    try {
        if (!FolderitemExt2::FSExists(item) || size <= 0)
            return nullptr;
        PictureRef picture;
        QString key;
        int tint = 0;
        bool shared = false;
        if (Masse::eShowCustomIcons >= 1 && iconMode == 0 && size == 16) {
            picture = genericPicture(item, size, shared);
        } else {
            const int flags = finderFlagsOf(item);
            const bool custom = flags >= 0 && (flags & kCustomIcon) != 0;
            if (iconMode == 2 && !custom)
                return nullptr;
            const int label = labelOf(flags);
            const bool plain = flags >= 0 && !custom;
            if (useCache && plain && !item.Directory()) {
                key = cacheKey(item);
                if (gcacheicon && gcachelabel == label && gcacheicontype == key)
                    return gcacheicon;
            }
            QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(background);
            if (const QImage icon = FileIcons::imageFor(item, size); !icon.isNull()) {
                tint = iconMode == 2 ? 0 : label;
                QPainter(&canvas).drawImage(0, 0, tinted(icon, tint));
            }
            picture = std::make_shared<Picture>(canvas);
        }
        picture = badged(picture, item, size, shared);
        gcacheicon = picture;
        gcacheicontype = key;
        gcachelabel = tint;
        return picture;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.GetIsicon"));
        return nullptr;
    }
}

void DrawIsicon(const FolderItem& item, int x, int y, int size, Graphics& g)
{
    try {
        if (!FolderitemExt2::FSExists(item))
            return;
        const QImage icon = tinted(FileIcons::imageFor(item, size), labelOf(finderFlagsOf(item)));
        if (icon.isNull())
            return;
        g.withPainter([&](QPainter& painter) { painter.drawImage(QRect(x, y, size, size), icon); });
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.DrawIsicon"));
    }
}

}

namespace FolderitemExt2 {

int ICAddCustomIconToFile(const FolderItem& item, const IconFamily* family)
{
    try {
        if (family == nullptr)
            return kNoIconFamily;
        if (!family->isValid())
            return kInvalidIconFamily;
        if (item.isNil())
            return 0;
        if (!item.Exists())
            return ResultCodes::kFileNotFound;
        if (!item.Directory())
            return item.Locked() ? ResultCodes::kFileLocked : writeFamily(item, *family);
        // A volume keeps no flags of its own to show the icon by.
        if (item.isVolume())
            return ResultCodes::kAccessDenied;
        // Unreadable flags are left alone, and the icon file goes in without them.
        MacMetadata folder;
        const bool flagged = Sidecar::read(item.nativePath(), folder) == 0;
        // The icon file, its sidecar, its .hidden line and the folder's flag go in as one:
        // never an icon file without its family, visible, or beside a folder without the flag.
        // Never through a link: the icon file is the folder's own.
        ItemCreation::Contents contents;
        contents.hidden = true;
        contents.folderFlags = flagged ? kCustomIcon : 0;
        if (const int error = iconHolderSidecar(*family, "icon", "MACS", MacMetadata::kInvisibleFlag, contents.sidecar);
            error != 0)
            return error;
        const FolderItem iconFile = item.TrueChild(FileIcons::kFolderIconName);
        if (iconFile.Locked())
            return ResultCodes::kFileLocked;
        return ItemCreation::replace(iconFile.nativePath(), contents);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt2.ICAddCustomIconToFile"));
        return ResultCodes::kIOError;
    }
}

int iconHolderSidecar(const IconFamily& family, const QByteArray& type, const QByteArray& creator,
                      std::uint16_t finderFlags, QByteArray& sidecar)
{
    sidecar.clear();
    if (!family.isValid())
        return kInvalidIconFamily;
    MacMetadata metadata;
    if (const int error = putFamily(metadata, family); error != 0)
        return error;
    metadata.setType(type);
    metadata.setCreator(creator);
    metadata.setFinderFlags(finderFlags);
    sidecar = metadata.sidecar().encode();
    return 0;
}

int ICDeleteCustomIcon(const FolderItem& item)
{
    try {
        if (!FSExists(item))
            return ResultCodes::kFileNotFound;
        if (!item.Directory()) {
            const int flagged = changeFlag(item, false);
            const int removed = removeFamily(item);
            return flagged != 0 ? flagged : removed;
        }
        const int flagged = changeFlag(item, false);
        if (const FolderItem iconFile = item.TrueChild(FileIcons::kFolderIconName); iconFile.Exists())
            iconFile.Delete();
        if (item.TrueChild(FileIcons::kFolderIconName).Exists())
            return kIconFileSurvived;
        FSFinderupdateWOR(item);
        return flagged;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt2.ICDeleteCustomIcon"));
        return ResultCodes::kIOError;
    }
}

}
