#include "controls/CCheckbox.h"

#include "platform/OpenEvent.h"

CCheckbox::CCheckbox(QWidget* parent)
    : QCheckBox(parent)
{
    OpenEvent::watch(this, [this] {
        openEvent();
        loaded = true;
    });
    connect(this, &QCheckBox::toggled, this, [this] {
        if (loaded)
            emit Action();
    });
}

CCheckbox::~CCheckbox() = default;
