#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

// What an info-list cell looks like, decided from its row alone: the shades of its columns,
// the look of its label and the field-rule marker of a template. Plain functions, so every
// case is checked with numbers; InfoListbox's paint handlers apply them.
namespace InfoCellPainting {

// A row colour of black, or none at all, means the row has no colour of its own.
bool hasRowColor(const QColor& color);

// Hue and saturation kept, HSV value + 0.2; a value past the top stays at the top, so white
// stays white.
QColor lighten(const QColor& color);
// Each of red, green and blue less 30, never below 0.
QColor darken(const QColor& color);

struct Shade {
    QColor rowColor;           // the field's row colour (black or invalid: none)
    bool darkerLabelColumn = false;
    QColor labelColumnShade;   // the label column's shade when it is darker
    bool selected = false;
    bool header = false;       // an area header row
    int column = 0;
};
// The colour a cell is filled with before anything is drawn on it.
QColor cellShade(const Shade& shade);
// The ground of a long value drawn through its own picture: the row colour lightened, or white.
QColor clippedValueGround(const QColor& rowColor, bool selected);

// How a label is drawn: bold in black, bold in grey 150 (the field does not apply to the item),
// a fixed text of its own in the cell's style, or left to the list control.
struct LabelLook {
    enum Kind { Black, Grey, Fixed, ControlDefault };
    Kind kind = Black;
    QString text;              // for Fixed
};
// FileKind bits: 1 picture, 16 JPEG, 128 NEF, 0x4000 movie.
LabelLook labelLook(int fieldId, int fileKind, bool iptcmulti, bool isvolume, int lastIptc, int lastQtud);

// The field-rule marker of a user-data row: a rule digit 0 to 9, kNoRuleShown for the small
// blue square of a list that shows no template, kNoMarker for none.
inline constexpr int kNoMarker = -2;
inline constexpr int kNoRuleShown = -1;
int ruleMarker(const QString& rules, int fieldId, const QString& label, int lastIptc, int lastQtud);
// The rule digit at a 1-based position of the rule string; past its end, or not a digit, 0.
int ruleAt(const QString& rules, int position);

// Text lines per row (at least 1) to a row height in pixels.
int rowHeightFor(int rowCount, int infoFontSize);
// The left edge of a label in a label column of the given width; a label wider than the
// column starts at its left edge, so what is cut off is its end.
int labelLeft(int textWidth, bool rightAligned, int columnWidth);
// The labels drawn in place of a field's own: a volume's and a movie's.
QStringList fixedLabels();
// The label column's width: baseWidth, or as wide as the widest label needs with its margin on
// either side, up to twice baseWidth.
int labelColumnWidth(int widestLabel, int baseWidth);
// The height a cell's text is drawn in: the whole lines that fit the row, at least one. A
// line the row has no room for is not drawn, not shown cut.
int shownTextHeight(int rowHeight, int lineSpacing);
// What a cell shows of text wrapped into lines width pixels wide in font, when it has room for
// lines of them: text itself when it fits; else the lines that fit, one per line of the result,
// the last of them ending in an ellipsis where text is left out.
QString shownText(const QString& text, const QFont& font, int width, int lines);

}
