#pragma once

// The system alert sound. Tests install a fake that counts.
class SystemBeep {
public:
    virtual ~SystemBeep();
    virtual void beep() = 0;

    static SystemBeep& current();
    static void install(SystemBeep* beep);   // nullptr: the real one
};

class CountingBeep : public SystemBeep {
public:
    CountingBeep();
    ~CountingBeep() override;
    void beep() override { ++count; }
    int count = 0;
};
