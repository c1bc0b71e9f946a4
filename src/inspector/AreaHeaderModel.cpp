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

bool inZone(int x, int left, int width)
{
    return left <= x && x <= left + width;
}

}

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

void AreaHeaderModel::Calcbuttpos(int width)
{
    bup0 = width - 12;
    bup1 = width - 32;
    bup2 = width - 50;
    bup3 = width - 68;
    bup4 = width - 86;
    bup5 = width - 104;
    buW = 20;
    bumax = bup4;
    warnb = 65;
    Ankw = 16;
    if (gstatic)
        startdb = bup4;
    else if (hasresizer)
        startdb = width / 2;
    else
        startdb = bup4;
}

int AreaHeaderModel::drawKind() const
{
    if (windowName == QLatin1String("Preview"))
        return kPreview;
    if (windowName == QLatin1String("Info"))
        return kInfo;
    if (windowName == QLatin1String("Comment"))
        return kComment;
    return index;
}

QString AreaHeaderModel::viewLabel(const AreaHeaderSettings& settings) const
{
    // The torn-off window's bar shows it too, never the quick preview's.
    const bool previewShown = index == kPreview
        && ((mainWindowBar() && settings.ezu2 == 1)
            || (windowName == QLatin1String("Preview") && settings.ezu2 == 2));
    if (!previewShown)
        return {};
    if (settings.EshowHex == 1)
        return settings.EHexWhichFork == 1 ? QStringLiteral("Hex-Res") : QStringLiteral("Hex-Data");
    if (settings.EshowAscii == 1)
        return QStringLiteral("Ascii");
    return {};
}

QString AreaHeaderModel::titleText(const AreaHeaderSettings& settings) const
{
    if (const QString label = viewLabel(settings); !label.isEmpty())
        return label;
    if (!movable())
        return {};
    switch (index) {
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

bool AreaHeaderModel::showsLoadMarker(const AreaHeaderSettings& settings) const
{
    if (index != kPreview || settings.Ewarnneu != 1)
        return false;
    return !(mainWindowBar() && (settings.ezu2 == 0 || settings.ezu2 == 2));
}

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

int AreaHeaderModel::anchorArea(const std::array<int, 16>& sorting, int base)
{
    for (const int area : kAnchorAreas) {
        if (sorting[std::size_t(area)] == base)
            return area;
    }
    return -1;
}

int AreaHeaderModel::drawnAnchors() const
{
    int count = 0;
    for (std::size_t i = 0; i < Ankerarray.size(); ++i) {
        if (Ankstart + int(i + 1) * Ankw > startdb)
            break;
        ++count;
    }
    return count;
}

int AreaHeaderModel::anchorAt(int x, const AreaHeaderSettings& settings) const
{
    if (drawKind() != kInfo || settings.Ehideanker != 1 || Ankw <= 0)
        return -1;
    // Only cells that end left of startdb react.
    const double cellEnd = std::ceil(double(x - Ankstart) / double(Ankw)) * Ankw + Ankstart;
    if (!(cellEnd < startdb))
        return -1;
    for (std::size_t i = 0; i < Ankerarray.size(); ++i) {
        const int left = Ankstart + int(i) * Ankw;
        if (left <= x && x <= left + Ankw)
            return int(i);
    }
    return -1;
}

AreaHeaderModel::Zone AreaHeaderModel::zoneAt(int x, const AreaHeaderSettings& settings) const
{
    if (x > bup0)
        return Zone::MenuArrow;
    if (index == kPreview && settings.Ewarnneu > 0 && inZone(x, warnb, buW))
        return Zone::LoadMarker;
    if (index != kTopArea && movable() && bup1 < x && x <= bup1 + buW)
        return Zone::DragOut;
    if (inZone(x, bup5, buW))
        return Zone::Place5;
    if (inZone(x, bup4, buW))
        return Zone::Place4;
    if (inZone(x, bup3, buW))
        return Zone::Place3;
    if (movable() && inZone(x, bup2, buW))
        return Zone::Place2;
    return Zone::None;
}

AreaHeaderHover AreaHeaderModel::hover(int x, const AreaHeaderSettings& settings) const
{
    AreaHeaderHover h;
    h.MDwidth = MDwidth;
    const auto band = [&h](int left, int width) {
        h.MOstart = left;
        h.MDwidth = width;
        h.TTstart = left;
    };

    if (const int anchor = anchorAt(x, settings); anchor >= 0)
        band(Ankstart + anchor * Ankw, Ankw);

    switch (zoneAt(x, settings)) {
    case Zone::MenuArrow:
        band(bup0, buW);
        break;
    case Zone::LoadMarker:
        if (mainWindowBar() && (settings.ezu2 == 0 || settings.ezu2 == 2)) {
            h.Balloonhelp.clear();
        } else {
            h.Balloonhelp = QStringLiteral("Load data completely");
            band(warnb, buW);
        }
        break;
    case Zone::DragOut:
        h.Balloonhelp = QStringLiteral("Drag out to open a new window with this area");
        band(bup1, buW);
        break;
    case Zone::Place5:
        if (index == kPreview) {
            // The only caption of the bar that was not in English.
            h.Balloonhelp = settings.ezuQP == 0 ? QStringLiteral("Show Quick Preview")
                                                : QStringLiteral("Hide Quick Preview");
            h.Balloonhelp += settings.ESH3s.isEmpty() ? QStringLiteral(" (No Hotkey)")
                                                      : QStringLiteral("     (") + settings.ESH3s + QLatin1Char(')');
            band(bup5, buW);
        } else {
            h.Balloonhelp.clear();
        }
        break;
    case Zone::Place4:
        if (index == kInfo) {
            h.Balloonhelp = QStringLiteral("Meta Menu");
            band(bup4, buW);
        } else if (index == kPreview) {
            h.Balloonhelp = settings.EzuS != 0 ? QStringLiteral("Close Presentation")
                                               : QStringLiteral("Start Presentation");
            band(bup4, buW);
        } else {
            h.Balloonhelp.clear();
        }
        break;
    case Zone::Place3:
        switch (index) {
        case kInfo: h.Balloonhelp = QStringLiteral("Change row color"); break;
        case kPreview: h.Balloonhelp = QStringLiteral("Switch auto-play/preview"); break;
        case kComment: h.Balloonhelp = QStringLiteral("Comment Strings"); break;
        default: h.Balloonhelp.clear(); break;
        }
        if (index == kInfo || index == kPreview || index == kComment)
            band(bup3, buW);
        break;
    case Zone::Place2:
        if (index == kPreview || index == kInfo || index == kComment) {
            h.Balloonhelp = QStringLiteral("Open Area as Window");
            band(bup2, buW);
        } else {
            h.Balloonhelp.clear();
        }
        break;
    case Zone::None:
        if ((index == kPreview || index == kComment) && movable() && x > warnb) {
            h.Balloonhelp = QStringLiteral("Move bar");
            h.TTstart = x;
        }
        break;
    }

    if (h.TTstart == 0)
        h.Balloonhelp.clear();
    return h;
}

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
        if (index != kTopArea)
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
