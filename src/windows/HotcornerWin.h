#pragma once

#include "windows/StandardWin.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <memory>

class InputOnlyWindow;

// The 10 x 10 window in a corner of the main screen, in the zoom corner's window group above
// everything: entering it with the mouse zooms the main window in or out. On an X server an
// input-only window over the corner takes the pointer and this window only draws the opaque
// mark: without a compositor a faded corner would be drawn solid white.
class HotcornerWin : public StandardWin {
    Q_OBJECT
public:
    static constexpr int kSize = 10;

    HotcornerWin();
    ~HotcornerWin() override;

    // Puts the corner on screen above everything, drawn as its transparency wants it.
    void showInCorner();
    // Off the screen at once, pointer area included.
    void leaveCorner();
    // The input-only window over the corner; null where the desktop has none.
    InputOnlyWindow* pointerArea() const { return m_pointerArea.get(); }

    void setBackColor(const QColor& color);
    // 0 opaque to 100 invisible.
    void setTransparency(int percent);
    int transparency() const { return m_transparency; }

    void MouseEnter() override;

protected:
    bool event(QEvent* event) override;

private:
    void applyLook();

    int m_transparency = 0;
    bool m_inCorner = false;
    std::unique_ptr<InputOnlyWindow> m_pointerArea;
};

// Creates, places and removes the corner window.
namespace zoomcornermodul {

inline QPointer<HotcornerWin> hcwin;

// The window group of the corner windows, at the zoom corner's level; made on first use.
int zoomCornerGroup();

// Top left of the corner window for a corner setting on a screen of that size.
QPoint cornerPosition(int corner, QSize screen);

void showzoomcorner();
void hidezoomcorner();
void poszoomcorner(bool visible);

}
