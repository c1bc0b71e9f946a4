#pragma once

#include "windows/AreaWindow.h"

class MPClass;
class tembryscrollCanvasHs;
class tembryscrollCanvasVs;
class TembryMovieCanvas;
class TembryScrollCanvas2;
class TembryScrollCanvas2Editfield;
class tembryScrollCanvas2Zoom;

// "Preview": the main window's preview area while it lives in a window of its own. It lays out
// the preview views under the area's header bar; what they show for the current item is the
// item display's. Its text and hex views come with their subsystems.
class list2 : public AreaWindow {
    Q_OBJECT
public:
    list2();
    ~list2() override;

    static constexpr int kBottomMargin = 12;      // under the picture view's scroll-bar room
    static constexpr int kScrollBarRoom = 15;

    TembryScrollCanvas2* c1 = nullptr;
    TembryMovieCanvas* mp = nullptr;      // the movie's area, under the header bar
    MPClass* mpp = nullptr;               // its player, placed over it
    tembryscrollCanvasHs* hs = nullptr;   // the picture view's scroll bars
    tembryscrollCanvasVs* vs = nullptr;
    tembryScrollCanvas2Zoom* c1zoom = nullptr;                        // placed by the picture view
    TembryScrollCanvas2Editfield* TembryScrollCanvas2Editfield1 = nullptr;

    // Places and sizes the window from its stored frame and lays out its views.
    void Mopen();
    // Shows the window, then lays out its views.
    void Mshow();
    void Mresize();
    // The picture view under the header bar, with room for its scroll bar below; the movie's
    // area under the header bar, its player fitted again while a movie is shown.
    void posc();

    // The one window, made and opened on first use; the window when made, else nullptr.
    static list2* instance();
    static list2* existing();

protected:
    void opened() override;
    void resized() override;
};
