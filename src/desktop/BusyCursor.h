#pragma once

#include "platform/Installable.h"

#include <QtGlobal>

// The application's wait or busy cursor, lifted for a moment and put back (WaitCursor::Pause).
// A process without a window system shows none; the window layer installs AppBusyCursor at start.
class BusyCursor : public Installable<BusyCursor> {
public:
    virtual ~BusyCursor() = default;
    // Lifts a wait or busy cursor the application shows: its shape, or -1 when none was lifted.
    virtual int lift() { return -1; }
    // Shows the lifted shape again.
    virtual void restore(int shape) { Q_UNUSED(shape); }

    static BusyCursor& standard();
};
