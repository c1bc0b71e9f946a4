#pragma once

#include <QString>

// Text encodings of IPTC reading and writing.
namespace MetaData {

inline int iptctextencodingIntFrom = 0;  // text encoding used to read IPTC text
inline int iptctextencodingIntTo = 0;    // text encoding used to write IPTC text

}
