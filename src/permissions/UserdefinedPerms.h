#pragma once

#include <QStringList>

// The stored permission sets as the sets menu and the super menu list them.
namespace UserdefinedPerms {

inline constexpr int kSetTag = 70000;   // UserInt of a set's menu entry; its row is the UserString

// Appends every stored set's whole row and its stored menu text, read afresh from the file, and
// answers the last index of rows (-1 when both were empty and nothing is stored). A file that
// is no text adds nothing.
int GetUserdefinedPerms(QStringList& rows, QStringList& menuTexts);

}
