#pragma once

#include "multimedia/Canvas.h"

// The hidden title-bar canvas many windows place as "titlecanvas": no height, never shown.
// It is the windows' common mouse-down focus hook and carries the front-window flag that the
// focus operations set.
class WINtitle : public Canvas {
    Q_OBJECT
public:
    explicit WINtitle(QWidget* parent = nullptr);

    bool gFront = false;
    bool HasFloat = false;
    bool floating = false;
    int WinHeightOld = 0;
    int WinHeightCollapsed = 0;

    void Mmefocus();
    void SetFrontWin();
    void SetBackWin();
    void Redraw();

protected:
    void open() override;
};
