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

    // While a job runs, a short tap may be taken in by another event loop (an alert's, a
    // process wait's, a timer's work) and be over before the job looks. Kept on, every press
    // seen from then on is kept, except one that goes to a modal window (an alert's own keys),
    // and handed out by takeKeptPresses, which turns no event loop. Turned on or off, it forgets
    // what was kept.
    virtual void keepPresses(bool /*keep*/) {}
    virtual QList<QKeyCombination> takeKeptPresses() { return {}; }

    bool commandKey() const { return modifiers().testFlag(Qt::ControlModifier); }
    bool optionKey() const { return modifiers().testFlag(Qt::AltModifier); }
    bool controlKey() const { return modifiers().testFlag(Qt::MetaModifier); }
    bool shiftKey() const { return modifiers().testFlag(Qt::ShiftModifier); }

    static KeyTracker& standard();
};
