#pragma once

#include <QString>
#include <QColor>

// Selection following and the main window's shared options.
namespace ZelmoGlobals {

inline bool XXAutoScan = false;                 // the main window follows the front application's selection
inline int XXHistMax = 0;                       // stored only
inline int XXHistoryMaxitems = 0;              // entries the history keeps
inline bool XXgroupinfo = false;                // selection treated as a group ("Treat selection as group"): the group flag of the item set
inline bool XXuseBigButton = false;             // stored only
inline int XXEAutoscanPeriod = 0;               // selection timer period in milliseconds ("Intervall For Automatic Selection")
inline bool XXusedarkHeaders = false;           // dark area header bars ("Use dark headers")
inline QColor XXSuffixColor = QColor(0, 0, 0);  // text colour of the name field's overlay RenamerCanvas for its second text
inline bool XXgetSelAfterZoom = false;          // fetch the Finder selection after zooming in
inline QString XXNonAutoscanCreators;           // creator codes of the applications whose selection is not followed
inline QString XXCurrCreator = QStringLiteral("MACS");  // creator code of the application whose selection is followed; "MACS" the file manager
inline QString XXcurrAppName;                   // that application's name, for its enabler

}
