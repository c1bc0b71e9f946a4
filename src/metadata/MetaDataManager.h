#pragma once

#include <QString>

// The standard metadata templates.
namespace MetaDataManager {

inline QString IptcStandardfile;  // name of the IPTC template chosen as the standard
inline QString QTUDstandardfile;  // name of the QuickTime user-data template chosen as the standard

}
