#pragma once

#include "items/FolderItem.h"

#include <QString>

// The texts of the Size row: lines joined by CR, byte figures in units of 1024.
namespace InfoListboxModul {

inline const QString kCalculating = QStringLiteral(" Calculating...");
inline const QString kCalculatingCanceled = QStringLiteral("Calculating canceled");

// First line of every size text: "512 Bytes o.d. (300 Bytes Data)", "1.00 K o.d. (...)", "... MB ...".
QString MsizestringSub(double onDisk, double data);

// Size text of a file or package; empty for a plain folder (counted in the background), a nil
// or missing item, and a package too big to walk while the list is filled.
QString Msizestring(const FolderItem& item);

// Text of a finished count: the four size lines and the item count; a last line when some of
// the tree could not be read and so is not in the figures.
QString Mmultisizestring(double physData, double physRes, double logData, double logRes, qint64 items,
                         qint64 unreadable = 0);

}
