#include "icons/TembryIcons.h"

#include "filesystem/Applications.h"
#include "filesystem/ItemIcons.h"
#include "filesystem/TrashAndDelete.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/vantryFolders.h"
#include "icons/IconFamilies.h"
#include "windows/AppCommands.h"

#include <QCoreApplication>
#include <QFile>

#include <exception>

namespace {

constexpr int kNoIcon = -43;
constexpr int kNamesTaken = -48;

void yieldToEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A new empty file, refused when anything of that name is there already.
int createEmpty(const FolderItem& file)
{
    QFile created(QFile::decodeName(file.nativePath()));
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return created.exists() ? kNamesTaken : ResultCodes::kIOError;
    created.close();
    return 0;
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
        return int(iconf.size());
    }
}

QString TembryIcons::tryname(const QString& base, const FolderItem& folder)
{
    try {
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
            AppCommands::current().beep();
            return kNamesTaken;
        }
        const FolderItem file = folder.TrueChild(name);
        if (const int err = createEmpty(file); err != 0)
            return err;
        if (!type.isEmpty())
            file.setMacType(type);
        if (!creator.isEmpty())
            file.setMacCreator(creator);
        const int err = FolderitemExt2::ICAddCustomIconToFile(file, &family);
        if (made != nullptr)
            *made = file;
        return err;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconDropper.makenewiconfile"));
        return ResultCodes::kIOError;
    }
}

int TembryIcons::makeIconFiles(const QList<FolderItem>& items)
{
    int made = 0;
    try {
        const FolderItem folder = vantryFolders().customiconsfolder();
        if (folder.isNil())
            return 0;
        for (const FolderItem& item : items) {
            if (!item.isNil()
                && makeIconFile(item, folder, baseNameFor(item), QStringLiteral("rsrc"), QStringLiteral("VTRY")) == 0)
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
