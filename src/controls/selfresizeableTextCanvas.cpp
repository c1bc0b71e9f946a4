#include "controls/selfresizeableTextCanvas.h"

#include "foundation/Exc.h"

#include <QImage>

#include <exception>

namespace {

constexpr int kMinimumHeight = 20;

// The carriage return belongs to both parts: it ends the heading and opens the body.
struct Parts {
    QString heading;
    QString body;
};

Parts split(const QString& text)
{
    const int cr = text.indexOf(QChar(13));
    if (cr < 0)
        return {text, QString()};
    return {text.left(cr + 1), text.mid(cr)};
}

}

selfresizeableTextCanvas::selfresizeableTextCanvas(QWidget* parent)
    : Canvas(parent)
{
}

selfresizeableTextCanvas::~selfresizeableTextCanvas() = default;

void selfresizeableTextCanvas::setText(const QString& text)
{
    // The first message is laid out even when empty: the designed height is only a guess.
    if (m_laidOut && text == m_text)
        return;
    m_text = text;
    m_laidOut = true;
    m_announce = true;
    redraw();
}

void selfresizeableTextCanvas::draw(Graphics& g)
{
    try {
        g.setTextSize(13);
        g.setTextFont(QStringLiteral("System"));
        g.setBold(true);
        g.setForeColor(QColor(230, 230, 230));
        g.drawRect(0, 0, g.width() - 1, g.height() - 1);
        g.setForeColor(Qt::black);
        const Parts parts = split(m_text);
        // The heading's closing carriage return draws no line of its own; the body's opening
        // one leaves the blank line between them.
        QString heading = parts.heading;
        if (heading.endsWith(QChar(13)))
            heading.chop(1);
        const int h1 = g.stringHeight(heading, g.width());
        // Each part stands on its font's ascent, so the last line's descent stays inside.
        g.drawString(heading, 0, g.textAscent(), g.width());
        g.setBold(false);
        g.setTextSize(11);
        const QString& body = parts.body;
        const int h2 = body.isEmpty() ? 0 : g.stringHeight(body, g.width());
        g.drawString(body, 0, h1 + g.textAscent(), g.width());
        resize(width(), qMax(h1 + h2, kMinimumHeight));
        // A shown canvas draws a new message at its next paint, so the height is told from here.
        if (m_announce) {
            m_announce = false;
            emit heightFitted(height());
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("selfresizeableTextCanvas.draw"));
    }
}

void selfresizeableTextCanvas::redraw()
{
    if (isVisible()) {
        Canvas::redraw();
        return;
    }
    QImage scratch(qMax(width(), 1), qMax(height(), 1), QImage::Format_ARGB32_Premultiplied);
    Graphics g(&scratch);
    draw(g);
}

void selfresizeableTextCanvas::paint(Graphics& g)
{
    draw(g);
}

bool selfresizeableTextCanvas::mouseDown(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    refresh();
    return false;
}
