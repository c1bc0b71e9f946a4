#pragma once

#include <QColor>
#include <QString>

// The settings module: stored settings and the shared values every subsystem reads.
namespace Masse {

inline bool Debugversion = false;                          // "Debug" beside the application
inline bool Edragbug = false;                              // true while a drop is handled
inline QString EmyName = QStringLiteral("Pendrimory");     // the product name
inline QString EsystemFont = QStringLiteral("System.UTF8");  // control captions, interface text
inline int Esystemfontsize = 11;                           // caption size
inline int esystemfontsizeS = 10;                          // the small size
inline QString EsystemFontNoUTF8 = QStringLiteral("System"); // tooltip texts
inline QString ESystemFontButtons = QStringLiteral("System"); // push-button captions
inline int ESystemFontsizeButtons = 11;
inline QString ESystemFontDialogs = QStringLiteral("System"); // dialog labels
inline int ESystemFontsizeDialogs = 11;
inline int Emenufontsize = 12;                             // the program's pop-up menus
inline int Eaquacolor = 1;                                 // 2: blue appearance, 1: any other
inline QColor kcolorblack = QColor(0, 0, 0);
inline bool isOSX = false;                                 // system version 10.0 or later

}
