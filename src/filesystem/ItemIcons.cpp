#include "filesystem/ItemIcons.h"

#include "filesystem/Applications.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/Labels.h"
#include "filesystem/SFolderitem.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "platform/FileIcons.h"
#include "platform/Graphics.h"
#include "platform/ItemKinds.h"
#include "platform/ItemResourceFork.h"
#include "platform/MacMetadata.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <QPainter>

namespace {

constexpr int kCustomIcon = MacMetadata::kCustomIconFlag;
const QString kIconResource = QStringLiteral("icns");

// The Finder flags, or -1 when the item's metadata cannot be read.
int finderFlagsOf(const FolderItem& item)
{
    MacMetadata metadata;
    return item.readMetadata(metadata) == 0 ? item.finderFlags() : -1;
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
    return item.MacType() + item.MacCreator() + ItemKinds::contentTypeOf(item.path()).name()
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

int writeFamily(const FolderItem& holder, const IconFamily& family)
{
    int error = 0;
    std::unique_ptr<ItemResourceFork> fork = holder.OpenResourceFork(&error);
    if (!fork) {
        // A fork we cannot read is never replaced by an empty one.
        if (holder.ResourceForkLength() > 0)
            return error != 0 ? error : ResultCodes::kDamagedFork;
        fork = holder.CreateResourceFork(QStringLiteral("rsrc"), &error);
        if (!fork)
            return error != 0 ? error : ResultCodes::kIOError;
    }
    const QByteArray bytes = family.encode();
    error = fork->hasResource(kIconResource, IconFamily::kCustomIconID)
                ? fork->ReplaceResource(bytes, kIconResource, IconFamily::kCustomIconID, QString())
                : fork->AddResource(bytes, kIconResource, IconFamily::kCustomIconID, QString());
    const int closed = fork->Close();
    return error != 0 ? error : closed;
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
        if (!item.Directory()) {
            // The flag goes on only once the family is in: a flag without an icon shows none.
            if (const int error = writeFamily(item, *family); error != 0)
                return error;
            return changeFlag(item, true);
        }
        // Never through a link: the icon file is the folder's own.
        const FolderItem iconFile = item.TrueChild(FileIcons::kFolderIconName);
        if (!iconFile.Exists()) {
            int error = 0;
            std::unique_ptr<BinaryStream> stream = iconFile.CreateBinaryFile(QStringLiteral("icon"), &error);
            if (!stream)
                return error != 0 ? error : ResultCodes::kIOError;
            if (const int closed = stream->Close(); closed != 0)
                return closed;
            if (!iconFile.Exists())
                return ResultCodes::kIOError;
        }
        if (const int error = iconFile.setMacType(QStringLiteral("icon")); error != 0)
            return error;
        if (const int error = iconFile.setMacCreator(QStringLiteral("MACS")); error != 0)
            return error;
        if (const int error = iconFile.setVisible(false); error != 0)
            return error;
        if (const int error = writeFamily(iconFile, *family); error != 0)
            return error;
        if (const int error = changeFlag(item, true); error != 0)
            return error;
        return changeFlag(iconFile, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt2.ICAddCustomIconToFile"));
        return ResultCodes::kIOError;
    }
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
