/*
 * The open callback runs openEvent() before setting m_loaded, and the toggled handler emits Action
 * only once it is set.
 */
#include "controls/CCheckbox.h"

#include "desktop/OpenEvent.h"

CCheckbox::CCheckbox(QWidget* parent)
    : QCheckBox(parent)
{
    OpenEvent::watch(this, [this] {
        openEvent();
        m_loaded = true;
    });
    connect(this, &QCheckBox::toggled, this, [this] {
        if (m_loaded)
            emit Action();
    });
}

CCheckbox::~CCheckbox() = default;
