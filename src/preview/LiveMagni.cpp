/*
 * Shows the loupe picture handed to it and turns mouse presses into factor changes or a close. A
 * factor change is stored in the program-wide ELupeFactor, then update asks the client for a
 * refresh, through which a newly cut picture can come back by setLupe.
 */
#include "preview/LiveMagni.h"

#include "foundation/Exc.h"
#include "multimedia/Graphics.h"
#include "preview/ImageInfoClient.h"
#include "preview/PPictureClassGlobals.h"

#include <QMouseEvent>

LiveMagni::LiveMagni(QWidget* parent)
    : QWidget(parent)
{
}

void LiveMagni::draw(Graphics& g)
{
    try {
        g.clearRect(0, 0, g.width(), g.height());
        if (!m_lupe)
            return;
        g.setTextSize(11);
        g.setForeColor(Qt::black);
        g.drawPicture(*m_lupe, m_lupex, m_lupey);
        // Both axes from the width: the cross marks the centre of the square picture.
        const double half = width() / 2.0;
        const int c = int(half);
        // The strokes leave the middle open: at width 120 they run from 40 to 56 and from 64 to
        // 80.
        g.drawLine(c, int(half - 20), c, int(half - 4));
        g.drawLine(c, int(half + 4), c, int(half + 20));
        g.drawLine(int(half - 20), c, int(half - 4), c);
        g.drawLine(int(half + 4), c, int(half + 20), c);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("LiveMagni.draw"));
    }
}

void LiveMagni::setLupe(const PictureRef& lupe)
{
    m_lupe = lupe;
    redraw();
}

void LiveMagni::redraw()
{
    // Qualified because this class's own update calls redraw; the bare name would recurse without
    // end.
    QWidget::update();
}

void LiveMagni::update()
{
    redraw();
    if (m_ssc)
        m_ssc->iwin_Update(false);
}

void LiveMagni::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    Graphics g(this);
    draw(g);
}

void LiveMagni::mousePressEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    const int y = int(event->position().y());
    // The bounds are exclusive: with the initial values y runs from 121 to 129, lowering takes x 1
    // to 13 and raising 15 to 27. A press at x 14 closes the window.
    if (m_posy < y && y < m_posy + 10) {
        double& factor = PPictureClassGlobals::ELupeFactor;
        if (m_lupex < x && x < m_lupex + 14) {
            // At either limit the press still refreshes and is accepted, so it does not close the
            // window.
            if (factor > 1)
                factor -= 1;
            update();
            event->accept();
            return;
        }
        if (m_lupex + 14 < x && x < m_lupex + 28) {
            if (factor < 9)
                factor += 1;
            update();
            event->accept();
            return;
        }
    }
    if (m_ssc)
        m_ssc->iwin_close();
    event->ignore();
}
