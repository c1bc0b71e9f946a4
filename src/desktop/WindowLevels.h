#pragma once

#include "platform/Installable.h"

#include <QList>

class QWidget;

// Puts a window into a stacking layer of the desktop and reads the stacking order of the
// program's windows. The real service drives the X server; the fake keeps everything as data.
class WindowLevels : public Installable<WindowLevels> {
public:
    enum class Layer {
        Normal,            // an ordinary window
        AboveOwnWindows,   // above the program's other windows only
        AboveAllWindows,   // above every application's windows
        Leveled,           // above everything, ordered by its level among the leveled windows
    };

    virtual ~WindowLevels() = default;

    // Result code; level is read only for Leveled.
    virtual int setLayer(QWidget* window, Layer layer, int level) = 0;
    virtual Layer layer(const QWidget* window) const = 0;
    // Raises the window, then the leveled windows in their levels' order; nullptr raises only
    // those.
    virtual void raise(QWidget* window) = 0;
    virtual void lower(QWidget* window) = 0;
    // The given windows, frontmost first; windows the desktop does not stack keep their order
    // behind the others.
    virtual QList<QWidget*> frontToBack(const QList<QWidget*>& windows) const = 0;

    // The X server's when running on one, else the fake.
    static WindowLevels& standard();
};
