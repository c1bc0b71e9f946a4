/*
 * Lifts the busy cursor for a scope and restores it afterwards, letting no exception out.
 */
#include "desktop/WaitCursor.h"

#include "desktop/BusyCursor.h"

namespace WaitCursor {

Pause::Pause()
{
    try {
        m_lifted = BusyCursor::current().lift();
    } catch (...) {
        m_lifted = -1;
    }
}

Pause::~Pause()
{
    try {
        if (m_lifted >= 0)
            BusyCursor::current().restore(m_lifted);
    } catch (...) {
    }
}

}
