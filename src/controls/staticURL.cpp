/*
 * Makes a label act as a link. When the label opens it sets its font and emits open, where the
 * owner supplies the address; enter, leave and press only recolour it. A release inside it opens
 * the address and then emits Action.
 */
#include "controls/staticURL.h"

#include "desktop/ControlFonts.h"
#include "desktop/OpenEvent.h"
#include "desktop/WebBrowser.h"

#include <QMouseEvent>
#include <QUrl>

staticURL::staticURL(QWidget* parent)
    : QLabel(parent)
{
    OpenEvent::watch(this, [this] {
        ControlFonts::setTextSize(this, 11);
        ControlFonts::setTextFont(this, QStringLiteral("System"));
        emit open();
    });
}

staticURL::~staticURL() = default;

void staticURL::setTextColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void staticURL::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    setTextColor(QColor(0, 66, 196));
}

void staticURL::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setTextColor(Qt::black);
}

void staticURL::mousePressEvent(QMouseEvent* event)
{
    setTextColor(QColor(100, 100, 100));
    event->accept();                             // so the release comes here
}

void staticURL::mouseReleaseEvent(QMouseEvent* event)
{
    // The accepted press brings the release here even when the pointer has left the label, so the
    // position decides. At a width of 80, x counts from 1 to 79.
    const QPoint p = event->position().toPoint();
    event->accept();
    // The edges count as outside.
    if (p.x() > 0 && p.x() < width() && p.y() > 0 && p.y() < height()) {
        WebBrowser::current().open(QUrl(m_url));
        emit Action();
    }
}
