#pragma once

#include "platform/Installable.h"

#include <QList>
#include <QObject>

// Desktop-wide hot keys: a key (Mac code) with a Carbon modifier mask, registered under a
// signature and an id, reported when pressed and released while any application is in front.
class HotKeys : public QObject, public Installable<HotKeys> {
    Q_OBJECT
public:
    // Result code: 0, or why the desktop refused (kHotKeyExists, kHotKeyInvalid, kUnimplemented).
    virtual int grab(quint32 signature, int id, int macKeyCode, int carbonMask) = 0;
    struct Key {
        quint32 signature;
        int id;
        int macKeyCode;
        int carbonMask;
    };
    // Several keys, each taken as grab() takes it, in order; a result code for each. This one
    // grabs them one by one; a desktop that answers each request may ask for all of them before
    // it waits for the first answer.
    virtual QList<int> grabKeys(const QList<Key>& keys);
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
