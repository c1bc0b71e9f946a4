#include "controls/TembrySimplePictureButton.h"

#include "controls/PictureTint.h"
#include "controls/TembryThemes.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"

#include <exception>

namespace {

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
    return 0 < x && x < width() && 0 < y && y < height();
}

void TembrySimplePictureButton::redraw()
{
    refresh();
}

void TembrySimplePictureButton::DoToggle()
{
    state = !state;
}

void TembrySimplePictureButton::update(bool b)
{
    state = b;
    redraw();
}

void TembrySimplePictureButton::modGraphics(double factor, Picture& pic)
{
    PictureTint::darken(factor, pic);
}

void TembrySimplePictureButton::drawDisclosureTriangle(Graphics& g)
{
    Picture colour(width(), height());
    colour.graphics().setForeColor(md ? QColor(Qt::black) : TriangleColor);
    colour.graphics().fillRect(0, 0, width(), height());
    Picture shape(width(), height());
    shape.graphics().setForeColor(Qt::black);
    shape.graphics().fillPolygon(dstate ? kPointingDown : kPointingRight);
    colour.mask().graphics().drawPicture(shape, 0, 0);
    g.drawPicture(colour, 0, 0);
}

void TembrySimplePictureButton::drawPopupTriangle(Graphics& g)
{
    Picture P(width(), height());
    P.setTransparent(1);
    P.graphics().setForeColor(TriangleColor);
    P.graphics().fillPolygon(kPointingRight);
    g.drawPicture(P, g.width() - P.width(), 0);
}

void TembrySimplePictureButton::drawIcon(Graphics& g)
{
    const int W = width();
    const int H = height();
    Picture P(W, H);
    if (Transi)
        P.setTransparent(1);
    const bool second = myIcon2 && state;
    P.graphics().drawPicture(second ? *myIcon2 : *myIcon, 0, 0);
    if (myMask) {
        // A mask smaller than the button leaves the rest of it clear, not the picture's white.
        P.mask().graphics().setForeColor(Qt::white);
        P.mask().graphics().fillRect(0, 0, W, H);
        P.mask().graphics().drawPicture(*myMask, 0, 0);
    } else if (HasRoundMask) {
        Picture round(W, H);
        round.graphics().setForeColor(Qt::black);
        round.graphics().fillOval(0, 0, myIcon->width(), myIcon->height());
        P.mask().graphics().drawPicture(round, 0, 0);
    }
    if (!isEnabled()) {
        Picture faded(W, H);
        faded.graphics().drawPicture(P, 0, 0);
        faded.mask().graphics().setForeColor(QColor(100, 100, 100));
        faded.mask().graphics().fillRect(0, 0, W, H);
        g.drawPicture(faded, 0, 0);
        return;
    }
    if (md)
        modGraphics(kPressedTint, P);
    else if (state && !myIcon2)
        modGraphics(kOnTint, P);
    else if (useMO && mo)
        modGraphics(kHoverTint, P);
    g.drawPicture(P, 0, 0);
}

void TembrySimplePictureButton::draw(Graphics& g)
{
    try {
        const bool sized = width() > 0 && height() > 0;
        if (DisclosureTriangle) {
            if (sized)
                drawDisclosureTriangle(g);
        } else if (popupTriangle) {
            if (sized)
                drawPopupTriangle(g);
        } else if (drawPopArrow) {
            if (TembryThemesModul::SThemes) {
                if (const PictureRef arrow = TembryThemesModul::SThemes->DrawSmallBlackArrowDown(Masse::kcolorblack))
                    g.drawPicture(*arrow, g.width() - 8, g.height() - 6);
            }
        } else if (myIcon && sized) {
            drawIcon(g);
        }
        if (!caption.isEmpty())
            g.drawString(caption, 2, 10, g.width() - 2);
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
    mo = true;
    redraw();
    if (events.MouseEnter)
        events.MouseEnter();
}

void TembrySimplePictureButton::MouseExit()
{
    mo = false;
    redraw();
    if (events.MouseExit)
        events.MouseExit();
}

bool TembrySimplePictureButton::MouseDown(int X, int Y)
{
    md = true;
    mo = false;
    redraw();
    if (events.mouseDown)
        events.mouseDown(X, Y);
    return true;
}

void TembrySimplePictureButton::mouseDrag(int x, int y)
{
    md = inside(x, y);
    if (events.MouseDrag)
        events.MouseDrag(x, y);
}

void TembrySimplePictureButton::mouseUp(int x, int y)
{
    md = false;
    if (inside(x, y)) {
        if (DoesToggle)
            state = !state;
        if (DisclosureTriangle) {
            dstate = !dstate;
            redraw();
        }
        if (events.Action)
            events.Action();
        mo = true;
    }
    redraw();
    if (events.Mouseup)
        events.Mouseup(x, y);
}
