#pragma once

#include "formats/IconFamily.h"

#include <QString>

// Icon families on the clipboard: the family's own bytes as "image/x-icns", and for other
// programs its best member as a PNG picture. Only the family's bytes are read back.
namespace IconScrap {

inline const QString kIconFamilyType = QStringLiteral("image/x-icns");

void putOnScrap(const IconFamily& family);
// 0, or kResourceNotFound when the clipboard holds no icon family (a plain picture included).
int fromScrap(IconFamily& out);

}
