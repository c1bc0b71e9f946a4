/*
 * Draws system buttons, arrows, header strips and translucent washes into pictures or drawing
 * ports, with Qt's Fusion style where it has the element and hand-made shapes elsewhere. The
 * builders of round, pop-up and bevel buttons make a new picture and send it through
 * DrawThemebuttonTB; the round and bevel ones then cut it with a mask in which black keeps a pixel
 * and white drops it. DrawThemebuttonTB turns port coordinates into painter coordinates and hands
 * over to drawThemeButton, which chooses the element by kind. Drawing and measuring share one
 * style object and one combo box option, so captions can be fitted to what is really drawn.
 */
#include "controls/TembryThemes.h"

#include "foundation/Exc.h"
#include "resources/ProjectPictures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <exception>

namespace {

// The style is created at the first call and kept for the life of the program, so the buttons look
// the same whatever style the application itself runs with.
QStyle& themeStyle()
{
    static QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    return *style;
}

// Builds Qt's flags from the two theme numbers. Value 0 with state 2 gives Enabled, Active, Sunken
// and Off; value 1 with state 0 gives just Raised and On, since Qt shows an element as disabled
// when State_Enabled is absent.
QStyle::State styleState(int value, int state)
{
    QStyle::State flags = QStyle::State_None;
    if (state != 0)
        flags |= QStyle::State_Enabled | QStyle::State_Active;
    flags |= state == 2 ? QStyle::State_Sunken : QStyle::State_Raised;
    flags |= value != 0 ? QStyle::State_On : QStyle::State_Off;
    return flags;
}

// The style picks its colours from the palette's current group, not from the state flags.
QPalette themePalette(int state)
{
    QPalette palette = QApplication::palette();
    palette.setCurrentColorGroup(state == 0 ? QPalette::Disabled : QPalette::Active);
    return palette;
}

// A picture of the size picture's size in colour c, shaped by the shape picture.
PictureRef colouredShape(const PictureRef& size, const PictureRef& shape, const QColor& c)
{
    // A missing picture gives null, which the public arrow builders pass on to their caller.
    if (!size || !shape)
        return nullptr;
    auto picture = newPicture(size->width(), size->height());
    // The colour fills the whole rectangle and the mask alone carries the form, so the shape
    // picture's own colours don't show in the result.
    picture->graphics().setForeColor(c);
    picture->graphics().fillRect(0, 0, picture->width(), picture->height());
    picture->mask().graphics().drawPicture(*shape, 0, 0);
    return picture;
}

// A round button: the style has none, so a shaded disc with a rim. It stays round in a
// rectangle of any shape (at its left, centred in height); on shows a dark face with a white dot,
// so the two values tell apart at a glance.
void drawRoundButton(QPainter& p, const QRect& r, int value, int state)
{
    const QPalette palette = QApplication::palette();
    // The shorter side is the diameter: a 60 x 22 rectangle gets a 22 wide disc at its left edge,
    // a 22 x 30 one a disc that starts 4 below its top.
    const int side = qMin(r.width(), r.height());
    const QRectF disc(r.left(), r.top() + (r.height() - side) / 2, side, side);
    QColor face = value != 0 ? palette.color(QPalette::Highlight) : palette.color(QPalette::Button);
    if (state == 2)
        face = face.darker(118);
    // Inactive pales the highlight face of an on button; an off button keeps its normal face and
    // shows the state by its lighter rim alone.
    if (state == 0)
        face = value != 0 ? face.lighter(150) : face;
    QLinearGradient gradient(disc.topLeft(), disc.bottomLeft());
    gradient.setColorAt(0, face.lighter(108));
    gradient.setColorAt(1, face.darker(106));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(state == 0 ? palette.color(QPalette::Mid).lighter(115) : palette.color(QPalette::Dark), 1));
    p.setBrush(gradient);
    // The pen is centred on the outline, so the ellipse is drawn half a pixel inward to keep the 1
    // wide rim inside the disc's square.
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    if (value != 0) {
        const double dot = side * 0.36;
        p.setPen(Qt::NoPen);
        p.setBrush(palette.color(QPalette::HighlightedText));
        p.drawEllipse(QRectF(disc.center().x() - dot / 2, disc.center().y() - dot / 2, dot, dot));
    }
}

// The pop-up button as the style draws it, for drawing and for measuring alike.
QStyleOptionComboBox popupOption(const QRect& r, QStyle::State flags, int state)
{
    QStyleOptionComboBox option;
    // A combo box shows itself pressed while its list is open.
    option.state = state == 2 ? flags | QStyle::State_On : flags;
    option.rect = r;
    option.palette = themePalette(state);
    // Not editable makes the style draw one button face over the whole rectangle instead of a text
    // field with an arrow beside it.
    option.editable = false;
    option.frame = true;
    return option;
}

// The double arrow of a pop-up arrow button.
void drawDoubleArrow(QPainter& p, const QRect& r, int state)
{
    const QColor ink = state == 0 ? QColor(0x96, 0x96, 0x96) : QColor(Qt::black);
    // The arrows hang on the right edge: in a rectangle 100 wide from 0, right() is 99 and both
    // centre on x 89. Their bases lie 2 above and 2 below the middle row, their tips 5 away from
    // it.
    const int cx = r.right() - 10;
    const int cy = r.center().y();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(ink);
    p.setBrush(ink);
    p.drawPolygon(QPolygon({QPoint(cx - 3, cy - 2), QPoint(cx + 3, cy - 2), QPoint(cx, cy - 5)}));
    p.drawPolygon(QPolygon({QPoint(cx - 3, cy + 2), QPoint(cx + 3, cy + 2), QPoint(cx, cy + 5)}));
}

// Draws one button of the given kind. The rectangle must already be in the painter's coordinates,
// as DrawThemebuttonTB arranges. A kind without a case of its own, kArrowButton among them, gets
// the push-button face.
void drawThemeButton(QPainter& p, int kind, int value, int state, int adornment, const QRect& r)
{
    QStyle& style = themeStyle();
    const QStyle::State flags = styleState(value, state);
    switch (kind) {
    case kCheckBox: {
        QStyleOptionButton option;
        option.state = flags;
        // The box keeps the style's own size and is centred, so the rectangle only places it: a
        // box of 14 in a rectangle 20 wide starts 3 from the left.
        const int size = style.pixelMetric(QStyle::PM_IndicatorWidth);
        option.rect = QRect(r.left() + (r.width() - size) / 2, r.top() + (r.height() - size) / 2, size, size);
        option.palette = themePalette(state);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p);
        break;
    }
    case kSmallCheckBox: {
        // The small box sits at the left of its rectangle; the rest is room for a caption.
        QStyleOptionButton option;
        option.state = flags;
        // The box shrinks with a low rectangle, so it doesn't stick out above and below a short
        // row; the width sets no such limit.
        const int size = qMin(style.pixelMetric(QStyle::PM_IndicatorWidth), r.height());
        option.rect = QRect(r.left() + 2, r.top() + (r.height() - size) / 2, size, size);
        option.palette = themePalette(state);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p);
        break;
    }
    case kPopupButton: {
        const QStyleOptionComboBox option = popupOption(r, flags, state);
        style.drawComplexControl(QStyle::CC_ComboBox, &option, &p);
        break;
    }
    case kListHeaderButton: {
        QStyleOptionHeader option;
        option.state = flags;
        option.rect = r;
        option.palette = themePalette(state);
        option.position = QStyleOptionHeader::Middle;
        style.drawControl(QStyle::CE_HeaderSection, &option, &p);
        if (value != 0) {
            // The on (dark) header: the style draws no such state.
            p.fillRect(r, QColor(0, 0, 0, 40));
        }
        break;
    }
    case kRoundButton:
    case kLargeRoundButton:
        drawRoundButton(p, r, value, state);
        break;
    default: {
        QStyleOptionButton option;
        option.state = flags;
        option.rect = r;
        option.palette = themePalette(state);
        if (kind == kBevelButton || kind == kRoundedBevelButton)
            option.features |= QStyleOptionButton::None;
        style.drawControl(QStyle::CE_PushButtonBevel, &option, &p);
        // The double arrow needs both this kind and the adornment 256; other kinds ignore the
        // adornment.
        if (kind == kArrowButton && adornment == 256)
            drawDoubleArrow(p, r, state);
        break;
    }
    }
}

// A picture with a system button in it, cut to a shape when the builder asks for one.
PictureRef buttonPicture(TembryThemes& themes, int kind, int state, int width, int height, const QRect& button)
{
    auto picture = newPicture(width, height);
    // QRect's right() and bottom() name the last pixel inside, while DrawThemebuttonTB takes edges
    // just past it. The + 1 makes QRect(0, 0, 22, 22) arrive as 22 and not 21. Value and adornment
    // are fixed at 0, so these pictures show the off look.
    themes.DrawThemebuttonTB(&picture->graphics(), kind, 0, state, 0, button.left(), button.top(),
                             button.right() + 1, button.bottom() + 1);
    return picture;
}

}

// Both markers are drawn once here and the getters hand out these same pictures afterwards. The
// black arrow is built from a project picture, so that must be obtainable before the object is
// made, or the marker stays null.
TembryThemes::TembryThemes()
{
    m_thSmallPopLB = DrawPopUpTB(8, 1, 0, 0, 15, 14);
    m_thSmallBlackArrowDown = DrawSmallBlackArrowDown();
}

// The triangle has fixed points, with its base from x 4 to 10 and its tip at 7, 8. Width and
// height size the picture only, so a picture smaller than the triangle cuts it off.
PictureRef TembryThemes::DrawPopUpTB(int, int enabled, int, int, int width, int height)
{
    auto picture = newPicture(width, height);
    Graphics& g = picture->graphics();
    g.setForeColor(enabled == 0 ? QColor(0x96, 0x96, 0x96) : QColor(Qt::black));
    g.fillPolygon(QPolygon({QPoint(4, 4), QPoint(10, 4), QPoint(7, 8)}));
    return picture;
}

// Asks the style for the arrow's rectangle through the same option that the drawing uses, so the
// limit for a caption follows the drawn arrow. It measures the normal, off look at origin 0, which
// makes the result an offset from the button's left edge.
int TembryThemes::popupArrowLeft(int width, int height)
{
    const QStyleOptionComboBox option = popupOption(QRect(0, 0, width, height), styleState(0, 1), 1);
    return themeStyle().subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow).left();
}

// The edges right and bottom are exclusive. The result is 0 on every path, including an empty or
// reversed rectangle, for which nothing is drawn, so callers can't learn from it whether something
// was painted.
int TembryThemes::DrawThemebuttonTB(Graphics* g, int kind, int value, int state, int adornment,
                                    int left, int top, int right, int bottom)
{
    if (!g)
        return 0;
    const QPoint origin = g->portOrigin();
    // With the port origin at 10, 5, a button from 12, 9 to 34, 31 becomes a 22 x 22 rectangle at
    // 2, 4.
    const QRect r(left - origin.x(), top - origin.y(), right - left, bottom - top);
    if (r.width() <= 0 || r.height() <= 0)
        return 0;
    g->withPainter([&](QPainter& p) { drawThemeButton(p, kind, value, state, adornment, r); });
    return 0;
}

PictureRef TembryThemes::DrawSmallBlackArrowDown()
{
    return DrawSmallBlackArrowDown(Qt::black);
}

// The one arrow picture gives both the size and the shape. The result is null when that picture is
// missing.
PictureRef TembryThemes::DrawSmallBlackArrowDown(const QColor& c)
{
    const PictureRef shape = Xmenupfeil();
    return colouredShape(shape, shape, c);
}

// The size comes from one picture and the shape from another, and both must exist or the result is
// null. The two numbers are not used.
PictureRef TembryThemes::DrawBlackArrow(const QColor& c, int, int)
{
    return colouredShape(Xpfeilmenu(), XpfeilmenuNeu(), c);
}

// Every kind gets the same flat window colour, in its disabled variant for state 0. Like
// DrawThemebuttonTB it takes edges in port coordinates and subtracts the origin.
int TembryThemes::ApplyThemeBackground(int kind, Graphics* g, int state, int left, int top, int right, int bottom)
{
    Q_UNUSED(kind);
    if (!g)
        return 0;
    const QPoint origin = g->portOrigin();
    const QColor background = QApplication::palette().color(state == 0 ? QPalette::Disabled : QPalette::Active,
                                                            QPalette::Window);
    g->withPainter([&](QPainter& p) {
        p.fillRect(QRect(left - origin.x(), top - origin.y(), right - left, bottom - top), background);
    });
    return 0;
}

// Unlike ApplyThemeBackground, this takes a position and a size, and uses them as they are without
// subtracting the port origin.
void TembryThemes::drawThemebackground(Graphics* g, int x, int y, int w, int h)
{
    if (!g)
        return;
    const QColor background = QApplication::palette().color(QPalette::Window);
    g->withPainter([&](QPainter& p) { p.fillRect(QRect(x, y, w, h), background); });
}

// Builds the arrow from six vertical strokes, each 2 shorter than the one before, down to a tip of
// one pixel. Direction 1 points right and any other number left. The colour argument is not read:
// enabled alone decides between black and light grey.
PictureRef TembryThemes::DrawDirBlackArrow(const QColor&, int width, int height, int direction, int enabled)
{
    struct Stroke {
        int x;
        int y;
        int length;
    };
    // Each entry holds column, top row and length: {3, 1, 9} covers rows 1 to 9 of column 3. The
    // right arrow reaches column 7 and both use 11 rows, so a picture below 8 x 11 would lose part
    // of it.
    static constexpr Stroke kRight[] = {{2, 0, 11}, {3, 1, 9}, {4, 2, 7}, {5, 3, 5}, {6, 4, 3}, {7, 5, 1}};
    static constexpr Stroke kLeft[] = {{5, 0, 11}, {4, 1, 9}, {3, 2, 7}, {2, 3, 5}, {1, 4, 3}, {0, 5, 1}};
    auto picture = newPicture(width, height);
    picture->setTransparent(1);
    Graphics& g = picture->graphics();
    g.setForeColor(enabled != 0 ? QColor(Qt::black) : QColor(0xC8, 0xC8, 0xC8));
    for (const Stroke& s : direction == 1 ? kRight : kLeft)
        g.drawLine(s.x, s.y, s.x, s.y + s.length - 1);
    return picture;
}

// The button is fixed at 22 x 22 in the top left corner; width and height size only the picture
// around it. Arrow and icon are independent, and with both given the icon lies on top. The state
// doubles as the arrow's enabled flag, so normal and pressed both give black.
PictureRef TembryThemes::GetSmallRoundButton(int state, bool arrow, int direction, int width, int height,
                                             const PictureRef& icon)
{
    auto picture = buttonPicture(*this, kRoundButton, state, width, height, QRect(0, 0, 22, 22));
    if (arrow)
        picture->graphics().drawPicture(*DrawDirBlackArrow(Qt::black, 10, 12, direction, state), 7, 5);
    if (icon) {
        const auto shown = icon->copyComposed();
        shown->setTransparent(1);
        // Centred in the 22 square and then moved up one row: a 16 x 16 icon lands at 3, 2.
        picture->graphics().drawPicture(*shown, (22 - icon->width()) / 2, (22 - icon->height()) / 2 - 1);
    }
    // The mask is made white all over before the black oval is set in it; the other order would
    // wipe the oval out. The oval is 20 wide inside the 22 square, which trims the outermost ring
    // of pixels.
    picture->mask().graphics().setForeColor(Qt::white);
    picture->mask().graphics().fillRect(0, 0, width, height);
    picture->mask().graphics().setForeColor(Qt::black);
    picture->mask().graphics().fillOval(1, 1, 20, 20);
    return picture;
}

// The large counterpart of GetSmallRoundButton, with a fixed 28 x 28 button and no arrow. Its icon
// sits one row below the centre, so a 16 x 16 icon lands at 6, 7.
PictureRef TembryThemes::GetBigRoundButton(int state, int width, int height, const PictureRef& icon)
{
    auto picture = buttonPicture(*this, kLargeRoundButton, state, width, height, QRect(0, 0, 28, 28));
    if (icon) {
        const auto shown = icon->copyComposed();
        shown->setTransparent(1);
        picture->graphics().drawPicture(*shown, (28 - icon->width()) / 2, (28 - icon->height()) / 2 + 1);
    }
    picture->mask().graphics().setForeColor(Qt::white);
    picture->mask().graphics().fillRect(0, 0, width, height);
    picture->mask().graphics().setForeColor(Qt::black);
    // The oval starts in row 1 and is 28 high, so a picture needs 29 rows to show it whole.
    picture->mask().graphics().fillOval(0, 1, 28, 28);
    return picture;
}

PictureRef TembryThemes::GetPopUp(int state, int width, int height, const PictureRef&)
{
    // The button ends one row above the bottom of the picture.
    auto picture = buttonPicture(*this, kPopupButton, state, width, height, QRect(0, 0, width, height - 1));
    picture->setTransparent(1);
    return picture;
}

PictureRef TembryThemes::GetRoundBevel(int state, int width, int height, const PictureRef&, bool)
{
    auto picture = buttonPicture(*this, kRoundedBevelButton, state, width, height, QRect(0, 0, width, height - 1));
    picture->setTransparent(1);
    picture->mask().graphics().setForeColor(Qt::white);
    picture->mask().graphics().fillRect(0, 0, width, height);
    picture->mask().graphics().setForeColor(Qt::black);
    // The visible part is fixed to the 22 x 22 square at the top left; in a larger picture the
    // rest stays masked out.
    picture->mask().graphics().fillRoundRect(0, 0, 22, 22, 2, 2);
    return picture;
}

void TembryThemes::DrawArrow(Graphics& g, int x, int y, int base, int depth, int direction, int line)
{
    const int half = base / 2;
    switch (direction) {
    case 1:
        g.fillPolygon(QPolygon({QPoint(x, y + 1), QPoint(x, y + base), QPoint(x + depth - 1, y + half)}));
        if (line == 1)
            g.drawLine(x + depth, y + 1, x + depth, y + base - 1);
        break;
    case 0:
        g.fillPolygon(QPolygon({QPoint(x + depth + 1, y), QPoint(x + depth + 1, y + base), QPoint(x + 1, y + half)}));
        if (line == 1)
            g.drawLine(x, y + 1, x, y + base - 1);
        break;
    case 3:
        g.fillPolygon(QPolygon({QPoint(x, y), QPoint(x + base, y), QPoint(x + half, y + depth)}));
        break;
    default:
        break;
    }
}

void TembryThemes::DrawCocoaHeader(Graphics& g, bool leftLine, bool rightLine)
{
    // Stretched once per size: the header strip is drawn across every list and folding bar.
    if (const PictureRef header = CocoaListboxheader())
        g.drawImage(header->stretched(QSize(g.width(), g.height())), 0, 0);
    // The border lines come after the strip, which would otherwise paint over them.
    g.setForeColor(QColor(115, 115, 115));
    if (leftLine)
        g.drawLine(0, 0, 0, g.height());
    if (rightLine)
        g.drawLine(g.width() - 1, 0, g.width() - 1, g.height());
}

void TembryThemes::DrawArrowDown(Graphics& g, int x, int y, int state)
{
    g.setForeColor(state == 0 ? QColor(0x96, 0x96, 0x96) : QColor(Qt::black));
    // The pressed shade goes on before the triangle, so the arrow itself is not darkened. It
    // reaches from x to the right edge over the full height, not just around the arrow.
    if (state == 2)
        DrawDarker(QColor(0xDC, 0xDC, 0xDC), g, x);
    g.fillPolygon(QPolygon({QPoint(x + 4, y + 4), QPoint(x + 10, y + 4), QPoint(x + 7, y + 8)}));
}

// Lays a picture of one flat colour over the port and leaves the strength to its mask: black
// covers fully, white not at all, and a grey of 0xDC (220) lets through about 14 percent of the
// overlay, (255 - 220) / 255.
void TembryThemes::wash(const QColor& overlay, const QColor& mask, Graphics& g, int x)
{
    const int w = g.width() - x;
    const int h = g.height();
    // With x at or past the right edge there is nothing to cover, and no picture of zero or
    // negative size is made.
    if (w <= 0 || h <= 0)
        return;
    Picture cover(w, h);
    cover.graphics().setForeColor(overlay);
    cover.graphics().fillRect(0, 0, w, h);
    cover.mask().graphics().setForeColor(mask);
    cover.mask().graphics().fillRect(0, 0, w, h);
    g.drawPicture(cover, x, 0);
}

// The catching form of wash: a failure is reported and the drawing that called it goes on without
// the shade.
void TembryThemes::DrawMask(const QColor& overlay, const QColor& mask, Graphics& g, int x)
{
    try {
        wash(overlay, mask, g, x);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryThemes.DrawMask"));
    }
}

// Black is the overlay here, so a lighter mask means a weaker shade.
void TembryThemes::DrawDarker(const QColor& mask, Graphics& g, int x)
{
    DrawMask(Qt::black, mask, g, x);
}
