#include "inspector/ControlTimer.h"

ControlTimer::ControlTimer(QWidget* owner, int index)
    : Timer(owner), m_ownerWindow(owner), m_index(index)
{
}

ControlTimer::~ControlTimer() = default;
