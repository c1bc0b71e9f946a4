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
        m_start = height();
        m_counter = 1;
        if (m_bc) {
            m_pic = newPicture(width(), height());
            m_pic->graphics().drawPicture(*m_bc, 0, 0, width(), height(), left(), top(), width(), height());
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
    if (m_laidText == m_s && m_laidWidth == width())
        return m_laidOut;
    m_laidText = m_s;
    m_laidWidth = width();
    m_laidOut = QImage();
    m_laidHeight = 0;
    if (width() <= 0 || m_s.isEmpty())
        return m_laidOut;
    Graphics measure(nullptr);                   // measuring only: no pixels needed
    setTextStyle(measure);
    m_laidHeight = measure.stringHeight(m_s, width());
    // The first line's baseline stands 11 pixels below the text's top; a descender of the last
    // line may reach below the measured height.
    m_laidOut = QImage(width(), m_laidHeight + measure.textHeight(), QImage::Format_ARGB32_Premultiplied);
    m_laidOut.fill(Qt::transparent);
    Graphics text(&m_laidOut);
    setTextStyle(text);
    text.drawString(m_s, 4, 11, width());
    return m_laidOut;
}

void autoscrollcanvas::draw(Graphics& g)
{
    try {
        if (m_pic)
            g.drawPicture(*m_pic, 0, 0);
        else
            g.clearRect(0, 0, g.width(), g.height());
        // A step of the scroller every 10 ms: the text is laid out once, then only moved.
        if (const QImage& text = laidOut(); !text.isNull())
            g.withPainter([&](QPainter& painter) { painter.drawImage(0, m_start + m_nn, text); });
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
        if (m_counter > 0 && m_counter < m_waittime) {
            ++m_counter;
            return;
        }
        m_counter = -1;
        if (m_nn == -(m_start + h)) {
            // The text has left the top edge: the next pass starts below the bottom, after a pause.
            m_nn = 0;
            m_counter = 1;
        } else {
            --m_nn;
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
