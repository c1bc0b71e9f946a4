#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

// The main window's area model as plain numbers: the four areas (1 top area, 2 preview, 3 info,
// 4 comment) with their states and content heights, the height limits they give the window, the
// screen fitting of an area's height, the geometry of every control the placement moves and the
// window reset's frames. Nothing here touches a widget; the main window applies the results.
namespace AreaLayout {

inline constexpr int kTopArea = 1;
inline constexpr int kPreview = 2;
inline constexpr int kInfo = 3;
inline constexpr int kComment = 4;

// States of areas 2 to 4; the top area knows only kClosed (collapsed) and kInside (expanded).
inline constexpr int kClosed = 0;
inline constexpr int kInside = 1;
inline constexpr int kOwnWindow = 2;

inline constexpr int kTopAreaHeight = 135;
inline constexpr int kSmallTopBar = 17;
inline constexpr int kBigTopBar = 24;
inline constexpr int kHeaderBarHeight = 17;
inline constexpr int kMaxWindowHeight = 1200;

// The areas as they stand: states ezu1XX (settings) and ezu2, ezu3, ezu4 (the layout model), and
// heights eb1h to eb4h (settings).
struct Areas {
    int top = 0, preview = 0, info = 0, comment = 0;                 // states
    int topHeight = kTopAreaHeight, previewHeight = 0, infoHeight = 0, commentHeight = 0;

    static Areas fromSettings();
};

// The first start's values, each taken only where the setting is still 0.
struct FirstRunValues {
    int styledText = 0, windowHeight = 0, windowWidth = 0;
    int previewHeight = 0, infoHeight = 0, commentHeight = 0;
};
FirstRunValues MopenList(FirstRunValues stored);

// The lower bounds each area's operation puts on its stored values before it applies the state.
int previewHeightFloor(int eb2h);                     // raised to 10
int infoHeightFloor(int eb3h);                        // 0 or less: 107; then at least 100
// A height cut to fit the screen: the window (windowHeight high) plus 2 plus the area must fit
// available; a cut that leaves less than threshold leaves 0. Never below 0.
int fitToScreen(int height, int available, int windowHeight, int threshold);
// Thresholds of the fitting.
inline constexpr int kPreviewThreshold = 100;
inline constexpr int kInfoThreshold = 100;
inline constexpr int kCommentThreshold = 70;

// The window's height limits from the states alone; bar1Top is the top of header bar 1 and
// barHeight its height.
struct HeightLimits {
    int minimum = 0;
    int maximum = kMaxWindowHeight;
    bool operator==(const HeightLimits&) const = default;
};
HeightLimits MsetMinHeight(const Areas& areas, int bar1Top, int barHeight);

// Everything the placement reads besides the areas.
struct PlacementInput {
    Areas areas;
    bool bigTopBar = false;          // XXUseBigMainHead
    int barHeight = kHeaderBarHeight;
    int contentTop = 0;              // room a menu bar takes above the controls
    int width = 400;                 // W
    // The text bar above the preview's text views, and which text views are visible now.
    bool textBar = false;            // Eshowtextworks1
    int textBarHeight = 18;
    bool plainTextShown = false;     // editT
    bool styledTextShown = false;    // wasteR
    // The hex view's side panel.
    bool hexPanel = false;           // EHexShowHelper1
    bool hexValues = false;          // EHexShowValues1
    int hexPanelHeight = 67;         // EhexHelperHeight
    int hexPanelHeightSmall = 20;    // EhexHelperHeightS
    bool hexShown = false;           // HexEdit
    int hexPanelCurrent = 30;        // Hexh's height now, for a preview not sized here
    int nameFieldHeight = 32;        // rena, which its overlay matches
    // The window before the placement: its top on the screen Y0 and the height of its content
    // H0 (without the menu bar's room), and the free area of its screen.
    int windowTop = 0;
    int windowHeight = 0;
    QRect screen;
    bool fitHeight = true;
    bool lockBottom = false;         // elockbottom = 1
    bool reduceWinSize = false;      // EreduceWinSize
    QSize resizer;                   // the grow box
};

// A control's frame as the placement leaves it; what it does not set stays unset.
struct ControlPlace {
    QString name;
    int index = -1;
    std::optional<int> left, top, width, height;
    std::optional<bool> visible;
};

struct Placement {
    QList<ControlPlace> controls;
    int windowHeight = 0;            // Hw, also stored as ew1h
    int windowTop = 0;               // the window's top on the screen afterwards
    bool reduceWinSize = false;      // EreduceWinSize afterwards
    bool heightChanged = false;      // the window takes windowHeight

    // The control's place, or nullptr when the placement does not touch it.
    const ControlPlace* find(const QString& name, int index = -1) const;
};

Placement MposAll(const PlacementInput& input);

// How much taller than its screen lets it be a window of the content height given is, with the
// menu bar's room and the title bar's above it; 0 when it fits or no screen is known.
int overScreen(const PlacementInput& input, int windowHeight);
// The open areas give up excess pixels: the info list first, then the preview, then the
// comment, none below its threshold (nor a height already below it).
Areas giveWay(Areas areas, int excess);

// Top-bar height T.
int topBarHeight(bool bigTopBar);

// The stored frames the window reset writes.
struct ResetFrames {
    int eW1X = 0, eW1Y = 0, eW1W = 0, ew1h = 0;
    int ew4x = 0, ew4y = 0, ew5x = 0, ew5y = 0, ew6x = 0, ew6y = 0;
    int ew7x = 0, ew7y = 0, ew7W = 0, eW7H = 0;
    int ew8x = 0, ew8y = 0, ew8W = 0, ew8h = 0;
    int ew10x = 0, ew10y = 0, ew10w = 0, ew10h = 0;
    bool operator==(const ResetFrames&) const = default;
};
// mainScreenHeight: the whole main screen, panels included.
ResetFrames Mwindowreset(ResetFrames frames, int mainScreenHeight);

}
