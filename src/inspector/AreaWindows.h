#pragma once

#include "platform/Installable.h"

class QWidget;

// The windows the preview (2), info (3) and comment (4) areas open in when torn off, which
// their subsystems give (inspector/TornOffWindows). With none installed an area has no
// window: zooming has nothing of it to hide and a tear-off only stores where it would open.
class AreaWindows : public Installable<AreaWindows> {
public:
    virtual ~AreaWindows() = default;

    // The area's own window when it has been made, else nullptr; never makes it.
    virtual QWidget* ownWindow(int area) { (void)area; return nullptr; }
    // Places and sizes the area's own window from its stored frame and lays it out.
    virtual void Mopen(int area) { (void)area; }
    // The area's own window made when needed (placed from its stored frame) and shown with its
    // views laid out.
    virtual void show(int area) { (void)area; }
    // The area's own window closed, when it exists: it stores its frame and closes the area.
    virtual void close(int area) { (void)area; }

    // Nothing is there.
    static AreaWindows& standard();
};
