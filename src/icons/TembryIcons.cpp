/*
 * Keeps the palette's stored icons as files in one folder: lists them, makes new ones from the
 * icons of other items and moves them to the Trash. Making one runs from the item's icon family to
 * a free numbered name, then to the sidecar that holds the family, and last to the file itself.
 * The static methods leave iconf alone, so a caller that adds or deletes icons has to run getitems
 * again to see the change.
 */
#include "icons/TembryIcons.h"

#include "filesystem/Applications.h"
#include "filesystem/ItemIcons.h"
#include "filesystem/TrashAndDelete.h"
#include "formats/MacRoman.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/vantryFolders.h"
#include "icons/IconFamilies.h"
#include "items/ItemCreation.h"
#include "items/MacMetadata.h"
#include "windows/WindowShell.h"

#include <QCoreApplication>

#include <exception>
#include <utility>

namespace {

constexpr int kNoIcon = -43;
constexpr int kNamesTaken = -48;

// Lets repaints and timers run during a long loop while clicks and keys wait, so the user cannot
// start another action in the middle of it.
void yieldToEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}

int TembryIcons::getitems(int size)
{
    try {
        iconf.clear();
        const FolderItem folder = vantryFolders().customiconsfolder();
        if (folder.isNil())
            return 0;
        int count = 0;
        const int entries = folder.Count();
        // Entries are numbered from 1, and the count is read once although events run between the
        // entries. An entry that has gone by its turn is left out by the nil and existence tests.
        for (int i = 1; i <= entries; ++i) {
            const FolderItem entry = folder.TrueItem(i);
            if (!entry.isNil() && entry.Exists() && entry.Visible() && !entry.Name().startsWith(QLatin1Char('.'))) {
                iconf.append(entry);
                const PictureRef picture = FolderitemExt::GetIsicon(entry, size, 0, 1, false, Qt::white);
                icons.append(picture ? picture->composed() : QImage());
                ++count;
            }
            yieldToEvents();
        }
        return count;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIcons.getitems"));
        // After a failure the number is that of the entries listed so far, including one whose
        // picture could not be made.
        return int(iconf.size());
    }
}

QString TembryIcons::tryname(const QString& base, const FolderItem& folder)
{
    try {
        // The lowest free number wins, so gaps are filled: with "Doc icon 1" and "Doc icon 3"
        // present the result is "Doc icon 2". A failure gives the empty name too, which
        // makeIconFile treats like numbers that ran out.
        for (int n = 1; n <= kLastNumber; ++n) {
            const QString candidate = base + QString::number(n);
            if (!folder.TrueChild(candidate).Exists())
                return candidate;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.tryname"));
    }
    return {};
}

QString TembryIcons::baseNameFor(const FolderItem& item)
{
    // Applications are tested first because an application bundle is a folder on disk and could
    // otherwise be named as one.
    if (FolderitemExt::MIsApp(item))
        return QStringLiteral("App icon ");
    if (FolderitemExt::Mdirectory(item))
        return QStringLiteral("Folder icon ");
    return QStringLiteral("Doc icon ");
}

int TembryIcons::makeIconFile(const FolderItem& item, const FolderItem& folder, const QString& base,
                              const QString& type, const QString& creator, FolderItem* made)
{
    try {
        IconFamily family;
        if (item.isNil() || IconFamilies::ofItem(item, family) != 0)
            return kNoIcon;
        const QString name = tryname(base, folder);
        if (name.isEmpty()) {
            WindowShell::current().beep();
            return kNamesTaken;
        }
        const FolderItem file = folder.TrueChild(name);
        // The empty file comes with its whole sidecar or not at all: an icon file without
        // its family would stand in the palette with no icon.
        ItemCreation::Contents contents;
        if (const int err = FolderitemExt2::iconHolderSidecar(family, MacRoman::encode(type), MacRoman::encode(creator),
                                                               MacMetadata::kCustomIconFlag, contents.sidecar);
            err != 0)
            return err;
        const int err = ItemCreation::create(file.nativePath(), contents);
        // The file is handed out whatever create returned, so a caller must go by the return code
        // and not by made. The earlier returns leave made untouched.
        if (made != nullptr)
            *made = file;
        // The name was free when tryname looked, but another program may have taken it since; that
        // counts as a taken name.
        return err == ResultCodes::kDuplicateName ? kNamesTaken : err;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.makenewiconfile"));
        return ResultCodes::kIOError;
    }
}

int TembryIcons::makeIconFiles(QList<FolderItem> items, const QString& base, const QString& type,
                               const QString& creator)
{
    // Declared outside the try, so after an exception the files already made are still counted. An
    // item that fails is passed over and the rest go on.
    int made = 0;
    try {
        const FolderItem folder = vantryFolders().customiconsfolder();
        if (folder.isNil())
            return 0;
        for (const FolderItem& item : std::as_const(items)) {
            if (!item.isNil() && makeIconFile(item, folder, base.isEmpty() ? baseNameFor(item) : base, type, creator) == 0)
                ++made;
            yieldToEvents();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.makenewiconfile"));
    }
    return made;
}

int TembryIcons::deleteStoredIcon(const FolderItem& icon)
{
    QString message;
    return FolderitemExt::MAEMotoTrashEXEC(icon, message);
}
