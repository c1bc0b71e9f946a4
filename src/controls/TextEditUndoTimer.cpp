/*
 * When the timer fires, runs the field's undo unless that field has been destroyed meanwhile.
 */
#include "controls/TextEditUndoTimer.h"

#include "controls/TexteditClass.h"
#include "foundation/Exc.h"

void TextEditUndoTimer::action()
{
    try {
        if (m_editf)
            m_editf->undo();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TextEditUndoTimer.Action"));
    }
}
