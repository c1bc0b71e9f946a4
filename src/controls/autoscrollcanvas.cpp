#include "controls/autoscrollcanvas.h"

#include "foundation/Exc.h"

#include <QPainter>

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

const QImage& autoscrollcanvas::laidOut()
{
    if (m_laidText == s && m_laidWidth == width())
        return m_laidOut;
    m_laidText = s;
    m_laidWidth = width();
    m_laidOut = QImage();
    m_laidHeight = 0;
    if (width() <= 0 || s.isEmpty())
        return m_laidOut;
    Graphics measure(nullptr);                   // measuring only: no pixels needed
    setTextStyle(measure);
    m_laidHeight = measure.stringHeight(s, width());
    // The first line's baseline stands 11 pixels below the text's top; a descender of the last
    // line may reach below the measured height.
    m_laidOut = QImage(width(), m_laidHeight + measure.textHeight(), QImage::Format_ARGB32_Premultiplied);
    m_laidOut.fill(Qt::transparent);
    Graphics text(&m_laidOut);
    setTextStyle(text);
    text.drawString(s, 4, 11, width());
    return m_laidOut;
}

void autoscrollcanvas::draw(Graphics& g)
{
    try {
        if (pic)
            g.drawPicture(*pic, 0, 0);
        else
            g.clearRect(0, 0, g.width(), g.height());
        // A step of the scroller every 10 ms: the text is laid out once, then only moved.
        if (const QImage& text = laidOut(); !text.isNull())
            g.withPainter([&](QPainter& painter) { painter.drawImage(0, start + nn, text); });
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
            laidOut();
            h = m_laidHeight;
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
