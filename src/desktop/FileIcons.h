#pragma once

#include "formats/IconFamily.h"

#include <QIcon>
#include <QImage>
#include <QString>

class FolderItem;

// Icons of items as the desktop shows them: the item's custom icon when it has one (an icon
// family in its resource fork, or for a folder in the invisible file "Icon\r" inside it), a
// launcher entry's own icon, else the icon theme's icon for the item's content type, with the
// style's file and folder icons when the theme has none.
namespace FileIcons {

inline const QString kFolderIconName = QStringLiteral("Icon\r");

QIcon iconFor(const QString& path);
// The icon drawn at size x size pixels on a transparent ground; null when there is none.
QImage imageFor(const FolderItem& item, int size);
// The item's custom icon family: 0, -43 for a missing item, kResourceNotFound when the item
// has no custom icon (the Finder flag unset, or no family where the flag points).
int customIcon(const FolderItem& item, IconFamily& out);

}
