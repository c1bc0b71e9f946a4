/*
 * Checks how a header bar of the inspector is divided up: where its buttons and anchor cells lie,
 * what title it shows, and what a hover or a press at a given x finds. The helper standardOrder
 * supplies the order of the areas, and bar builds a ready model from it, so a test mostly needs an
 * index, a width and the settings. Positions come from the width first; titleText, hover and
 * buttonAt then combine them with the settings passed in on each call. The same zones are checked
 * twice, once for hovering and once for pressing, and the two tables have to agree when a zone
 * moves.
 */
#include "inspector/AreaHeaderModel.h"

#include <gtest/gtest.h>

namespace {

// The standard area order: standard info, EXIF, IPTC, special, includes, path, volume,
// permissions, then the areas that never have an anchor.
std::array<int, 16> standardOrder()
{
    // The array is indexed by area and holds that area's sort base, so the smallest value comes
    // first: area 1 has 100, area 5 has 200. The loop below adds before it stores, which gives
    // area 7 the base 1000 and area 15 the base 1700, all behind the areas that can have an
    // anchor.
    std::array<int, 16> sorting{};
    sorting[1] = 100;
    sorting[5] = 200;
    sorting[4] = 300;
    sorting[2] = 400;
    sorting[3] = 500;
    sorting[6] = 600;
    sorting[0] = 700;
    sorting[12] = 800;
    int next = 900;
    for (const int area : {7, 8, 9, 10, 11, 13, 14, 15})
        sorting[std::size_t(area)] = next += 100;
    return sorting;
}

AreaHeaderModel bar(int index, int width, bool fixed = false, bool resizer = false, const QString& title = {})
{
    // Fixed bars belong to the separate windows: their anchors start at 0 instead of 28, and
    // without a title their window name stays empty. The name matters because titles and some
    // zones depend on it, as the Preview and Quick Preview rows show.
    AreaHeaderModel m;
    m.setIndex(index);
    m.setGstatic(fixed);
    m.setHasresizer(resizer);
    m.setWindowName(title.isEmpty() ? (fixed ? QString() : QStringLiteral("Pendrimory")) : title);
    m.setAnkstart(fixed ? 0 : 28);
    m.Calcbuttpos(width);
    m.setAnkerarray(AreaHeaderModel::anchorBases(standardOrder(), AreaHeaderAnchorAreas{}));
    return m;
}

}

TEST(AreaHeaderModel, ButtonPositionsFollowTheWidth)
{
    // Each button has a constant distance from the right edge: 12, 32, 50, 68, 86 and 104 for bup0
    // to bup5, so at width 387 bup0 is 375 and bup5 is 283. startdb equals bup4, except on a bar
    // with a grip that is not fixed, where it is half the width rounded down: 387 gives 193 and
    // 252 gives 126.
    const struct {
        const char* name;
        int width;
        bool fixed, resizer;
        int bup0, bup1, bup2, bup3, bup4, bup5, startdb;
    } cases[] = {
        {"main window bar", 387, false, false, 375, 355, 337, 319, 301, 283, 301},
        {"main window bar with a grip", 387, false, true, 375, 355, 337, 319, 301, 283, 193},
        {"narrow grip bar", 252, false, true, 240, 220, 202, 184, 166, 148, 126},
        {"Info window bar", 298, true, false, 286, 266, 248, 230, 212, 194, 212},
        {"fixed bars ignore the grip flag", 359, true, true, 347, 327, 309, 291, 273, 255, 273},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaHeaderModel m = bar(2, c.width, c.fixed, c.resizer);
        EXPECT_EQ(m.bup0(), c.bup0);
        EXPECT_EQ(m.bup1(), c.bup1);
        EXPECT_EQ(m.bup2(), c.bup2);
        EXPECT_EQ(m.bup3(), c.bup3);
        EXPECT_EQ(m.bup4(), c.bup4);
        EXPECT_EQ(m.bup5(), c.bup5);
        EXPECT_EQ(m.bumax(), c.bup4);
        EXPECT_EQ(m.startdb(), c.startdb);
        EXPECT_EQ(m.buW(), 20);
        EXPECT_EQ(m.warnb(), 65);
        EXPECT_EQ(m.Ankw(), 16);
    }
}

TEST(AreaHeaderModel, TitlesAndTheViewLabel)
{
    // The label needs the view to be switched on and the preview to be in the place this bar
    // stands for: ezu2 is 1 for the main window and 2 for the preview's own window. With both
    // views on, hex wins over ASCII.
    AreaHeaderSettings hexRes;
    hexRes.ezu2 = 1;
    hexRes.EshowHex = 1;
    hexRes.EHexWhichFork = 1;
    AreaHeaderSettings hexData = hexRes;
    hexData.EHexWhichFork = 0;
    AreaHeaderSettings ascii;
    ascii.ezu2 = 1;
    ascii.EshowAscii = 1;
    AreaHeaderSettings tornAscii = ascii;
    tornAscii.ezu2 = 2;
    AreaHeaderSettings bothOn = hexRes;
    bothOn.EshowAscii = 1;
    const struct {
        const char* name;
        AreaHeaderModel model;
        AreaHeaderSettings settings;
        QString title;
        bool red;
    } cases[] = {
        {"top area", bar(1, 387), {}, "Properties", false},
        {"preview", bar(2, 387), {}, "Preview", false},
        {"info", bar(3, 387), {}, "Info", false},
        {"comment", bar(4, 387), {}, "Comment", false},
        {"hex of the resource fork", bar(2, 387), hexRes, "Hex-Res", true},
        {"hex of the data fork", bar(2, 387), hexData, "Hex-Data", true},
        {"hex comes before ASCII", bar(2, 387), bothOn, "Hex-Res", true},
        {"ASCII", bar(2, 387), ascii, "Ascii", true},
        {"main window bar while the preview is torn off", bar(2, 387), tornAscii, "Preview", false},
        {"Preview window while torn off", bar(2, 359, true, false, "Preview"), tornAscii, "Ascii", true},
        {"Preview window while in the main window", bar(2, 359, true, false, "Preview"), ascii, "", false},
        {"Quick Preview window never", bar(2, 359, true, false, "Quick Preview"), tornAscii, "", false},
        {"Info window has no title", bar(3, 298, true, false, "Info"), {}, "", false},
    };
    // The colour is checked for empty titles too, where the usual grey is expected; red goes with
    // the Hex and Ascii labels.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.model.titleText(c.settings), c.title);
        EXPECT_EQ(c.model.titleColor(c.settings), c.red ? QColor(255, 0, 0) : QColor(100, 100, 100));
    }
}

TEST(AreaHeaderModel, AnchorsFollowTheAreaOrderAndThePresentAreas)
{
    const std::array<int, 16> sorting = standardOrder();
    AreaHeaderAnchorAreas all;
    EXPECT_EQ(AreaHeaderModel::anchorBases(sorting, all), (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800}));
    // anchorArea is the way back from a base to its area, so mapping the sorted bases must give
    // the areas in display order.
    const std::vector<int> areas = [&] {
        std::vector<int> found;
        for (const int base : AreaHeaderModel::anchorBases(sorting, all))
            found.push_back(AreaHeaderModel::anchorArea(sorting, base));
        return found;
    }();
    EXPECT_EQ(areas, (std::vector<int>{1, 5, 4, 2, 3, 6, 0, 12}));

    AreaHeaderAnchorAreas some;
    // IPTC has base 300 and the path has 600, and just these two drop out of the list; the other
    // bases keep their values.
    some.iptc = false;
    some.path = false;
    EXPECT_EQ(AreaHeaderModel::anchorBases(sorting, some), (std::vector<int>{100, 200, 400, 500, 700, 800}));

    // Areas 7 to 11 and 13 to 15 never have one, wherever they stand; the rest follow their base.
    std::array<int, 16> moved = sorting;
    // After the swap area 7 holds 100 and area 1 holds 1000. The result therefore loses 100 and
    // ends with 1000, which shows that the area number decides about the anchor and the base only
    // about the order.
    std::swap(moved[7], moved[1]);
    EXPECT_EQ(AreaHeaderModel::anchorBases(moved, all), (std::vector<int>{200, 300, 400, 500, 600, 700, 800, 1000}));

    // Cells that do not end at or before startdb are left out.
    AreaHeaderModel narrow = bar(3, 200);
    // At width 200 startdb is 200 - 86 = 114. Cells are 16 wide from 28, so the fifth ends at 108
    // and fits, while the sixth would end at 124. At 387 the eighth ends at 156, well before 301.
    EXPECT_EQ(narrow.startdb(), 114);
    EXPECT_EQ(narrow.drawnAnchors(), 5);
    EXPECT_EQ(bar(3, 387).drawnAnchors(), 8);
}

// The hover band and tooltip for every zone of the bars, in the order the zones are tested.
TEST(AreaHeaderModel, HoverBandAndTooltipByZone)
{
    // Ehideanker works the other way round from its name: 1 shows the anchors, and 0, as in
    // anchorsHidden below, makes them stop reacting.
    AreaHeaderSettings inMain;
    inMain.ezu2 = 1;
    inMain.Ewarnneu = 1;
    inMain.Ehideanker = 1;
    AreaHeaderSettings tornOff = inMain;
    tornOff.ezu2 = 2;
    AreaHeaderSettings quickOpen = inMain;
    quickOpen.ezuQP = 1;
    quickOpen.ESH3s = QStringLiteral("F5");
    quickOpen.EzuS = 1;
    AreaHeaderSettings anchorsHidden = inMain;
    anchorsHidden.Ehideanker = 0;

    const QString none;
    // A band of 0 means that nothing is highlighted, which is why the move bar has a tooltip but
    // no band, and why the Info window's first cell, starting at 0, cannot be told from no band.
    // Zones leave out their left edge and the left one wins an overlap: 303 lies in button 5
    // (283..303) and button 4 (301..321) and gives button 5.
    const struct {
        const char* name;
        AreaHeaderModel model;
        AreaHeaderSettings settings;
        int x;
        int band;          // MOstart
        int tooltipAt;     // TTstart
        QString tooltip;
    } cases[] = {
        {"menu arrow", bar(2, 387, false, true), inMain, 380, 375, 375, none},
        {"load marker", bar(2, 387, false, true), inMain, 70, 65, 65, "Load data completely"},
        {"load marker while torn off: nothing", bar(2, 387, false, true), tornOff, 70, 0, 0, none},
        {"load marker on the Quick Preview window", bar(2, 359, true, false, "Quick Preview"), tornOff, 70, 65, 65,
         "Load data completely"},
        {"drag-out handle", bar(2, 387, false, true), inMain, 360, 355, 355,
         "Drag out to open a new window with this area"},
        {"drag-out handle's left edge is the window button's", bar(2, 387, false, true), inMain, 355, 337, 337,
         "Open Area as Window"},
        {"quick preview, no hot key", bar(2, 387, false, true), inMain, 290, 283, 283,
         "Show Quick Preview (No Hotkey)"},
        {"quick preview open, with hot key", bar(2, 387, false, true), quickOpen, 290, 283, 283,
         "Hide Quick Preview     (F5)"},
        {"button 5 wins where it overlaps button 4", bar(2, 387, false, true), inMain, 303, 283, 283,
         "Show Quick Preview (No Hotkey)"},
        {"presentation", bar(2, 387, false, true), inMain, 310, 301, 301, "Start Presentation"},
        {"presentation running", bar(2, 387, false, true), quickOpen, 310, 301, 301, "Close Presentation"},
        {"auto-play", bar(2, 387, false, true), inMain, 325, 319, 319, "Switch auto-play/preview"},
        {"move bar", bar(2, 387, false, true), inMain, 200, 0, 200, "Move bar"},
        {"left of the marker", bar(2, 387, false, true), inMain, 40, 0, 0, none},
        {"comment: button 4's empty place", bar(4, 387, false, true), inMain, 310, 0, 0, none},
        {"comment: button 5's empty place", bar(4, 387, false, true), inMain, 290, 0, 0, none},
        {"comment: strings", bar(4, 387, false, true), inMain, 325, 319, 319, "Comment Strings"},
        {"comment: move bar", bar(4, 387, false, true), inMain, 100, 0, 100, "Move bar"},
        {"comment: window button", bar(4, 387, false, true), inMain, 340, 337, 337, "Open Area as Window"},
        {"info: meta menu", bar(3, 387), inMain, 310, 301, 301, "Meta Menu"},
        {"info: row colour", bar(3, 387), inMain, 325, 319, 319, "Change row color"},
        {"info: no move bar", bar(3, 387), inMain, 200, 0, 0, none},
        {"info: first anchor", bar(3, 387), inMain, 30, 28, 28, none},
        {"info: a cell's right edge is still that cell", bar(3, 387), inMain, 44, 28, 28, none},
        {"info: anchors hidden", bar(3, 387), anchorsHidden, 30, 0, 0, none},
        {"info: beyond the last anchor", bar(3, 387), inMain, 170, 0, 0, none},
        {"Info window: first cell gets no band", bar(3, 298, true, false, "Info"), inMain, 5, 0, 0, none},
        {"Info window: second cell", bar(3, 298, true, false, "Info"), inMain, 20, 16, 16, none},
        {"Info window: no window button", bar(3, 298, true, false, "Info"), inMain, 260, 0, 0, none},
        {"top area: only the menu arrow", bar(1, 387), inMain, 380, 375, 375, none},
        {"top area: no drag-out handle", bar(1, 387), inMain, 360, 0, 0, none},
        {"top area: no window button", bar(1, 387), inMain, 345, 0, 0, none},
        {"top area: no move bar", bar(1, 387), inMain, 200, 0, 0, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaHeaderHover h = c.model.hover(c.x, c.settings);
        EXPECT_EQ(h.MOstart, c.band);
        EXPECT_EQ(h.TTstart, c.tooltipAt);
        EXPECT_EQ(h.Balloonhelp, c.tooltip);
        // The expected width is taken from the row's name: one containing "anchor" or "cell"
        // expects 16, any other 20. Renaming a row can therefore change what it checks. Rows
        // without a band are skipped, since their width has no meaning.
        if (c.band > 0) {
            EXPECT_EQ(h.MDwidth, QString::fromLatin1(c.name).contains(QLatin1String("anchor"))
                                         || QString::fromLatin1(c.name).contains(QLatin1String("cell"))
                                     ? 16
                                     : 20);
        }
    }
}

// On a narrow info bar only the cells that end left of startdb react.
TEST(AreaHeaderModel, AnchorHoverStopsBeforeStartdb)
{
    AreaHeaderSettings shown;
    shown.Ehideanker = 1;
    const AreaHeaderModel narrow = bar(3, 200);
    // A right edge still counts for its cell, so 92 gives cell 3 (76..92) and 108 gives cell 4
    // (92..108). From 109 on nothing reacts, although startdb is 114, because the next cell is not
    // drawn. Left of 28 there is no cell either.
    const struct {
        int x;
        int anchor;
    } cases[] = {{28, 0}, {92, 3}, {100, 4}, {108, 4}, {109, -1}, {112, -1}, {20, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(narrow.anchorAt(c.x, shown), c.anchor);
        EXPECT_EQ(narrow.hover(c.x, shown).MOstart, c.anchor < 0 ? 0 : 28 + 16 * c.anchor);
    }
}

TEST(AreaHeaderModel, PressesFindTheirButtons)
{
    AreaHeaderSettings s;
    s.ezu2 = 1;
    s.Ewarnneu = 1;
    s.Ehideanker = 1;
    using B = AreaHeaderModel::Button;
    // Overlaps go to the left button as they do for hovering: 320 lies in button 4 (301..321) and
    // in button 3 (319..339) and gives Presentation. The index decides what a button does, so the
    // same place is the row colour on bar 3 and the comment strings on bar 4.
    const struct {
        const char* name;
        AreaHeaderModel model;
        int x;
        B button;
        int anchor;
    } cases[] = {
        {"preview menu", bar(2, 387, false, true), 376, B::MenuArrow, -1},
        {"preview auto-play", bar(2, 387, false, true), 330, B::AutoPlay, -1},
        {"button 4 wins where it overlaps button 3", bar(2, 387, false, true), 320, B::Presentation, -1},
        {"preview presentation", bar(2, 387, false, true), 310, B::Presentation, -1},
        {"preview quick preview", bar(2, 387, false, true), 290, B::QuickPreview, -1},
        {"preview load marker", bar(2, 387, false, true), 66, B::LoadData, -1},
        {"preview window button", bar(2, 387, false, true), 340, B::WindowButton, -1},
        {"preview drag-out", bar(2, 387, false, true), 370, B::DragOut, -1},
        {"info row colour", bar(3, 387), 330, B::RowColour, -1},
        {"info meta menu", bar(3, 387), 310, B::MetaMenu, -1},
        {"info third anchor", bar(3, 387), 65, B::Anchor, 2},
        {"comment strings", bar(4, 387, false, true), 330, B::CommentStrings, -1},
        {"comment: nothing at button 4", bar(4, 387, false, true), 310, B::None, -1},
        {"top area: nothing at button 3", bar(1, 387), 320, B::None, -1},
        {"Quick Preview window by its index", bar(2, 359, true, false, "Quick Preview"), 260, B::QuickPreview, -1},
        {"Info window has no window button", bar(3, 298, true, false, "Info"), 260, B::None, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cell numbers start at 0, so -1 stands for no anchor; x 65 lies in 60..76 and gives 2. A
        // press on another zone must leave -1 here.
        int anchor = -1;
        EXPECT_EQ(c.model.buttonAt(c.x, s, &anchor), c.button);
        EXPECT_EQ(anchor, c.anchor);
    }
}
