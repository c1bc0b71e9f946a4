#pragma once

#include "settings/SettingDecl.h"

#include <QString>

// Shared constant texts and the raw-text switch.
namespace StringKonstanten {

inline bool Estartupfertig = false;  // start-up has finished; most application events wait for it
// The mark of checked menu items: character 165 of the Mac's text encoding, the bullet.
inline QString kCheckMark = QString(QChar(0x2022));
inline QString gCR = QString(QChar(13));

}

// Rows as settings/SettingDecl.h describes them.
#define PENDRIMORY_STRINGKONSTANTEN_SETTINGS(X, A) \
    X(int, Erawtext, 0, Short, 49, "CheckBox6", OneOnTwoOff) /* raw text shown for the listed file types ("Show raw text from:"): 1 on, 2 off */

#define PENDRIMORY_STRINGKONSTANTEN_DECL(...) PENDRIMORY_SETTING_DECL(StringKonstanten, __VA_ARGS__)
PENDRIMORY_SETTINGS(StringKonstanten, PENDRIMORY_STRINGKONSTANTEN_SETTINGS, PENDRIMORY_STRINGKONSTANTEN_DECL,
                    PENDRIMORY_SETTING_NO_ARRAYS)
