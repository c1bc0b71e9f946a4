#pragma once

#include "desktop/WindowLevels.h"

#include <QHash>
#include <QList>
#include <QPointer>

// Layers on an X server with an EWMH window manager: windows above the program's own are tool
// windows transient for the program's client leader; windows above every application carry
// _NET_WM_STATE_ABOVE; leveled windows bypass the window manager and are raised in level order.
class X11WindowLevels : public WindowLevels {
public:
    static bool isAvailable();

    // Asks for the atom of the window manager's stacking order now, so that each look at the
    // order (bringing every window to the front) waits for one answer, not two.
    X11WindowLevels();

    int setLayer(QWidget* window, Layer layer, int level) override;
    Layer layer(const QWidget* window) const override;
    void raise(QWidget* window) override;
    void lower(QWidget* window) override;
    QList<QWidget*> frontToBack(const QList<QWidget*>& windows) const override;

private:
    void raiseLeveledWindows();
    unsigned stackingAtom() const;

    // The question sent when the levels were made, answered at the first look.
    mutable struct {
        void* connection = nullptr;
        unsigned sequence = 0;
        unsigned atom = 0;
    } m_stacking;

    struct Leveled {
        QPointer<QWidget> window;
        int level = 0;
    };
    QList<Leveled> m_leveled;
};
