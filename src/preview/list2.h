#pragma once

#include "preview/PreviewWindow.h"

// "Preview": the main window's preview area while it lives in a window of its own. Closing it
// destroys it and stores its frame; the next tear-off makes it anew from that frame.
class list2 : public PreviewWindow {
    Q_OBJECT
public:
    list2();
    ~list2() override;

    // Shows the window, then lays out its views.
    void Mshow() override;

    // The one window, made and opened on first use; the window when made, else nullptr.
    static list2* instance();
    static list2* existing();

protected:
    void opened() override;
};
