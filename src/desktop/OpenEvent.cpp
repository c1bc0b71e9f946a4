/*
 * Runs a callback on a control's first Show event: a filter owned by the control waits for it,
 * then removes and deletes itself.
 */
#include "desktop/OpenEvent.h"

#include <QEvent>
#include <QObject>

namespace OpenEvent {

namespace {

class FirstShow : public QObject {
public:
    FirstShow(QWidget* control, std::function<void()> open)
        : QObject(control)
        , m_open(std::move(open))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_open) {
            watched->removeEventFilter(this);
            // Moved out and cleared before the call, so a Show event raised inside open() cannot
            // run it again.
            const std::function<void()> open = std::move(m_open);
            m_open = nullptr;
            deleteLater();
            open();
        }
        return false;
    }

private:
    std::function<void()> m_open;
};

}

void watch(QWidget* control, std::function<void()> open)
{
    new FirstShow(control, std::move(open));
}

}
