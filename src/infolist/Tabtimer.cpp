#include "infolist/Tabtimer.h"

#include "infolist/PopupListbox.h"

void Tabtimer::action()
{
    if (listbox)
        listbox->openEditfield(row);
}
