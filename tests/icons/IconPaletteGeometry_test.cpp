/*
 * Checks the layout arithmetic of the icon palette: the sizes of grid, canvas and window, which
 * icon or header area a point belongs to, and the text of the status line. A geometry object is
 * built from icon size, gap, icon count and a width limit, and is then asked with plain
 * coordinates, so the tests need no window. The header takes the top 15 pixels and the icons
 * follow below it.
 */
#include "icons/IconPaletteGeometry.h"

#include <gtest/gtest.h>

namespace {

using Area = IconPaletteGeometry::Area;

TEST(IconPaletteGeometry, GridAndWindowSizesFollowIconSizeAndCount)
{
    // Columns are the whole steps of raster + 5 that fit the limit, and the width is those steps
    // plus 5: 423 / 37 gives 11, and 11 * 37 + 5 = 412. The height is 27 plus raster + 10 for each
    // row, with one row even for no icons: 12 icons of 32 px need 2 * 42 + 27 = 111. The window is
    // 31 higher than the canvas.
    const struct {
        int raster;
        int count;
        int limit;
        int columns;
        int rows;
        QSize canvas;
        QSize window;
    } cases[] = {
        {16, 0, 365, 17, 1, {362, 53}, {362, 84}},
        {16, 1, 365, 17, 1, {362, 53}, {362, 84}},
        {16, 40, 365, 17, 3, {362, 105}, {362, 136}},
        {32, 0, 423, 11, 1, {412, 69}, {412, 100}},
        {32, 11, 423, 11, 1, {412, 69}, {412, 100}},
        {32, 12, 423, 11, 2, {412, 111}, {412, 142}},
        {64, 1, 515, 7, 1, {488, 101}, {488, 132}},
        {64, 15, 515, 7, 3, {488, 249}, {488, 280}},
        {128, 0, 729, 5, 1, {670, 165}, {670, 196}},
        {128, 6, 729, 5, 2, {670, 303}, {670, 334}},
        // Another size keeps the limit it was given.
        {20, 13, 300, 12, 2, {305, 87}, {305, 118}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raster << " px, " << c.count << " icons");
        // The 300 matters only for the raster of 20; the other sizes bring their own limit.
        const IconPaletteGeometry geo(c.raster, 5, c.count, 300);
        EXPECT_EQ(geo.widthLimit(), c.limit);
        EXPECT_EQ(geo.columns(), c.columns);
        EXPECT_EQ(geo.rows(), c.rows);
        EXPECT_EQ(geo.canvasSize(), c.canvas);
        EXPECT_EQ(geo.windowSize(), c.window);
        if (c.count > 0) {
            // The last icon lies inside the canvas, clear of the status line's text.
            const QRect last = geo.iconRect(c.count - 1);
            EXPECT_LE(last.right(), c.canvas.width() - 5);
            EXPECT_LT(last.bottom(), c.canvas.height() - 12);
        }
    }
}

TEST(IconPaletteGeometry, ClicksHitOnlyCellsOfStoredIcons)
{
    // 32 px, 12 icons: 11 columns of pitch 37 in 412 pixels, the grid from y = 15.
    const IconPaletteGeometry geo(32, 5, 12, 300);
    EXPECT_EQ(geo.iconRect(0), QRect(5, 20, 32, 32));
    EXPECT_EQ(geo.iconRect(11), QRect(5, 57, 32, 32));
    // A cell includes the gap left of its icon: x = 38 lies past icon 0, which ends at 36, and
    // counts as icon 1, drawn from 42. Eleven columns end at 407, so 408 hits nothing although it
    // is still inside the canvas.
    const struct {
        const char* where;
        int x;
        int y;
        int index;
    } cases[] = {
        {"first icon", 20, 30, 0},
        {"gap left of the second", 38, 30, 1},
        {"last column", 390, 30, 10},
        {"strip right of the last column", 408, 30, -1},
        {"second row, first icon", 10, 60, 11},
        {"second row after the last icon", 60, 60, -1},
        {"header above the first icon", 20, 10, -1},
        {"left edge", 0, 30, -1},
        {"right edge", 412, 30, -1},
        {"outside below", 20, 200, -1},
        {"outside left", -5, 30, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(geo.iconAt(c.x, c.y), c.index);
    }
}

TEST(IconPaletteGeometry, HeaderAreasAreAskedInOrderAndDrawnWhereTheyHit)
{
    const IconPaletteGeometry geo(32, 5, 0, 300);   // W = 412
    // Borders are tested from both sides: Size64 takes x from 298 to 322, and the header takes y
    // from 1 to 14, so 0 and 15 hit nothing.
    const struct {
        int x;
        int y;
        Area area;
    } hits[] = {
        {411, 7, Area::Delete}, {348, 7, Area::Delete}, {347, 7, Area::None},   // W - 65 belongs to none
        {346, 7, Area::Size128}, {323, 7, Area::Size128}, {322, 7, Area::Size64},
        {298, 7, Area::Size64},  {297, 7, Area::Size32},  {273, 7, Area::Size32},
        {272, 7, Area::Size16},  {248, 7, Area::Size16},  {247, 7, Area::None},
        {300, 0, Area::None},    {300, 15, Area::None},   {300, 1, Area::Size64},   {300, 14, Area::Size64},
    };
    for (const auto& h : hits) {
        SCOPED_TRACE(testing::Message() << h.x << "," << h.y);
        EXPECT_EQ(geo.areaAt(h.x, h.y), h.area);
    }
    // The painted ranges differ from the hit ranges: Size64 is filled from 292 to 316 but hit from
    // 298 to 322. A label starts 5 pixels inside its fill, and the separators are the left edges
    // of the five fills.
    const struct {
        Area area;
        QRect fill;
        int labelX;
        const char* label;
        const char* result;
    } drawn[] = {
        {Area::Delete, {352, 0, 200, 15}, 357, "Delete", "delete"},
        {Area::Size128, {317, 0, 35, 15}, 322, "128", "128"},
        {Area::Size64, {292, 0, 25, 15}, 297, "64", "64"},
        {Area::Size32, {267, 0, 25, 15}, 272, "32", "32"},
        {Area::Size16, {242, 0, 25, 15}, 247, "16", "16"},
    };
    for (const auto& d : drawn) {
        SCOPED_TRACE(d.label);
        EXPECT_EQ(geo.highlight(d.area), d.fill);
        EXPECT_EQ(geo.labelX(d.area), d.labelX);
        EXPECT_EQ(IconPaletteGeometry::label(d.area), QString::fromLatin1(d.label));
        EXPECT_EQ(IconPaletteGeometry::result(d.area), QString::fromLatin1(d.result));
    }
    EXPECT_EQ(geo.separators(), (QList<int>{242, 267, 292, 317, 352}));
}

TEST(IconPaletteGeometry, StatusLineSaysWhatAClickWouldDo)
{
    const IconPaletteGeometry geo(32, 5, 2, 300);
    // With two icons stored, x = 100 falls into the third cell, which is empty, so the general
    // hint appears. Over the first icon the command flag chooses between two texts.
    const struct {
        int x;
        int y;
        bool command;
        const char* text;
    } cases[] = {
        {20, 30, false, "Hold Apple key to delete this icon"},
        {20, 30, true, "Delete this icon"},
        {380, 7, false, "Delete custom icons of seleted files/folders"},
        {330, 7, true, "Set icon size to 128 px"},
        {260, 7, false, "Set icon size to 16 px"},
        {100, 30, false, "To add icons, drop files/folders to the icon palette icon"},
        {408, 30, true, "To add icons, drop files/folders to the icon palette icon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(geo.status(c.x, c.y, c.command), QString::fromLatin1(c.text));
    }
    // W - 180 = 232 pixels of room for the name.
    EXPECT_EQ(geo.shownName(QStringLiteral("A rather long icon name"), 233), QStringLiteral("A rather long i"));
    // A name exactly as wide as the room stays whole; one pixel more cuts it to 15 characters.
    EXPECT_EQ(geo.shownName(QStringLiteral("A rather long icon name"), 232), QStringLiteral("A rather long icon name"));
}

}
