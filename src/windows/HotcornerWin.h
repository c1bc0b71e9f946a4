#pragma once

#include "windows/StandardWin.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QSize>

// The 10 x 10 window in a corner of the main screen, in the zoom corner's window group above
// everything: entering it with the mouse zooms the main window in or out.
class HotcornerWin : public StandardWin {
    Q_OBJECT
public:
    static constexpr int kSize = 10;

    HotcornerWin();

    void setBackColor(const QColor& color);
    // 0 opaque to 100 invisible.
    void setTransparency(int percent);
    int transparency() const { return m_transparency; }

    void MouseEnter() override;

private:
    int m_transparency = 0;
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
void zoomcorneroverlaydraw();

}
