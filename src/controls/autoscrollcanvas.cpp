#include "controls/autoscrollcanvas.h"

#include "foundation/Exc.h"

#include <exception>

autoscrollcanvas::autoscrollcanvas(QWidget* parent)
    : Canvas(parent)
{
}

autoscrollcanvas::~autoscrollcanvas() = default;

void autoscrollcanvas::open()
{
    try {
        if (events.open)
            events.open();
        start = height();
        counter = 1;
        if (bc) {
            pic = newPicture(width(), height());
            pic->graphics().drawPicture(*bc, 0, 0, width(), height(), left(), top(), width(), height());
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("autoscrollcanvas.Open"));
    }
}

void autoscrollcanvas::setTextStyle(Graphics& g) const
{
    g.setTextFont(QStringLiteral("System.utf8"));
    g.setTextSize(11);
}

void autoscrollcanvas::draw(Graphics& g)
{
    try {
        setTextStyle(g);
        if (pic)
            g.drawPicture(*pic, 0, 0);
        else
            g.clearRect(0, 0, g.width(), g.height());
        g.drawString(s, 4, start + nn + 11, g.width());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("autoscrollcanvas.draw"));
    }
}

void autoscrollcanvas::redraw()
{
    Canvas::redraw();
}

void autoscrollcanvas::update()
{
    try {
        int h = 0;
        if (width() > 0 && height() > 0) {
            Graphics g(nullptr);                 // measuring only: no pixels needed
            setTextStyle(g);
            h = g.stringHeight(s, width());
        }
        if (counter > 0 && counter < waittime) {
            ++counter;
            return;
        }
        counter = -1;
        if (nn == -(start + h)) {
            // The text has left the top edge: the next pass starts below the bottom, after a pause.
            nn = 0;
            counter = 1;
        } else {
            --nn;
        }
        redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("autoscrollcanvas.update"));
    }
}

void autoscrollcanvas::paint(Graphics& g)
{
    draw(g);
}
