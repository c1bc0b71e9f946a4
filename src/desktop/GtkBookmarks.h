#pragma once

#include <QString>

// The bookmarks that GTK file managers and file dialogs list in their side bars:
// $XDG_CONFIG_HOME/gtk-3.0/bookmarks, one "URI [label]" a line.
namespace GtkBookmarks {

QString filePath();

// Appends the item's URI unless it is already there; the file is replaced, never rewritten
// in place. 0 or a result code.
int add(const QString& absolutePath);

}
