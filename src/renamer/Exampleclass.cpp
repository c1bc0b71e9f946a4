/*
 * Draws a framed box with four lines of bold text, grey and black in turn. setText stores the
 * strings and requests a repaint, and paintEvent later draws what is stored.
 */
#include "renamer/Exampleclass.h"

#include "foundation/Exc.h"

#include <QPainter>

Exampleclass::Exampleclass(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void Exampleclass::setText(const QString& present1, const QString& present2, const QString& new1,
                           const QString& new2)
{
    if (present1 == so1 && present2 == so2 && new1 == s1 && new2 == s2)
        return;
    so1 = present1;
    so2 = present2;
    s1 = new1;
    s2 = new2;
    // Counts changes of text, not paints: update only queues a paint, and Qt may merge several
    // requests into one.
    ++redraws;
    update();
}

void Exampleclass::paintEvent(QPaintEvent*)
{
    // Qt does not support exceptions that leave an event handler, so they are caught here.
    try {
        QPainter g(this);
        g.fillRect(rect().adjusted(1, 1, -1, -1), palette().window());
        g.setPen(QColor(200, 200, 200));
        // A one-pixel outline reaches one pixel past the given width and height, hence the -1.
        g.drawRect(0, 0, width() - 1, height() - 1);
        QFont font = g.font();
        font.setPixelSize(11);   // pixels: the lines stand 13 apart
        font.setBold(true);
        g.setFont(font);
        // One line each, cut at the right edge.
        g.setClipRect(rect().adjusted(1, 1, -1, -1));
        g.setPen(QColor(150, 150, 150));
        g.drawText(3, 13, so1);
        g.drawText(3, 39, so2);
        g.setPen(Qt::black);
        g.drawText(3, 26, s1);
        g.drawText(3, 52, s2);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Exampleclass.Paint"));
    }
}
