/*
 * Tracks whether a control's tooltip is up and, just for that time, filters the events of the
 * control and its window.
 */
#include "controls/ShownTooltip.h"

#include "controls/ControlHost.h"

#include <QEvent>
#include <QWidget>

ShownTooltip::ShownTooltip(QWidget* control)
    : m_control(control)
{
}

ShownTooltip::~ShownTooltip()
{
    if (m_up)
        ControlHost::current().hideToolTip();
}

void ShownTooltip::shown()
{
    if (m_up)
        return;
    m_up = true;
    // Remembered, because the control may sit in another window by the time the filter is removed.
    m_window = m_control->window();
    m_control->installEventFilter(this);
    if (m_window != m_control)
        m_window->installEventFilter(this);
}

void ShownTooltip::takeAway()
{
    if (m_up)
        hide();
}

void ShownTooltip::hide()
{
    if (m_up) {
        m_up = false;
        m_control->removeEventFilter(this);
        if (m_window)
            m_window->removeEventFilter(this);
    }
    // Outside the check on purpose of the contract: it also takes down a tooltip this control did
    // not show.
    ControlHost::current().hideToolTip();
}

bool ShownTooltip::eventFilter(QObject* watched, QEvent* event)
{
    if (m_up && (event->type() == QEvent::Move || event->type() == QEvent::Hide))
        takeAway();
    return QObject::eventFilter(watched, event);
}
