#pragma once

#include <QString>

// Text encodings of IPTC reading and writing.
namespace MetaData {

inline int iptctextencodingIntFrom = 0;  // text encoding used to read IPTC text
inline int iptctextencodingIntTo = 0;    // text encoding used to write IPTC text

}

// The info list's in-place edits of the IPTC record.
namespace MetaData {

inline int FileHasBeenChanged = 0;        // 1 while an edited record waits to be written into the file
inline bool IPTCunfocusblocker = false;   // a click is moving the edit to another IPTC row

}
