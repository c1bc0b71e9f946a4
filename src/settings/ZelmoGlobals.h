#pragma once

#include "settings/SettingDecl.h"

#include <QString>
#include <QColor>

// Selection following and the main window's shared options.
namespace ZelmoGlobals {

inline int XXHistoryMaxitems = 0;              // entries the history keeps
inline QString XXCurrCreator = QStringLiteral("MACS");  // creator code of the application whose selection is followed; "MACS" the file manager
inline QString XXcurrAppName;                   // that application's name, for its enabler

}

// Rows as settings/SettingDecl.h describes them.
#define PENDRIMORY_ZELMO_SETTINGS(X, A) \
    X(bool, XXAutoScan, false, Boolean, 253)                               /* the main window follows the front application's selection */ \
    X(int, XXHistMax, 0, Short, 255)                                       /* stored only */ \
    X(bool, XXgroupinfo, false, Boolean, 257)                              /* selection treated as a group ("Treat selection as group"): the group flag of the item set */ \
    X(bool, XXuseBigButton, false, Boolean, 258)                           /* stored only */ \
    X(int, XXEAutoscanPeriod, 0, Short, 259, "xxscantime", Number)         /* selection timer period in milliseconds ("Intervall For Automatic Selection") */ \
    X(bool, XXusedarkHeaders, false, Boolean, 262, "CheckBox1", Checked)   /* dark area header bars ("Use dark headers") */ \
    X(QColor, XXSuffixColor, QColor(0, 0, 0), Colour, 264)                 /* text colour of the name field's overlay RenamerCanvas for its second text */ \
    X(bool, XXgetSelAfterZoom, false, Boolean, 265, "CheckBox17", Checked) /* fetch the Finder selection after zooming in */ \
    X(QString, XXNonAutoscanCreators, QString(), Text, 291)                /* creator codes of the applications whose selection is not followed */

#define PENDRIMORY_ZELMO_DECL(...) PENDRIMORY_SETTING_DECL(ZelmoGlobals, __VA_ARGS__)
PENDRIMORY_SETTINGS(ZelmoGlobals, PENDRIMORY_ZELMO_SETTINGS, PENDRIMORY_ZELMO_DECL, PENDRIMORY_SETTING_NO_ARRAYS)
