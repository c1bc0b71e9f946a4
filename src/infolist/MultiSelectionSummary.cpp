/*
 * Finds what a group of items has in common, with one pass over the labels and another over the
 * folders, each ending at the first item that differs. summarize runs both passes, and labelText
 * turns the label result into text for the row.
 */
#include "infolist/MultiSelectionSummary.h"

#include "filesystem/Labels.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"

namespace MultiSelectionSummary {

int multi_getLabel(const QList<FolderItem>& items)
{
    try {
        int reference = 0;
        // Labels 2, 2, 5 give -1 at the third item. A nil item at index 0 leaves the reference at
        // 0, so a later label 3 gives -1 too.
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].isNil())
                continue;
            const int label = SFolderitemManager::MGetLabel(items[i]);
            if (i == 0)
                reference = label;
            else if (label != reference)
                return -1;
        }
        return reference;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.multi_getLabel"));
        return 0;
    }
}

std::optional<FolderItem> multi_getPath(const QList<FolderItem>& items)
{
    try {
        int volume = 0;
        qint64 folderId = 0;
        FolderItem folder;
        bool firstIsVolume = false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const FolderItem& item = items[i];
            if (item.isNil() || !item.Exists())
                continue;
            const FolderItem parent = item.Parent();
            if (parent.isNil())
                continue;
            // The first item sets the folder only when it takes part; a later one only compares.
            // A later one beside it by its path needs no look at the folder, unless either is a
            // volume, which names its own.
            if (i == 0) {
                volume = item.MacVRefNum();
                folderId = item.MacDirID();
                folder = parent;
                firstIsVolume = item.isVolume();
            } else if (folder.isNil() || !(parent == folder) || firstIsVolume || item.isVolume()) {
                // When item 0 was passed over, the folder is nil and both numbers are still 0, so
                // a later item is measured against 0 and 0.
                if (item.MacVRefNum() != volume || item.MacDirID() != folderId)
                    return std::nullopt;
            }
        }
        return folder;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.multi_getPath"));
        return std::nullopt;
    }
}

Summary summarize(const QList<FolderItem>& items)
{
    // Each call catches its own exceptions, so a failure in one (label 0, or no path) leaves the
    // other's result intact.
    return {multi_getLabel(items), multi_getPath(items)};
}

QString labelText(int label)
{
    return QStringLiteral("    ") + (label == -1 ? QStringLiteral("-") : Labels::MgetLabelname(label));
}

}
