#pragma once

#include "items/FolderItem.h"
#include "desktop/GlobalHotKey.h"
#include "settings/SettingDecl.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class MyCarbonEventsGlobal;

class QWidget;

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
inline int currwin = 0;                                   // the window whose command button was pressed last, 1 the main window
inline int Eaquacolor = 1;                                 // 2: blue appearance, 1: any other
inline QColor kcolorblack = QColor(0, 0, 0);
inline bool isOSX = false;                                 // system version 10.0 or later
inline QString Eeditfieldfocus;                            // control name of the focused edit field
inline QString EmyCreatorCode = QStringLiteral("Pnd+");    // the program's creator code
inline int Epdfpreviewpage = 0;                            // page of a PDF its stored preview shows; not stored
inline QPointer<QWidget> EcurrdialogWin;                  // the window holding the dialog lock
inline int dialog1x = 0;                                   // left and top of the last message alert; not stored
inline int dialog1y = 0;
inline int dialog3x = 0;                                   // the same for the last long-text alert
inline int dialog3y = 0;

// Not stored.
inline int Eprefstab = 0;                             // the preferences page shown last; not stored, so 0 at every start
inline bool ESlideshowPlaystat = false;               // presentation: auto-advance on (never stored)
inline QString Etftempfind;                           // find panel: the find text when it last closed; not stored
inline QString Etftemprep;                            // find panel: the replacement text when it last closed; not stored
inline int Etfx = 0;                                  // find panel: left when it last closed; not stored
inline int Etfy = 0;                                  // find panel: top when it last closed; not stored
inline int ew35x = 0;                                 // text statistics window: left, 0 with ew35y for never placed; not stored
inline int ew35y = 0;                                 // text statistics window: top; not stored
inline bool ETusePrintmargins = false;                // the plain text prints with the stored margins; not stored
inline FolderItem EchooseAppF;                         // where the application and original choosers open; not stored

// Stored in the preferences file's resources.
inline QString EZoomHotkeystring;                     // stored only
inline QList<QByteArray> EsearchfolderlistAlias;      // the search folders as alias records
inline QList<FolderItem> Esearchfolderlist;           // the folders they resolve to, not stored
inline QList<int> EsearchfolderlistActivated;         // parallel to EsearchfolderlistAlias
inline QStringList Esearchtypes;                      // stored only
inline QStringList Esearchcreators;                   // stored only
inline QStringList Esearchcreatorsnames;              // stored only
inline QString EglobalRenamerString;                  // the batch renamer's global rule text

// Run-time state the window framework reads; not stored.
inline int ezu1XX = 1;                                     // 1 while the main window's top area is unfolded; not stored
inline bool ETexteditlock = false;                         // the text view was loaded as raw text, locked against edits
inline std::array<std::shared_ptr<GlobalHotKey>, 4> EcarbonHotkey;   // hot-key slots 1 to 3, made at start
inline MyCarbonEventsGlobal* CarbonEventsGlobal = nullptr; // the one application-event object
inline bool Efront = false;                                // the program counts as the front application
inline bool Eaqua = false;                                 // the appearance theme's name contains "aqua"
inline QColor gBGColor = QColor(255, 255, 255);            // window background
inline QColor kcolorwhite = QColor(255, 255, 255);
inline QColor kcolorArrows = QColor(130, 130, 130);        // the drawn arrows
inline QColor kinfoleftcolor = QColor(245, 245, 245);      // the info list's label column
inline int C_Back = 255;                                   // grey level of backgrounds
inline QString Eeditfieldfont = QStringLiteral("System");  // edit fields
inline int Eeditfieldfontsize = 11;
inline QString EMachineName;                               // the computer's name; "Root" when it has none

// True while Control and Shift are both held, asked of the keyboard now, not of the current
// event: a drag started so carries the file's content instead of the file.
bool Modkey();

}

// The settings the preferences file keeps and those a preferences control binds, in file order
// (rows as settings/SettingDecl.h describes them). The values between the rows' places that no
// row here has belong to models and modules above this floor (prefs/PrefsDataFork).
#define PENDRIMORY_MASSE_SETTINGS(X, A) \
    X(bool, EMakemoviepreviews, false, Boolean, 0, "moviechecker", Checked)     /* a movie shown in full gets a stored preview */ \
    X(bool, EMakepdfpreviews, false, Boolean, 0, "pdfchecker", Checked)         /* a PDF shown in full gets a stored preview */ \
    X(int, eb1layout, 0, Short, 2)                                              /* copied into globalrunning.EBq at start, which the file commands and the history window read */ \
    X(int, eb1h, 0, Short, 3)                                                   /* main window: height of its top area (area 1) */ \
    X(int, ew1h, 0, Short, 4)                                                   /* main window list: height */ \
    X(int, eW1W, 0, Short, 5)                                                   /* main window list: width */ \
    X(int, eW1X, 0, Short, 6)                                                   /* main window list: left */ \
    X(int, eW1Y, 0, Short, 7)                                                   /* main window list: top */ \
    X(int, eb2h, 0, Short, 8)                                                   /* main window: height of the preview area */ \
    X(int, ew2h, 0, Short, 9)                                                   /* torn-off preview window list2: height */ \
    X(int, ew2w, 0, Short, 10)                                                  /* torn-off preview window list2: width */ \
    X(int, ew2x, 0, Short, 11)                                                  /* torn-off preview window list2: left */ \
    X(int, ew2y, 0, Short, 12)                                                  /* torn-off preview window list2: top */ \
    X(int, eb3h, 0, Short, 13)                                                  /* main window: height of the info area */ \
    X(int, ew3h, 0, Short, 14)                                                  /* info window list3: height */ \
    X(int, ew3w, 0, Short, 15)                                                  /* info window list3: width */ \
    X(int, ew3x, 0, Short, 16)                                                  /* info window list3: left */ \
    X(int, ew3y, 0, Short, 17)                                                  /* info window list3: top */ \
    X(int, eb4h, 0, Short, 18)                                                  /* main window: height of the comment area */ \
    X(int, ew4h, 0, Short, 19)                                                  /* comment window list4: height */ \
    X(int, ew4w, 0, Short, 20)                                                  /* comment window list4: width */ \
    X(int, ew4x, 0, Short, 21)                                                  /* comment window list4: left */ \
    X(int, ew4y, 0, Short, 22)                                                  /* comment window list4: top */ \
    X(int, EIconizeTimer, 0, Short, 26)                                         /* stored only */ \
    X(int, Eiconize, 0, Short, 27)                                              /* 2: the main, info and comment windows start a timer when the mouse leaves them */ \
    X(int, EiconizeMet, 0, Short, 28, "zoomback", RowValue)                     /* preferences choice "Zoom back (show windows) on...": 1 "Mouseclick", 2 "Mouseover" */ \
    X(int, ew5h, 0, Short, 29)                                                  /* stored only */ \
    X(int, ew5w, 0, Short, 30)                                                  /* stored only */ \
    X(int, ew5x, 0, Short, 31)                                                  /* stored only */ \
    X(int, ew5y, 0, Short, 32)                                                  /* stored only */ \
    X(int, ew6h, 0, Short, 33)                                                  /* stored only */ \
    X(int, ew6w, 0, Short, 34)                                                  /* stored only */ \
    X(int, ew6x, 0, Short, 35)                                                  /* preferences window XXprefs: left */ \
    X(int, ew6y, 0, Short, 36)                                                  /* preferences window XXprefs: top */ \
    X(int, Edragvalue, 0, Short, 37)                                            /* stored only */ \
    X(int, E_Quarkdrag, 0, Short, 38)                                           /* stored only */ \
    A(int, 6, LH, Short, 39, 1, 3)                                              /* stored only (elements 1 to 3) */ \
    X(int, EstyledText, 0, Short, 42, "Checkbox2", OneOnTwoOff)                 /* text preview shows styles ("Show styles"): 1 yes, 2 no */ \
    X(int, EFinderctf, 0, Short, 43)                                            /* stored only */ \
    X(int, EPreviewSize, 0, Short, 44)                                          /* size in pixels of the stored preview: 128, 256, 512, 1024, 1536, 2048, or -1 */ \
    X(int, EmakePreview, 0, Short, 45, "imagechecker", OneOnTwoOff)             /* automatic image preview ("Images"): 1 on, 2 off */ \
    X(int, EfirstStart, 0, Short, 46)                                           /* 0 until the user has agreed to the disclaimer; the disclaimer window is shown modally at start while it is 0 */ \
    X(int, EShowTips, 0, Short, 47)                                             /* 0 shows the tips window at start; the tips window's check box sets 1 */ \
    X(int, esx, 0, Short, 48)                                                   /* stored only */ \
    X(int, eShowCustomIcons, 0, Short, 50)                                      /* above 0: custom icons are used when an item's 16-pixel icon is fetched */ \
    X(int, EURLdrag, 0, Short, 51)                                              /* stored only */ \
    X(int, TSMcheck, 0, Short, 52)                                              /* check for the text-services fix at start: 1 on, 2 off */ \
    X(int, ezupath, 0, Short, 53)                                               /* path window path open (1) at quit; reopened at start */ \
    X(int, ezuHist, 0, Short, 54)                                               /* history window hist open (1) at quit; reopened at start */ \
    X(int, eW7H, 0, Short, 55)                                                  /* history window hist: height */ \
    X(int, ew7W, 0, Short, 56)                                                  /* history window hist: width */ \
    X(int, ew7x, 0, Short, 57)                                                  /* history window hist: left */ \
    X(int, ew7y, 0, Short, 58)                                                  /* history window hist: top */ \
    X(int, ew8h, 0, Short, 59)                                                  /* path window path: height */ \
    X(int, ew8W, 0, Short, 60)                                                  /* path window path: width */ \
    X(int, ew8x, 0, Short, 61)                                                  /* path window path: left */ \
    X(int, ew8y, 0, Short, 62)                                                  /* path window path: top */ \
    X(int, Edocktype, 0, Short, 63, "RB", Index)                                /* activator mode 0 to 3, one of the four radio buttons of the preferences window */ \
    X(int, ESymbolLastitem, 0, Short, 90)                                       /* command-button row: index of the last used slot */ \
    A(QString, 11, EAppTabName, Text, 91, 0, 5)                                 /* stored only (elements 0 to 4) */ \
    X(int, EAppTab, 0, Short, 96)                                               /* application tab shown by the main window (passed to its tab switch when the activator mode is below 2) */ \
    X(int, ETransich, 0, Short, 97, "Slider3", Number)                          /* activator transparency (slider) */ \
    X(int, ETranslist, 0, Short, 98, "Slider2", Number)                         /* window transparency of the main and floating windows (slider) */ \
    X(int, ew9x, 0, Short, 99)                                                  /* stored only */ \
    X(int, ew9y, 0, Short, 100)                                                 /* stored only */ \
    X(int, ezu9, 0, Short, 101)                                                 /* stored only */ \
    X(int, Emagscale, 0, Short, 102)                                            /* stored only */ \
    X(int, Eappiconsize, 0, Short, 103)                                         /* stored only */ \
    X(int, Esearchcontentmax, 0, Short, 104)                                    /* stored only */ \
    X(int, EappsAsPackages, 0, Short, 105)                                      /* stored only */ \
    X(int, Ezoomshortcut, 0, Short, 106)                                        /* stored only */ \
    X(int, EZoomHotKey1, 0, Short, 107)                                         /* stored only */ \
    X(int, EZoomHotKey2, 0, Short, 108)                                         /* stored only */ \
    X(int, EZoomHotKey3, 0, Short, 109)                                         /* stored only */ \
    X(int, EZoomHotKeyCount, 0, Short, 110)                                     /* stored only */ \
    X(int, Ezoomcorner, 0, Short, 111, "CheckBox12", OneOnZeroOff)              /* zoom corner in use: 1 on ("Use Zoom Corner") */ \
    X(int, EzoomcornerE, 0, Short, 112, "zc", Index)                            /* the zoom corner: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left */ \
    X(int, ew11h, 0, Short, 113)                                                /* stored only */ \
    X(int, ew11w, 0, Short, 114)                                                /* stored only */ \
    X(int, ew11x, 0, Short, 115)                                                /* stored only */ \
    X(int, ew11y, 0, Short, 116)                                                /* stored only */ \
    X(int, EpreviewOverwrite, 0, Short, 117, "CheckBox13", OneOnZeroOff)        /* overwrite stored previews without asking ("Overwrite automatically") */ \
    A(int, 26, ESymbolArrayMM, Short, 118, 0, 26)                               /* stored only (a second array of 26 button types) */ \
    X(int, ESymbolLastitemMM, 0, Short, 144)                                    /* stored only */ \
    X(int, EAskBeforeDelete, 0, Short, 145, "d1", OneOnTwoOff)                  /* ask before moving items to the Trash ("Ask before deleting files") */ \
    X(int, ZoomcornerMark, 0, Short, 146, "CheckBox15", OneOnTwoOff)            /* zoom corner marked: 1 yes, 2 no ("Show mark") */ \
    X(int, ew10y, 0, Short, 147)                                                /* stored only */ \
    X(int, ew10x, 0, Short, 148)                                                /* stored only */ \
    X(int, ew10w, 0, Short, 149)                                                /* stored only */ \
    X(int, ew10h, 0, Short, 150)                                                /* stored only */ \
    X(int, EinfoFontsize, 0, Short, 151)                                        /* info list font: 2 "Big font", otherwise "Small font" */ \
    X(int, EInfoShowLInes, 0, Short, 152, "CheckBox16", TwoOnOneOff)            /* info list draws lines ("Show Lines") */ \
    X(int, ESheetAutoHide, 0, Short, 153)                                       /* stored only */ \
    X(int, elockbottom, 0, Short, 154, "CheckBox18", AboveZeroOnOneZeroOff)     /* main window keeps to the bottom of the screen ("Lock to bottom") */ \
    X(int, ew30y, 0, Short, 155)                                                /* stored only */ \
    X(int, ew30x, 0, Short, 156)                                                /* stored only */ \
    X(int, ew30h, 0, Short, 157)                                                /* stored only */ \
    X(int, ew30w, 0, Short, 158)                                                /* stored only */ \
    X(int, ezu30, 0, Short, 159)                                                /* stored only (set to 1 when the resource-fork view is shown) */ \
    X(int, EAutoplay, 0, Short, 160)                                            /* play movies and show previews at once (autoplay switch, 0 or 1) */ \
    X(int, Eshowinvisibles, 0, Short, 161)                                      /* stored only */ \
    X(int, ew15w, 0, Short, 178)                                                /* pick-list editor MenuDialog: width */ \
    X(int, ew15h, 0, Short, 179)                                                /* pick-list editor MenuDialog: height */ \
    X(int, ew16h, 0, Short, 180)                                                /* field properties window IPTCFieldProps: height */ \
    X(int, ew16w, 0, Short, 181)                                                /* field properties window IPTCFieldProps: width */ \
    X(int, ew16x, 0, Short, 182)                                                /* field properties window IPTCFieldProps: left */ \
    X(int, ew16y, 0, Short, 183)                                                /* field properties window IPTCFieldProps: top */ \
    X(int, ew17h, 0, Short, 184)                                                /* stored only */ \
    X(int, ew17w, 0, Short, 185)                                                /* stored only */ \
    X(int, ew17x, 0, Short, 186)                                                /* stored only */ \
    X(int, ew17y, 0, Short, 187)                                                /* stored only */ \
    X(int, ew18h, 0, Short, 188)                                                /* stored only */ \
    X(int, ew18w, 0, Short, 189)                                                /* stored only */ \
    X(int, ew18x, 0, Short, 190)                                                /* stored only */ \
    X(int, ew18y, 0, Short, 191)                                                /* stored only */ \
    X(int, estat16, 0, Short, 192)                                              /* state of the field properties window IPTCFieldProps */ \
    X(int, estat17, 0, Short, 193)                                              /* stored only */ \
    X(int, estat18, 0, Short, 194)                                              /* stored only */ \
    X(int, EiconPaletteIconsize, 0, Short, 195)                                 /* icon size of the icon palette */ \
    X(int, EshowHandinDock, 0, Short, 197, "RBH", OneOnZeroOff)                 /* show the program's icon in the Dock ("Show icon") */ \
    X(QColor, EslideshowBackcolor, QColor(0, 0, 0), Colour, 198)                /* presentation: background colour */ \
    X(QColor, ESlideshowFcolor, QColor(0, 0, 0), Colour, 199)                   /* presentation: colour of the close control */ \
    X(QColor, EslideshowScolor, QColor(0, 0, 0), Colour, 200)                   /* presentation: text colour */ \
    X(int, ESlideshowCanvasSize, 0, Short, 201)                                 /* presentation: picture size (slider of the control panel) */ \
    X(int, EslideshowScreen, 0, Short, 202)                                     /* presentation: screen number */ \
    X(bool, EslideshowShowName, false, Boolean, 203)                            /* presentation: show the item name */ \
    X(bool, EslideshowTextsize, false, Boolean, 204)                            /* stored only */ \
    X(bool, Eslideshowshowcomment, false, Boolean, 205)                         /* presentation: show the Finder comment */ \
    X(bool, ESlideshowShowControl, false, Boolean, 206)                         /* presentation: show the control panel */ \
    X(int, EslideshowTimerPeriod, 0, Short, 207)                                /* presentation: seconds per item */ \
    X(bool, EslideshowRepeat, false, Boolean, 208)                              /* presentation: start again after the last item */ \
    X(bool, ESlideshowHideWins, false, Boolean, 209)                            /* presentation: hide the other windows */ \
    X(int, EslideshowPanelX, 0, Short, 210)                                     /* presentation control panel SlideshowMaster: left */ \
    X(int, EslideshowPanelY, 0, Short, 211)                                     /* presentation control panel SlideshowMaster: top */ \
    X(int, Ehideanker, 0, Short, 212, "CheckBox20", OneOnZeroOff)               /* anchors of the info-list areas on the area header bars ("Show Anchors") */ \
    X(int, EshowAscii, 0, Short, 213)                                           /* preview area shows the ASCII view (1) */ \
    X(int, EshowHex, 0, Short, 214)                                             /* preview area shows the hex view (1) */ \
    X(int, ELTextlength, 0, Long, 215)                                          /* text preview: bytes loaded at once, -1 the whole file */ \
    X(int, ELAsciilength, 0, Long, 216)                                         /* ASCII preview: bytes loaded at once, -1 the whole file */ \
    X(int, ELHexlength, 0, Long, 217)                                           /* hex preview: bytes loaded at once, -1 the whole file */ \
    X(int, ELRTFlength, 0, Long, 218)                                           /* RTF preview: bytes loaded at once, -1 the whole file */ \
    X(int, ELRawlength, 0, Long, 219)                                           /* raw text preview: bytes loaded at once, -1 the whole file */ \
    X(bool, Eshowtextworks1, false, Boolean, 220)                               /* text bar shown in the main window's text view */ \
    X(bool, Eshowtextworks2, false, Boolean, 221)                               /* text bar shown in the preview windows' text view */ \
    X(bool, EallowAsciiEditing, false, Boolean, 222, "CheckBox21", Checked)     /* ASCII view may be edited ("Allow Ascii editing") */ \
    X(bool, EallowRawEditing, false, Boolean, 223)                              /* raw text view may be edited */ \
    X(bool, ErtfWarner, false, Boolean, 224, "CheckBox3", Checked)              /* warn before saving RTF tags that are not supported */ \
    X(bool, ELasciishowinvisibles, false, Boolean, 225, "CheckBox11", Checked)  /* ASCII view: "Hide invisibles" */ \
    X(bool, ELrawshowinvisibles, false, Boolean, 226, "CheckBox9", Checked)     /* raw text view: "Hide invisibles" */ \
    X(bool, ETFCaseSensitive, false, Boolean, 227)                              /* text find: case sensitive */ \
    X(bool, ETFwithinSelection, false, Boolean, 228)                            /* text find: within the selection */ \
    X(bool, ETFwrapAround, false, Boolean, 229)                                 /* text find: wrap around */ \
    X(int, EtPrintMarginright, 0, Short, 230)                                   /* text printing: right margin */ \
    X(int, EtPrintMarginleft, 0, Short, 231)                                    /* text printing: left margin */ \
    X(int, EtPrintMarginTop, 0, Short, 232)                                     /* text printing: top margin */ \
    X(int, EtPrintMarginbottom, 0, Short, 233)                                  /* text printing: bottom margin */ \
    X(int, Eslideshowtransparency, 0, Short, 234)                               /* presentation control panel: transparency */ \
    X(bool, ENoAsktype, false, Boolean, 235, "d3", NotChecked)                  /* do not ask before changing an item's file type (the check box shows the opposite) */ \
    X(bool, ENoAskcreator, false, Boolean, 236, "d2", NotChecked)               /* do not ask before changing an item's creator */ \
    X(bool, ENoAskdate, false, Boolean, 237, "d4", NotChecked)                  /* do not ask before changing an item's date */ \
    X(QString, ESH1, QString(), Text, 238)                                      /* hot key 1 (show or hide the main window): key string */ \
    X(QString, ESH2, QString(), Text, 239)                                      /* hot key 2 (zoom in and fetch the selection): key string */ \
    X(QString, ESH3, QString(), Text, 240)                                      /* hot key 3 (quick-preview window): key string */ \
    X(QString, ESH4, QString(), Text, 241)                                      /* stored only (a fourth hot key string) */ \
    X(QString, ESH1s, QString(), Text, 242)                                     /* hot key 1: text shown for it */ \
    X(QString, ESH2s, QString(), Text, 243)                                     /* hot key 2: text shown for it */ \
    X(QString, ESH3s, QString(), Text, 244)                                     /* hot key 3: text shown for it */ \
    X(QString, ESH4s, QString(), Text, 245)                                     /* stored only */ \
    X(bool, ESH1u, false, Boolean, 246, "CheckBox10", Checked)                  /* hot key 1 in use */ \
    X(bool, ESH2u, false, Boolean, 247, "CheckBox7", Checked)                   /* hot key 2 in use */ \
    X(bool, ESH3u, false, Boolean, 248, "CheckBox26", Checked)                  /* hot key 3 in use */ \
    X(bool, ESH4u, false, Boolean, 249)                                         /* stored only */ \
    X(int, Emeasurement, 0, Short, 250, "measurement", Index)                   /* unit of lengths in the info list and the image-info view (pop-up index) */ \
    X(int, ezu10, 0, Short, 252)                                                /* stored only */ \
    X(bool, XXUseBigMainHead, false, Boolean, 256)                              /* main window with the large header ("Use Huge Header") */ \
    X(bool, Eusedarkercolorincol0, false, Boolean, 260, "CheckBox14", Checked)  /* info list: darker label column ("Darker left") */ \
    X(bool, EuseWinBackForInfo, false, Boolean, 261)                            /* stored only */ \
    X(bool, ESlideshowautostart, false, Boolean, 263)                           /* presentation starts playing at once */ \
    X(bool, Einfoleft, false, Boolean, 266, "CheckBox19", Checked)              /* info list values aligned left ("Align left") */ \
    X(bool, XXzoomonFinderhide, false, Boolean, 267, "CheckBox22", Checked)     /* zoom when the Finder is activated or deactivated */ \
    X(bool, ECustomAppShowPrefered, false, Boolean, 268)                        /* stored only */ \
    X(bool, Enoasksuffix, false, Boolean, 269, "d5", NotChecked)                /* do not ask before changing an item's extension */ \
    X(bool, EMenuAdvancedMenus, false, Boolean, 271)                            /* pick-list editor shows its advanced layout */ \
    X(bool, XXgetInfoWinSel, false, Boolean, 272)                               /* stored only */ \
    X(bool, Enoaskapp, false, Boolean, 273, "d6", NotChecked)                   /* do not ask before choosing a new original for an alias or a new opening application on drop */ \
    X(int, ew31h, 0, Short, 275)                                                /* permission-set editor TembryPermCustomizer: height */ \
    X(int, ew31w, 0, Short, 276)                                                /* permission-set editor TembryPermCustomizer: width */ \
    X(int, ew31x, 0, Short, 277)                                                /* permission-set editor TembryPermCustomizer: left */ \
    X(int, ew31y, 0, Short, 278)                                                /* permission-set editor TembryPermCustomizer: top */ \
    X(int, ew52x, 0, Short, 279)                                                /* batch renamer renamerDialog: left */ \
    X(int, ew52y, 0, Short, 280)                                                /* batch renamer renamerDialog: top */ \
    X(int, EinfolistboxType, 0, Short, 281)                                     /* info area shows 0 the info list, 1 the catalog-info view */ \
    X(bool, EuseJPEGPreviews, false, Boolean, 284)                              /* stored previews in JPEG format (else PICT) */ \
    X(bool, Emakesmallpreview, false, Boolean, 285)                             /* stored only */ \
    X(bool, Emakebigpreview, false, Boolean, 286)                               /* stored only */ \
    X(bool, Epdfmakeicon, false, Boolean, 287, "CheckBox27", Checked)           /* create icons for PDF files */ \
    X(bool, Emoviemakeicon, false, Boolean, 288, "CheckBox28", Checked)         /* create icons for movies */ \
    X(int, Ejpegpreviewquality, 0, Short, 289, "Slider1", Number)               /* JPEG quality of stored previews (slider) */ \
    X(double, Emoviepreviewframe, 0.0, Long, 290)                               /* movie preview taken at this second (else from the poster frame); a Double stored as its whole part */ \
    X(bool, EDonotvolumenameEqualcheck, false, Boolean, 302, "d7", NotChecked)  /* do not warn about two mounted volumes with equal names */ \
    X(bool, Estore384preview, false, Boolean, 303, "CheckBox23", Checked)       /* also store a medium-size preview ("Store additional medium size (faster display)") */ \
    X(bool, Esharpenthumb, false, Boolean, 304)                                 /* sharpen thumbnails when previews are made */ \
    X(bool, EuseCSforCMYK, false, Boolean, 305)                                 /* stored only */ \
    X(bool, EuseCSforRGB, false, Boolean, 306)                                  /* stored only */ \
    X(bool, EstoreIconalways, false, Boolean, 308)                              /* stored only */ \
    X(int, EpreviewZoom1, 0, Long, 309)                                         /* zoom factor of the preview area */ \
    X(int, EpreviewZoom2, 0, Long, 310)                                         /* stored only */ \
    X(int, EpreviewZoom3, 0, Long, 311)                                         /* stored only */ \
    X(bool, ESlideshowloadOriginalifNecessary, false, Boolean, 314)             /* presentation loads the original picture when needed */ \
    X(bool, EuseSmoothResize, false, Boolean, 315, "smoothresize", Checked)     /* windows resize smoothly ("Smooth resize") */ \
    X(bool, EshowPDFimmediately, false, Boolean, 316, "CheckBox25", Checked)    /* open PDFs at once ("Open PDFs immediately") */ \
    X(bool, EshowAlwaysOriginalPDF, false, Boolean, 317)                        /* stored only */ \
    X(int, ESizeIch, 0, Short, 318, "Slider4", Number)                          /* activator size (slider) */ \
    X(bool, Eiptccuttaglen, false, Boolean, 319, "CheckBox4", Checked)          /* cut IPTC values to the standard lengths ("Cut tag len to IPTC standard") */ \
    X(int, EzuTemp, 0, Short, 330)                                              /* template window Templates open (1) at quit; reopened at start */ \
    X(int, ew33h, 0, Short, 331)                                                /* template window Templates: height */ \
    X(int, ew33w, 0, Short, 332)                                                /* template window Templates: width */ \
    X(int, ew33x, 0, Short, 333)                                                /* template window Templates: left */ \
    X(int, ew33y, 0, Short, 334)                                                /* template window Templates: top */ \
    X(bool, Edontshowiptcencodingwarning, false, Boolean, 335)                  /* do not show the IPTC text-encoding warning again */ \
    X(bool, Eplaymoviesimmediately, false, Boolean, 337, "CheckBox29", Checked) /* quick preview plays movies at once ("Play movies immediately") */ \
    X(int, ewQx, 0, Short, 338)                                                 /* quick-preview window quickprev: left */ \
    X(int, ewQy, 0, Short, 339)                                                 /* quick-preview window quickprev: top */ \
    X(int, ewQh, 0, Short, 340)                                                 /* quick-preview window quickprev: height */ \
    X(int, ewQw, 0, Short, 341)                                                 /* quick-preview window quickprev: width */

#define PENDRIMORY_MASSE_DECL(...) PENDRIMORY_SETTING_DECL(Masse, __VA_ARGS__)
#define PENDRIMORY_MASSE_ARRAY_DECL(...) PENDRIMORY_SETTING_ARRAY_DECL(Masse, __VA_ARGS__)
PENDRIMORY_SETTINGS(Masse, PENDRIMORY_MASSE_SETTINGS, PENDRIMORY_MASSE_DECL, PENDRIMORY_MASSE_ARRAY_DECL)
