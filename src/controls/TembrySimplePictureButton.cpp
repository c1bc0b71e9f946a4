/*
 * Draws a small button as a disclosure triangle, a pop-up triangle, a small arrow or an icon, and
 * tracks hover, press and on state. The first of these looks that is switched on wins, and the
 * caption is drawn over it. Mouse events set m_mo and m_md, which drawIcon turns into tints. A
 * release inside may flip m_state, the on value, and m_dstate, the triangle's direction, before
 * Action runs.
 */
#include "controls/TembrySimplePictureButton.h"

#include "controls/PictureTint.h"
#include "controls/TembryThemes.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"

#include <exception>

namespace {

// Fixed pixel positions that do not scale with the button: both shapes fit from 14 by 13 pixels
// upwards.
const QPolygon kPointingRight({QPoint(3, 3), QPoint(11, 7), QPoint(3, 11)});
const QPolygon kPointingDown({QPoint(3, 3), QPoint(13, 3), QPoint(8, 12)});

constexpr double kPressedTint = 1.4;
constexpr double kOnTint = 1.3;
constexpr double kHoverTint = 1.2;

}

TembrySimplePictureButton::TembrySimplePictureButton(QWidget* parent)
    : TTcanvas2(parent)
{
}

TembrySimplePictureButton::~TembrySimplePictureButton() = default;

bool TembrySimplePictureButton::inside(int x, int y) const
{
    // Strict on both sides: for a width of 20, x from 1 to 19 is inside.
    return 0 < x && x < width() && 0 < y && y < height();
}

void TembrySimplePictureButton::redraw()
{
    refresh();
}

void TembrySimplePictureButton::DoToggle()
{
    // Changes the value only; the caller has to repaint, and Action is not raised.
    m_state = !m_state;
}

void TembrySimplePictureButton::update(bool b)
{
    // For setting the value from code: it repaints but does not raise Action, which comes from
    // mouseUp.
    m_state = b;
    redraw();
}

void TembrySimplePictureButton::modGraphics(double factor, Picture& pic)
{
    PictureTint::darken(factor, pic);
}

void TembrySimplePictureButton::drawDisclosureTriangle(Graphics& g)
{
    // The whole picture is filled with the colour, and the black triangle copied into its mask
    // decides which part shows.
    Picture colour(width(), height());
    colour.graphics().setForeColor(m_md ? QColor(Qt::black) : m_triangleColor);
    colour.graphics().fillRect(0, 0, width(), height());
    Picture shape(width(), height());
    shape.graphics().setForeColor(Qt::black);
    shape.graphics().fillPolygon(m_dstate ? kPointingDown : kPointingRight);
    colour.mask().graphics().drawPicture(shape, 0, 0);
    g.drawPicture(colour, 0, 0);
}

void TembrySimplePictureButton::drawPopupTriangle(Graphics& g)
{
    Picture P(width(), height());
    P.setTransparent(1);
    P.graphics().setForeColor(m_triangleColor);
    P.graphics().fillPolygon(kPointingRight);
    g.drawPicture(P, g.width() - P.width(), 0);
}

void TembrySimplePictureButton::drawIcon(Graphics& g)
{
    const int W = width();
    const int H = height();
    Picture P(W, H);
    if (m_transi)
        P.setTransparent(1);
    // The second icon needs both a picture and the on state. Without that picture, the on state
    // shows as a tint further down.
    const bool second = m_myIcon2 && m_state;
    P.graphics().drawPicture(second ? *m_myIcon2 : *m_myIcon, 0, 0);
    if (m_myMask) {
        // A mask smaller than the button leaves the rest of it clear, not the picture's white.
        P.mask().graphics().setForeColor(Qt::white);
        P.mask().graphics().fillRect(0, 0, W, H);
        P.mask().graphics().drawPicture(*m_myMask, 0, 0);
    } else if (m_hasRoundMask) {
        // The black oval in the mask keeps the middle and drops the corners. It takes the icon's
        // size, so a 16 by 16 icon on a larger button is still rounded at its own edge.
        Picture round(W, H);
        round.graphics().setForeColor(Qt::black);
        round.graphics().fillOval(0, 0, m_myIcon->width(), m_myIcon->height());
        P.mask().graphics().drawPicture(round, 0, 0);
    }
    if (!isEnabled()) {
        // The finished picture, mask included, is drawn into a second one whose even grey mask
        // makes it partly see-through. Returning here keeps the tints off a disabled button.
        Picture faded(W, H);
        faded.graphics().drawPicture(P, 0, 0);
        faded.mask().graphics().setForeColor(QColor(100, 100, 100));
        faded.mask().graphics().fillRect(0, 0, W, H);
        g.drawPicture(faded, 0, 0);
        return;
    }
    // At most one tint applies, and the first match wins: a pressed button that is also on gets
    // 1.4 alone. With a second icon the on tint is skipped, so hovering can still tint it.
    if (m_md)
        modGraphics(kPressedTint, P);
    else if (m_state && !m_myIcon2)
        modGraphics(kOnTint, P);
    else if (m_useMO && m_mo)
        modGraphics(kHoverTint, P);
    g.drawPicture(P, 0, 0);
}

void TembrySimplePictureButton::draw(Graphics& g)
{
    try {
        // Guards the looks that build a picture of the button's size. The small arrow comes ready
        // from the theme and needs no such test.
        const bool sized = width() > 0 && height() > 0;
        if (m_disclosureTriangle) {
            if (sized)
                drawDisclosureTriangle(g);
        } else if (m_popupTriangle) {
            if (sized)
                drawPopupTriangle(g);
        } else if (m_drawPopArrow) {
            if (TembryThemesModul::SThemes) {
                if (const PictureRef arrow = TembryThemesModul::SThemes->DrawSmallBlackArrowDown(Masse::kcolorblack))
                    g.drawPicture(*arrow, g.width() - 8, g.height() - 6);
            }
        } else if (m_myIcon && sized) {
            drawIcon(g);
        }
        if (!m_caption.isEmpty())
            g.drawString(m_caption, 2, 10, g.width() - 2);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembrySimplePictureButton.draw"));
    }
}

void TembrySimplePictureButton::paint(Graphics& g)
{
    draw(g);
}

void TembrySimplePictureButton::open()
{
    redraw();
    if (events.open)
        events.open();
}

void TembrySimplePictureButton::MouseEnter()
{
    m_mo = true;
    redraw();
    if (events.MouseEnter)
        events.MouseEnter();
}

void TembrySimplePictureButton::MouseExit()
{
    m_mo = false;
    redraw();
    if (events.MouseExit)
        events.MouseExit();
}

bool TembrySimplePictureButton::MouseDown(int X, int Y)
{
    m_md = true;
    // Hover is dropped for the length of the press; mouseUp sets it again if the release is
    // inside.
    m_mo = false;
    redraw();
    if (events.mouseDown)
        events.mouseDown(X, Y);
    // Keeps the press, so that the drag and the release are delivered here too.
    return true;
}

void TembrySimplePictureButton::mouseDrag(int x, int y)
{
    m_md = inside(x, y);
    if (events.MouseDrag)
        events.MouseDrag(x, y);
}

void TembrySimplePictureButton::mouseUp(int x, int y)
{
    // Cleared before Action, so a repaint caused by the handler no longer shows the button
    // pressed.
    m_md = false;
    if (inside(x, y)) {
        // Flipped before Action, so the handler reads the new value.
        if (m_doesToggle)
            m_state = !m_state;
        if (m_disclosureTriangle) {
            m_dstate = !m_dstate;
            redraw();
        }
        if (events.Action)
            events.Action();
        // The pointer is still over the button. After a release outside, hover stays off until the
        // next MouseEnter.
        m_mo = true;
    }
    // Runs after Action and uses members, so a handler that wants the button gone should use
    // deleteLater and not delete.
    redraw();
    // Told of every release, also one outside, unlike Action.
    if (events.Mouseup)
        events.Mouseup(x, y);
}
