#pragma once

#include "platform/Installable.h"

#include <QByteArray>

// Unmounting a volume the user mounted (a USB disk, a card, a disk image). The real one asks
// UDisks2 on the system bus, which checks the user's right to do it; tests install a fake.
class Unmounter : public Installable<Unmounter> {
public:
    virtual ~Unmounter() = default;
    // 0, or a result code: -47 while files on it are open, -5000 when not allowed, -43 when
    // no such volume is known, -4 when no disk service answers.
    virtual int unmount(const QByteArray& mountPoint) = 0;

    static Unmounter& standard();
};
