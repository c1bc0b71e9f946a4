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

    int setLayer(QWidget* window, Layer layer, int level) override;
    Layer layer(const QWidget* window) const override;
    void raise(QWidget* window) override;
    void lower(QWidget* window) override;
    QList<QWidget*> frontToBack(const QList<QWidget*>& windows) const override;

private:
    void raiseLeveledWindows();

    struct Leveled {
        QPointer<QWidget> window;
        int level = 0;
    };
    QList<Leveled> m_leveled;
};
