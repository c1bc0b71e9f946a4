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

    int index() const { return m_index; }
    void setIndex(int value) { m_index = value; }
    const QString& windowName() const { return m_windowName; }
    void setWindowName(const QString& value) { m_windowName = value; }

    bool gstatic() const { return m_gstatic; }
    void setGstatic(bool value) { m_gstatic = value; }
    int bup1() const { return m_bup1; }
    int bup2() const { return m_bup2; }
    int bup3() const { return m_bup3; }
    int bup4() const { return m_bup4; }
    int buW() const { return m_buW; }
    int bumax() const { return m_bumax; }
    int warnb() const { return m_warnb; }
    int MOstart() const { return m_MOstart; }
    void setMOstart(int value) { m_MOstart = value; }
    const std::vector<int>& Ankerarray() const { return m_Ankerarray; }
    void setAnkerarray(const std::vector<int>& value) { m_Ankerarray = value; }
    int Ankstart() const { return m_Ankstart; }
    void setAnkstart(int value) { m_Ankstart = value; }
    int Ankw() const { return m_Ankw; }
    int startdb() const { return m_startdb; }
    int bup0() const { return m_bup0; }
    int MDwidth() const { return m_MDwidth; }
    void setMDwidth(int value) { m_MDwidth = value; }
    bool hasresizer() const { return m_hasresizer; }
    void setHasresizer(bool value) { m_hasresizer = value; }
    int bup5() const { return m_bup5; }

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
    bool movable() const { return !m_gstatic; }
    bool mainWindowBar() const { return !m_gstatic; }

    int m_index = 0;                // 1 top area, 2 preview, 3 info, 4 comment
    QString m_windowName;           // title of the bar's window
    int m_Edragoutmousex = 0;
    bool m_drag = false;
    int m_startx = 0;
    int m_starty = 0;
    bool m_gstatic = false;         // a torn-off window's fixed bar
    int m_bup1 = 0;
    int m_bup2 = 0;
    int m_bup3 = 0;
    int m_bup4 = 0;
    int m_buW = 0;
    int m_bumax = 0;
    int m_warnb = 0;
    int m_MOstart = 0;
    std::vector<int> m_Ankerarray;  // sort bases of the areas with an anchor, left to right
    int m_Ankstart = 0;
    int m_Ankw = 0;
    int m_startdb = 0;
    int m_bup0 = 0;
    int m_MDstart = 0;
    int m_MDwidth = 0;
    bool m_forceReturn = false;
    bool m_hasresizer = false;
    int m_bup5 = 0;
};
