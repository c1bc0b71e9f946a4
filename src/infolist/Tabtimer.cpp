/*
 * Opens the edit field when the timer fires, unless the QPointer shows that the list is already
 * gone.
 */
#include "infolist/Tabtimer.h"

#include "infolist/PopupListbox.h"

Tabtimer::Tabtimer(PopupListbox* listbox, int row) : m_listbox(listbox), m_row(row) {}

void Tabtimer::action()
{
    if (m_listbox)
        m_listbox->openEditfield(m_row);
}
