#pragma once

#include <QString>

// Shared constant texts and the raw-text switch.
namespace StringKonstanten {

inline bool Estartupfertig = false;  // start-up has finished; most application events wait for it
inline int Erawtext = 0;  // raw text shown for the listed file types ("Show raw text from:"): 1 on, 2 off
// The mark of checked menu items: character 165 of the Mac's text encoding, the bullet.
inline QString kCheckMark = QString(QChar(0x2022));
inline QString gCR = QString(QChar(13));

}
