/*
 * Answers questions about the file manager's selection, sort order and shown folder from
 * SelectionMailbox, and passes requests to show items or folders to FileManager. Reading never
 * waits for the file manager: the last message counts, and with none received the mailbox is
 * simply empty and the fallbacks apply. The calls with a try block report an exception through
 * Exc::MR and then return normally.
 */
#include "filesystem/TembryAEModul.h"

#include "filesystem/FinderCommands.h"
#include "filesystem/SelectionMailbox.h"
#include "foundation/Exc.h"
#include "desktop/FileManager.h"
#include "items/PathTexts.h"

#include <QDir>

#include <string_view>

namespace TembryAEModul {

namespace {

// One row ties a sort order's name to the column and direction that ASGetFinderSorting hands out.
struct SortCode {
    std::string_view name;
    int column;
    int direction;
};

// The file manager's names for its sort orders. Icon arrangements by size and kind keep the
// name order: the item sorter has no such arrangement.
constexpr SortCode kSortCodes[] = {
    {"name column-normal", 1, 0},
    {"name column-reversed", 1, 1},
    {"creation date column-normal", 2, 0},
    {"creation date column-reversed", 2, 1},
    {"modification date column-normal", 3, 0},
    {"modification date column-reversed", 3, 1},
    {"size column-normal", 4, 0},
    {"size column-reversed", 4, 1},
    {"kind column-normal", 5, 0},
    {"kind column-reversed", 5, 1},
    {"comment column-normal", 7, 0},
    {"comment column-reversed", 7, 1},
    {"not arranged", 1, 0},
    {"arranged by creation date", 2, 0},
    {"arranged by modification date", 3, 0},
    {"arranged by size", 1, 0},
    {"arranged by kind", 1, 0},
};

// Where a new item would go with nothing selected: the shown folder, else the desktop (the
// home folder on a desktop without a Desktop folder).
FolderItem insertionLocation()
{
    if (const QString folder = SelectionMailbox::shared().folder(); !folder.isEmpty())
        return FolderItem::fromNativePath(PathTexts::nativeOf(folder));
    const FolderItem desktop = FolderItem::DesktopFolder();
    if (desktop.Exists())
        return desktop;
    return FolderItem::fromPath(QDir::homePath());
}

}

int AEGetFinderSelection(QList<FolderItem>& items, bool waitLong)
{
    Q_UNUSED(waitLong);
    try {
        // The caller's list may already hold items, so success is judged by growth: 3 before and 3
        // after means that no selected item was added.
        const qsizetype before = items.size();
        // A selected item that is gone by now is still handed on, as the file manager named it.
        for (const QString& path : SelectionMailbox::shared().items()) {
            // Nil items are skipped; if all of them are nil, the list has not grown and the
            // insertion location is used instead.
            if (const FolderItem item = FolderItem::fromNativePath(PathTexts::nativeOf(path)); !item.isNil())
                items.append(item);
        }
        if (items.size() > before)
            return 0;
        if (const FolderItem location = insertionLocation(); !location.isNil())
            items.append(location);
        // 2 is also the answer when the location was nil and nothing was appended, so the caller
        // must check the list before taking an item from it.
        return 2;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryAEModul.AEGetFinderSelection"));
        return 0;
    }
}

void AESelectinFinder(const FolderItem& item, int timeout)
{
    AESelectinFinderARR({item}, timeout);
}

void AESelectinFinderARR(const QList<FolderItem>& items, int timeout)
{
    Q_UNUSED(timeout);
    try {
        FolderitemExt::MAEfinderToFront();
        QStringList paths;
        for (const FolderItem& item : items) {
            // A nil item is left out; if no other remains, showItems still gets an empty list.
            if (!item.isNil())
                paths.append(item.path());
        }
        FileManager::current().showItems(paths);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryAEModul.AESelectinFinderARR"));
    }
}

void ASGetFinderSorting(int& column, int& direction)
{
    // Both outputs are set before anything can throw, so an empty or unknown order and an
    // exception all leave name order, normal direction.
    column = 1;
    direction = 0;
    try {
        const QString order = SelectionMailbox::shared().sortOrder();
        if (order.isEmpty())
            return;
        for (const SortCode& code : kSortCodes) {
            const QString name =
                QString::fromLatin1(code.name.data(), static_cast<qsizetype>(code.name.size()));
            // Case is ignored but the whole text must match: "Size Column-Reversed" gives 4 and 1,
            // while "size column" matches no row and keeps 1 and 0.
            if (order.compare(name, Qt::CaseInsensitive) == 0) {
                column = code.column;
                direction = code.direction;
                return;
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryAEModul.ASGetFinderSorting"));
    }
}

bool ASisFrontInsL()
{
    // True while the newest message names a folder, whether or not a fetch has taken it; false
    // again after the mailbox is cleared.
    return !SelectionMailbox::shared().folder().isEmpty();
}

void ASMakeNewFinderwindow()
{
    try {
        FileManager::current().showFolders({QDir::homePath()});
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryAEModul.ASMakeNewFinderwindow"));
    }
}

}
