#pragma once

#include "desktop/AppKeyTracker.h"

// The program's tracker: the keys down as AppKeyTracker sees them, and the modifiers asked of
// the window system at the moment of the question. Installed at start by the window layer.
class GuiKeyTracker : public AppKeyTracker {
public:
    Qt::KeyboardModifiers modifiers() const override;

protected:
    bool modalWindowShown() const override;
};
