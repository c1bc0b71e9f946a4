#include "controls/flickerFreeCanvas.h"

#include "foundation/Exc.h"

#include <exception>

flickerFreeCanvas::flickerFreeCanvas(QWidget* parent)
    : Canvas(parent)
{
}

flickerFreeCanvas::~flickerFreeCanvas() = default;

void flickerFreeCanvas::Draw(Graphics& g)
{
    // Without a buffer nothing is cleared either: the owner has not composed a frame yet.
    if (m_pic)
        g.drawPicture(*m_pic, 0, 0);
}

void flickerFreeCanvas::Redraw()
{
    redraw();
}

void flickerFreeCanvas::paint(Graphics& g)
{
    try {
        Draw(g);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("flickerFreeCanvas.Paint"));
    }
}
