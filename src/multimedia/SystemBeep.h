#pragma once

#include "platform/Installable.h"

// The system alert sound. Tests install a fake that counts.
class SystemBeep : public Installable<SystemBeep> {
public:
    virtual ~SystemBeep() = default;
    virtual void beep() = 0;

    static SystemBeep& standard();
};

class CountingBeep : public SystemBeep {
public:
    CountingBeep() { install(this); }
    void beep() override { ++count; }
    int count = 0;
};
