/*
 * Relays the timer's action to its owner window; the QPointer skips destroyed owners.
 */
#include "controls/Timer1.h"

#include "controls/T2.h"

Timer1::Timer1(class T2* owner)
    : Timer(owner)
    , m_ownerWindow(owner)
{
}

Timer1::~Timer1() = default;

void Timer1::action()
{
    if (m_ownerWindow)
        m_ownerWindow->Timer1_Action();
}
