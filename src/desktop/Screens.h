#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Keeps a pop-up window on the screen whose area holds its top-left corner.
namespace Screens {

QList<QRect> available();            // the screens' areas, in the system's order

// For the first screen that strictly contains (left, top): moves newTop up so that a window of
// size ends at the screen's bottom edge, and newLeft so that it ends at the right edge, when it
// would cross them. True when either changed. Never moves past the top or left edge.
bool placePopUp(const QList<QRect>& screens, int top, int left, int& newTop, int& newLeft, QSize size);

}
