#pragma once

#include <QString>
#include <QStringList>

// Which installed application opens documents of a content type, as the desktop decides it:
// the mimeapps.list files of the XDG configuration and data folders (defaults, added and
// removed associations, the current desktop's own lists first) and the MimeType= lines of the
// launcher entries in the XDG application folders (their mimeinfo.cache where there is one).
// Everything is read from the folders the environment names at the moment of the question.
namespace MimeApps {

// XDG_DATA_HOME/applications, then each XDG_DATA_DIRS entry's applications, most important first.
QStringList applicationFolders();
// Every mimeapps.list that may exist, most important first.
QStringList listFiles();
// The installed launcher entry of a desktop file ID ("org.example.Editor.desktop", where a
// "-" may stand for a sub-folder): its path, "" when none is installed or it is no application.
QString entryPath(const QString& desktopId);
// The entry that opens documents of the first of mimeTypes that has one (the type, then the
// types it is a kind of): its path, "" when none does. A default set in a list wins over an
// association; an association removed in a list is not used.
QString defaultApplication(const QStringList& mimeTypes);

}
