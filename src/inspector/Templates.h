#pragma once

#include "inspector/NavigationListWindow.h"

// The templates window "Vorlagen": an empty list window whose open state and frame are
// settings; it opens at start only when the stored flag says it was open. Its list answers
// a double-click as the History window's does, taking column 2 as a history index.
class Templates : public NavigationListWindow {
    Q_OBJECT
public:
    Templates();
    ~Templates() override;

    // The one templates window, made and opened on first use; the window when made, else nullptr.
    static Templates* instance();
    static Templates* existing();
};
