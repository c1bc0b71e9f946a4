#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <vector>

// The settings an area header bar draws and hovers by, taken from the settings modules at the
// moment they are needed (current()), or set by hand in tests.
struct AreaHeaderSettings {
    int ezu2 = 0;                 // preview area: 0 closed, 1 in the main window, 2 torn off
    int EshowHex = 0;
    int EshowAscii = 0;
    int EHexWhichFork = 0;        // 1: the hex view shows the resource fork
    int Ewarnneu = 0;             // the text or hex view holds only part of its file
    int EAutoplay = 0;
    int Ehideanker = 0;           // 1: anchors shown
    int ezuQP = 0;                // the quick preview is open when not 0
    QString ESH3s;                // name of the quick preview's hot key
    int EzuS = 0;                 // a presentation runs when not 0
    bool XXusedarkHeaders = false;

    static AreaHeaderSettings current();
};

// What the bar's hover sets: the highlighted band and the tooltip.
struct AreaHeaderHover {
    int MOstart = 0;              // 0: no band
    int MDwidth = 0;
    int TTstart = 0;              // where the tooltip goes; 0 with an empty text
    QString Balloonhelp;
    bool operator==(const AreaHeaderHover&) const = default;
};

// The areas an info list can show and whether each is present (has an anchor).
struct AreaHeaderAnchorAreas {
    bool special = true;          // area 2
    bool includes = true;         // 3
    bool iptc = true;             // 4
    bool exif = true;             // 5
    bool path = true;             // 6
    bool permissions = true;      // 12

    static AreaHeaderAnchorAreas current();
};

// The data and rules of an area header bar without its widget: where its buttons stand for a
// width, its title, its anchors, the hover band and tooltip under the mouse, and which button
// a point hits. Field names are those the rest of the program knows the bar's fields by.
class AreaHeaderModel {
public:
    enum Kind { kTopArea = 1, kPreview = 2, kInfo = 3, kComment = 4 };

    // What a press or release at a point means.
    enum class Button {
        None,
        MenuArrow,
        LoadData,         // the preview's load-data marker
        DragOut,          // drag-out handle (bup1)
        QuickPreview,     // preview: bup5
        Presentation,     // preview: bup4
        MetaMenu,         // info: bup4
        AutoPlay,         // preview: bup3
        RowColour,        // info: bup3
        CommentStrings,   // comment: bup3
        WindowButton,     // bup2
        Anchor,
    };

    int index = 0;                // 1 top area, 2 preview, 3 info, 4 comment
    QString windowName;           // title of the bar's window

    int Edragoutmousex = 0;
    bool drag = false;
    int startx = 0;
    int starty = 0;
    int move = 0;
    bool gstatic = false;         // a torn-off window's fixed bar
    int bup1 = 0;
    int bup2 = 0;
    int bup3 = 0;
    int bup4 = 0;
    int buW = 0;
    int bumax = 0;
    int warnb = 0;
    int MOstart = 0;
    std::vector<int> Ankerarray;  // sort bases of the areas with an anchor, left to right
    int Ankstart = 0;
    int Ankw = 0;
    int startdb = 0;
    int bup0 = 0;
    int MDstart = 0;
    int MDwidth = 0;
    bool forceReturn = false;
    bool hasresizer = false;
    int bup5 = 0;

    // The geometry fields from the bar's width; startdb too.
    void Calcbuttpos(int width);

    // The kind the bar draws its buttons and tests its anchors by: the index, or what the
    // title of a torn-off window names.
    int drawKind() const;
    // The title drawn, and its colour: the preview's view label in red, else grey.
    QString titleText(const AreaHeaderSettings& settings) const;
    QColor titleColor(const AreaHeaderSettings& settings) const;
    // Whether the preview bar shows the load-data marker.
    bool showsLoadMarker(const AreaHeaderSettings& settings) const;

    // The sort bases with an anchor, in the order the areas stand in the list.
    static std::vector<int> anchorBases(const std::array<int, 16>& sorting, const AreaHeaderAnchorAreas& areas);
    // The area index each sort base in Ankerarray came from (for its picture).
    static int anchorArea(const std::array<int, 16>& sorting, int base);
    // Anchors drawn: how many of Ankerarray fit left of startdb.
    int drawnAnchors() const;
    // The anchor under x while anchors are shown and hover reacts, else -1.
    int anchorAt(int x, const AreaHeaderSettings& settings) const;

    // The hover at x; the caller sets the fields and redraws.
    AreaHeaderHover hover(int x, const AreaHeaderSettings& settings) const;

    // The button a press at x lands on; anchor (when not null) gets the anchor's position.
    Button buttonAt(int x, const AreaHeaderSettings& settings, int* anchor = nullptr) const;

private:
    // The button place x falls in, in the order hover and presses test them.
    enum class Zone { None, MenuArrow, LoadMarker, DragOut, Place5, Place4, Place3, Place2 };
    Zone zoneAt(int x, const AreaHeaderSettings& settings) const;

    QString viewLabel(const AreaHeaderSettings& settings) const;
    bool movable() const { return !gstatic; }
    bool mainWindowBar() const { return !gstatic; }
};
