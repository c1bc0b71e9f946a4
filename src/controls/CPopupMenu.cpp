/*
 * Index changes go out as change only while m_loaded is true; the open callback sets it after
 * emitting open, and silentListindex clears it around its own selection.
 */
#include "controls/CPopupMenu.h"

#include "desktop/OpenEvent.h"

CPopupMenu::CPopupMenu(QWidget* parent)
    : QComboBox(parent)
{
    OpenEvent::watch(this, [this] {
        emit open();
        m_loaded = true;
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loaded)
            emit change();
    });
}

CPopupMenu::~CPopupMenu() = default;

void CPopupMenu::silentListindex(int index)
{
    m_loaded = false;
    if (index >= -1 && index < count())
        setCurrentIndex(index);
    m_loaded = true;
}
