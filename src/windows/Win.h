#pragma once

#include <QString>
#include <QStringList>

// The titles of the windows the user made floating. A floating window's title carries the
// suffix ":" + "Floating", so titles are compared by their base: the text before the first ":".
namespace Win {

inline QStringList WinFloatingWindowsNames;   // stored with the preferences
inline bool EEmbeddAllWins = false;           // the group-all-windows switch

QString baseTitle(const QString& title);

// Remembers the base title once; a title already remembered is not added again.
void WinIsFloating(const QString& title);
// Forgets every entry equal to the base title.
void WinIsNotFloating(const QString& title);
bool WinIsWindowfloating(const QString& title);

}
