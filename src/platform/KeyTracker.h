#pragma once

#include "platform/Installable.h"

#include <QList>
#include <Qt>

// "Is this key down now": the keyboard's state at the moment of the question, not at the last
// event. Command is Ctrl, Option Alt, Control Meta. The real tracker watches every key event of
// the application and asks the window system for the modifiers; tests install a fake.
class KeyTracker : public Installable<KeyTracker> {
public:
    virtual ~KeyTracker() = default;

    virtual Qt::KeyboardModifiers modifiers() const = 0;
    virtual bool isKeyDown(int qtKey) const = 0;

    // A long job on the window thread turns no event loop, so its key presses wait unseen. It
    // calls this now and then: the input waiting for the thread is taken in (and kept from the
    // windows, as an alert keeps it from the windows behind), and the presses are answered.
    virtual QList<QKeyCombination> takeWaitingPresses() { return {}; }

    bool commandKey() const { return modifiers().testFlag(Qt::ControlModifier); }
    bool optionKey() const { return modifiers().testFlag(Qt::AltModifier); }
    bool controlKey() const { return modifiers().testFlag(Qt::MetaModifier); }
    bool shiftKey() const { return modifiers().testFlag(Qt::ShiftModifier); }

    static KeyTracker& standard();
};
