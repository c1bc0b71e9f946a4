#pragma once

#include <QString>

// IPTC text options.
namespace Lan_IPTCproModul {

inline QString EiptcSeparator;  // separator for IPTC fields with several entries ("Separator for fields with multiple entries")

}
