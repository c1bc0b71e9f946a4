/*
 * Watches a widget's events and reports its first showing and modifier-drags as signals. A left
 * press while Masse::Modkey() holds starts a drag; moves and the release are then reported in the
 * widget's own coordinates and kept from the widget, while other events pass through.
 */
#include "controls/EditfieldDragHelper.h"

#include "foundation/Exc.h"
#include "settings/Masse.h"

#include <QMouseEvent>
#include <QWidget>

EditfieldDragHelper::EditfieldDragHelper(QWidget* target)
    : QObject(target)
    , m_target(target)
{
    target->installEventFilter(this);
}

bool EditfieldDragHelper::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (watched != m_target)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Later showings, after a hide, do not emit open again.
            if (!m_opened) {
                m_opened = true;
                emit open();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && Masse::Modkey()) {
                // The modifier is checked only at the press, so letting go of it midway does not
                // end the drag.
                m_dragging = true;
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                emit MouseDrag(at.x(), at.y());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                // Cleared before the signal, so the drag is over by the time a receiver runs.
                m_dragging = false;
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                emit MouseUp(at.x(), at.y());
                return true;
            }
            break;
        default:
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("EditfieldDragHelper.eventFilter"));
    }
    return false;
}
