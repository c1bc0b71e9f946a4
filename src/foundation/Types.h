#pragma once

#include <QString>

// The kind lists the kind tests read, filled once at start from the "Libs" folder. The raw-text
// list is also changed by the preferences window and written back at quit.
namespace Types {

inline QString ErawTypes;            // raw-text types and suffixes, a carriage return after each
inline QString Eimagetypes;
inline QString Emoovietypes;
inline QString Eaudiotypes;
inline QString Ertftypes;
inline QString Etexttypes;
inline QString Enontextcreators;
inline QString Enontexttypes;

}
