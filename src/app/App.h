#pragma once

#include "platform/FolderItem.h"

#include <QString>

// The application object's shared values and services.
namespace App {

inline QString Ecomment_new;            // the comment as last edited
inline QString Ecomment_old;            // the Finder comment read from the shown item
inline FolderItem Ecurrentfolderitem;   // the item shown in the main window; nil when none

// Sets item's Finder comment. Answers the store's result code (0 when written); a nil item
// or a missing store is a failure, never a silent success.
int Mfile_SetFileComment(const FolderItem& item, const QString& comment);

// Opens the help in the default browser: the start page "index.htm" of the "Help" folder beside
// the application, or for a topic its frame page "fset.htm" asking for "Hilfe_<topic>.htm". A
// missing folder or a failed launch is told in an alert.
void MSHowHelp(const QString& topic);

}
