#pragma once

#include "platform/FolderItem.h"

#include <QList>
#include <QString>

#include <functional>

// The items the inspector has shown in this run, oldest first, with the entry the user is on;
// stepping back and forward through them, and the chain of folders above the shown item. The
// rows of the history and path windows are kept here while those windows are open, so the
// windows only draw them.
namespace History {

inline QList<FolderItem> EHistory0;
inline int EHistoryIndex0 = 0;
// Set by a navigation so the display it asks for is not recorded again.
inline bool HIstoryCall = false;
inline FolderItem EPathcurrf;

// A row of the history window: the entry's name, its path of display names, its index.
struct HistoryRow {
    QString name;
    QString path;
    int index = 0;
};
// Newest first while the history window is open (Masse::ezuHist 1); -1 when no row is selected.
inline QList<HistoryRow> historyRows;
inline int historySelectedRow = -1;

// A row of the path window: the computer first (no item), then every level down to the item.
struct PathRow {
    QString name;
    FolderItem item;
};
inline QList<PathRow> pathRows;

// Told after the rows or the selection of either window changed, so an open window redraws.
inline std::function<void()> historyRowsChanged;
inline std::function<void()> pathRowsChanged;

void MHistoryAppend(const FolderItem& item);
void MHistoryBack();
void MHistoryForw();
FolderItem MHistoryGetIndex(int index);
void MHistoryShowindex(int index);
void MHistoryDeleteHistory();
void Mitemgone();
void MHistoryIni();
void Mpath(const FolderItem& item);

}
