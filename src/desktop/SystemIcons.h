#pragma once

#include <QIcon>
#include <QString>

// Icons the desktop's theme has for the system's own Mac type and creator codes (the caution
// sign, the help book); a null icon when the theme has none.
namespace SystemIcons {

QIcon forTypeAndCreator(const QString& type, const QString& creator);

}
