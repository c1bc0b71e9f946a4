/*
 * Checks how the info list's cells are shaded, labelled, marked, measured and shortened. The first
 * tests feed tables of inputs to the free functions of InfoCellPainting and compare the returned
 * values; the later ones grab an InfoListbox into an image and read single pixels, so that the
 * same shades and markers are seen as drawn. The list and the functions take their settings from
 * globals in Masse and InfoListboxModul, which the fixture sets before it opens the list and puts
 * back afterwards. Rows are found by field id, so a test must open or add the area holding a row
 * before it probes that row.
 */
#include "infolist/InfoCellPainting.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "support/TempHome.h"

#include <QFontMetrics>
#include <QImage>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace InfoCellPainting;
using namespace InfoListboxModul;

// Drops the alpha and writes the three components as decimal text, so a failed comparison prints
// readable numbers. An invalid QColor gives "0,0,0", the same text as black, so the two cannot be
// told apart here.
QString rgb(const QColor& c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Compares the final colour after all steps of the shading: a base colour, a possible lightening,
// then the darkening of a selected row. One wrong step or a wrong order shows as a different
// triple.
TEST(InfoCellShades, EveryCellKindGetsItsShade)
{
    const QColor none;                   // a field nobody gave a colour
    const QColor black(0, 0, 0);
    const QColor rose(200, 100, 100);    // HSV value 0.78: lightened to 0.98
    const QColor pale(230, 200, 200);    // HSV value 0.90: lightened to the top, not past it
    const QColor dim(20, 40, 250);       // components below 30 darken to 0, not below
    const QColor label(245, 245, 245);
    // Selection takes 30 off each component of an ordinary row, stopping at 0: 255 gives 225, and
    // (20, 40, 250) gives (0, 10, 220). Lightening adds 0.2 to the HSV value: 200 of 255 is 0.78
    // and becomes 0.98, or 251, and the components of 100 grow in proportion to 125. A header
    // without colour goes from 232 to 212 when selected, while a coloured one loses 30 twice, so
    // 200 ends at 140.
    const struct {
        const char* name;
        // In order: the row's colour, whether the label column is darker, the colour of that
        // darker column, selected, header, and the column (0 for the label, 1 for the value).
        Shade shade;
        QString expected;
    } cases[] = {
        {"no colour, label column", {none, false, label, false, false, 0}, "255,255,255"},
        {"no colour, darker label column", {none, true, label, false, false, 0}, "245,245,245"},
        {"no colour, darker label column, value", {none, true, label, false, false, 1}, "255,255,255"},
        {"black counts as no colour", {black, true, label, false, false, 0}, "245,245,245"},
        {"black value stays white", {black, false, label, false, false, 1}, "255,255,255"},
        {"no colour selected", {none, false, label, true, false, 1}, "225,225,225"},
        {"darker label column selected", {none, true, label, true, false, 0}, "215,215,215"},
        {"coloured, both columns alike", {rose, false, label, false, false, 1}, "200,100,100"},
        {"coloured label column", {rose, true, label, false, false, 0}, "200,100,100"},
        {"coloured value lighter with the darker label column", {rose, true, label, false, false, 1}, "251,125,125"},
        {"lightened at the top stays in range", {pale, true, label, false, false, 1}, "255,222,222"},
        {"white lightened stays white", {QColor(255, 255, 254), true, label, false, false, 1}, "255,255,254"},
        {"coloured selected darkens once", {rose, false, label, true, false, 1}, "170,70,70"},
        {"darkening stops at 0", {dim, false, label, true, false, 0}, "0,10,220"},
        {"header", {none, false, label, false, true, 0}, "232,232,232"},
        {"header selected", {none, true, label, true, true, 1}, "212,212,212"},
        {"coloured header", {rose, true, label, false, true, 1}, "200,100,100"},
        {"coloured header selected darkens twice", {rose, false, label, true, true, 0}, "140,40,40"},
        {"coloured header selected stops at 0", {dim, false, label, true, true, 0}, "0,0,190"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rgb(cellShade(c.shade)), c.expected);
    }
    // The ground of a long value: lightened whatever the label column says, white without colour.
    EXPECT_EQ(rgb(clippedValueGround(rose, false)), "251,125,125");
    // Black counts as no colour here too, so the ground is white, and the selection takes off its
    // 30: 225.
    EXPECT_EQ(rgb(clippedValueGround(black, true)), "225,225,225");
}

// The look of a label depends on the field's id, the bits of the file kind, and the multi-edit and
// volume flags. The rows pair one field with different kinds, as field 12 does with a text file, a
// picture and a movie, to show which input decides.
TEST(InfoCellShades, LabelsApplyByKindAndTakeTheirFixedTexts)
{
    // The kinds are sets of bits, and bit 1 is part of each. The table's row with 16 alone stays
    // grey, so the JPEG bit does not blacken an EXIF label unless bit 1 is set with it. A movie
    // carries bit 1 as well, yet row 12 gets the movie's fixed text and not the picture's black
    // label.
    constexpr int kPicture = 1, kTiff = 1 | 2, kJpeg = 1 | 16, kNef = 1 | 128, kMovie = 0x4000 | 1;
    const struct {
        const char* name;
        int field, kind;
        bool multi, volume;
        LabelLook::Kind look;
        // Empty for each look but Fixed, the one kind that brings a text of its own.
        const char* text;
    } cases[] = {
        {"standard row of a plain file", 5, 0, false, false, LabelLook::Black, ""},
        {"volume relabels 6", 6, 0, false, true, LabelLook::Fixed, "Format"},
        {"volume relabels 10", 10, 0, false, true, LabelLook::Fixed, "Content"},
        {"volume keeps 11", 11, 0, false, true, LabelLook::Grey, ""},
        {"picture facts of a text file", 12, 0, false, false, LabelLook::Grey, ""},
        {"picture facts of a picture", 12, kPicture, false, false, LabelLook::Black, ""},
        {"movie row 11 left to the control", 11, kMovie, false, false, LabelLook::ControlDefault, ""},
        {"movie row 12", 12, kMovie, false, false, LabelLook::Fixed, "Size (W x H)"},
        {"movie row 14", 14, kMovie, false, false, LabelLook::Fixed, "Media Types"},
        {"movie row 19", 19, kMovie, false, false, LabelLook::Fixed, "-"},
        {"IPTC of a picture", 80, kPicture, false, false, LabelLook::Black, ""},
        {"IPTC of a text file", 85, 0, false, false, LabelLook::Grey, ""},
        {"IPTC in multi-edit", 85, 0, true, false, LabelLook::Black, ""},
        {"EXIF of a JPEG", 200, kJpeg, false, false, LabelLook::Black, ""},
        {"EXIF of a NEF", 227, kNef, false, false, LabelLook::Black, ""},
        {"EXIF of a TIFF", 200, kTiff, false, false, LabelLook::Grey, ""},
        {"EXIF of JPEG bit alone", 200, 16, false, false, LabelLook::Grey, ""},
        {"special of a picture", 22, kPicture, false, false, LabelLook::Black, ""},
        {"includes of a text file", 33, 0, false, false, LabelLook::Grey, ""},
        {"QuickTime of a movie", 130, kMovie, false, false, LabelLook::Black, ""},
        {"QuickTime of a picture", 130, kPicture, false, false, LabelLook::Grey, ""},
        {"path row", 72, 0, false, false, LabelLook::Black, ""},
        {"permissions", 44, 0, false, false, LabelLook::Black, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelLook look = labelLook(c.field, c.kind, c.multi, c.volume, 99, 162);
        EXPECT_EQ(look.kind, c.look);
        EXPECT_EQ(look.text, QString::fromLatin1(c.text));
    }
}

// The position in the template, counted from 1, is the field id less 79 for the IPTC fields and
// less 129 for the QuickTime fields: 85 and 135 both read position 6, which holds "5".
TEST(InfoCellShades, RuleMarkersReadTheTemplateDigitByField)
{
    // The first six digits equal their distance from the start, so the marker returned tells which
    // position was read. The "x" falls to field 86 and the "9" to field 87.
    const QString rules = QStringLiteral("012345x9");
    const struct {
        const char* name;
        QString rules;
        int field;
        const char* label;
        int marker;
    } cases[] = {
        {"first IPTC field reads position 1", rules, 80, "Headline", 0},
        {"IPTC field 85", rules, 85, "By-Line", 5},
        {"not a digit reads 0", rules, 86, "By-Line Title", 0},
        {"digit 9 is kept, and draws nothing", rules, 87, "O .Trans. Ref.", 9},
        {"past the end reads 0", rules, 95, "Prov./State", 0},
        {"QuickTime field 135 reads position 6", rules, 135, "Artist", 5},
        {"filler row has none", rules, 85, "-", kNoMarker},
        {"a field outside both ranges has none", rules, 40, "x", kNoMarker},
        {"no template: the blue square", QString(), 85, "By-Line", kNoRuleShown},
        {"no template, filler row: none", QString(), 85, "-", kNoMarker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The label is part of the decision: a "-" row has no marker even where the missing
        // template would otherwise give the blue square, so the filler test has to win over the
        // template test.
        EXPECT_EQ(ruleMarker(c.rules, c.field, QString::fromLatin1(c.label), 99, 162), c.marker);
    }
}

// A row takes 13 pixels per text line with font 1 and 14 with font 2, so 3 lines give 39 or 42.
// Line counts below 1 are taken as 1, which is why 0 gives 14 and -4 gives 13.
TEST(InfoCellShades, GeometryOfRowsAndLabels)
{
    const struct {
        int rows, font, height;
    } heights[] = {{3, 1, 39}, {3, 2, 42}, {0, 2, 14}, {-4, 1, 13}, {7, 2, 98}};
    for (const auto& c : heights) {
        SCOPED_TRACE(QStringLiteral("%1 rows, font %2").arg(c.rows).arg(c.font).toStdString());
        EXPECT_EQ(rowHeightFor(c.rows, c.font), c.height);
    }
    // Right-aligned, the label ends 7 pixels before the column's edge: 93 - 40 - 7 = 46. A label
    // of 120 would start at -34 and is held at 0.
    EXPECT_EQ(labelLeft(40, true, 93), 93 - 40 - 7);
    EXPECT_EQ(labelLeft(40, false, 93), 7);
    EXPECT_EQ(labelLeft(120, true, 93), 0) << "too wide: its start stays in sight";
}

// A cell shows what fits of its text; where it leaves text out, its last line ends in an
// ellipsis, and every line it keeps fits the cell.
TEST(InfoCellShades, ACellLeavingTextOutEndsInAnEllipsis)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const QString ellipsis(QChar(0x2026));
    const QString path = QStringLiteral("File System/home/anna/Pictures/2024 Holiday/Zürich/IMG_4711.jpg");
    // The widths of the path cases are fractions of this measured width, so the path needs the
    // intended number of lines whichever font the machine supplies.
    const int pathWidth = metrics.horizontalAdvance(path);
    // Cell values separate their lines with character 13, while shownText separates the lines it
    // returns with a line feed.
    const QChar cr(13);
    const struct {
        const char* name;
        QString text;
        int width, lines;
        QStringList expected;   // how each line shown begins, and whether it ends in "…"
    } cases[] = {
        {"a text that fits stays as it is", QStringLiteral("Report.txt"), 200, 1, {QStringLiteral("Report.txt")}},
        {"a path wider than the cell", path, pathWidth / 2, 1, {QStringLiteral("File System/…")}},
        {"a path that fits", path, pathWidth + 2, 1, {path}},
        {"a path over two lines that two lines hold", path, pathWidth * 2 / 3, 2, {path}},
        {"a path over three lines in two", path, pathWidth / 3 + 2, 2, {QStringLiteral("File System/"), QStringLiteral("…")}},
        {"the lines after a line end left out", QStringLiteral("1.00 K") + cr + QStringLiteral("1,024 Bytes"), 200, 1,
         {QStringLiteral("1.00 K…")}},
        {"a word wider than the cell", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
         metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLM")), 1, {QStringLiteral("ABCD…")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = shownText(c.text, font, c.width, c.lines);
        // A text that fits must come back unchanged, also when it needs two lines: no break is put
        // into it. The checks by line below would not fit such a result, so the case ends here.
        if (c.expected.size() == 1 && c.expected.first() == c.text) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        const QStringList lines = shown.split(QLatin1Char('\n'));
        // An assertion that ends the test, because the loop below indexes the expected lines by
        // the number of lines shown.
        ASSERT_EQ(lines.size(), c.expected.size()) << shown.toStdString();
        QString joined;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_LE(metrics.horizontalAdvance(lines[i]), c.width) << lines[i].toStdString();
            const QString& expected = c.expected[i];
            // The entry without its ellipsis is the required beginning of the line. For an entry
            // that is the ellipsis alone this beginning is empty, so just the line's end and its
            // width are checked.
            if (expected.endsWith(ellipsis)) {
                EXPECT_TRUE(lines[i].endsWith(ellipsis)) << lines[i].toStdString();
                EXPECT_TRUE(lines[i].startsWith(expected.chopped(1))) << lines[i].toStdString();
                // The ellipsis is not part of the cell's text and must stay out of the string
                // compared with it below.
                joined += lines[i].chopped(1);
            } else {
                // A line expected without an ellipsis must not have one, so a text cut on its
                // second line does not show a cut on its first.
                EXPECT_FALSE(lines[i].endsWith(ellipsis)) << lines[i].toStdString();
                EXPECT_TRUE(lines[i].startsWith(expected)) << lines[i].toStdString();
                joined += lines[i];
            }
        }
        // What is shown is the text's beginning, nothing in it changed.
        QString flat = c.text;
        // The line ends are taken out because the joined lines hold none. Any other character lost
        // at a break, such as a space, would make the comparison fail.
        flat.remove(cr);
        EXPECT_TRUE(flat.startsWith(joined)) << joined.toStdString();
    }
}

// An info list drawn offscreen, probed pixel by pixel.
class InfoListPaintTest : public TempHomeTest {
protected:
    // GoogleTest builds the fixture, and with it the list, before this runs. The globals are
    // therefore set first and the list is opened last, so that its rows, font and widths come from
    // the values given here and not from those an earlier test left.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        EEsorting.fill(0);
        MInfoLIstboxOpen();
        EEInfovisible.fill(0);
        EEinfocellColor.fill(QColor());
        for (bool* flag : {&ginfoisopen, &Gspecialisopen, &Gspecial2isopen, &GiptcIsOpen, &GExifisopen, &Gpathisopen,
                           &gpermisopen, &GVolisopen})
            *flag = false;
        // Without a template the user-data rows start in the state that draws the small blue
        // square.
        EEIptcpropertyString.clear();
        // TearDown reads these back by index, so both places must keep the same order. The flag is
        // held as 0 or 1 among the integers.
        m_saved = {Masse::EInfoShowLInes, Masse::Eusedarkercolorincol0, Masse::EinfoFontsize, EEinforowcount};
        // These values give the plain look the pixel tests start from: no lines between rows, a
        // white label column, and rows of one line in font 2, 14 pixels high.
        Masse::EInfoShowLInes = 1;
        Masse::Eusedarkercolorincol0 = false;
        Masse::EinfoFontsize = 2;
        EEinforowcount = 1;
        list.resize(300, 600);
        list.Mopen();
        list.Mopeninfo();
    }
    // Restores the globals saved in SetUp. Einfoleft and Esystemfontsize are not among them, so a
    // test that changes one of these has to put it back itself.
    void TearDown() override
    {
        Masse::EInfoShowLInes = m_saved[0];
        Masse::Eusedarkercolorincol0 = m_saved[1];
        Masse::EinfoFontsize = m_saved[2];
        EEinforowcount = m_saved[3];
        EEinfocellColor.fill(QColor());
        EEIptcpropertyString.clear();
        TempHomeTest::TearDown();
    }

    // Column 3 of a row holds its field id as text. The search returns the first match, or -1 when
    // the row's area is closed or was not filled.
    int rowOf(int fieldId) const
    {
        for (int row = 0; row < list.ListCount(); ++row) {
            if (list.Cell(row, 3).toInt() == fieldId)
                return row;
        }
        return -1;
    }
    // A pixel of a row, x in the list, y from the row's top.
    QString probe(int fieldId, int x, int y)
    {
        const int row = rowOf(fieldId);
        // This text equals no colour triple, so a missing row fails the comparison and names the
        // reason.
        if (row < 0)
            return QStringLiteral("no row");
        // Grabbing renders the viewport at once, so a setting changed just before is seen without
        // running the event loop. Rows are as high as one another and the scroll position counts
        // rows: row 3 of an unscrolled list with 14-pixel rows starts at y = 42.
        const QImage image = list.viewport()->grab().toImage();
        return rgb(image.pixelColor(x, (row - list.ScrollPosition()) * list.DefaultRowHeight() + y));
    }
    // The darkest grey of a rectangle of a row: the colour its text was drawn in.
    int darkest(int fieldId, const QRect& area)
    {
        // The row number is used as it is, with neither a scroll offset nor a check for -1:
        // callers need the row to exist and the list to stand at its top.
        const int row = rowOf(fieldId);
        const QImage image = list.viewport()->grab().toImage();
        // Starts at white, so an area where nothing dark was drawn returns the grey of its ground.
        int least = 255;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                least = std::min(least, qGray(image.pixel(x, row * list.DefaultRowHeight() + y)));
        return least;
    }

    InfoListbox list;
    std::array<int, 4> m_saved{};
};

TEST_F(InfoListPaintTest, RowsAreDrawnWithTheirShadesTrianglesLinesAndMarkers)
{
    const int standard = 1, special = 190, creation = 4, modified = 5;
    const int h = list.DefaultRowHeight();
    // The probes below rely on this height: with 14 pixels, h - 1 is the row's last pixel line,
    // where the separating lines are drawn.
    ASSERT_EQ(h, 14);
    const int value = 93 + 150;   // inside the value column, clear of text and arrows

    EXPECT_EQ(probe(standard, 90, 2), "232,232,232") << "header row";
    EXPECT_EQ(probe(standard, value, 2), "232,232,232");
    EXPECT_EQ(probe(standard, value, h - 1), "200,200,200") << "header's bottom line";
    EXPECT_EQ(probe(standard, 5, 3), "100,100,100") << "open area: triangle pointing down";
    EXPECT_EQ(probe(special, 2, 6), "100,100,100") << "closed area: triangle pointing right";
    EXPECT_EQ(probe(special, 8, 3), "232,232,232") << "the down triangle's corner stays empty";
    EXPECT_EQ(probe(creation, 2, 5), "255,255,255") << "a row without colour";

    // The colours are indexed by field id, not by row. The numbers expected below are those
    // cellShade gives for the same rose in the table above.
    EEinfocellColor[creation] = QColor(200, 100, 100);
    Masse::Eusedarkercolorincol0 = true;
    EXPECT_EQ(probe(creation, 2, 5), "200,100,100");
    EXPECT_EQ(probe(creation, value, 5), "251,125,125");
    EXPECT_EQ(probe(modified, 2, 5), "245,245,245") << "the darker label column of a row without colour";

    list.setListIndex(rowOf(creation));
    EXPECT_EQ(probe(creation, 2, 5), "170,70,70");
    // Moving the selection to the header also frees the creation row; the header goes from 232 to
    // 212, darkened by 20 and not by 30.
    list.setListIndex(rowOf(standard));
    EXPECT_EQ(probe(standard, 90, 2), "212,212,212");

    // With the setting at 1 the last pixel line shows the cell's own shade. At 2 it becomes a
    // line, 220 in the label column and 230 in the value column, while a header draws its line of
    // 200 under both settings.
    EXPECT_EQ(probe(modified, 2, h - 1), "245,245,245") << "no row lines";
    Masse::EInfoShowLInes = 2;
    EXPECT_EQ(probe(modified, 2, h - 1), "220,220,220");
    EXPECT_EQ(probe(modified, value, h - 1), "230,230,230");
    EXPECT_EQ(probe(standard, value, h - 1), "200,200,200") << "a header keeps its own line";
}

TEST_F(InfoListPaintTest, LabelSwatchArrowsAndLabelColours)
{
    const int typeCreator = 2, label = 3, creation = 4;
    // Read from the list, since the label column's width depends on the font; the x positions
    // below are counted from the start of the value column.
    const int c0 = list.Columnwidth0();
    list.setGlab(6);
    list.setLabelc(QColor(250, 30, 30));
    EXPECT_EQ(probe(label, c0 + 3, 3), "250,30,30") << "the label swatch before the label's name";

    // The arrows of the type and creator halves, and the pressed one darkened from its left.
    EXPECT_EQ(probe(typeCreator, c0 + 36 + 7, 5), "0,0,0");
    EXPECT_EQ(probe(typeCreator, c0 + 88 + 7, 5), "0,0,0");
    // An attribute row's arrow stands at the value column's right end.
    const int button = c0 + list.Columnwidth1() - 15;
    EXPECT_EQ(probe(creation, button + 7, 5), "0,0,0") << "an attribute row's pop-up arrow";
    // Takes a row number, with -1 for no arrow pressed. The pixel probed lies beside the arrow's
    // black shape, so it shows the button's ground: 220 while pressed, 255 otherwise.
    list.setButtdown(rowOf(creation));
    EXPECT_EQ(probe(creation, button + 1, 10), "220,220,220");
    list.setButtdown(-1);
    EXPECT_EQ(probe(creation, button + 1, 10), "255,255,255");

    // EXIF labels are black for a JPEG and grey for a TIFF.
    list.MopenEXIF();
    list.setFileKind(1 | 16);
    // Text edges are smoothed, so thin strokes may not reach the full text colour. The checks
    // therefore use a limit and a range, not one exact grey. The rectangle stays inside the label
    // column and above the row's bottom line.
    EXPECT_LT(darkest(200, QRect(1, 1, 90, 11)), 60);
    list.setFileKind(1 | 2);
    const int grey = darkest(200, QRect(1, 1, 90, 11));
    EXPECT_GE(grey, 140);
    EXPECT_LE(grey, 160);
}

TEST_F(InfoListPaintTest, TemplateRowsShowTheirRules)
{
    // Two rows of the user-data area as its filler makes them, and a filler row.
    const int base = list.headerKey(kAreaUserData);
    // Column 2 is the sort key. Keys just above the header's place the rows directly under that
    // header once the list is sorted, wherever AddRow put them.
    list.AddRow(QStringList{QStringLiteral("Headline"), QString(), QString::number(base + 2), QStringLiteral("80")});
    list.AddRow(QStringList{QStringLiteral("Caption"), QString(), QString::number(base + 3), QStringLiteral("81")});
    list.AddRow(QStringList{QStringLiteral("-"), QString(), QString::number(base + 4), QStringLiteral("82")});
    // The comparison is numeric: as text, a key of 10 would sort before 9. A negative difference
    // puts the first row ahead.
    list.model().Sort(2, [](const QStringList& a, const QStringList& b, int column) {
        return a.value(column).toInt() - b.value(column).toInt();
    });
    // The rows must lie within the visible part of the list, because the grabbed image holds
    // nothing else.
    list.setScrollPosition(0);

    EXPECT_EQ(probe(80, 2, 14 / 2 + 1), "190,190,255") << "no template: the small blue square";
    EXPECT_EQ(probe(82, 2, 14 / 2 + 1), "255,255,255") << "none on a filler row";

    EEIptcpropertyString = QStringLiteral("1");   // Caption lies past its end: rule 0
    // The centre of the circle tells the rules apart: empty for rule 1, filled grey for rule 0,
    // red for rule 4. The pixel at x = 1 lies on the outline and proves that rule 1 draws a circle
    // at all.
    EXPECT_EQ(probe(80, 5, 6), "255,255,255") << "rule 1: the circle's outline, empty inside";
    EXPECT_EQ(probe(80, 1, 6), "80,80,80");
    EXPECT_EQ(probe(81, 5, 6), "80,80,80") << "rule 0: the filled circle";
    EEIptcpropertyString = QStringLiteral("4");
    EXPECT_EQ(probe(80, 5, 6), "150,0,0");
}

TEST_F(InfoListPaintTest, ColumnWidthsAlignmentAndRowHeightFollowTheSettings)
{
    list.resize(300, 200);
    list.SetColumnwidths();
    EXPECT_GE(list.Columnwidth0(), 93);
    // Label and value columns share 284 of the 300 pixels: a label column of 93 leaves 191. The
    // sort key and the field id have width 0, so they stay readable through Cell but are not seen.
    EXPECT_EQ(list.ColumnWidths(), QStringLiteral("%1,%2,0,0").arg(list.Columnwidth0()).arg(300 - 16 - list.Columnwidth0()));

    EEinforowcount = -2;
    Masse::EinfoFontsize = 1;
    list.setrowheight();
    // Unlike rowHeightFor, setrowheight also writes the corrected line count back to the global,
    // so -2 becomes 1, and stores the resulting height of 13.
    EXPECT_EQ(EEinforowcount, 1);
    EXPECT_EQ(EEinfoRowHeight2, 13);
    EEinforowcount = 3;
    Masse::EinfoFontsize = 2;
    list.setrowheight();
    EXPECT_EQ(list.DefaultRowHeight(), 42);

    const bool saved = Masse::Einfoleft;
    Masse::Einfoleft = true;
    list.setAlignment();
    EXPECT_FALSE(list.labelsRightAligned());
    EXPECT_EQ(list.labelAlignmentOffset(), 7);
    Masse::Einfoleft = false;
    list.setAlignment();
    EXPECT_TRUE(list.labelsRightAligned());
    EXPECT_EQ(list.labelAlignmentOffset(), 3);
    Masse::Einfoleft = saved;

    // 0x48 is the character code of "H".
    EXPECT_EQ(InfoListbox::msignature(0x48), "H");
}

// Written through the settings model, as the preferences window and the list's own menu write
// them, the font, row height and label alignment reach the list with nothing else called; so
// does a read of the whole preferences file.
TEST_F(InfoListPaintTest, TheListFollowsItsLookWhenTheSettingsChange)
{
    const bool savedLeft = Masse::Einfoleft;
    const int savedHeight = EEinfoRowHeight2;
    // The guard restores both globals on every way out of the test, including an early return.
    const auto restore = qScopeGuard([&] {
        Masse::Einfoleft = savedLeft;
        EEinfoRowHeight2 = savedHeight;
    });
    SettingsModel& settings = SettingsModel::shared();
    const auto textSize = [this] { return list.font().pixelSize(); };

    // Starts from the opposite alignment, so that the write below is a real change and the new
    // state cannot be left over.
    Masse::Einfoleft = false;
    list.setAlignment();
    settings.write(Masse::Stored::Einfoleft, true);
    EXPECT_FALSE(list.labelsRightAligned());
    EXPECT_EQ(list.labelAlignmentOffset(), 7);

    // The line count is 1 here, so a height worked out anew for font 1 would be 13. Expecting 39
    // shows that the list takes the stored height when the font size changes.
    EEinfoRowHeight2 = 39;
    settings.write(Masse::Stored::EinfoFontsize, 1);
    EXPECT_EQ(list.DefaultRowHeight(), 39);
    EXPECT_EQ(textSize(), Masse::esystemfontsizeS);

    // Values read from a file: no write names them.
    Masse::Einfoleft = false;
    // Assigned directly, these values reach the globals without any notice to the list. The single
    // call below has to make it take up font, height and alignment together.
    Masse::EinfoFontsize = 2;
    EEinfoRowHeight2 = 42;
    settings.announceAllChanged();
    EXPECT_TRUE(list.labelsRightAligned());
    EXPECT_EQ(list.DefaultRowHeight(), 42);
    EXPECT_EQ(textSize(), Masse::Esystemfontsize);
}

// Every label of the shipped field table and every area header fits the label column whole,
// right-aligned or not, in the list's bold font of either size: none starts left of the column
// ("istance") or runs past it.
TEST_F(InfoListPaintTest, EveryLabelFitsTheLabelColumn)
{
    for (const int size : {1, 2}) {
        Masse::EinfoFontsize = size;
        // Opening the list again makes it take the new font size and set its column width for it,
        // before the labels are measured.
        list.Mopen();
        EXPECT_EQ(list.ColumnWidth(0), list.Columnwidth0());
        // Bold letters run wider than plain ones, so the measurement uses the bold variant of the
        // list's font.
        QFont bold = list.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        QStringList labels;
        for (const InfoHeader& header : kInfoHeaders)
            labels << QString::fromLatin1(header.text);
        for (const QString& label : EEinfoBezeichnerStandard)
            labels << label;
        for (const bool rightAligned : {true, false}) {
            for (const QString& label : labels) {
                SCOPED_TRACE(QStringLiteral("font %1, %2: %3").arg(size).arg(rightAligned ? "right" : "left", label).toStdString());
                const int width = metrics.horizontalAdvance(label);
                const int left = labelLeft(width, rightAligned, list.Columnwidth0());
                EXPECT_GE(left, 0);
                // labelLeft never returns less than 0, so a label too wide for right alignment
                // shows up here: 120 wide in a column of 93, it starts at 0 and ends at 120. Left
                // alignment is the stricter case, as the 7 pixels in front count too: a width of
                // 90 would end at 97.
                EXPECT_LE(left + width, list.Columnwidth0());
            }
        }
    }
}

// A value of several lines in a row of one line shows its first line only: the next line is
// not drawn, not even the tops of its letters that a font smaller than the row has room for.
TEST_F(InfoListPaintTest, ALineTheRowHasNoRoomForIsNotDrawn)
{
    const auto restore = qScopeGuard([saved = Masse::Esystemfontsize] { Masse::Esystemfontsize = saved; });
    // The smaller size set as the list sets it when it is built.
    Masse::Esystemfontsize = 8;
    ControlFonts::setTextSize(&list, Masse::Esystemfontsize);
    const int h = list.DefaultRowHeight();
    const int lineSpacing = QFontMetrics(list.font()).lineSpacing();
    // The test needs spare pixels under the first line, or the area examined below would be empty
    // and prove nothing. The row height stays at 14 although the font shrinks.
    ASSERT_LT(lineSpacing + 2, h) << "no room for a part of a second line";
    const QChar cr(13);
    const struct {
        const char* name;
        int fieldId;
        QString value;
    } cases[] = {
        {"the Size row", 9, QStringLiteral("1.00 K o.d. (0.50 K Data)") + cr + QStringLiteral("1,024 Bytes") + cr
                                + QStringLiteral("512 Bytes Data") + cr + QStringLiteral("0 Bytes Resource")},
        {"a short value", 10, QStringLiteral("Hg") + cr + QStringLiteral("THE SECOND LINE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = rowOf(c.fieldId);
        ASSERT_GE(row, 0);
        list.setCell(row, 1, c.value);
        // The value column from the first line's bottom to the row's bottom line, clear of
        // the Size row's picture at the right.
        const QRect below(list.Columnwidth0() + 1, lineSpacing, list.Columnwidth1() - 20, h - 1 - lineSpacing);
        // With a line spacing of 10, for example, this area covers y = 10 to 12, leaving out the
        // row's last pixel line at 13. White ground gives 255, while letter tops would fall well
        // below the limit.
        EXPECT_GE(darkest(c.fieldId, below), 200) << "a part of the second line is drawn";
        // Guards the check above: a cell in which nothing was drawn would pass that one, but not
        // this.
        EXPECT_LT(darkest(c.fieldId, QRect(list.Columnwidth0() + 1, 0, list.Columnwidth1() - 20, lineSpacing)), 100)
            << "the first line is not drawn";
    }
}

}
