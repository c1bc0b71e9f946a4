#pragma once

#include <QString>

// Metadata module state shared with the text conversions: the IPTC encoding selectors (stored
// in the preferences file as 16-bit values; 0 is Mac OS Roman) and the value clean-up.
namespace MetaData {

inline int iptctextencodingIntFrom = 0;   // selector for reading IPTC text
inline int iptctextencodingIntTo = 0;     // selector for writing IPTC text

// The text without its trailing control characters (codes below 32); a blank ends the strip.
QString Mchomp(const QString& text);

}
