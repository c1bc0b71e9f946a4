#pragma once

#include "platform/Installable.h"

#include <QObject>

// Desktop-wide hot keys: a key (Mac code) with a Carbon modifier mask, registered under a
// signature and an id, reported when pressed and released while any application is in front.
class HotKeys : public QObject, public Installable<HotKeys> {
    Q_OBJECT
public:
    // Result code: 0, or why the desktop refused (kHotKeyExists, kHotKeyInvalid, kUnimplemented).
    virtual int grab(quint32 signature, int id, int macKeyCode, int carbonMask) = 0;
    // Harmless when nothing is registered under signature and id.
    virtual void ungrab(quint32 signature, int id) = 0;
    virtual bool isAvailable() const = 0;

    // The X11 one; without an X server it grants nothing.
    static HotKeys& standard();

signals:
    // Once per press: a key held down does not repeat.
    void pressed(quint32 signature, int id);
    void released(quint32 signature, int id);
};
