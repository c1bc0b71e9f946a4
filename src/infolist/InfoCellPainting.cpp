// The info list's cells: shades, labels, markers and the paint handlers that apply them; the
// list's column widths' partners here are the label alignment and the row height.
#include "infolist/InfoCellPainting.h"

#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/InfoListLinks.h"

#include "controls/QuickdrawTextModul.h"
#include "filesystem/Labels.h"
#include "foundation/Exc.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <exception>

using namespace InfoListboxModul;

namespace InfoCellPainting {

namespace {

constexpr int kDarkenStep = 30;
constexpr double kLightenStep = 0.2;
constexpr int kLabelMargin = 7;

bool within(int value, int first, int last)
{
    return value >= first && value <= last;
}

}

// Black stands for no colour, like an invalid colour, so a row set to black is painted as an
// uncoloured one.
bool hasRowColor(const QColor& color)
{
    return color.isValid() && color.rgb() != qRgb(0, 0, 0);
}

// Raises the HSV value and keeps hue and saturation: (100, 150, 200) becomes about (126, 188,
// 251). The value stops at 1, so a colour whose strongest channel is already 255 comes back
// unchanged.
QColor lighten(const QColor& color)
{
    const QColor hsv = color.toHsv();
    const double value = std::min(1.0, hsv.valueF() + kLightenStep);
    return QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), static_cast<float>(value)).toRgb();
}

QColor darken(const QColor& color)
{
    return QColor(std::max(0, color.red() - kDarkenStep), std::max(0, color.green() - kDarkenStep),
                  std::max(0, color.blue() - kDarkenStep));
}

QColor cellShade(const Shade& shade)
{
    const bool coloured = hasRowColor(shade.rowColor);
    if (shade.header) {
        if (!coloured)
            return shade.selected ? QColor(212, 212, 212) : QColor(232, 232, 232);
        // A coloured header is its label shade, darkened once more when selected.
        const QColor label = shade.selected ? darken(shade.rowColor) : shade.rowColor;
        // The second darkening: a selected header of (200, 180, 160) ends as (140, 120, 100).
        return shade.selected ? darken(label) : label;
    }
    QColor label = Qt::white;
    QColor value = Qt::white;
    if (!coloured) {
        if (shade.darkerLabelColumn)
            label = shade.labelColumnShade;
    } else {
        label = shade.rowColor;
        value = shade.darkerLabelColumn ? lighten(shade.rowColor) : shade.rowColor;
    }
    // Selection comes last, on top of whichever shade was chosen, so a white cell becomes (225,
    // 225, 225).
    if (shade.selected) {
        label = darken(label);
        value = darken(value);
    }
    return shade.column == 0 ? label : value;
}

// Matches the value shade cellShade gives a body row with darkerLabelColumn set: lightened first,
// then darkened when selected. The clipped text image is filled with it because it covers the
// cell's own background.
QColor clippedValueGround(const QColor& rowColor, bool selected)
{
    const QColor ground = hasRowColor(rowColor) ? lighten(rowColor) : QColor(Qt::white);
    return selected ? darken(ground) : ground;
}

namespace {

// Indexed by field, 6 to 10 here and 12 to 14 in kMovieLabels, so order and length are tied to the
// field numbers in labelLook.
const char* const kVolumeLabels[] = {"Format", "Capacity", "Available", "Used", "Content"};
const char* const kMovieLabels[] = {"Size (W x H)", "Duration", "Media Types"};

}

QStringList fixedLabels()
{
    QStringList labels;
    for (const char* label : kVolumeLabels)
        labels << QString::fromLatin1(label);
    for (const char* label : kMovieLabels)
        labels << QString::fromLatin1(label);
    return labels;
}

// Picks a label's look from the field's range and the file kind's bits. The first matching range
// wins: a lastIptc of 130 or more would take rows from the range that starts there, and fields in
// no range, such as 28 and 29, get the default look.
LabelLook labelLook(int fieldId, int fileKind, bool iptcmulti, bool isvolume, int lastIptc, int lastQtud)
{
    const bool picture = fileKind & 1;
    const bool movie = fileKind & 0x4000;
    // Must come before the test for 2 to 10, which would take these rows too. Field 7 gives index
    // 1, "Capacity".
    if (isvolume && within(fieldId, 6, 10))
        return {LabelLook::Fixed, QString::fromLatin1(kVolumeLabels[fieldId - 6])};
    const auto black = [](bool applies) { return LabelLook{applies ? LabelLook::Black : LabelLook::Grey, {}}; };
    if (within(fieldId, 2, 10))
        return {};
    if (within(fieldId, 11, 19)) {
        // A movie's facts stand in the rows of a picture's, under labels of their own.
        if (movie) {
            if (fieldId == 11)
                return {LabelLook::ControlDefault, {}};
            return {LabelLook::Fixed, fieldId <= 14 ? QString::fromLatin1(kMovieLabels[fieldId - 12]) : QStringLiteral("-")};
        }
        return black(picture);
    }
    if (within(fieldId, 80, lastIptc))
        return black(iptcmulti || picture);
    // Black needs bits 1 and 16 together, or bit 128 alone.
    if (within(fieldId, 200, 227))
        return black((fileKind & 17) == 17 || (fileKind & 128));
    if (within(fieldId, 20, 27) || within(fieldId, 30, 39))
        return black(picture);
    if (within(fieldId, 130, lastQtud))
        return black(movie);
    return {};
}

// Positions count from 1. With rules "301", position 1 gives 3, while position 4 gives 0, as does
// a character that is no digit; a missing rule thus reads as rule 0.
int ruleAt(const QString& rules, int position)
{
    if (position < 1 || position > rules.size())
        return 0;
    const QChar c = rules.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.digitValue() : 0;
}

// Both field ranges read the same string from position 1: field 82 with rules "0312" gives
// position 3, rule 1. An empty string marks any row whose label is not a dash, even one outside
// both ranges.
int ruleMarker(const QString& rules, int fieldId, const QString& label, int lastIptc, int lastQtud)
{
    if (label == QLatin1String("-"))
        return kNoMarker;
    if (rules.isEmpty())
        return kNoRuleShown;
    if (within(fieldId, 80, lastIptc))
        return ruleAt(rules, fieldId - 79);
    if (within(fieldId, 130, lastQtud))
        return ruleAt(rules, fieldId - 129);
    return kNoMarker;
}

int rowHeightFor(int rowCount, int infoFontSize)
{
    return std::max(rowCount, 1) * (infoFontSize == 1 ? 13 : 14);
}

// Right-aligned, a 60 pixel text in a 100 pixel column starts at 33 and leaves the margin of 7;
// one wider than 93 starts at 0 and runs into the margin.
int labelLeft(int textWidth, bool rightAligned, int columnWidth)
{
    return rightAligned ? std::max(0, columnWidth - textWidth - kLabelMargin) : kLabelMargin;
}

// With a base of 90, a widest label of 50 gives 90, 100 gives 114 and 200 gives 180. The base must
// not be negative, or the clamp's bounds would cross.
int labelColumnWidth(int widestLabel, int baseWidth)
{
    return std::clamp(widestLabel + 2 * kLabelMargin, baseWidth, 2 * baseWidth);
}

// Rounds down to whole lines so that no line is cut through: 42 pixels at a spacing of 13 give 39.
// At least one line is granted, even if the row is lower than it.
int shownTextHeight(int rowHeight, int lineSpacing)
{
    const int spacing = std::max(1, lineSpacing);
    return std::max(1, rowHeight / spacing) * spacing;
}

// Lays the text out to learn where each line starts, then rebuilds the lines that fit with hard
// breaks, so the caller's drawing breaks at the same places. Paragraphs A, B and C in two lines
// come out as A and, if the width allows, B with an ellipsis.
QString shownText(const QString& text, const QFont& font, int width, int lines)
{
    // Line ends of either kind break lines (values keep the Mac's); a word wider than the cell
    // breaks where it must.
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator).replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        starts.append(line.textStart());
    }
    layout.endLayout();
    const int shown = std::max(lines, 1);
    if (starts.size() <= shown)
        return text;
    QStringList kept;
    for (int i = 0; i + 1 < shown; ++i)
        kept.append(laid.mid(starts[i], starts[i + 1] - starts[i]).remove(QChar::LineSeparator));
    // The last line takes what it can of the rest of its paragraph; a paragraph that fits whole
    // still ends in the ellipsis for the paragraphs left out after it.
    const qsizetype start = starts[shown - 1];
    const qsizetype breakAt = laid.indexOf(QChar::LineSeparator, start);
    const QString paragraph = laid.mid(start, breakAt < 0 ? -1 : breakAt - start);
    QString last = QuickdrawTextModul::TruncText(paragraph, width, font);
    // Unchanged means nothing was cut. The ellipsis is added by hand and the text cut again, since
    // the longer text may no longer fit.
    if (last == paragraph)
        last = QuickdrawTextModul::TruncText(paragraph + QChar(0x2026), width, font);
    kept.append(last);
    return kept.join(QLatin1Char('\n'));
}

}

using namespace InfoCellPainting;

namespace {

constexpr int kCellSpan = 100;   // an area's rows lie strictly between its key and key + 100

QColor grey(int n)
{
    return QColor(n, n, n);
}

// A 1-pixel line along the bottom of the cell.
void bottomLine(QPainter& g, const QColor& color)
{
    const QRect clip = g.clipBoundingRect().toAlignedRect();
    const int width = clip.isEmpty() ? g.device()->width() : clip.right() + 1;
    const int height = clip.isEmpty() ? g.device()->height() : clip.bottom() + 1;
    g.fillRect(0, height - 1, width, 1, color);
}

// A cell's small pop-up arrow: black, grey 150 when disabled (state 0); pressed (state 2) the
// button's area from x on is darkened first.
void drawCellArrow(QPainter& g, int x, int y, int state, const QSize& cell)
{
    if (state == 2)
        g.fillRect(x, 0, cell.width() - x, cell.height(), QColor(0, 0, 0, 255 - 220));
    g.save();
    g.setPen(Qt::NoPen);
    g.setBrush(state == 0 ? grey(150) : QColor(Qt::black));
    g.drawPolygon(QPolygon({QPoint(x + 4, y + 4), QPoint(x + 10, y + 4), QPoint(x + 7, y + 8)}));
    g.restore();
}

void drawPictureAt(QPainter& g, const PictureRef& picture, int x, int y)
{
    if (picture)
        g.drawImage(x, y, picture->composed());
}

PictureRef sizeRowPicture(bool counting)
{
    // Caught here, a missing picture costs the row its picture; passed on, it would end the
    // painting of the cell and be reported each time the row is painted.
    try {
        return counting ? XLcalcstop() : XLcalc();
    } catch (...) {
        return nullptr;   // no built-in pictures: the row goes without
    }
}

// The rule markers of a template's user-data rows, in the 9 by 9 square at (1, 2).
void drawRuleMarker(QPainter& g, int rule, int textHeight)
{
    const QColor dark = grey(80);
    const QColor red(150, 0, 0);
    const QRect circle(1, 2, 9, 9);
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    const auto filled = [&](const QColor& c) {
        g.setPen(c);
        g.setBrush(c);
        g.drawEllipse(circle.adjusted(0, 0, -1, -1));
    };
    const auto outline = [&](const QColor& c) {
        g.setPen(c);
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(circle.adjusted(0, 0, -1, -1));
    };
    const auto line = [&](int x1, int y1, int x2, int y2) { g.drawLine(x1, y1, x2, y2); };
    switch (rule) {
    case kNoRuleShown:
        g.fillRect(1, textHeight / 2, 3, 3, QColor(190, 190, 255));
        break;
    case 0:
        filled(dark);
        break;
    case 1:
        outline(dark);
        break;
    // Four white strokes, shorter towards the edge, blank the left half of the dark circle.
    case 2:
        filled(dark);
        g.setPen(Qt::white);
        line(5, 3, 5, 9);
        line(4, 3, 4, 9);
        line(3, 4, 3, 8);
        line(2, 5, 2, 7);
        break;
    case 3:
        filled(dark);
        g.setPen(Qt::white);
        line(2, 6, 8, 6);
        line(5, 3, 5, 9);
        break;
    case 4:
        filled(red);
        break;
    case 5:
        outline(red);
        // The cross is drawn with the red pen outline() left set.
        line(2, 3, 8, 8);
        line(8, 3, 2, 8);
        break;
    // ruleAt can also give 6 to 9; those draw nothing.
    default:
        break;
    }
    g.restore();
}

void drawLine1(QPainter& g, const QString& text, int x, int baseline, const QColor& color)
{
    g.setPen(color);
    g.drawText(x, baseline, text);
}

// Text from x in a block wrapWidth wide, as many whole lines as the row holds; the block ends
// at the cell's right edge, where the painter's clip ends.
void drawWrapped(QPainter& g, const QString& text, int x, int wrapWidth, int rowHeight, const QColor& color)
{
    g.setPen(color);
    const int spacing = std::max(1, QFontMetrics(g.font()).lineSpacing());
    const int height = shownTextHeight(rowHeight, spacing);
    const QRect cell = g.clipBoundingRect().toAlignedRect();
    // Wraps at the cell's right edge if that comes first: with x 10, a wrap width of 200 and a
    // cell 150 wide, the text gets 140. The drawing and shownText must use the same width, or
    // lines would break in different places.
    const int width = std::max(1, cell.isEmpty() ? wrapWidth : std::min(wrapWidth, cell.right() + 1 - x));
    g.drawText(QRect(x, 0, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               shownText(text, g.font(), width, height / spacing));
}

}

int InfoListbox::fieldAt(int row) const
{
    return Cell(row, 3).toInt();
}

// Column 2 may hold a fraction, which is cut off: 305.5 reads as 305. A row's key must therefore
// lie at least 1 above its header's, or the row is taken for the header.
int InfoListbox::sortKeyAt(int row) const
{
    return static_cast<int>(Cell(row, 2).toDouble());
}

bool InfoListbox::areaIsOpen(int key) const
{
    for (const InfoHeader& header : kInfoHeaders) {
        if (key == m_headerKeys[header.area])
            return m_open[header.area];
    }
    return false;
}

// Paints in layers, with the painter's origin at the cell's corner: ground, label colour, header
// or row line, then marker, icon or arrow. paintCellText cuts long values short of the pictures
// and arrows placed at the right.
bool InfoListbox::paintCellBackground(QPainter& g, int row, int column, const QRect& cell)
{
    try {
        const int k = sortKeyAt(row);
        const int f = fieldAt(row);
        // A field number outside the tables must not index them; its row is painted as an
        // uncoloured one.
        const bool knownField = f >= 0 && f < kInfoFieldCount;
        const QColor c = knownField ? EEinfocellColor[f] : QColor();
        const bool selected = Selected(row);
        Shade shade{c, Masse::Eusedarkercolorincol0, Masse::kinfoleftcolor, selected, false, column};
        g.fillRect(cell, cellShade(shade));
        const QFontMetrics metrics(font());

        if (column == 1 && f == 3 && m_glab != 0)
            g.fillRect(1, 1, 8, metrics.ascent(), m_labelc);

        if (k % kCellSpan == 0) {
            shade.header = true;
            g.fillRect(cell, cellShade(shade));
            if (column == 0) {
                g.save();
                g.setPen(Qt::NoPen);
                g.setBrush(grey(100));
                if (areaIsOpen(k))
                    g.drawPolygon(QPolygon({QPoint(0, 2), QPoint(10, 2), QPoint(5, 7)}));
                else
                    g.drawPolygon(QPolygon({QPoint(1, 2), QPoint(6, 6), QPoint(1, 11)}));
                g.restore();
            }
            g.fillRect(0, cell.height() - 1, cell.width(), 1, grey(200));
        }

        if (Masse::EInfoShowLInes == 2 && k % kCellSpan != 0 && (column == 0 || column == 1))
            g.fillRect(0, cell.height() - 1, cell.width(), 1, grey(column == 0 ? 220 : 230));

        // Both ends are left out: with the area's key at 600, rows 601 to 699 can carry a marker,
        // the header cannot.
        if (column == 0 && k > m_headerKeys[kAreaUserData] && k < m_headerKeys[kAreaUserData] + kCellSpan) {
            const int rule = ruleMarker(EEIptcpropertyString, f, Cell(row, 0), klastIPTC, klastqtud);
            if (rule != kNoMarker)
                drawRuleMarker(g, rule, metrics.height());
        }

        if (column == 1) {
            const int pressed = buttdown() == row ? 2 : 1;
            // The size row's picture takes the last 15 pixels, and nothing further is drawn in
            // this cell. It is the stop picture while a count runs.
            if (f == 9) {
                drawPictureAt(g, sizeRowPicture(CalcRuns()), cell.width() - 15, 0);
                return true;
            }
            if (m_open[kAreaPath] && f >= 70 && f <= 79) {
                const int index = f - 70;
                // m_EpathIconlen is compared as a last index, not as a count, and the list may be
                // shorter.
                if (index <= m_EpathIconlen && index < m_EpathIcon.size())
                    drawPictureAt(g, m_EpathIcon[index], 0, 0);
            }
            // Recognised by its label, as in paintCellText. The arrow follows the language code: a
            // code 20 pixels wide puts x at 23 and the triangle from 27 to 33.
            if (Cell(row, 0) == QLatin1String("QT userdata") && QTLcode >= 0 && QTLcode < InfoListLinks::EEQTLanguageCode.size())
                drawCellArrow(g, metrics.horizontalAdvance(InfoListLinks::EEQTLanguageCode[QTLcode]) + 3, 7, pressed, cell.size());
            const int type = knownField ? EEInfoCellType[f] : kCellPlain;
            if (type == kCellTypeCreator) {
                drawCellArrow(g, 36, 0, pressed, cell.size());
                drawCellArrow(g, 88, 0, pressed, cell.size());
            } else if (type == kCellUserData) {
                drawCellArrow(g, cell.width() - buttonwidth(), 0, EinfoMulti() && !iptcmulti() ? 0 : pressed,
                              cell.size());
            } else if (type == kCellAttribute) {
                drawCellArrow(g, cell.width() - buttonwidth(), 0, pressed, cell.size());
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.CellBackgroundPaint"));
    }
    return true;
}

// Draws column 0 by labelLook and column 1 by field and cell type. False leaves the text to the
// control; true says the cell is done, also after an exception.
bool InfoListbox::paintCellText(QPainter& g, int row, int column, int x, int y)
{
    Q_UNUSED(y)   // the first line of the row, whatever the control passes
    try {
        if (column != 0 && column != 1)
            return false;
        const int f = fieldAt(row);
        const int k = sortKeyAt(row);
        const QFontMetrics metrics(g.font());
        const int baseline = metrics.ascent();
        const int width = ColumnWidth(column);
        const QString text = Cell(row, column);

        if (column == 0) {
            const LabelLook look = labelLook(f, m_FileKind, iptcmulti(), m_isvolume, klastIPTC, klastqtud);
            switch (look.kind) {
            case LabelLook::ControlDefault:
                return false;
            case LabelLook::Fixed:
                drawLine1(g, look.text, betterx(look.text, g), baseline, Qt::black);
                return true;
            case LabelLook::Black: {
                QFont bold = g.font();
                // Made bold before betterx, which measures with the painter's font; otherwise a
                // right-aligned label would be placed by its plain width.
                bold.setBold(true);
                g.setFont(bold);
                drawLine1(g, text, betterx(text, g), baseline, Qt::black);
                drawlines(0, g, k);
                return true;
            }
            case LabelLook::Grey: {
                QFont bold = g.font();
                bold.setBold(true);
                g.setFont(bold);
                drawWrapped(g, text, betterx(text, g), width, DefaultRowHeight(), grey(150));
                return true;
            }
            }
            return true;
        }

        if (f == 2) {
            const QStringList parts = m_EEInfo[2].split(QLatin1Char(':'));
            // The second and third parts stand 54 and 106 pixels in, beside the arrows drawn at 36
            // and 88; a missing part is drawn as empty text.
            for (int i = 0; i < 3; ++i)
                drawLine1(g, parts.value(i), x + (i == 0 ? 0 : i == 1 ? 54 : 106), baseline, Masse::kcolorblack);
            return true;
        }
        if (m_open[kAreaPath] && f >= 70 && f <= 79) {
            drawLine1(g, QuickdrawTextModul::TruncText(m_EEInfo[f], width - 14, g.font()), 14, baseline,
                      Masse::kcolorblack);
            return true;
        }
        if (Cell(row, 0) == QLatin1String("QT userdata") && QTLcode >= 0 && QTLcode < InfoListLinks::EEQTLanguageCode.size()) {
            drawWrapped(g, InfoListLinks::EEQTLanguageCode[QTLcode], x, width, DefaultRowHeight(), Qt::black);
            return true;
        }
        const int type = f >= 0 && f < kInfoFieldCount ? EEInfoCellType[f] : kCellPlain;
        // In a column 120 wide, a value over 105 pixels is drawn into an image 104 wide, so it
        // cannot run under the arrow or picture.
        if ((type == kCellUserData || type == kCellAttribute || type == kCellSize)
            && metrics.horizontalAdvance(text) > width - 15) {
            // Long values are cut short of the pop-up arrow or the size picture at the right.
            const int rowHeight = std::max(1, DefaultRowHeight());
            QImage clipped(std::max(1, width - 16), rowHeight, QImage::Format_ARGB32_Premultiplied);
            clipped.fill(clippedValueGround(f >= 0 && f < kInfoFieldCount ? EEinfocellColor[f] : QColor(), Selected(row)));
            {
                QPainter p(&clipped);
                QFont face = g.font();
                face.setPixelSize(Masse::EinfoFontsize == 2 ? Masse::Esystemfontsize : Masse::esystemfontsizeS);
                p.setFont(face);
                p.setPen(Qt::black);
                const int spacing = std::max(1, p.fontMetrics().lineSpacing());
                const int height = shownTextHeight(rowHeight, spacing);
                // The lines are broken at width - 16 - x because they start at x: 100 pixels for a
                // width of 120 and an x of 4.
                p.drawText(QRect(x, 0, std::max(1, width - 16), height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                           shownText(text, face, width - 16 - x, height / spacing));
            }
            g.drawImage(0, 0, clipped);
            // The image covers the line the background drew, so it is drawn again.
            drawlines(1, g, k);
            return true;
        }
        drawWrapped(g, text, x, m_Columnwidth1, DefaultRowHeight(), Qt::black);
        drawlines(1, g, k);
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListbox.CellTextPaint"));
        return true;
    }
}

// Repeats the background's row line after the text; headers, whose keys are multiples of 100, have
// a line of their own.
void InfoListbox::drawlines(int column, QPainter& g, int sortKey)
{
    if (Masse::EInfoShowLInes != 2 || sortKey % kCellSpan == 0 || (column != 0 && column != 1))
        return;
    bottomLine(g, grey(column == 0 ? 220 : 230));
}

int InfoListbox::betterx(const QString& text, QPainter& g) const
{
    return labelLeft(QFontMetrics(g.font()).horizontalAdvance(text), m_labelsRightAligned, m_Columnwidth0);
}

// Labels are placed while painting, by betterx, so a repaint is enough to move them.
void InfoListbox::setAlignment()
{
    m_labelsRightAligned = !Masse::Einfoleft;
    m_labelAlignmentOffset = Masse::Einfoleft ? 7 : 3;
    viewport()->update();
}

void InfoListbox::setrowheight()
{
    if (EEinforowcount < 1)
        EEinforowcount = 1;
    EEinfoRowHeight2 = rowHeightFor(EEinforowcount, Masse::EinfoFontsize);
    setDefaultRowHeight(EEinfoRowHeight2);
}

// paintCellBackground uses the colour kept here, so this must run after m_glab changes or the old
// colour stays.
void InfoListbox::getLabelcolor()
{
    m_labelc = Labels::MgetLabelcolor(m_glab);
}

// The result is a single UTF-16 unit, so code must fit in 16 bits.
QString InfoListbox::msignature(int code)
{
    return QString(QChar(code));
}
