/*
 * Draws one cell of the icon-family window and delivers its picture when clicked. setpic merges
 * data and mask into pic, which painting, hovering and copying all read; a null pic marks an empty
 * cell. With no button pressed the cell frames itself and reports hovering by signal, while during
 * a drag the window sets the frame through drawframe.
 */
#include "icons/iconcanvas.h"

#include "foundation/Exc.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <exception>

iconcanvas::iconcanvas(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
}

bool iconcanvas::ismousein(const QPoint& at) const
{
    // x() and y() are relative to the parent, so the point must be in the parent's coordinates. A
    // cell at left 3 and 130 wide takes x from 4 to 132.
    return at.x() > x() && at.x() < x() + width() && at.y() > y() && at.y() < y() + height();
}

QImage iconcanvas::mcopy() const
{
    if (pic.isNull())
        return {};
    // This format has no alpha, so clear parts come out white and half-clear ones blend with
    // white.
    QImage copy(pic.size(), QImage::Format_RGB32);
    copy.fill(Qt::white);
    QPainter painter(&copy);
    painter.drawImage(0, 0, pic);
    return copy;
}

void iconcanvas::drawframe(bool on)
{
    // The window calls this for its cells at each pointer move; without the test they would all
    // repaint each time.
    if (frame == on)
        return;
    frame = on;
    update();
}

void iconcanvas::seticon(const QImage& data, const QImage& mask)
{
    setpic(data, mask);
}

void iconcanvas::setpic(const QImage& data, const QImage& mask)
{
    // Null data keeps the picture already there; it does not empty the cell.
    if (data.isNull())
        return;
    pic = data.convertToFormat(QImage::Format_ARGB32);
    if (!mask.isNull()) {
        const int w = qMin(pic.width(), mask.width());
        const int h = qMin(pic.height(), mask.height());
        // The mask's grey is inverted into alpha: 0 gives 255, opaque; 100 gives 155; 255 gives 0,
        // clear. Pixels beyond the smaller of the two pictures keep the alpha they had.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pic.setPixel(x, y, (pic.pixel(x, y) & 0x00FFFFFF) | (QRgb(255 - qGray(mask.pixel(x, y))) << 24));
    }
    update();
}

void iconcanvas::paintEvent(QPaintEvent*)
{
    try {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (!pic.isNull())
            painter.drawImage(1, 1, pic);
        painter.setPen(QColor(150, 150, 150));
        // In a cell 130 wide this rectangle would end at 131, so its right and bottom edges are
        // clipped and only the top and left lines show.
        painter.drawRect(1, 1, width(), height());
        painter.setPen(QColor(200, 200, 200));
        painter.drawRect(0, 0, width() - 2, height() - 2);
        if (!pic.isNull() && frame) {
            painter.setPen(QPen(palette().highlight(), 2));
            painter.drawRect(1, 1, width() - 3, height() - 3);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("iconcanvas.Paint"));
    }
}

void iconcanvas::enterEvent(QEnterEvent*)
{
    // While a button is pressed the window's own walk frames the cells.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    drawframe(true);
    emit message(!pic.isNull());
}

void iconcanvas::leaveEvent(QEvent*)
{
    drawframe(false);
    emit message(false);
}

void iconcanvas::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void iconcanvas::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The copy is made before the signal goes out, because the window closes in answer to it. An
    // empty cell sends a null picture.
    emit released(mcopy());
}
