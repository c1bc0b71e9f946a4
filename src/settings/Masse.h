#pragma once

#include "platform/FolderItem.h"
#include "platform/GlobalHotKey.h"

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
inline bool EMakemoviepreviews = false;                    // a movie shown in full gets a stored preview; not stored
inline bool EMakepdfpreviews = false;                      // a PDF shown in full gets a stored preview; not stored
inline int Epdfpreviewpage = 0;                            // page of a PDF its stored preview shows; not stored
inline QPointer<QWidget> EcurrdialogWin;                  // the window holding the dialog lock
inline int dialog1x = 0;                                   // left and top of the last message alert; not stored
inline int dialog1y = 0;
inline int dialog3x = 0;                                   // the same for the last long-text alert
inline int dialog3y = 0;

// Stored in the preferences file, in file order.
inline int eb1layout = 0;                             // copied into globalrunning.EBq at start, which the file commands and the history window read
inline int eb1h = 0;                                  // main window: height of its top area (area 1)
inline int ew1h = 0;                                  // main window list: height
inline int eW1W = 0;                                  // main window list: width
inline int eW1X = 0;                                  // main window list: left
inline int eW1Y = 0;                                  // main window list: top
inline int eb2h = 0;                                  // main window: height of the preview area
inline int ew2h = 0;                                  // torn-off preview window list2: height
inline int ew2w = 0;                                  // torn-off preview window list2: width
inline int ew2x = 0;                                  // torn-off preview window list2: left
inline int ew2y = 0;                                  // torn-off preview window list2: top
inline int eb3h = 0;                                  // main window: height of the info area
inline int ew3h = 0;                                  // info window list3: height
inline int ew3w = 0;                                  // info window list3: width
inline int ew3x = 0;                                  // info window list3: left
inline int ew3y = 0;                                  // info window list3: top
inline int eb4h = 0;                                  // main window: height of the comment area
inline int ew4h = 0;                                  // comment window list4: height
inline int ew4w = 0;                                  // comment window list4: width
inline int ew4x = 0;                                  // comment window list4: left
inline int ew4y = 0;                                  // comment window list4: top
// Here the file holds the states of the preview, info and comment areas, ezu2, ezu3 and ezu4,
// which the main window's layout model owns (inspector/AreaLayoutModel).
inline int EIconizeTimer = 0;                         // stored only
inline int Eiconize = 0;                              // 2: the main, info and comment windows start a timer when the mouse leaves them
inline int EiconizeMet = 0;                           // preferences choice "Zoom back (show windows) on...": 1 "Mouseclick", 2 "Mouseover"
inline int ew5h = 0;                                  // stored only
inline int ew5w = 0;                                  // stored only
inline int ew5x = 0;                                  // stored only
inline int ew5y = 0;                                  // stored only
inline int ew6h = 0;                                  // stored only
inline int ew6w = 0;                                  // stored only
inline int ew6x = 0;                                  // preferences window XXprefs: left
inline int ew6y = 0;                                  // preferences window XXprefs: top
inline int Eprefstab = 0;                             // the preferences page shown last; not stored, so 0 at every start
inline int Edragvalue = 0;                            // stored only
inline int E_Quarkdrag = 0;                           // stored only
inline std::array<int, 6> LH{};                       // stored only (elements 1 to 3)
inline int EstyledText = 0;                           // text preview shows styles ("Show styles"): 1 yes, 2 no
inline int EFinderctf = 0;                            // stored only
inline int EPreviewSize = 0;                          // size in pixels of the stored preview: 128, 256, 512, 1024, 1536, 2048, or -1
inline int EmakePreview = 0;                          // automatic image preview ("Images"): 1 on, 2 off
inline int EfirstStart = 0;                           // 0 until the user has agreed to the disclaimer; the disclaimer window is shown modally at start while it is 0
inline int EShowTips = 0;                             // 0 shows the tips window at start; the tips window's check box sets 1
inline int esx = 0;                                   // stored only
inline int eShowCustomIcons = 0;                      // above 0: custom icons are used when an item's 16-pixel icon is fetched
inline int EURLdrag = 0;                              // stored only
inline int TSMcheck = 0;                              // check for the text-services fix at start: 1 on, 2 off
inline int ezupath = 0;                               // path window path open (1) at quit; reopened at start
inline int ezuHist = 0;                               // history window hist open (1) at quit; reopened at start
inline int eW7H = 0;                                  // history window hist: height
inline int ew7W = 0;                                  // history window hist: width
inline int ew7x = 0;                                  // history window hist: left
inline int ew7y = 0;                                  // history window hist: top
inline int ew8h = 0;                                  // path window path: height
inline int ew8W = 0;                                  // path window path: width
inline int ew8x = 0;                                  // path window path: left
inline int ew8y = 0;                                  // path window path: top
inline int Edocktype = 0;                             // activator mode 0 to 3, one of the four radio buttons of the preferences window
// Here the file holds the command-button row's 26 slots, ESymbolArray, which the row's model
// owns (inspector/CommandButtonRow).
inline int ESymbolLastitem = 0;                       // command-button row: index of the last used slot
inline std::array<QString, 11> EAppTabName{};         // stored only (elements 0 to 4)
inline int EAppTab = 0;                               // application tab shown by the main window (passed to its tab switch when the activator mode is below 2)
inline int ETransich = 0;                             // activator transparency (slider)
inline int ETranslist = 0;                            // window transparency of the main and floating windows (slider)
inline int ew9x = 0;                                  // stored only
inline int ew9y = 0;                                  // stored only
inline int ezu9 = 0;                                  // stored only
inline int Emagscale = 0;                             // stored only
inline int Eappiconsize = 0;                          // stored only
inline int Esearchcontentmax = 0;                     // stored only
inline int EappsAsPackages = 0;                       // stored only
inline int Ezoomshortcut = 0;                         // stored only
inline int EZoomHotKey1 = 0;                          // stored only
inline int EZoomHotKey2 = 0;                          // stored only
inline int EZoomHotKey3 = 0;                          // stored only
inline int EZoomHotKeyCount = 0;                      // stored only
inline int Ezoomcorner = 0;                           // zoom corner in use: 1 on ("Use Zoom Corner")
inline int EzoomcornerE = 0;                          // the zoom corner: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
inline int ew11h = 0;                                 // stored only
inline int ew11w = 0;                                 // stored only
inline int ew11x = 0;                                 // stored only
inline int ew11y = 0;                                 // stored only
inline int EpreviewOverwrite = 0;                     // overwrite stored previews without asking ("Overwrite automatically")
inline std::array<int, 26> ESymbolArrayMM{};          // stored only (a second array of 26 button types)
inline int ESymbolLastitemMM = 0;                     // stored only
inline int EAskBeforeDelete = 0;                      // ask before moving items to the Trash ("Ask before deleting files")
inline int ZoomcornerMark = 0;                        // zoom corner marked: 1 yes, 2 no ("Show mark")
inline int ew10y = 0;                                 // stored only
inline int ew10x = 0;                                 // stored only
inline int ew10w = 0;                                 // stored only
inline int ew10h = 0;                                 // stored only
inline int EinfoFontsize = 0;                         // info list font: 2 "Big font", otherwise "Small font"
inline int EInfoShowLInes = 0;                        // info list draws lines ("Show Lines")
inline int ESheetAutoHide = 0;                        // stored only
inline int elockbottom = 0;                           // main window keeps to the bottom of the screen ("Lock to bottom")
inline int ew30y = 0;                                 // stored only
inline int ew30x = 0;                                 // stored only
inline int ew30h = 0;                                 // stored only
inline int ew30w = 0;                                 // stored only
inline int ezu30 = 0;                                 // stored only (set to 1 when the resource-fork view is shown)
inline int EAutoplay = 0;                             // play movies and show previews at once (autoplay switch, 0 or 1)
inline int Eshowinvisibles = 0;                       // stored only
inline int ew15w = 0;                                 // pick-list editor MenuDialog: width
inline int ew15h = 0;                                 // pick-list editor MenuDialog: height
inline int ew16h = 0;                                 // field properties window IPTCFieldProps: height
inline int ew16w = 0;                                 // field properties window IPTCFieldProps: width
inline int ew16x = 0;                                 // field properties window IPTCFieldProps: left
inline int ew16y = 0;                                 // field properties window IPTCFieldProps: top
inline int ew17h = 0;                                 // stored only
inline int ew17w = 0;                                 // stored only
inline int ew17x = 0;                                 // stored only
inline int ew17y = 0;                                 // stored only
inline int ew18h = 0;                                 // stored only
inline int ew18w = 0;                                 // stored only
inline int ew18x = 0;                                 // stored only
inline int ew18y = 0;                                 // stored only
inline int estat16 = 0;                               // state of the field properties window IPTCFieldProps
inline int estat17 = 0;                               // stored only
inline int estat18 = 0;                               // stored only
inline int EiconPaletteIconsize = 0;                  // icon size of the icon palette
inline int EshowHandinDock = 0;                       // show the program's icon in the Dock ("Show icon")
inline QColor EslideshowBackcolor = QColor(0, 0, 0);  // presentation: background colour
inline QColor ESlideshowFcolor = QColor(0, 0, 0);     // presentation: colour of the close control
inline QColor EslideshowScolor = QColor(0, 0, 0);     // presentation: text colour
inline int ESlideshowCanvasSize = 0;                  // presentation: picture size (slider of the control panel)
inline int EslideshowScreen = 0;                      // presentation: screen number
inline bool EslideshowShowName = false;               // presentation: show the item name
inline bool EslideshowTextsize = false;               // stored only
inline bool Eslideshowshowcomment = false;            // presentation: show the Finder comment
inline bool ESlideshowShowControl = false;            // presentation: show the control panel
inline bool ESlideshowPlaystat = false;               // presentation: auto-advance on (never stored)
inline int EslideshowTimerPeriod = 0;                 // presentation: seconds per item
inline bool EslideshowRepeat = false;                 // presentation: start again after the last item
inline bool ESlideshowHideWins = false;               // presentation: hide the other windows
inline int EslideshowPanelX = 0;                      // presentation control panel SlideshowMaster: left
inline int EslideshowPanelY = 0;                      // presentation control panel SlideshowMaster: top
inline int Ehideanker = 0;                            // anchors of the info-list areas on the area header bars ("Show Anchors")
inline int EshowAscii = 0;                            // preview area shows the ASCII view (1)
inline int EshowHex = 0;                              // preview area shows the hex view (1)
inline int ELTextlength = 0;                          // text preview: bytes loaded at once, -1 the whole file
inline int ELAsciilength = 0;                         // ASCII preview: bytes loaded at once, -1 the whole file
inline int ELHexlength = 0;                           // hex preview: bytes loaded at once, -1 the whole file
inline int ELRTFlength = 0;                           // RTF preview: bytes loaded at once, -1 the whole file
inline int ELRawlength = 0;                           // raw text preview: bytes loaded at once, -1 the whole file
inline bool Eshowtextworks1 = false;                  // text bar shown in the main window's text view
inline bool Eshowtextworks2 = false;                  // text bar shown in the preview windows' text view
inline bool EallowAsciiEditing = false;               // ASCII view may be edited ("Allow Ascii editing")
inline bool EallowRawEditing = false;                 // raw text view may be edited
inline bool ErtfWarner = false;                       // warn before saving RTF tags that are not supported
inline bool ELasciishowinvisibles = false;            // ASCII view: "Hide invisibles"
inline bool ELrawshowinvisibles = false;              // raw text view: "Hide invisibles"
inline bool ETFCaseSensitive = false;                 // text find: case sensitive
inline bool ETFwithinSelection = false;               // text find: within the selection
inline bool ETFwrapAround = false;                    // text find: wrap around
inline QString Etftempfind;                           // find panel: the find text when it last closed; not stored
inline QString Etftemprep;                            // find panel: the replacement text when it last closed; not stored
inline int Etfx = 0;                                  // find panel: left when it last closed; not stored
inline int Etfy = 0;                                  // find panel: top when it last closed; not stored
inline int ew35x = 0;                                 // text statistics window: left, 0 with ew35y for never placed; not stored
inline int ew35y = 0;                                 // text statistics window: top; not stored
inline int EtPrintMarginright = 0;                    // text printing: right margin
inline int EtPrintMarginleft = 0;                     // text printing: left margin
inline int EtPrintMarginTop = 0;                      // text printing: top margin
inline int EtPrintMarginbottom = 0;                   // text printing: bottom margin
inline bool ETusePrintmargins = false;                // the plain text prints with the margins above; not stored
inline int Eslideshowtransparency = 0;                // presentation control panel: transparency
inline bool ENoAsktype = false;                       // do not ask before changing an item's file type (the check box shows the opposite)
inline bool ENoAskcreator = false;                    // do not ask before changing an item's creator
inline bool ENoAskdate = false;                       // do not ask before changing an item's date
inline QString ESH1;                                  // hot key 1 (show or hide the main window): key string
inline QString ESH2;                                  // hot key 2 (zoom in and fetch the selection): key string
inline QString ESH3;                                  // hot key 3 (quick-preview window): key string
inline QString ESH4;                                  // stored only (a fourth hot key string)
inline QString ESH1s;                                 // hot key 1: text shown for it
inline QString ESH2s;                                 // hot key 2: text shown for it
inline QString ESH3s;                                 // hot key 3: text shown for it
inline QString ESH4s;                                 // stored only
inline bool ESH1u = false;                            // hot key 1 in use
inline bool ESH2u = false;                            // hot key 2 in use
inline bool ESH3u = false;                            // hot key 3 in use
inline bool ESH4u = false;                            // stored only
inline int Emeasurement = 0;                          // unit of lengths in the info list and the image-info view (pop-up index)
inline int ezu10 = 0;                                 // stored only
inline bool XXUseBigMainHead = false;                 // main window with the large header ("Use Huge Header")
inline bool Eusedarkercolorincol0 = false;            // info list: darker label column ("Darker left")
inline bool EuseWinBackForInfo = false;               // stored only
inline bool ESlideshowautostart = false;              // presentation starts playing at once
inline bool Einfoleft = false;                        // info list values aligned left ("Align left")
inline bool XXzoomonFinderhide = false;               // zoom when the Finder is activated or deactivated
inline bool ECustomAppShowPrefered = false;           // stored only
inline bool Enoasksuffix = false;                     // do not ask before changing an item's extension
inline bool EMenuAdvancedMenus = false;               // pick-list editor shows its advanced layout
inline bool XXgetInfoWinSel = false;                  // stored only
inline bool Enoaskapp = false;                        // do not ask before choosing a new original for an alias or a new opening application on drop
inline FolderItem EchooseAppF;                         // where the application and original choosers open; not stored
inline int ew31h = 0;                                 // permission-set editor TembryPermCustomizer: height
inline int ew31w = 0;                                 // permission-set editor TembryPermCustomizer: width
inline int ew31x = 0;                                 // permission-set editor TembryPermCustomizer: left
inline int ew31y = 0;                                 // permission-set editor TembryPermCustomizer: top
inline int ew52x = 0;                                 // batch renamer renamerDialog: left
inline int ew52y = 0;                                 // batch renamer renamerDialog: top
inline int EinfolistboxType = 0;                      // info area shows 0 the info list, 1 the catalog-info view
inline bool EuseJPEGPreviews = false;                 // stored previews in JPEG format (else PICT)
inline bool Emakesmallpreview = false;                // stored only
inline bool Emakebigpreview = false;                  // stored only
inline bool Epdfmakeicon = false;                     // create icons for PDF files
inline bool Emoviemakeicon = false;                   // create icons for movies
inline int Ejpegpreviewquality = 0;                   // JPEG quality of stored previews (slider)
inline double Emoviepreviewframe = 0.0;               // movie preview taken at this second (else from the poster frame); a Double stored as its whole part
inline bool EDonotvolumenameEqualcheck = false;       // do not warn about two mounted volumes with equal names
inline bool Estore384preview = false;                 // also store a medium-size preview ("Store additional medium size (faster display)")
inline bool Esharpenthumb = false;                    // sharpen thumbnails when previews are made
inline bool EuseCSforCMYK = false;                    // stored only
inline bool EuseCSforRGB = false;                     // stored only
inline bool EstoreIconalways = false;                 // stored only
inline int EpreviewZoom1 = 0;                         // zoom factor of the preview area
inline int EpreviewZoom2 = 0;                         // stored only
inline int EpreviewZoom3 = 0;                         // stored only
inline bool ESlideshowloadOriginalifNecessary = false;  // presentation loads the original picture when needed
inline bool EuseSmoothResize = false;                 // windows resize smoothly ("Smooth resize")
inline bool EshowPDFimmediately = false;              // open PDFs at once ("Open PDFs immediately")
inline bool EshowAlwaysOriginalPDF = false;           // stored only
inline int ESizeIch = 0;                              // activator size (slider)
inline bool Eiptccuttaglen = false;                   // cut IPTC values to the standard lengths ("Cut tag len to IPTC standard")
inline int EzuTemp = 0;                               // template window Templates open (1) at quit; reopened at start
inline int ew33h = 0;                                 // template window Templates: height
inline int ew33w = 0;                                 // template window Templates: width
inline int ew33x = 0;                                 // template window Templates: left
inline int ew33y = 0;                                 // template window Templates: top
inline bool Edontshowiptcencodingwarning = false;     // do not show the IPTC text-encoding warning again
inline bool Eplaymoviesimmediately = false;           // quick preview plays movies at once ("Play movies immediately")
inline int ewQx = 0;                                  // quick-preview window quickprev: left
inline int ewQy = 0;                                  // quick-preview window quickprev: top
inline int ewQh = 0;                                  // quick-preview window quickprev: height
inline int ewQw = 0;                                  // quick-preview window quickprev: width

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
