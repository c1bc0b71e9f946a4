#pragma once

#include "platform/FolderItem.h"

#include <QString>

// The one place where a failed operation becomes a sentence for the user: an operation code
// says what was attempted, an error number why it failed, and the item's name is put in.
namespace MacErrors {

// The display name shortened for messages (15 characters, "...", 15 characters from 32 on);
// empty for a nil item.
QString Mdialogname(const FolderItem& item);

// text with its first "<name>" replaced by the shortened name; without a name the quoted
// placeholder and the blank beside it go.
QString MreturnDialogwithFName(const QString& text, const FolderItem& item);

QString MreturnTextForErrNumber(int errNumber, int operation, const FolderItem& item);

// False for the Launch Services errors not worth a message (-10818, -10821, -10822).
bool MisAllowedLaunchServicesError(int errNumber);

}
