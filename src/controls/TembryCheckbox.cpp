/*
 * Draws a themed check box into an off-screen picture and turns clicks into value changes. A press
 * sets m_state to 2, and a release inside flips m_value and then raises Action. draw settles
 * m_state from the enabled flag before it asks the theme for the box.
 */
#include "controls/TembryCheckbox.h"

#include "controls/TembryThemes.h"
#include "multimedia/Picture.h"
#include "settings/Masse.h"

TembryCheckbox::TembryCheckbox(QWidget* parent)
    : TTcanvas2(parent)
{
}

TembryCheckbox::~TembryCheckbox() = default;

bool TembryCheckbox::inside(int x, int y) const
{
    // For a width of 20, x from 1 to 19 counts as inside and 0 does not.
    return x >= 1 && x <= width() - 1 && y >= 1 && y <= height() - 1;
}

void TembryCheckbox::draw(Graphics& g)
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;
    Picture P(W, H);
    P.setTransparent(1);
    if (TembryThemes* themes = TembryThemesModul::SThemes.get()) {
        const bool big = m_size == QLatin1String("big");
        m_buttonType = big ? kRoundButton : kSmallCheckBox;
        // The enabled flag wins over the stored state. When enabled, only a press (2) is kept, so
        // a 0 left from a disabled spell becomes 1 again.
        if (!isEnabled())
            m_state = 0;
        else if (m_state != 2)
            m_state = 1;
        Graphics& G = P.graphics();
        themes->DrawThemebuttonTB(&G, m_buttonType, m_value ? 1 : 0, m_state, 0, 0, 0, W, H);
        G.setTextFont(Masse::EsystemFont);
        G.setTextSize(Masse::Esystemfontsize);
        // The text starts right of the box and stops 3 pixels before the edge: at W = 100 it gets
        // 77 pixels, from 20 to 97.
        if (!big)
            G.drawString(m_caption, 20, H - 4, W - 23);
    }
    g.setForeColor(QColor(250, 250, 250));
    g.fillRect(W - 6, 0, 5, 4);
    g.drawPicture(P, 0, 0);
}

void TembryCheckbox::redraw()
{
    Canvas::redraw();
}

void TembryCheckbox::setValue(bool on)
{
    m_value = on;
}

void TembryCheckbox::enable(bool on)
{
    setEnabled(on);
    redraw();
}

void TembryCheckbox::open()
{
    m_state = 1;
    redraw();
    if (events.open)
        events.open();
}

void TembryCheckbox::paint(Graphics& g)
{
    draw(g);
}

bool TembryCheckbox::MouseDown(int X, int Y)
{
    // A disabled box takes no press, so a click can never change what it shows as inactive.
    if (!isEnabled())
        return false;
    m_state = 2;
    redraw();
    if (events.mousedown)
        events.mousedown(X, Y);
    return true;
}

void TembryCheckbox::MouseMove(int X, int Y)
{
    if (events.MouseMove)
        events.MouseMove(X, Y);
}

void TembryCheckbox::MouseEnter()
{
    if (events.MouseEnter)
        events.MouseEnter();
}

void TembryCheckbox::MouseExit()
{
    if (events.MouseExit)
        events.MouseExit();
}

void TembryCheckbox::mouseDrag(int x, int y)
{
    if (inside(x, y)) {
        m_state = 2;
    } else {
        m_state = 1;
        redraw();
    }
}

void TembryCheckbox::mouseUp(int x, int y)
{
    if (isEnabled() && inside(x, y)) {
        if (events.mouseup)
            events.mouseup(x, y);
        // Flipped between the two events: a mouseup handler still reads the old value, Action the
        // new one.
        setValue(!m_value);
        if (events.Action)
            events.Action();
    }
    m_state = 1;
    redraw();
}
