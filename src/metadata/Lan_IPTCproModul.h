#pragma once

#include <QString>

// IPTC text options.
namespace Lan_IPTCproModul {

inline QString EiptcSeparator;  // separator for IPTC fields with several entries ("Separator for fields with multiple entries")
// 1: a value picked for a repeatable field goes in behind the separator, 0: behind one blank.
// Not stored: every start begins with 0.
inline int iptcaddseparatorauto = 0;

}
