#include "inspector/list.h"

#include "controls/CommentClass.h"
#include "controls/EditfieldDragHelper.h"
#include "controls/EinfoeRectangle.h"
#include "controls/PlainWidgetAccessibility.h"
#include "controls/StaticText11p.h"
#include "controls/StripDrag.h"
#include "controls/TTcanvas2.h"
#include "controls/TembryButton.h"
#include "controls/tembryProgressbar.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListLinks.h"
#include "infolist/PopupListbox.h"
#include "infolist/InfoListbox.h"
#include "infolist/list3.h"
#include "infolist/InfoListActivator.h"
#include "infolist/InfoListSorter.h"
#include "infolist/QTLanguages.h"
#include "infolist/ListboxPopUpManager.h"
#include "infolist/TemplateRules.h"
#include "inspector/AreaBarDragging.h"
#include "inspector/AreaHeaderLinks.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaOperations.h"
#include "inspector/CommentFieldBinding.h"
#include "inspector/ControlTimer.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/ListDrops.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/PreviewStandIn.h"
#include "inspector/ListEvents.h"
#include "inspector/CatInfoBinding.h"
#include "inspector/InfoListBinding.h"
#include "inspector/ListResizing.h"
#include "inspector/MainWindowControls.h"
#include "inspector/UnbuiltControl.h"
#include "inspector/XXWurst.h"
#include "inspector/XXarrayMenu.h"
#include "inspector/XZelmoArray.h"
#include "inspector/listrefreshtimer.h"
#include "inspector/wdragout.h"
#include "desktop/ApplicationMenuBar.h"
#include "multimedia/Canvas.h"
#include "desktop/ControlFonts.h"
#include "desktop/FrontApplication.h"
#include "platform/Timer.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowShell.h"
#include "windows/WINResizer.h"
#include "windows/WINtitle.h"
#include "windows/WinAbdecker.h"
#include "windows/WindowFade.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"
#include "windows/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

namespace {

constexpr int kDesignWidth = 400;     // the design sheet the control frames are given in
constexpr int kDesignHeight = 1069;
constexpr int kDefaultWidth = 260;
constexpr int kDefaultHeight = 450;
// Period, in the same unit as kResizeSettle, of the single-shot timer that inirefreshtimer starts.
constexpr int kRefreshDelay = 200;
constexpr int kResizeSettle = 300;      // ms without a size change that end a resize

// Short names for the anchor bits, so that a table row stays on one line. They combine with |, and
// kNone gives a control no anchor bit at all.
constexpr int L = WindowControls::kLeft;
constexpr int T = WindowControls::kTop;
constexpr int R = WindowControls::kRight;
constexpr int LT = L | T;
constexpr int LR = L | R;
constexpr int kNone = 0;

// How a control is made: by a class of a lower floor, or through MainWindowControls.
enum class Make {
    Later,            // a class of a subsystem built later
    InfoList,
    Header,           // a button of the header bar
    ItemSetMenu,
    TextEngine,       // the styled-text engine field
    Timer,
    CommentField,
    DragStrip,        // laid over the field made just before the named one
    Button,
    TooltipCanvas,
    PlainCanvas,
    Rectangle,
    StaticText,
    ProgressBar,
    Line,
    ContextMenu,
    Resizer,
    TitleBar,
    Cover,
    InfoEditField,    // the info list's in-place edit field
};

// One control as the window makes it. Frames are in the design sheet's coordinates, also for
// the children of a container control.
struct ControlEntry {
    const char* name;             // as added to the window
    int index;                    // -1: a single control
    const char* className;        // the program's class, the window's array class or a kind
    Make make;
    const char* madeClass;        // the class MainWindowControls is asked for (Make::Later)
    int x, y, width, height;
    bool shown;
    bool enabled;
    int anchors;
    // The container must stand earlier in kControls than its children, because CreateControls
    // looks it up among the controls already made. A name it does not find there makes the control
    // a child of the window instead.
    const char* parent;           // a container control, or nullptr for the window
    const char* font;             // nullptr: the class's own
    int fontSize;
    bool whiteBack;
    const char* text;             // caption, initial text or timer period
    const char* help;             // tooltip
    int period;                   // timers
    // This field too must be made before its strip. If it is not found, makeControl returns null,
    // the strip is left out and its handle stays null.
    const char* over;             // drag strips: the field they lie over
};

// The braces fill ControlEntry by position, so a field added to or moved within the struct has to
// be matched here, in timer() and in made(). Parent, font, texts and the like start empty and are
// filled in by the wrappers below.
constexpr ControlEntry later(const char* name, int index, const char* className, const char* madeClass, int x, int y,
                            int w, int h, bool shown, bool enabled, int anchors)
{
    return {name, index, className, Make::Later, madeClass, x, y, w, h, shown, enabled, anchors,
            nullptr, nullptr, 0, false, nullptr, nullptr, 0, nullptr};
}

// A timer has no frame or parent container. The period given here is only set; makeControl leaves
// the timer in ModeOff until other code starts it.
constexpr ControlEntry timer(const char* name, int period)
{
    return {name, -1, "Timer", Make::Timer, nullptr, 0, 0, 0, 0, false, true, kNone,
            nullptr, nullptr, 0, false, nullptr, nullptr, period, nullptr};
}

// This and the next wrappers take the entry by value and return the changed copy, which lets them
// be nested in the constant table, as in withFont(in(later(...), "Tbar"), "Geneva", 9, true).
constexpr ControlEntry in(ControlEntry entry, const char* parent)
{
    entry.parent = parent;
    return entry;
}

// Sets whiteBack each time, also when the caller leaves it out, so of two nested calls the outer
// one decides all three values.
constexpr ControlEntry withFont(ControlEntry entry, const char* font, int size, bool whiteBack = false)
{
    entry.font = font;
    entry.fontSize = size;
    entry.whiteBack = whiteBack;
    return entry;
}

constexpr ControlEntry withText(ControlEntry entry, const char* text)
{
    entry.text = text;
    return entry;
}

constexpr ControlEntry over(ControlEntry entry, const char* field)
{
    entry.over = field;
    return entry;
}

constexpr ControlEntry withHelp(ControlEntry entry, const char* help)
{
    entry.help = help;
    return entry;
}

constexpr ControlEntry made(const char* name, int index, const char* className, Make how, int x, int y, int w, int h,
                           bool shown, bool enabled, int anchors)
{
    return {name, index, className, how, nullptr, x, y, w, h, shown, enabled, anchors,
            nullptr, nullptr, 0, false, nullptr, nullptr, 0, nullptr};
}

// All members share one row and size and differ only in x. Members 10 to 19 overlap 0 to 9 on the
// design sheet (0 covers x 2 to 35, 10 covers 13 to 46), so these frames are starting places and
// not a finished arrangement.
constexpr ControlEntry butt(int index, int x)
{
    // Member 1 was added under a capitalised name; lookups ignore case.
    return later(index == 1 ? "Butt" : "butt", index, "butt", "CButton", x, 19, 34, 30, true, true, LT);
}

// The frame is given on the design sheet and not inside Tbar; CreateControls takes off the
// container's corner. No member 12 is made, so slot 12 of the handle array stays null.
constexpr ControlEntry ttbutt(int index, int x, bool enabled = true)
{
    return in(later("ttbutt", index, "ttbutt", "textbarbutton", x, 818, 16, 16, true, enabled, kNone), "Tbar");
}

constexpr ControlEntry hexField(int index, int x, int y, int w, int h, bool shown)
{
    return withFont(in(later("HexHf", index, "HexHf", "HexHelperField", x, y, w, h, shown, true, kNone), "Hexh"),
                    "System", 12, true);
}

constexpr ControlEntry hexButton(int index, int x)
{
    return in(later("Hexhb", index, "Hexhb", "HexHelperButton", x, 763, 17, 17, true, true, kNone), "Hexh");
}

// The buttons lie over WdragTopMain but stand on their own: the bar itself stays hidden.
constexpr ControlEntry header(const char* name, int x, int w, int h, int anchors)
{
    return made(name, -1, "XXWurst", Make::Header, x, 0, w, h, false, true, anchors);
}

// The three labels differ only in y and text. Their y values, 218, 240 and 262, are those of the
// Permi rows, so a row that is moved needs its label moved with it.
constexpr ControlEntry rowLabel(const char* name, int y, const char* text)
{
    return withText(withFont(made(name, -1, "StaticText11p", Make::StaticText, 9, y, 70, 18, true, true, kNone),
                             "System", 11),
                    text);
}

// The controls in the order they are made, which is also their stacking order.
constexpr ControlEntry kControls[] = {
    withFont(made("hiddenfield", -1, "text engine field", Make::TextEngine, 867, 791, 42, 28, false, true, kNone),
             "Lucida Grande", 12),
    withFont(made("t1", -1, "InfoListbox", Make::InfoList, 0, 635, 400, 30, false, true, LR), "System", 12),
    withFont(later("Cati", -1, "catinfoListbox", "catinfoListbox", -1, 588, 43, 16, false, true, kNone), "System", 11),
    butt(0, 2), butt(1, 39), butt(2, 76), butt(3, 114), butt(4, 151),
    butt(5, 189), butt(6, 226), butt(7, 263), butt(8, 301), butt(9, 338),
    butt(10, 13), butt(11, 50), butt(12, 87), butt(13, 125), butt(14, 162),
    butt(15, 200), butt(16, 237), butt(17, 274), butt(18, 312), butt(19, 349),
    later("c1", -1, "TembryScrollCanvas2", "TembryScrollCanvas2", 0, 377, 400, 25, false, true, LR),
    withFont(later("editT", -1, "previewfieldclass", "previewfieldclass", 0, 343, 401, 27, false, true, LR),
             "System", 10, true),
    withText(withFont(made("clipT", -1, "CommentClass", Make::CommentField, 0, 498, 401, 22, false, false, LR),
                      "System", 10, true),
             " "),
    over(made("dragC", -1, "EditfieldDragHelper", Make::DragStrip, 0, 312, 400, 20, true, true, LR), "editT"),
    later("wdrag", 2, "wdrag", "wdragout", 13, 437, 387, 17, true, true, LR),
    later("wdrag", 3, "wdrag", "wdragout", 13, 454, 387, 17, true, true, LR),
    later("wdrag", 4, "wdrag", "wdragout", 13, 517, 387, 17, true, true, LR),
    later("popa", 2, "popa", "Bpop", 0, 454, 13, 17, true, true, kNone),
    later("popa", 3, "popa", "Bpop", 0, 517, 13, 17, true, true, kNone),
    later("popa", 4, "popa", "Bpop", 0, 437, 13, 17, true, true, kNone),
    timer("Zoom2", 0),
    made("cb3", -1, "TembryButton", Make::Button, 8, 1052, 69, 17, true, true, L),
    made("cb4", -1, "TembryButton", Make::Button, 363, 1052, 19, 17, true, true, R),
    made("cb5", -1, "TembryButton", Make::Button, 337, 1052, 27, 17, true, true, R),
    withHelp(made("t1a", -1, "TTcanvas2", Make::TooltipCanvas, 0, 400, 385, 32, false, true, LR),
             "Click me to highlight"),
    timer("Zoom", 100),
    made("listicon", -1, "canvas", Make::PlainCanvas, 7, 896, 21, 18, false, true, kNone),
    later("mp", -1, "TembryMovieCanvas", "TembryMovieCanvas", 0, 537, 400, 50, false, true, LR),
    // Enabled as the preview windows' players are: its bar enables what can act on the movie.
    later("mpp", -1, "MPClass", "MPClass", 547, 761, 77, 83, false, true, kNone),
    over(made("dragCC", -1, "EditfieldDragHelper", Make::DragStrip, 0, 329, 400, 20, true, true, LR), "clipT"),
    made("context1", -1, "contextual menu", Make::ContextMenu, 0, 0, 0, 0, false, true, kNone),
    later("ico", -1, "Ficon", "Ficon", 0, 57, 32, 32, true, true, kNone),
    later("icoB", -1, "icondropperintern", "icondropperintern", 16, 93, 16, 16, true, false, kNone),
    timer("Searchstringtimer", 100),
    timer("dragbugtimer", 300),
    butt(20, 387),
    made("r", -1, "EinfoeRectangle", Make::Rectangle, 453, 184, 28, 19, false, true, kNone),
    withFont(made("infoes", -1, "InfoEF", Make::InfoEditField, 453, 157, 28, 19, false, true, kNone), "System", 12, true),
    later("cb", 0, "cb", "Attributecheckbox2", 146, 93, 24, 16, true, true, kNone),
    later("cb", 1, "cb", "Attributecheckbox2", 170, 93, 24, 16, true, true, kNone),
    later("cb", 2, "cb", "Attributecheckbox2", 10, 175, 16, 16, true, true, kNone),
    later("cb", 3, "cb", "Attributecheckbox2", 26, 175, 16, 16, true, true, kNone),
    later("cb", 4, "cb", "Attributecheckbox2", 116, 93, 24, 16, true, true, kNone),
    later("Tbar", -1, "Textbar", "Textbar", 0, 817, 361, 18, false, true, L),
    withFont(in(later("EditField1", -1, "Textbarsizefield", "Textbarsizefield", 114, 818, 18, 16, true, true, kNone),
                "Tbar"),
             "Geneva", 9, true),
    in(later("SchriftMenue", -1, "textbarfontmenu", "textbarfontmenu", 49, 818, 65, 16, true, true, kNone), "Tbar"),
    ttbutt(0, 144), ttbutt(1, 160), ttbutt(2, 176), ttbutt(3, 1, false),
    ttbutt(4, 33), ttbutt(5, 224), ttbutt(6, 208), ttbutt(7, 192),
    in(later("textbarcasechanger", -1, "textbarcaser", "textbarcaser", 271, 818, 16, 16, true, true, kNone), "Tbar"),
    ttbutt(8, 303), ttbutt(9, 319), ttbutt(10, 239), ttbutt(11, 287), ttbutt(13, 17),
    in(later("textsiz", -1, "Textsizer", "Textsizer", 132, 818, 12, 16, true, true, kNone), "Tbar"),
    in(later("textbarcolor", -1, "textbarcolormenu", "textbarcolormenu", 255, 818, 16, 16, true, true, kNone), "Tbar"),
    later("wasteR", -1, "RtfEditField", "RtfEditField", 0, 704, 1061, 26, false, true, kNone),
    later("Hexh", -1, "HexHelper", "HexHelper", 0, 761, 439, 30, false, true, kNone),
    hexField(1, 31, 764, 53, 15, true),
    hexField(0, 110, 764, 34, 15, true),
    hexField(2, 148, 764, 55, 15, true),
    hexField(3, 222, 764, 55, 15, true),
    hexButton(2, 203), hexButton(3, 277),
    hexField(4, 2, 772, 21, 8, false),
    later("HexEdit", -1, "HexEditor", "HexEditor", 0, 803, 385, 10, false, true, LR),
    later("HexScroll", -1, "HexEditorScrollbar", "HexEditorScrollbar", 377, 803, 16, 10, false, true, R),
    hexButton(4, 299), hexButton(5, 318),
    in(later("Hexchecker1", -1, "Hexchecker", "Hexchecker", 340, 763, 76, 16, true, true, kNone), "Hexh"),
    withFont(later("rena", -1, "RenamerField", "RenamerField", 68, 57, 305, 32, false, true, LR), "System", 11, true),
    timer("XXautoscantimer", 1000),
    later("wdrag", 1, "wdrag", "wdragout", 13, 131, 387, 17, true, true, LR),
    later("popa", 1, "popa", "Bpop", 0, 131, 13, 17, true, true, kNone),
    withHelp(later("cb6", -1, "XXWinmenu", "XXWinmenu", 307, 1052, 31, 17, true, true, R), "Windows"),
    made("XXarray", -1, "XXarrayMenu", Make::ItemSetMenu, 791, 80, 0, 0, false, false, kNone),
    withHelp(later("cb7", -1, "XXWinmenu", "XXWinmenu", 277, 1052, 31, 17, true, true, R), "Web links"),
    made("TopLine", -1, "line", Make::Line, 0, 52, 1212, 1, true, false, kNone),
    later("XXpath", -1, "XXmenupath", "XXmenupath", 68, 93, 24, 16, true, true, kNone),
    later("XXdragger", -1, "XXfileDragger", "XXfileDragger", 231, 93, 16, 16, true, true, kNone),
    later("wdragTopPop", -1, "XXwpop", "XXwpop", 387, 0, 13, 17, true, true, R),
    header("WdragTopMain", 0, 387, 17, LR),
    header("wdragTopB1", 0, 45, 16, kNone),
    header("WdragTopB2", 45, 45, 16, kNone),
    header("WdragTopB3", 90, 252, 16, LR),
    header("WdragTopB4", 342, 45, 16, R),
    withHelp(later("icoFam", -1, "XXIconFam", "XXIconFam", 0, 93, 16, 16, true, false, kNone), "Icon palette"),
    later("LSopener", -1, "TembryLSopener", "TembryLSopener", 90, 175, 302, 18, false, true, LR),
    later("renacanvas", -1, "RenamerCanvas", "RenamerCanvas", 68, 52, 305, 10, true, true, LR),
    timer("XXgetfinderseltimer", 100),
    later("PermCHanger", -1, "PermLock", "PermLock", 9, 194, 22, 22, false, true, kNone),
    later("usersp", -1, "PermSuperSpot", "PermSuperSpot", 194, 93, 32, 16, true, true, kNone),
    later("PermPop", 0, "PermPop", "PermPopOwners", 156, 218, 236, 18, false, false, LR),
    later("PermPop", 1, "PermPop", "PermPopOwners", 156, 240, 236, 18, false, false, LR),
    later("Permi", 0, "Permi", "PermPopPerms", 90, 218, 58, 18, false, false, kNone),
    later("Permi", 1, "Permi", "PermPopPerms", 90, 240, 58, 18, false, false, kNone),
    later("Permi", 2, "Permi", "PermPopPerms", 90, 262, 58, 18, false, false, kNone),
    later("PermsetEnc", -1, "PermSetEnclosed", "PermSetEnclosed", 90, 286, 302, 18, false, false, LR),
    later("TembryLSopS", -1, "TembryLSopener", "TembryLSopener", 38, 93, 24, 16, true, false, kNone),
    withText(later("PermCust", -1, "PermCustom", "PermCustom", 90, 197, 302, 18, false, true, LR), "User defined"),
    later("XXRenaPop", -1, "XXRenaPopUp", "XXRenaPopUp", 92, 93, 24, 16, true, true, kNone),
    rowLabel("pt1", 218, "Owner: "),
    rowLabel("pt2", 240, "Group: "),
    rowLabel("pt3", 262, "Others: "),
    made("cb0", -1, "tembryProgressbar", Make::ProgressBar, 896, 682, 194, 12, false, true, LR),
    later("morebutts", -1, "CMorebutts", "CMorebutts", 381, 101, 19, 22, true, true, R),
    later("tembryscrollCanvasHs1", -1, "tembryscrollCanvasHs", "tembryscrollCanvasHs", 50, 278, 76, 11, false, true,
          kNone),
    later("tembryscrollCanvasVs1", -1, "tembryscrollCanvasVs", "tembryscrollCanvasVs", 49, 293, 69, 11, false, true,
          kNone),
    later("tembryScrollCanvas2Zoom1", -1, "tembryScrollCanvas2Zoom", "tembryScrollCanvas2Zoom", 9, 300, 13, 11, false,
          true, kNone),
    withFont(later("TembryScrollCanvas2Editfield1", -1, "TembryScrollCanvas2Editfield", "TembryScrollCanvas2Editfield",
                   13, 286, 22, 9, false, true, kNone),
             "System", 10, true),
    later("Labeli", -1, "LabelCanvas", "LabelCanvas", 39, 57, 20, 20, true, true, kNone),
    made("resizer", -1, "WINResizer", Make::Resizer, 207, 605, 43, 30, false, true, kNone),
    made("titlecanvas", -1, "WINtitle", Make::TitleBar, 306, 605, 37, 18, true, true, kNone),
    made("Abdecker", -1, "WinAbdecker", Make::Cover, 263, 605, 30, 23, true, true, kNone),
};

// The controls whose own properties are set one by one before their design properties: the
// text bar's and the hex panel's bevel buttons.
struct BevelSpec {
    // Must be spelled exactly as in kControls: setBevelProperties compares with case, unlike the
    // lookups by name. The index has to match as well, with -1 for a single control.
    const char* name;
    int index;
    const char* caption;
    bool toggles;
    bool menu;
    bool bold;
    bool italic;
    bool underline;
    bool geneva;          // caption in Geneva 9, else the button's default font
};

constexpr BevelSpec kBevels[] = {
    {"ttbutt", 0, "B", true, false, true, false, false, true},
    {"ttbutt", 1, "I", true, false, false, true, false, true},
    {"ttbutt", 2, "U", true, false, false, false, true, true},
    {"ttbutt", 7, "O", true, false, false, false, false, true},
    {"ttbutt", 5, "", true, false, false, false, false, true},
    {"ttbutt", 6, "", true, false, false, false, false, true},
    {"ttbutt", 13, "i", false, false, true, false, false, true},
    {"ttbutt", 3, "", false, false, false, false, false, true},
    {"ttbutt", 4, "", false, false, false, false, false, true},
    {"ttbutt", 8, "", false, false, false, false, false, true},
    {"ttbutt", 9, "", false, false, false, false, false, true},
    {"ttbutt", 11, "", false, false, false, false, false, true},
    {"ttbutt", 10, "", false, true, false, false, false, true},
    {"textbarcasechanger", -1, "", false, true, false, false, false, true},
    {"textsiz", -1, "", false, true, true, false, false, true},
    {"SchriftMenue", -1, "", false, false, false, false, false, true},
    {"Hexhb", 2, "", false, false, false, false, false, false},
    {"Hexhb", 3, "", false, false, false, false, false, false},
    {"Hexhb", 4, "", false, false, false, false, false, false},
    {"Hexhb", 5, "", false, false, false, false, false, false},
};

// A bevel button a subsystem made (any QAbstractButton) gets its caption, kind and font.
void setBevelProperties(QWidget* control, const ControlEntry& entry)
{
    // A control that is no QAbstractButton, such as a plain widget standing in for a class not
    // available, is left as it is.
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button)
        return;
    for (const BevelSpec& bevel : kBevels) {
        if (qstrcmp(bevel.name, entry.name) != 0 || bevel.index != entry.index)
            continue;
        button->setText(QString::fromLatin1(bevel.caption));
        button->setCheckable(bevel.toggles);
        button->setChecked(false);
        if (bevel.geneva) {
            ControlFonts::setTextSize(button, 9);
            ControlFonts::setTextFont(button, QStringLiteral("Geneva"));
            // Read after size and face are set, so that bold, italic and underline are added to
            // that font. Buttons without the geneva flag skip this block, and with it the three
            // style flags of their row.
            QFont face = button->font();
            face.setBold(bevel.bold);
            face.setItalic(bevel.italic);
            face.setUnderline(bevel.underline);
            button->setFont(face);
        }
        // The first matching row decides, so a second row for the same name and index would have
        // no effect.
        return;
    }
}

// The styled-text engine's own properties. The work field never redraws, scrolls or takes
// drops; the view keeps tabs and drops.
void setTextEngineProperties(QTextEdit* field, bool workField)
{
    field->setReadOnly(false);
    field->setUndoRedoEnabled(false);
    // With this on, Tab leaves the field; with it off, Tab types a tab character. The work field
    // gets the first behaviour, the view the second.
    field->setTabChangesFocus(workField);
    field->setTabStopDistance(32);
    field->setAcceptDrops(!workField);
    field->setPlainText(QString());
    QPalette colours = field->palette();
    // Base is the role a text field fills its background with. Setting Window, as is done for
    // plain widgets and frames here, would not turn the text area white.
    colours.setColor(QPalette::Base, Qt::white);
    field->setPalette(colours);
    if (workField) {
        field->setUpdatesEnabled(false);
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// Holds the one window. The QPointer becomes null by itself when the window is destroyed, so
// list() then makes a new one instead of returning a dead pointer. The word class is needed
// because the function list() hides the class of the same name.
QPointer<class list>& theList()
{
    static QPointer<class list> window;
    return window;
}

}

// The order matters: CreateControls fills the handles, and the drops, the connections and the drag
// strips after it all use them. Nothing stored is applied to the window's place here; that waits
// for open().
list::list()
    : StandardWin(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("list"));
    // The design: the window's limits, white, and the sheet the controls are placed on.
    setWindowTitle(QStringLiteral("Pendrimory"));
    // Set before resize(), because Qt holds each later size within these limits.
    setMinimumSize(kMinWidth, kMinHeight);
    setMaximumSize(kMaxWidth, kMaxHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    // The frames in kControls are measured against this size, so the window has it before the
    // controls are placed and before their anchors begin to follow it.
    resize(kDesignWidth, kDesignHeight);
    CreateControls();
    // Takes the timer handle by value of the moment, so it has to come after CreateControls, which
    // sets m_dragbugtimer.
    m_drops = std::make_unique<ListDrops>(m_dragbugtimer);
    m_drops->XXShowCounter = [this] { XXShowCounter(); };
    connectButtonRow();
    connectAreaBindings();
    followSettings();
    // Either strip can be missing, since makeControl makes none when the field it should lie over
    // was not found.
    if (m_dragC)
        connect(m_dragC, &EditfieldDragHelper::MouseDrag, this, &list::dragC_MouseDrag);
    if (m_dragCC)
        connect(m_dragCC, &EditfieldDragHelper::MouseDrag, this, &list::dragCC_MouseDrag);
    // Made last although resize() was called above: resizeEvent touches this timer only once
    // isOpened() is true, which is not the case while the constructor runs.
    m_resizeEnd = std::make_unique<Timer>();
    m_resizeEnd->setPeriod(kResizeSettle);
    m_resizeEnd->onAction = [this] { Resized(); };
}

list::~list()
{
    // showMainWindow may have put the application's menu bar into this window, so the window gives
    // it up first, while it is still whole and its children still exist.
    ApplicationMenuBar::release(this);
    // The edit field still open loses its focus while the children go, and would hide itself
    // through this window, which is no longer one by then.
    if (m_infoes)
        m_infoes->disconnect(this);
}

namespace {

// Only widgets take a frame and a state; timers, drag strips and the menu do not.
bool takesFrame(Make how)
{
    // CreateControls registers these three kinds by name but gives them no frame and does not
    // offer them as containers or as fields for a drag strip.
    return how != Make::Timer && how != Make::DragStrip && how != Make::ContextMenu;
}

// The preview controls built the first time they are shown or asked for: the hex view, its
// scroll bar and its panel with the panel's fields and buttons; the styled-text view, its
// hidden work field and the text bar with its controls. Until then a stand-in keeps each
// one's place.
struct PreviewControlNames {
    list::Preview preview;
    std::initializer_list<const char*> names;
};
const PreviewControlNames kPreviewControls[] = {
    {list::Preview::HexView, {"Hexh", "HexHf", "Hexhb", "HexEdit", "HexScroll", "Hexchecker1"}},
    {list::Preview::TextView,
     {"hiddenfield", "Tbar", "EditField1", "SchriftMenue", "ttbutt", "textbarcasechanger", "textsiz", "textbarcolor",
      "wasteR"}},
};

// Compares without case, as the lookups by name do. Both the table rows and the registered
// controls go through here, so the two agree on which preview a control belongs to. A name found
// in no list, such as "cb3", gives None.
list::Preview previewNamed(const QString& name)
{
    for (const PreviewControlNames& preview : kPreviewControls) {
        for (const char* control : preview.names) {
            if (name.compare(QLatin1String(control), Qt::CaseInsensitive) == 0)
                return preview.preview;
        }
    }
    return list::Preview::None;
}

list::Preview previewOf(const ControlEntry& entry)
{
    return previewNamed(QString::fromLatin1(entry.name));
}

// Whether widget takes Tab, and is not a stand-in or inside one.
bool takesTab(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const PreviewStandIn*>(w))
            return false;
        if (w->isWindow())
            break;
    }
    // Tests a bit and not equality, because TabFocus is contained in the wider policies:
    // StrongFocus (11) & TabFocus (1) gives 1, while ClickFocus (2) & 1 gives 0.
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// Makes the object for one table row and sets only what belongs to its kind; name, frame and state
// are left to CreateControls or buildPreview. Widgets become children of parent, while timers and
// the menu are given the window. Null comes back for a drag strip without a field, and callers
// skip the row.
QObject* makeControl(class list& window, const ControlEntry& entry, QWidget* parent,
                     const QHash<QString, QWidget*>& byName)
{
    switch (entry.make) {
    case Make::Later: {
        const QString madeClass = QString::fromLatin1(entry.madeClass);
        QWidget* widget = MainWindowControls::current().make(madeClass, entry.index, parent);
        // When no widget comes back for the class, an UnbuiltControl takes the row's place, so its
        // name, frame and position in the stack are still filled. Typed handles for such a row are
        // null, because their cast fails.
        return widget ? widget : new UnbuiltControl(madeClass, parent);
    }
    case Make::InfoList:
        return new InfoListbox(parent);
    case Make::Header:
        return new XXWurst(parent);
    case Make::ItemSetMenu:
        return new XXarrayMenu(parent);
    case Make::TextEngine: {
        auto* field = new QTextEdit(parent);
        setTextEngineProperties(field, true);
        return field;
    }
    case Make::Timer: {
        auto* t = new ControlTimer(&window, entry.index);
        t->setPeriod(entry.period);
        t->setMode(Timer::ModeOff);
        return t;
    }
    case Make::CommentField:
        return new CommentClass(CommentClass::Place::MainWindow, parent);
    case Make::DragStrip: {
        QWidget* field = byName.value(QString::fromLatin1(entry.over));
        // A comment field is a frame around a text edit, and in a scroll area the mouse events
        // arrive at the viewport. A strip laid on the outer widget would not receive them.
        if (auto* comment = qobject_cast<CommentClass*>(field); comment && comment->textEdit())
            field = comment->textEdit()->viewport();
        return field ? new EditfieldDragHelper(field) : nullptr;
    }
    case Make::Button:
        return new TembryButton(parent);
    case Make::TooltipCanvas:
        return new TTcanvas2(parent);
    case Make::PlainCanvas:
        return new Canvas(parent);
    case Make::Rectangle: {
        // A plain box frame draws its line in WindowText and, with autoFillBackground on, its
        // inside in Window. The two roles together give a grey outline of one pixel on white.
        auto* frame = new EinfoeRectangle(parent);
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(1);
        QPalette colours = frame->palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, QColor(127, 127, 127));
        frame->setPalette(colours);
        frame->setAutoFillBackground(true);
        return frame;
    }
    case Make::StaticText:
        return new StaticText11p(parent);
    case Make::ProgressBar: {
        auto* bar = new tembryProgressbar(parent);
        bar->setMaximum(100);
        return bar;
    }
    case Make::Line: {
        // The line is an empty widget, one pixel high by its table row, whose background is the
        // line. Without autoFillBackground the palette colour would not be painted.
        auto* line = new QWidget(parent);
        QPalette colours = line->palette();
        colours.setColor(QPalette::Window, QColor(135, 135, 135));
        line->setPalette(colours);
        line->setAutoFillBackground(true);
        return line;
    }
    case Make::ContextMenu:
        return new QMenu(&window);
    case Make::Resizer:
        return new WINResizer(parent);
    case Make::TitleBar:
        return new WINtitle(parent);
    case Make::Cover:
        return new WinAbdecker(parent);
    case Make::InfoEditField:
        return new InfoEF(parent);
    }
    return nullptr;
}

// The properties the design gives a control beyond its frame and state: font, texts, colours.
void designControl(QWidget* widget, const ControlEntry& entry)
{
    // Only fields of kind Later are treated here. The work field got its properties in
    // makeControl, and this call with false would give it back tabs and drops.
    if (auto* engine = qobject_cast<QTextEdit*>(widget); engine && entry.make == Make::Later)
        setTextEngineProperties(engine, false);
    // Comes before the font below, so a font named in the table row would win over the one from
    // kBevels.
    setBevelProperties(widget, entry);
    if (entry.font) {
        ControlFonts::setTextSize(widget, entry.fontSize);
        ControlFonts::setTextFont(widget, QString::fromLatin1(entry.font));
    }
    if (entry.whiteBack) {
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Base, Qt::white);
        widget->setPalette(colours);
    }
    // The casts below pick the text setter that fits the control. They also test entry.text, so a
    // row without text leaves the class's own caption alone, while a row with " " really sets a
    // blank.
    const QString text = entry.text ? QString::fromLatin1(entry.text) : QString();
    if (auto* label = qobject_cast<QLabel*>(widget); label && entry.text)
        label->setText(text);
    if (auto* comment = qobject_cast<CommentClass*>(widget); comment && entry.text)
        comment->SetText(text);
    if (auto* button = qobject_cast<TembryButton*>(widget); button && entry.text)
        button->setCaption(text);
    if (auto* canvas = qobject_cast<TTcanvas2*>(widget); canvas && entry.help)
        canvas->setBalloonhelp(QString::fromLatin1(entry.help));
    // Any slider a subsystem supplied starts with the range 0 to 100, single steps of 1 and page
    // steps of 20.
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
        slider->setRange(0, 100);
        slider->setSingleStep(1);
        slider->setPageStep(20);
    }
}

}

void list::CreateControls()
{
    // The window's own controls would each have Qt look for an accessibility plugin under
    // their class names as they are enabled and shown.
    PlainWidgetAccessibility::install();
    QHash<QString, QWidget*> byName;       // containers and the fields drag strips lie over
    for (const ControlEntry& entry : kControls) {
        // The try stands inside the loop, so a control that throws is reported and costs only
        // itself. Its handle then stays null, which is why code using the handles tests them
        // first.
        try {
            const QString name = QString::fromLatin1(entry.name);
            const QString className = QString::fromLatin1(entry.className);
            QWidget* parent = entry.parent ? byName.value(QString::fromLatin1(entry.parent)) : this;
            if (!parent)
                parent = this;
            const bool standIn = previewOf(entry) != Preview::None;
            QObject* object = standIn ? new PreviewStandIn(parent) : makeControl(*this, entry, parent, byName);
            if (!object)
                continue;
            object->setObjectName(name);
            // Registered before the frame is set and before the widget test, so that timers,
            // strips and the menu can be found by name as well.
            m_controls.add(name, entry.index, className, object, entry.anchors);
            QWidget* widget = takesFrame(entry.make) ? qobject_cast<QWidget*>(object) : nullptr;
            if (!widget)
                continue;

            // The design properties: frame, state, font, texts and colours.
            const QPoint origin = parent == this ? QPoint() : parent->geometry().topLeft();
            // Frames are sheet coordinates, so the container's corner is taken off: EditField1 at
            // 114, 818 in Tbar at 0, 817 lands at 114, 1. This works for containers that lie
            // directly in the window, because geometry() is relative to the widget's own parent.
            widget->setGeometry(entry.x - origin.x(), entry.y - origin.y(), entry.width, entry.height);
            widget->setVisible(entry.shown);
            // setVisible on a child of a window not shown yet only marks it; hidden marks it too.
            widget->setEnabled(entry.enabled);
            if (!standIn)
                designControl(widget, entry);
            // Keyed by name without index and with exact case. Members of an array overwrite one
            // another here, so only single controls can serve as containers or strip fields.
            byName.insert(name, widget);
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("list.CreateControls"));
        }
    }
    for (const WindowControls::Entry& entry : m_controls.entries()) {
        if (auto* standIn = qobject_cast<PreviewStandIn*>(entry.object.data())) {
            const Preview preview = previewNamed(entry.name);
            standIn->arm([this, standIn, preview] {
                buildPreview(preview);
                return standIn->built();
            });
        }
    }
    takeHandles();

    // Zoom, Zoom2 and Searchstringtimer have no task: they get no action.
    if (m_XXautoscantimer)
        m_XXautoscantimer->onAction = [this] { XXautoscantimer_Action(); };
    if (m_XXgetfinderseltimer)
        m_XXgetfinderseltimer->onAction = [this] { XXgetfinderseltimer_Action(); };
    connectHeader();
    // m_infoes is kept as a plain widget, so its signals need the cast. Both connections have this
    // window as receiver, and the destructor's disconnect(this) ends them together.
    if (auto* field = qobject_cast<InfoEF*>(m_infoes)) {
        connect(field, &InfoEF::hide, this, [this] { infoes_hide(); });
        connect(field, &InfoEF::setnewHeight, this, [this](int height) { infoes_setnewHeight(height); });
    }
    // An attribute changed from the info list shows the item again at once, info only.
    PopupListbox::showItemAgain = [] { ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, true, true, true); };
    // A saved area order rebuilds the info list where the info area is shown: here, or in the
    // Info window.
    InfoListSorter::shownInfoList = [window = QPointer<class list>(this)](int state) -> InfoListbox* {
        // State 2 asks for the Info window's list, 1 for this window's, and other values give
        // null. The hook is static and can outlast the window, which is why it holds a QPointer:
        // once the window is gone, state 1 gives null too.
        if (state == 2) {
            list3* own = list3::existing();
            return own ? own->t1n() : nullptr;
        }
        return window && state == 1 ? window->m_t1 : nullptr;
    };
    // The header bars' anchors follow the info list's area order.
    if (m_t1)
        connect(m_t1, &InfoListbox::headersBuilt, this, [this] { setankerOfBars(*this); });
    connectItemRow();
    // The info list's menu switches the info area's view through the display.
    InfoListLinks::infolistboxshowstandardinfo = &PreviewDisplay::infolistboxshowstandardinfo;
    InfoListLinks::infolistboxshowcatinfo = &PreviewDisplay::infolistboxshowcatinfo;
    InfoListLinks::infolistboxshowhex = &PreviewDisplay::infolistboxshowhex;
    InfoListLinks::infolistboxshowtype = &PreviewDisplay::infolistboxshowtype;
    // Its rule clicks and area menu open the rule menu and the two customising windows.
    // The comment bar's pick list.
    AreaHeaderLinks::Mpopup7 = [](const FolderItem& item, const QPoint& screen, const QString& name, int fieldId,
                                  const QString& current) {
        return ListboxPopUpManager().Mpopup7(item, screen.x(), screen.y(), name, fieldId, current, true);
    };
    InfoListLinks::ruleMenu = [](const QPoint& screen, int current, bool qt) {
        return TemplateRules::HCIPTCPropertiesMenu(screen.x(), screen.y(), current, qt);
    };
    // The region menu of the "QT userdata" header.
    InfoListLinks::HCQTLanguage = &QTLanguages::HCQTLanguage;
    // Hands the info list that asked on to the activator by address, so the answer concerns that
    // list and not necessarily this window's.
    InfoListLinks::InfoListActivatorMshow = [](int left, int top, int firstId, int lastId, const QString& note,
                                               bool noteOnly, const QString& title, bool editable, InfoListbox& infoList) {
        return InfoListActivator::instance()->Mshow(left, top, firstId, lastId, note, noteOnly, title, editable, &infoList);
    };
    InfoListLinks::InfoListSorterShowself = [](int x, int y, QWidget* opener) {
        InfoListSorter::instance()->showself(x, y, opener);
    };

    // Anchored controls follow the window and their containers.
    for (QWidget* container : {static_cast<QWidget*>(this), m_Tbar, m_Hexh}) {
        // A container is null if making it failed. The window filters its own events here too; Qt
        // allows this and runs the filter before the window's own handler, an order that resizing
        // relies on.
        if (container) {
            m_controls.watchSize(container);
            container->installEventFilter(this);
        }
    }
}

namespace {

// A preview's stand-in gives way to its control.
QObject* builtIfStandIn(QObject* control)
{
    // A null control fails the cast and is returned as null, so callers can pass on the result of
    // a lookup that found nothing.
    if (auto* standIn = qobject_cast<PreviewStandIn*>(control))
        return standIn->buildNow();
    return control;
}

}

// Asking for a preview control by name builds its whole preview as a side effect. Code that only
// wants to move or hide a control should use placed() instead.
QObject* list::control(const QString& name)
{
    return builtIfStandIn(m_controls.find(name));
}

QObject* list::control(const QString& name, int index)
{
    return builtIfStandIn(m_controls.find(name, index));
}

QWidget* list::placed(const QString& name) const
{
    return qobject_cast<QWidget*>(m_controls.find(name));
}

QWidget* list::Tbar()
{
    buildPreview(Preview::TextView);
    return m_Tbar;
}

// Gives a reference to the member array and not a copy, so a caller that keeps it also sees the
// handles change when takeHandles runs again. Slot 12 is null.
const std::array<QWidget*, 14>& list::ttbutt()
{
    buildPreview(Preview::TextView);
    return m_ttbutt;
}

QTextEdit* list::hiddenfield()
{
    buildPreview(Preview::TextView);
    return m_hiddenfield;
}

QWidget* list::wasteR()
{
    buildPreview(Preview::TextView);
    return m_wasteR;
}

QWidget* list::Hexh()
{
    buildPreview(Preview::HexView);
    return m_Hexh;
}

const std::array<QWidget*, 5>& list::HexHf()
{
    buildPreview(Preview::HexView);
    return m_HexHf;
}

QWidget* list::HexEdit()
{
    buildPreview(Preview::HexView);
    return m_HexEdit;
}

QWidget* list::HexScroll()
{
    buildPreview(Preview::HexView);
    return m_HexScroll;
}

void list::buildPreview(Preview preview)
{
    // Each preview has its own bit in m_builtPreviews, so the hex view and the text view are built
    // independently of each other.
    const int bit = 1 << int(preview);
    if (preview == Preview::None || (m_builtPreviews & bit))
        return;
    // Set before the work starts: if making a control leads back to an accessor or to control(),
    // the nested call returns at once instead of building a second set. It also means that a
    // control that failed is not tried again.
    m_builtPreviews |= bit;
    QHash<QString, QWidget*> byName;     // the preview's containers, built
    QList<QPair<QWidget*, QWidget*>> made;     // stand-in and control, in making order
    for (const ControlEntry& entry : kControls) {
        if (previewOf(entry) != preview)
            continue;
        try {
            const QString name = QString::fromLatin1(entry.name);
            auto* standIn = qobject_cast<PreviewStandIn*>(entry.index < 0 ? m_controls.find(name)
                                                                          : m_controls.find(name, entry.index));
            if (!standIn)
                continue;
            QWidget* parent = standIn->parentWidget();
            if (auto* container = qobject_cast<PreviewStandIn*>(parent); container && container->built())
                parent = container->built();
            auto* widget = qobject_cast<QWidget*>(makeControl(*this, entry, parent, byName));
            if (!widget)
                continue;
            widget->setObjectName(name);
            // The frame and state the layout gave the stand-in and the design's own
            // properties; shown last, whole.
            widget->setGeometry(standIn->geometry());
            widget->setEnabled(!standIn->testAttribute(Qt::WA_ForceDisabled));
            designControl(widget, entry);
            // isHidden() tells the control's own state. isVisible() would be false under a hidden
            // container too, and the new control would then stay hidden when the container is
            // shown.
            widget->setVisible(!standIn->isHidden());
            if (parent == standIn->parentWidget())
                widget->stackUnder(standIn);
            m_controls.replace(standIn, widget);
            standIn->retire(widget);
            byName.insert(name, widget);
            made.append({standIn, widget});
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("list.buildPreview"));
        }
    }
    restoreTabOrder(made);
    takeHandles();
    connectPreview(preview);
}

void list::restoreTabOrder(const QList<QPair<QWidget*, QWidget*>>& made)
{
    // New widgets join the end of the window's focus chain; Tab must still visit them where
    // the window made their stand-ins, between the controls made before and after. Each goes
    // behind the control Tab visited before its stand-in; those behind the same control keep
    // their making order.
    const auto madeOrInside = [&](const QWidget* w) -> const QPair<QWidget*, QWidget*>* {
        // Matches a control or anything inside it, so the inner fields of a compound control move
        // with it. A container is made before its children and therefore matches first: buttons in
        // Tbar are found under Tbar's pair and share its anchor. The pointer returned points into
        // made, which outlives this use.
        for (const auto& pair : made) {
            if (w == pair.second || pair.second->isAncestorOf(w))
                return &pair;
        }
        return nullptr;
    };
    // Only controls that were there before can serve as anchors; the new ones are what is being
    // moved.
    const auto visited = [&](const QWidget* w) { return takesTab(w) && !madeOrInside(w); };
    // All anchors are read before the first setTabOrder call, because each call rearranges the
    // very chain they are read from.
    QHash<const QWidget*, QWidget*> anchors;       // stand-in: the control before it, or none
    QWidget* first = nullptr;                      // the first control Tab visits
    // The focus chain is a ring through the window itself, so coming back to this ends the walk.
    // The same holds for the walks below.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (visited(w)) {
            first = w;
            break;
        }
    }
    for (const auto& pair : made) {
        QWidget* standIn = pair.first;
        QWidget* before = nullptr;
        for (QWidget* w = standIn->previousInFocusChain(); w && w != standIn && w != this; w = w->previousInFocusChain()) {
            if (visited(w)) {
                before = w;
                break;
            }
        }
        anchors.insert(standIn, before);
    }
    // Collected in chain order, which for new widgets is their making order, as each joined at the
    // end.
    QList<QWidget*> moving;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (takesTab(w) && madeOrInside(w))
            moving.append(w);
    }
    // Those no control comes before go in behind the first one, which then goes back behind
    // them.
    if (first) {
        // setTabOrder can only put a widget behind another. With A first and X, Y new, the calls
        // give A X Y, and moving A behind Y then gives X Y A. The last call is left out when
        // nothing was moved, as it would put first behind itself.
        QWidget* previous = first;
        for (QWidget* w : moving) {
            if (anchors.value(madeOrInside(w)->first))
                continue;
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
        if (previous != first)
            QWidget::setTabOrder(previous, first);
    }
    QWidget* previous = nullptr;
    QWidget* previousAnchor = nullptr;
    for (QWidget* w : moving) {
        QWidget* anchor = anchors.value(madeOrInside(w)->first);
        if (!anchor)
            continue;
        // Widgets that share an anchor are chained: behind A come X and then Y, giving A X Y.
        // Putting each directly behind A would give A Y X. A new anchor starts a new chain.
        QWidget::setTabOrder(previous && anchor == previousAnchor ? previous : anchor, w);
        previous = w;
        previousAnchor = anchor;
    }
}

// Reads every handle from the registry again; called once after the table is done and after each
// preview is built. A cast that does not fit, or a control that was not made, gives null.
void list::takeHandles()
{
    // Typed handles on the controls.
    auto find = [this](const char* name, int index = -1) -> QObject* {
        // Uses the registry directly. Going through control() here would build both previews as
        // soon as the window is made.
        const QString n = QString::fromLatin1(name);
        return index < 0 ? m_controls.find(n) : m_controls.find(n, index);
    };
    auto widget = [&](const char* name, int index = -1) { return qobject_cast<QWidget*>(find(name, index)); };
    auto timerNamed = [&](const char* name) { return qobject_cast<ControlTimer*>(find(name)); };
    m_hiddenfield = qobject_cast<QTextEdit*>(find("hiddenfield"));
    m_t1 = qobject_cast<InfoListbox*>(find("t1"));
    m_Cati = widget("Cati");
    for (int i = 0; i <= 20; ++i)
        m_butt[i] = widget("butt", i);
    m_c1 = widget("c1");
    m_editT = widget("editT");
    m_clipT = qobject_cast<CommentClass*>(find("clipT"));
    m_dragC = qobject_cast<EditfieldDragHelper*>(find("dragC"));
    // These two arrays count from 1, so slot 0 is not set here.
    for (int i = 1; i <= 4; ++i) {
        m_wdrag[i] = widget("wdrag", i);
        m_popa[i] = widget("popa", i);
    }
    m_Zoom2 = timerNamed("Zoom2");
    m_cb3 = qobject_cast<TembryButton*>(find("cb3"));
    m_cb4 = qobject_cast<TembryButton*>(find("cb4"));
    m_cb5 = qobject_cast<TembryButton*>(find("cb5"));
    m_t1a = qobject_cast<TTcanvas2*>(find("t1a"));
    m_Zoom = timerNamed("Zoom");
    m_listicon = qobject_cast<Canvas*>(find("listicon"));
    m_mp = widget("mp");
    m_mpp = widget("mpp");
    m_dragCC = qobject_cast<EditfieldDragHelper*>(find("dragCC"));
    m_context1 = qobject_cast<QMenu*>(find("context1"));
    m_ico = widget("ico");
    m_icoB = widget("icoB");
    m_Searchstringtimer = timerNamed("Searchstringtimer");
    m_dragbugtimer = timerNamed("dragbugtimer");
    m_r = qobject_cast<EinfoeRectangle*>(find("r"));
    m_infoes = widget("infoes");
    // One loop serves both arrays because each has the members 0 to 4 in the table; a change in
    // the size of one needs a loop of its own.
    for (int i = 0; i <= 4; ++i) {
        m_cb[i] = widget("cb", i);
        m_HexHf[i] = widget("HexHf", i);
    }
    m_Tbar = widget("Tbar");
    m_EditField1 = widget("EditField1");
    m_SchriftMenue = widget("SchriftMenue");
    for (int i = 0; i <= 13; ++i)
        m_ttbutt[i] = widget("ttbutt", i);
    m_textbarcasechanger = widget("textbarcasechanger");
    m_textsiz = widget("textsiz");
    m_textbarcolor = widget("textbarcolor");
    m_wasteR = widget("wasteR");
    m_Hexh = widget("Hexh");
    // The buttons of the hex panel are numbered 2 to 5, so the slots below 2 are not set here.
    for (int i = 2; i <= 5; ++i)
        m_Hexhb[i] = widget("Hexhb", i);
    m_HexEdit = widget("HexEdit");
    m_HexScroll = widget("HexScroll");
    m_Hexchecker1 = widget("Hexchecker1");
    m_rena = widget("rena");
    m_XXautoscantimer = timerNamed("XXautoscantimer");
    m_cb6 = widget("cb6");
    m_XXarray = qobject_cast<XXarrayMenu*>(find("XXarray"));
    m_cb7 = widget("cb7");
    m_TopLine = widget("TopLine");
    m_XXpath = widget("XXpath");
    m_XXdragger = widget("XXdragger");
    m_wdragTopPop = widget("wdragTopPop");
    m_WdragTopMain = qobject_cast<XXWurst*>(find("WdragTopMain"));
    m_wdragTopB1 = qobject_cast<XXWurst*>(find("wdragTopB1"));
    m_WdragTopB2 = qobject_cast<XXWurst*>(find("WdragTopB2"));
    m_WdragTopB3 = qobject_cast<XXWurst*>(find("WdragTopB3"));
    m_WdragTopB4 = qobject_cast<XXWurst*>(find("WdragTopB4"));
    m_icoFam = widget("icoFam");
    m_LSopener = widget("LSopener");
    m_renacanvas = widget("renacanvas");
    m_XXgetfinderseltimer = timerNamed("XXgetfinderseltimer");
    m_PermCHanger = widget("PermCHanger");
    m_usersp = widget("usersp");
    for (int i = 0; i <= 1; ++i)
        m_PermPop[i] = widget("PermPop", i);
    for (int i = 0; i <= 2; ++i)
        m_Permi[i] = widget("Permi", i);
    m_PermsetEnc = widget("PermsetEnc");
    m_TembryLSopS = widget("TembryLSopS");
    m_PermCust = widget("PermCust");
    m_XXRenaPop = widget("XXRenaPop");
    m_pt1 = qobject_cast<StaticText11p*>(find("pt1"));
    m_pt2 = qobject_cast<StaticText11p*>(find("pt2"));
    m_pt3 = qobject_cast<StaticText11p*>(find("pt3"));
    m_cb0 = qobject_cast<tembryProgressbar*>(find("cb0"));
    m_morebutts = widget("morebutts");
    m_tembryscrollCanvasHs1 = widget("tembryscrollCanvasHs1");
    m_tembryscrollCanvasVs1 = widget("tembryscrollCanvasVs1");
    m_tembryScrollCanvas2Zoom1 = widget("tembryScrollCanvas2Zoom1");
    m_TembryScrollCanvas2Editfield1 = widget("TembryScrollCanvas2Editfield1");
    m_Labeli = widget("Labeli");
    m_resizer = qobject_cast<WINResizer*>(find("resizer"));
    m_titlecanvas = qobject_cast<WINtitle*>(find("titlecanvas"));
    m_Abdecker = qobject_cast<WinAbdecker*>(find("Abdecker"));
}

// The edit field and the rectangle behind it belong together and are hidden together. Called by
// the field's own signal and from Mresized, and harmless to call twice.
void list::infoes_hide()
{
    if (m_infoes)
        m_infoes->setVisible(false);
    if (m_r)
        m_r->setVisible(false);
}

void list::infoes_setnewHeight(int height)
{
    // The rectangle's line takes one pixel above and one below the field: a field 19 high needs a
    // frame of 21.
    if (m_r)
        m_r->resize(m_r->width(), height + 2);
}

bool list::eventFilter(QObject* watched, QEvent* event)
{
    try {
        // A filter sees the resize before the widget's own handler does, so the anchored controls
        // have already moved when resizeEvent calls Mresized. The event is not swallowed; the base
        // class decides the result.
        if (event->type() == QEvent::Resize) {
            if (auto* container = qobject_cast<QWidget*>(watched))
                m_controls.followSize(container);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.FollowSize"));
    }
    return StandardWin::eventFilter(watched, event);
}

void list::resizeEvent(QResizeEvent* event)
{
    try {
        // Sizes set before the window opens are its own, not the user's.
        if (isOpened()) {
            Mresized();
            // Resized() runs when the size has stayed the same for kResizeSettle, so it is not
            // called at every step of a drag.
            m_resizeEnd->setMode(Timer::ModeSingle);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.Resizing"));
    }
    StandardWin::resizeEvent(event);
}

// The quick part of resizing, done at each size change and once at the end of open(). It relies on
// the anchored controls having followed the window already.
void list::Mresized()
{
    try {
        const int height = contentHeight();
        const int width = this->width();
        const ListResizing::Outcome outcome = ListResizing::Mresized(height, width);
        // After a collapse nothing is laid out here: the list, the edit field, the resizer and the
        // extra buttons keep their state.
        if (outcome == ListResizing::Outcome::kCollapsed)
            return;
        if (outcome == ListResizing::Outcome::kAdjusted)
            InspectorShell::current().MposAll(false, true);
        // The info list has its new width by now: its value column takes it, and an open edit
        // field would stand where its row no longer is.
        if (m_t1) {
            m_t1->Mresize();
            infoes_hide();
        }
        // Keeps the grip in the lower right corner. In a content area of 260 by 450, a grip of 43
        // by 30 goes to 217, 420.
        if (m_resizer)
            m_resizer->move(width - m_resizer->width(), height - m_resizer->height());
        refreshmorebutts();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.Mresized"));
    }
}

// The closing part of resizing, run by m_resizeEnd. It places the grip again because Mresized
// returns before doing so after a collapse, and then lays out all areas with the first flag set,
// which Mresized leaves off.
void list::Resized()
{
    try {
        if (m_resizer)
            m_resizer->move(width() - m_resizer->width(), contentHeight() - m_resizer->height());
        InspectorShell::current().MposAll(true, true);
        update();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.Resized"));
    }
}

void list::Mfocus()
{
    if (m_titlecanvas)
        m_titlecanvas->Mmefocus();
    else
        Mmefocus();
}

void list::mousePressEvent(QMouseEvent* event)
{
    // The base hands mousedown the position only; the menu needs the button and keys.
    m_pressButton = event->button();
    m_pressModifiers = event->modifiers();
    // The button and keys must be stored before this call, because the base class calls mousedown
    // from within it.
    StandardWin::mousePressEvent(event);
}

// The position comes relative to the window and is turned into screen coordinates for the menu.
// The button and keys are those that mousePressEvent stored for this same press.
bool list::mousedown(int x, int y)
{
    ListEvents::mousedown(*this, m_pressButton, m_pressModifiers, mapToGlobal(QPoint(x, y)), ListEvents::contextMenu);
    return true;
}

// The hook may be unset; the result is then false, and the key counts as not handled.
bool list::keydown(QKeyEvent* key)
{
    // The file command menu shows these keys beside its commands: they run them here too.
    return ListEvents::fileCommandKey && ListEvents::fileCommandKey(QKeySequence(key->keyCombination()));
}

void list::MouseExit()
{
    ListEvents::MouseExit();
}

void list::DropObject(QDropEvent* obj)
{
    try {
        // The answer decides what the drag's source is told: accepted only if the drop was really
        // taken, ignored otherwise.
        if (m_drops && m_drops->DropObject(obj->mimeData(), obj->modifiers()))
            obj->acceptProposedAction();
        else
            obj->ignore();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.DropObject"));
    }
}

void list::Dropfolderitem(const QMimeData* data, Qt::KeyboardModifiers modifiers)
{
    if (m_drops)
        m_drops->Dropfolderitem(data, modifiers);
}

// The position does not matter, because the drag carries the field's content wherever the strip
// was gripped. This strip passes true for needsShownField; the comment strip below passes false.
void list::dragC_MouseDrag(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    startStripDrag(m_editT, true);
}

void list::dragCC_MouseDrag(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    startStripDrag(m_clipT, false);
}

void list::startStripDrag(const QWidget* field, bool needsShownField)
{
    // Both strips hand over the same m_gtext and m_stripDragging, so they share one drag state.
    StripDrag::start(this, field, needsShownField, m_gtext, m_stripDragging);
}

void list::preopen()
{
    ismetal = true;
}

// The steps build on each other: place and size, then the current item array, then the lists bound
// to it. One try surrounds them all, so a step that throws is reported and the steps after it are
// left out.
void list::open()
{
    try {
        HasFloat = true;
        // Floating keeps the shown title: "Pendrimory" is the window's key either way.
        hasinvisiblefloat = true;
        AreaLayoutModel::current().setEzu1(1);

        // A top or left of 0 was never stored: 30 below and 10 right of the main screen's
        // free area.
        const QList<ScreenArea> screens = WindowModul::screenAreas();
        // Without any screen the rectangle is empty and its corner is 0, 0, so the fallback place
        // becomes 10, 30.
        const QRect available = screens.isEmpty() ? QRect() : screens.first().available;
        int x = Masse::eW1X;
        int y = Masse::eW1Y;
        // Each coordinate is tested on its own, so a stored left edge is kept when only the top is
        // missing. With a free area starting at 25, a top of 0 becomes 55.
        if (y == 0)
            y = available.top() + 30;
        if (x == 0)
            x = available.left() + 10;
        WindowModul::MWpos(this, x, y, true);
        Masse::eW1X = x;
        Masse::eW1Y = y;

        // If the stored pair fails the check, both values go back to the default of 260 by 450,
        // even if only one of them was out of range. Masse is corrected too, so later readers find
        // the size in use.
        if (!WindowModul::MWisWindowinMinMax(this, Masse::eW1W, Masse::ew1h)) {
            Masse::eW1W = kDefaultWidth;
            Masse::ew1h = kDefaultHeight;
            resize(kDefaultWidth, kDefaultHeight);
        }

        WindowModul::setTransparency(this, Masse::ETranslist);
        m_drops->acceptDrops(this);

        // The array has to be current and have its group info before the bindings below, which are
        // made on it and its model.
        m_myXZelmoArr = &XZelmoArray::makeCurrent();
        m_myXZelmoArr->setGroupinfo(ZelmoGlobals::XXgroupinfo);
        if (m_clipT)
            bindCommentField(m_myXZelmoArr->model(), *m_clipT);
        // The list is built as the window opens and takes the areas stored open.
        if (m_t1) {
            // The list is opened and its areas set before it is bound to the item array, so the
            // binding meets a finished list.
            m_t1->Mopen();
            m_t1->MopenCloseSUB();
            bindInfoList(*m_myXZelmoArr, *m_t1, InfoListPlace::MainWindow);
        }
        // Null when no real category list was made for this place; the binding is then left out.
        if (catinfoListbox* catalog = catinfoOf(m_Cati))
            bindCatInfo(*m_myXZelmoArr, *catalog, InfoListPlace::MainWindow);
        // With this window as context, Qt drops the connection when the window is destroyed, even
        // if the item array lives on.
        connect(&m_myXZelmoArr->model(), &ItemSet::itemChanged, this, [this] { setCheckboxesFromDisplay(); });
        XXbuttzuordnung();

        // Its period stays until the selection following sets it.
        if (ZelmoGlobals::XXAutoScan && m_XXautoscantimer)
            m_XXautoscantimer->setMode(Timer::ModeMultiple);
        connect(&FrontApplication::current(), &FrontApplication::switched, this, &list::frontApplicationSwitched);

        setWindowTitle(QStringLiteral("Pendrimory"));
        AreaBarDragging::attach(*this);
        // resizeEvent ignores size changes until the window counts as opened, so the first layout
        // is asked for here, after all lists are bound.
        Mresized();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.Open"));
    }
}

void list::Activate()
{
    // During startup the window may become active before the rest is ready; the front check waits
    // until startup is marked as finished.
    if (StringKonstanten::Estartupfertig)
        WindowShell::current().M_Frontcheck();
}

void list::Deactivate()
{
    globalrunning::ccc(QStringLiteral("list was deactivated"));
}

// True keeps the window alive. A close is refused unless the program is really quitting: the
// window is zoomed out instead. Both zoom timers are stopped first in either case.
bool list::CancelClose()
{
    if (m_Zoom)
        m_Zoom->setMode(Timer::ModeOff);
    if (m_Zoom2)
        m_Zoom2->setMode(Timer::ModeOff);
    if (!WindowShell::EFinalQuit) {
        globalrunning::ccc(QStringLiteral("quitversuch list returned, wird gezoomed true•••"));
        WindowShell::current().Mzoomout();
        return true;
    }
    return false;
}

void list::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the close goes through. Only an accepted close stores
    // place and size, so a refused one leaves the stored values alone.
    StandardWin::closeEvent(event);
    if (event->isAccepted())
        Close();
}

void list::Close()
{
    try {
        // A parked window's top is the parking place; the top stored when it was parked stays.
        const int top = WindowParking::windowTop(this);
        if (top != WindowParking::kParkedTop)
            Masse::eW1Y = top;
        // Stored without the height of a menu bar inside the window, the same measure that
        // Mresized works with.
        Masse::ew1h = contentHeight();
        Masse::eW1W = width();
        Masse::eW1X = WindowParking::windowLeft(this);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.Close"));
    }
}

// The height left for the areas. A menu bar counts only if it exists, is carried by this window
// and is not native, since a native bar lies outside the window: 472 with a bar of 22 gives 450.
int list::contentHeight() const
{
    const QMenuBar* bar = ApplicationMenuBar::get();
    if (bar && ApplicationMenuBar::carrier() == this && !bar->isNativeMenuBar())
        return height() - bar->height();
    return height();
}

// Fades from the window's own transparency setting to 100; Mzoomin runs the same way back. Both
// pass done on to the fade, so follow-up work belongs there and not behind the call.
void list::Mzoomout(const std::function<void()>& done)
{
    WindowFade::start(this, Masse::ETranslist, 100, Masse::EuseSmoothResize, done);
}

void list::Mzoomin(const std::function<void()>& done)
{
    WindowFade::start(this, 100, Masse::ETranslist, Masse::EuseSmoothResize, done);
}

int list::GetMyScreen()
{
    const int screen = WindowModul::MWisWindowOnScreen(this);
    globalrunning::ccc(QStringLiteral("••list myscreen ist ") + QString::number(screen));
    // A negative result, a window on no screen, is taken as screen 0, so callers can use the value
    // as an index. The message above logs the raw result.
    m_myScreen = screen < 0 ? 0 : screen;
    return m_myScreen;
}

// Takes over the timer and destroys the one held before; passing null just drops it.
void list::setLrt(std::unique_ptr<listrefreshtimer> timer)
{
    m_lrt = std::move(timer);
}

void list::inirefreshtimer()
{
    // Replacing the pointer destroys a timer still waiting, so calling this again starts the delay
    // anew instead of adding a second refresh.
    m_lrt = std::make_unique<listrefreshtimer>();
    m_lrt->setPeriod(kRefreshDelay);
    m_lrt->setMode(Timer::ModeSingle);
}

// The area measures are set before the window is made, because making it also opens it, and open()
// reads the stored size. The leading :: is needed: inside the class, plain list means the class
// and not the function.
void list::MopenList()
{
    try {
        // The first start's size and area heights, which the window's own limits then check.
        AreaOperations::MopenList();
        ::list();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MopenList"));
    }
}

void list::showMainWindow()
{
    try {
        // Makes and opens the window if there is none yet, unlike mainWindowVisible below, which
        // only looks.
        class list* window = ::list();
        WindowParking::showWindow(window);
        // After the licence the menus belong to the main window; a window that comes later
        // finds the bar taken.
        if (ApplicationMenuBar::isFree())
            ApplicationMenuBar::carryIn(window);
        window->update();
        // A parked window is kept where it is: raising and activating it would bring forward a
        // window that is meant to be out of sight.
        if (!WindowParking::isParked(window)) {
            window->raise();
            window->activateWindow();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showMainWindow"));
    }
}

bool list::mainWindowVisible()
{
    const class list* window = existingList();
    return window && WindowParking::isShown(window);
}

// Returns the one main window and makes it at the first call, or again after it was destroyed.
// Merely asking can therefore open the window; use existingList() where that is not wanted.
class list* list()
{
    QPointer<class list>& window = theList();
    if (!window) {
        // The pointer is stored before openWindow(), so code that runs during opening and calls
        // list() gets this window instead of starting a second one.
        window = new class list();
        window->openWindow();
    }
    return window;
}

// Null before the first list() call and after the window was destroyed, so callers have to test
// the result.
class list* existingList()
{
    return theList();
}
