#pragma once

#include <QByteArray>
#include <QString>

// The user's login items as XDG autostart entries: one `.desktop` file per program in the
// autostart folder. A program counts as listed when an entry's Exec line starts it, whatever
// the entry is called.
namespace LoginItems {

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when the variable is unset or relative.
QByteArray autostartFolder();

// The path as one argument of an Exec line: in double quotes with ", `, $ and \ escaped, %
// doubled, then the key file's own escape of \.
QString execArgument(const QByteArray& program);

// The entry that starts program, shown under name.
QByteArray entryText(const QString& name, const QByteArray& program);

// Whether an entry of folder, not hidden, starts program (both resolved to their real paths).
bool isListed(const QByteArray& folder, const QByteArray& program);

// Writes the entry for program as "<name>.desktop" in folder ("<name> 2.desktop" ... when that
// is taken), whole or not at all; the folder is made when missing. 0, kBadName for a program
// path that is no UTF-8, or the file system's code.
int add(const QByteArray& folder, const QString& name, const QByteArray& program);

// The file a login item starts: the running program, or the AppImage it runs from.
QByteArray programFile();

}
