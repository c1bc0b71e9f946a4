/*
 * Draws a fold triangle and folds its area when a press is released inside. The direction shown is
 * a cached copy of the area's state, read when the button opens and again after each fold; other
 * code can push a new state through setfacing. Dragging only changes the pressed look, and the
 * release decides whether anything happens.
 */
#include "inspector/Bpop.h"

#include "controls/TembryThemes.h"
#include "foundation/Exc.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaOperations.h"
#include "inspector/list.h"
#include "multimedia/Picture.h"
#include "settings/Masse.h"

#include <memory>

namespace {

constexpr int kFoldBarHeight = 17;

TembryThemes& foldButtonTheme()
{
    static TembryThemes theme;
    return theme;
}

// Area 1 keeps its state in the settings, the other areas in the layout model, so both reads of
// the state go through here.
int foldedAreaState(int index)
{
    switch (index) {
    case 1:
        return Masse::ezu1XX;
    default:
        return AreaLayoutModel::current().areaState(index);
    }
}

}

Bpop::Bpop(int index, QWidget* parent)
    : TTcanvas2(parent), m_index(index)
{
}

void Bpop::open()
{
    emit opened();
    m_facing = foldedAreaState(m_index);
}

void Bpop::paint(Graphics& g)
{
    draw(g);
}

void Bpop::draw(Graphics& g)
{
    try {
        if (width() <= 0 || height() <= 0)
            return;
        // The header look is drawn at the bar's height and stretched over the button.
        Picture header(width(), kFoldBarHeight);
        // The theme draws at the fixed bar height of 17; the copy below scales that to the
        // button's real height.
        foldButtonTheme().DrawCocoaHeader(header.graphics(), true, false);
        Picture button(width(), height());
        Graphics& b = button.graphics();
        b.drawPicture(header, 0, 0, width(), height(), 0, 0, header.width(), header.height());
        b.setForeColor(m_md ? Masse::kcolorblack : Masse::kcolorArrows);
        if (m_facing == 1)
            b.fillPolygon(QPolygon({QPoint(2, 2), QPoint(12, 2), QPoint(7, 7)}));
        else
            b.fillPolygon(QPolygon({QPoint(4, 2), QPoint(9, 7), QPoint(4, 12)}));
        g.drawPicture(button, 0, 0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Bpop.draw"));
    }
}

void Bpop::setfacing(int state)
{
    if (state == m_facing)
        return;
    m_facing = state;
    redraw();
}

bool Bpop::strictlyInside(int x, int y) const
{
    // The edges count as outside: at width 17, x passes from 1 to 16.
    return x > 0 && x < width() && y > 0 && y < height();
}

bool Bpop::MouseDown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    m_md = true;
    return true;
}

void Bpop::mouseDrag(int x, int y)
{
    m_md = strictlyInside(x, y);
    redraw();
}

void Bpop::mouseUp(int x, int y)
{
    try {
        if (strictlyInside(x, y)) {
            if (class list* window = existingList())
                window->t1_EHideEditfield();
            Mklapp();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Bpop.MouseUp"));
    }
    // Outside the try block, so the pressed look is cleared even when folding threw.
    m_md = false;
    redraw();
}

void Bpop::Mklapp()
{
    AreaOperations::Mklapp(m_index);
    // The state is read back rather than flipped, so the triangle follows what the operation
    // really did. Nothing is redrawn here; mouseUp does that.
    m_facing = foldedAreaState(m_index);
}
