#pragma once

#include <QColor>
#include <QString>

class QWidget;

// What the picture view hands its zoom panel after every zoom, load and scroll-bar change.
struct ZoomPanelState {
    QString mode;                 // "O" or "P"
    bool modewarner = false;
    int imagecount = 0;           // the shown page
    int totalcount = 0;           // pages
    bool usebgcolor = false;
    QColor forecolor = Qt::black;
    bool EnableZoom = true;
    bool EnablePage = true;
    bool EnableInfo = true;
    bool ismovie = false;
    bool originalloaded = false;
    double Zoomvalue = 100.0;     // percent; -1 a reduced picture or icon, -2 the EXIF thumbnail
};

// The side of the zoom and page panel that the picture view drives. The panel class implements
// it; the view binds the last control of its window that does.
class ZoomPanelLink {
public:
    virtual ~ZoomPanelLink() = default;
    virtual QWidget* panelWidget() = 0;
    virtual int visiblewidth() const = 0;        // the panel's width while the scroll bars are shown
    virtual void setwidth(int width) = 0;
    virtual void setDONTREDRAW(bool on) = 0;
    virtual void setvisible(bool visible) = 0;
    // Shows state: the panel repaints itself.
    virtual void takeZoomState(const ZoomPanelState& state) = 0;
    virtual void redraw() = 0;
};
