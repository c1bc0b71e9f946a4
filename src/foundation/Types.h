#pragma once

#include <QString>

// The kind lists the kind tests search: read once at start from the files in "Libs" (or
// their built-in defaults); only the raw-text list changes afterwards.
namespace Types {

inline QString Eimagetypes;
inline QString Emoovietypes;
inline QString Eaudiotypes;
inline QString Ertftypes;
inline QString Etexttypes;
inline QString Enontexttypes;
inline QString Enontextcreators;
inline QString ErawTypes;       // lines "$<type or suffix>-<application>$"; written back at quit

// The built-in lists, used when "Libs" gives nothing for a list.
extern const char* const kDefaultImage;
extern const char* const kDefaultMovie;
extern const char* const kDefaultAudio;
extern const char* const kDefaultRTF;
extern const char* const kDefaultText;
extern const char* const kDefaultNonText;
extern const char* const kDefaultNonTextCreators;

// Fills every list from "Libs", in the order start-up has always read them.
void readFromLibs();

}
