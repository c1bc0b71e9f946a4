#pragma once

#include <QString>

// Shared constant texts and the raw-text switch.
namespace StringKonstanten {

inline int Erawtext = 0;  // raw text shown for the listed file types ("Show raw text from:"): 1 on, 2 off

}
