#include "inspector/ControlTimer.h"

ControlTimer::ControlTimer(QWidget* owner, int index)
    : Timer(owner), ownerWindow(owner), index(index)
{
}

ControlTimer::~ControlTimer() = default;
