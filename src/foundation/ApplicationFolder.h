#pragma once

#include <QString>

// The application's folder (the one holding the binary, Libs, Help, Enabler and Shell Scripts)
// and the support folder beside the user's settings. Files the program writes "beside the
// application" fall back to the support folder when the application's folder is read-only.
namespace ApplicationFolder {

QString path();

// Tests point the application's folder at a temporary folder; an empty path restores it.
void setPathForTesting(const QString& folder);

// $XDG_CONFIG_HOME/Ostrel Preferences (not created here).
QString supportFolder();

// Where a file named name beside the application is written: in the application's folder
// when that folder is writable, else in the support folder (created when missing).
QString writablePathOf(const QString& name);

// True when an item of that name lies in the application's folder.
bool containsItem(const QString& name);

}
