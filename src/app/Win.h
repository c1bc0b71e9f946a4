#pragma once

#include <QString>
#include <QStringList>

// Window grouping and floating.
namespace Win {

inline bool EEmbeddAllWins = false;          // the group-all-windows switch
inline QStringList WinFloatingWindowsNames;  // titles of the windows the user has made floating

}
