#pragma once

#include "items/FolderItem.h"

#include <QIcon>
#include <QString>

// The application that opens a document: the document's own choice (its 'usro' resource, or a
// package's ".LSOverride" file) when that names an installed application, else the desktop's
// default application for the document's content type. An application is a launcher entry
// or an executable file.
namespace OpeningApplications {

// The application the document's own choice names; nil without one, or when it names no
// application that exists.
FolderItem chosenFor(const FolderItem& document);
// The desktop's default application for documents of this one's content type; nil for none.
FolderItem defaultFor(const FolderItem& document);
// chosenFor, else defaultFor; nil for a nil or missing document.
FolderItem forItem(const FolderItem& document);
// The name the desktop shows for an application: a launcher entry's Name, else the item's name.
QString displayName(const FolderItem& application);
QIcon icon(const FolderItem& application);

}
