#pragma once

#include <QIcon>
#include <QString>

// Icons of files and folders as the desktop shows them (the icon theme by content type, with
// the style's file and folder icons when the theme has none).
namespace FileIcons {

QIcon iconFor(const QString& path);

}
