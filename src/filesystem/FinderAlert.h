#pragma once

#include "platform/Installable.h"

#include <QString>

// How the Finder layer speaks to the user: a beep, and an alert with one "OK" button whose
// answer is not examined. The alert windows plug themselves in; tests install a recorder.
class FinderAlert : public Installable<FinderAlert> {
public:
    virtual ~FinderAlert() = default;
    virtual void beep() = 0;
    virtual void alert(const QString& message) = 0;

    // Until the alert windows are installed, both go to the console.
    static FinderAlert& standard();
};
