/*
 * Works out what a header bar shows and what lies under the mouse, from the bar's index, window
 * name and width and a copy of the settings. Calcbuttpos has to run first and again after a change
 * of width, because the hit tests read the positions it stores. zoneAt maps x to a zone; hover
 * turns that into a highlight and help text, buttonAt into the button pressed, and both ask
 * anchorAt about the anchor cells. anchorBases and anchorArea link the sorting numbers with the
 * areas they belong to.
 */
#include "inspector/AreaHeaderModel.h"

#include "hex/HexEditorModul.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaLayoutModel.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "text/Textmodul.h"

#include <cmath>

namespace {

// The areas that can have an anchor, by area index.
constexpr int kAnchorAreas[] = {0, 1, 2, 3, 4, 5, 6, 12};

// Both ends count, so neighbouring zones share some pixels and the order of the tests in zoneAt
// decides between them.
bool inZone(int x, int left, int width)
{
    return left <= x && x <= left + width;
}

}

// Copies the values at the time of the call. A later change of a setting is not seen by a copy
// already taken, so take a new one for each use.
AreaHeaderSettings AreaHeaderSettings::current()
{
    AreaHeaderSettings s;
    const AreaLayoutModel& layout = AreaLayoutModel::current();
    s.ezu2 = layout.ezu2();
    s.EshowHex = Masse::EshowHex;
    s.EshowAscii = Masse::EshowAscii;
    s.EHexWhichFork = HexEditorModul::EHexWhichFork;
    s.Ewarnneu = Textmodul::Ewarnneu;
    s.EAutoplay = Masse::EAutoplay;
    s.Ehideanker = Masse::Ehideanker;
    s.ezuQP = layout.ezuQP();
    s.ESH3s = Masse::ESH3s;
    s.EzuS = layout.EzuS();
    s.XXusedarkHeaders = ZelmoGlobals::XXusedarkHeaders;
    return s;
}

AreaHeaderAnchorAreas AreaHeaderAnchorAreas::current()
{
    AreaHeaderAnchorAreas a;
    a.special = InfoListboxModul::EEspecial1;
    a.includes = InfoListboxModul::EEspecial2;
    a.iptc = InfoListboxModul::EEiptc;
    a.exif = InfoListboxModul::EEExif;
    a.path = InfoListboxModul::EEpath;
    a.permissions = InfoListboxModul::EEperm;
    return a;
}

// For a width of 300 the places start at 288, 268, 250, 232, 214 and 196. m_startdb is the right
// limit for anchor cells: normally 214, but 150 on a bar with a resizer, which leaves the right
// half free of them. m_gstatic takes precedence over the resizer.
void AreaHeaderModel::Calcbuttpos(int width)
{
    m_bup0 = width - 12;
    m_bup1 = width - 32;
    m_bup2 = width - 50;
    m_bup3 = width - 68;
    m_bup4 = width - 86;
    m_bup5 = width - 104;
    m_buW = 20;
    m_bumax = m_bup4;
    m_warnb = 65;
    m_Ankw = 16;
    if (m_gstatic)
        m_startdb = m_bup4;
    else if (m_hasresizer)
        m_startdb = width / 2;
    else
        m_startdb = m_bup4;
}

// The window name goes before the index, so a bar in a window named "Info" counts as the info bar
// whatever its index. Any other name falls back to the index.
int AreaHeaderModel::drawKind() const
{
    if (m_windowName == QLatin1String("Preview"))
        return kPreview;
    if (m_windowName == QLatin1String("Info"))
        return kInfo;
    if (m_windowName == QLatin1String("Comment"))
        return kComment;
    return m_index;
}

// Hex is tested before Ascii, so with both settings at 1 the hex label is shown. An empty result
// means no special view, and titleText and titleColor rely on that.
QString AreaHeaderModel::viewLabel(const AreaHeaderSettings& settings) const
{
    // The torn-off window's bar shows it too, never the quick preview's.
    const bool previewShown = m_index == kPreview
        && ((mainWindowBar() && settings.ezu2 == 1)
            || (m_windowName == QLatin1String("Preview") && settings.ezu2 == 2));
    if (!previewShown)
        return {};
    if (settings.EshowHex == 1)
        return settings.EHexWhichFork == 1 ? QStringLiteral("Hex-Res") : QStringLiteral("Hex-Data");
    if (settings.EshowAscii == 1)
        return QStringLiteral("Ascii");
    return {};
}

// A view label replaces the area's title, and appears even on a bar that is not movable, which
// otherwise has no title.
QString AreaHeaderModel::titleText(const AreaHeaderSettings& settings) const
{
    if (const QString label = viewLabel(settings); !label.isEmpty())
        return label;
    if (!movable())
        return {};
    switch (m_index) {
    case kTopArea: return QStringLiteral("Properties");
    case kPreview: return QStringLiteral("Preview");
    case kInfo: return QStringLiteral("Info");
    case kComment: return QStringLiteral("Comment");
    default: return {};
    }
}

QColor AreaHeaderModel::titleColor(const AreaHeaderSettings& settings) const
{
    return viewLabel(settings).isEmpty() ? QColor(100, 100, 100) : QColor(255, 0, 0);
}

// In the main window the marker is left out while the preview is closed (0) or in its own window
// (2). buttonAt uses the same test, so a press loads data only where this answers true.
bool AreaHeaderModel::showsLoadMarker(const AreaHeaderSettings& settings) const
{
    if (m_index != kPreview || settings.Ewarnneu != 1)
        return false;
    return !(mainWindowBar() && (settings.ezu2 == 0 || settings.ezu2 == 2));
}

// The outer loop runs over the bases, so the result is in ascending order whatever the order of
// the areas. If 1 has base 300 and a present 4 has base 100, then 100 comes before 300. Two
// present areas with the same base yield it twice, and a base that is not a multiple of 100 up to
// 1600 is left out.
std::vector<int> AreaHeaderModel::anchorBases(const std::array<int, 16>& sorting, const AreaHeaderAnchorAreas& areas)
{
    const auto present = [&areas](int area) {
        switch (area) {
        case 0:
        case 1: return true;
        case 2: return areas.special;
        case 3: return areas.includes;
        case 4: return areas.iptc;
        case 5: return areas.exif;
        case 6: return areas.path;
        case 12: return areas.permissions;
        default: return false;
        }
    };
    std::vector<int> bases;
    for (int base = 100; base <= 1600; base += 100) {
        for (const int area : kAnchorAreas) {
            if (present(area) && sorting[std::size_t(area)] == base)
                bases.push_back(base);
        }
    }
    return bases;
}

// Does not check whether the area is present. If several areas share the base, the first in
// kAnchorAreas is answered; -1 means none has it.
int AreaHeaderModel::anchorArea(const std::array<int, 16>& sorting, int base)
{
    for (const int area : kAnchorAreas) {
        if (sorting[std::size_t(area)] == base)
            return area;
    }
    return -1;
}

// Counts cells whose right edge does not pass m_startdb. With a start of 10, cells 16 wide and a
// limit of 50, the edges are 26, 42 and 58, so two are drawn.
int AreaHeaderModel::drawnAnchors() const
{
    int count = 0;
    for (std::size_t i = 0; i < m_Ankerarray.size(); ++i) {
        if (m_Ankstart + int(i + 1) * m_Ankw > m_startdb)
            break;
        ++count;
    }
    return count;
}

int AreaHeaderModel::anchorAt(int x, const AreaHeaderSettings& settings) const
{
    // The width test also guards the division below, should the cell width still be zero.
    if (drawKind() != kInfo || settings.Ehideanker != 1 || m_Ankw <= 0)
        return -1;
    // Only cells that end left of startdb react.
    const double cellEnd = std::ceil(double(x - m_Ankstart) / double(m_Ankw)) * m_Ankw + m_Ankstart;
    if (!(cellEnd < m_startdb))
        return -1;
    // On an edge shared by two cells the left one wins, because both ends count and the search
    // runs from the left. With a start of 10 and a width of 16, x = 26 gives cell 0.
    for (std::size_t i = 0; i < m_Ankerarray.size(); ++i) {
        const int left = m_Ankstart + int(i) * m_Ankw;
        if (left <= x && x <= left + m_Ankw)
            return int(i);
    }
    return -1;
}

// The first match wins, so the order matters where zones overlap. On a movable preview bar 300
// wide, x = 251 lies in the places from 232 and 250 and gives Place3, while 269 gives DragOut
// before Place2 is tried. On a narrow bar the load marker goes before the places it overlaps.
AreaHeaderModel::Zone AreaHeaderModel::zoneAt(int x, const AreaHeaderSettings& settings) const
{
    if (x > m_bup0)
        return Zone::MenuArrow;
    if (m_index == kPreview && settings.Ewarnneu > 0 && inZone(x, m_warnb, m_buW))
        return Zone::LoadMarker;
    if (m_index != kTopArea && movable() && m_bup1 < x && x <= m_bup1 + m_buW)
        return Zone::DragOut;
    if (inZone(x, m_bup5, m_buW))
        return Zone::Place5;
    if (inZone(x, m_bup4, m_buW))
        return Zone::Place4;
    if (inZone(x, m_bup3, m_buW))
        return Zone::Place3;
    if (movable() && inZone(x, m_bup2, m_buW))
        return Zone::Place2;
    return Zone::None;
}

// Starts with the stored highlight width, then lets the anchor cell and after it the zone set the
// band, so the zone wins if both apply. Works by m_index, whereas buttonAt chooses by drawKind().
AreaHeaderHover AreaHeaderModel::hover(int x, const AreaHeaderSettings& settings) const
{
    AreaHeaderHover h;
    h.MDwidth = m_MDwidth;
    const auto band = [&h](int left, int width) {
        h.MOstart = left;
        h.MDwidth = width;
        h.TTstart = left;
    };

    if (const int anchor = anchorAt(x, settings); anchor >= 0)
        band(m_Ankstart + anchor * m_Ankw, m_Ankw);

    switch (zoneAt(x, settings)) {
    case Zone::MenuArrow:
        band(m_bup0, m_buW);
        break;
    case Zone::LoadMarker:
        if (mainWindowBar() && (settings.ezu2 == 0 || settings.ezu2 == 2)) {
            h.Balloonhelp.clear();
        } else {
            h.Balloonhelp = QStringLiteral("Load data completely");
            band(m_warnb, m_buW);
        }
        break;
    case Zone::DragOut:
        h.Balloonhelp = QStringLiteral("Drag out to open a new window with this area");
        band(m_bup1, m_buW);
        break;
    case Zone::Place5:
        if (m_index == kPreview) {
            // The only caption of the bar that was not in English.
            h.Balloonhelp = settings.ezuQP == 0 ? QStringLiteral("Show Quick Preview")
                                                : QStringLiteral("Hide Quick Preview");
            h.Balloonhelp += settings.ESH3s.isEmpty() ? QStringLiteral(" (No Hotkey)")
                                                      : QStringLiteral("     (") + settings.ESH3s + QLatin1Char(')');
            band(m_bup5, m_buW);
        } else {
            h.Balloonhelp.clear();
        }
        break;
    case Zone::Place4:
        if (m_index == kInfo) {
            h.Balloonhelp = QStringLiteral("Meta Menu");
            band(m_bup4, m_buW);
        } else if (m_index == kPreview) {
            h.Balloonhelp = settings.EzuS != 0 ? QStringLiteral("Close Presentation")
                                               : QStringLiteral("Start Presentation");
            band(m_bup4, m_buW);
        } else {
            h.Balloonhelp.clear();
        }
        break;
    case Zone::Place3:
        switch (m_index) {
        case kInfo: h.Balloonhelp = QStringLiteral("Change row color"); break;
        case kPreview: h.Balloonhelp = QStringLiteral("Switch auto-play/preview"); break;
        case kComment: h.Balloonhelp = QStringLiteral("Comment Strings"); break;
        default: h.Balloonhelp.clear(); break;
        }
        if (m_index == kInfo || m_index == kPreview || m_index == kComment)
            band(m_bup3, m_buW);
        break;
    case Zone::Place2:
        if (m_index == kPreview || m_index == kInfo || m_index == kComment) {
            h.Balloonhelp = QStringLiteral("Open Area as Window");
            band(m_bup2, m_buW);
        } else {
            h.Balloonhelp.clear();
        }
        break;
    case Zone::None:
        // There is no button to highlight here, so only the help's start is set, and it follows
        // the mouse. The stretch up to the marker's left edge gives no help.
        if ((m_index == kPreview || m_index == kComment) && movable() && x > m_warnb) {
            h.Balloonhelp = QStringLiteral("Move bar");
            h.TTstart = x;
        }
        break;
    }

    // A start still at 0 means that nothing above claimed the position, so no help text may be
    // left over.
    if (h.TTstart == 0)
        h.Balloonhelp.clear();
    return h;
}

// Zones are tried before anchors. A place without a button for this kind of bar answers None at
// once; only Zone::None and Place2 on the top area go on to the anchor test. anchor may be null
// and is written only when the result is Button::Anchor.
AreaHeaderModel::Button AreaHeaderModel::buttonAt(int x, const AreaHeaderSettings& settings, int* anchor) const
{
    const int kind = drawKind();
    switch (zoneAt(x, settings)) {
    case Zone::MenuArrow:
        return Button::MenuArrow;
    case Zone::LoadMarker:
        return showsLoadMarker(settings) ? Button::LoadData : Button::None;
    case Zone::DragOut:
        return Button::DragOut;
    case Zone::Place5:
        return kind == kPreview ? Button::QuickPreview : Button::None;
    case Zone::Place4:
        if (kind == kPreview)
            return Button::Presentation;
        return kind == kInfo ? Button::MetaMenu : Button::None;
    case Zone::Place3:
        if (kind == kPreview)
            return Button::AutoPlay;
        if (kind == kInfo)
            return Button::RowColour;
        return kind == kComment ? Button::CommentStrings : Button::None;
    case Zone::Place2:
        if (m_index != kTopArea)
            return Button::WindowButton;
        break;
    case Zone::None:
        break;
    }
    if (const int found = anchorAt(x, settings); found >= 0) {
        if (anchor)
            *anchor = found;
        return Button::Anchor;
    }
    return Button::None;
}
