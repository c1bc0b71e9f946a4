#include "controls/CPopupMenu.h"

#include "platform/OpenEvent.h"

CPopupMenu::CPopupMenu(QWidget* parent)
    : QComboBox(parent)
{
    OpenEvent::watch(this, [this] {
        emit open();
        loaded = true;
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded)
            emit change();
    });
}

CPopupMenu::~CPopupMenu() = default;

void CPopupMenu::silentListindex(int index)
{
    loaded = false;
    if (index >= -1 && index < count())
        setCurrentIndex(index);
    loaded = true;
}
