#pragma once

#include "windows/StandardWin.h"

// The ghost: an empty window of the size of the window an area opens in, following the mouse
// while the area is dragged out of the main window. One at a time; closing it discards it.
class ghostwindow : public StandardWin {
    Q_OBJECT
public:
    // The open ghost, or a new one.
    static ghostwindow* instance();

private:
    ghostwindow();
};
