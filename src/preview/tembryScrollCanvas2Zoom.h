#pragma once

#include "platform/Canvas.h"
#include "preview/ZoomPanelLink.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class Graphics;
class TembryScrollCanvas2;
class TembryScrollCanvas2Editfield;

// The strip under a picture view: the zoom read-out, zoom out and in, the zoom menu, the preset,
// the image-info window and the page buttons with the page read-out. It zooms and pages nothing
// itself: every request goes to the view, which writes back what the strip shows.
class tembryScrollCanvas2Zoom : public Canvas, public ZoomPanelLink {
    Q_OBJECT
public:
    explicit tembryScrollCanvas2Zoom(QWidget* parent = nullptr);
    ~tembryScrollCanvas2Zoom() override;

    static constexpr int kFieldsWidth = 186;

    double Zoomvalue = 0;         // percent; -1 "I / P", -2 "Exif"
    int imagecount = 0;
    int totalcount = 0;
    std::vector<int> ffields;     // field boundaries from the left edge
    int buttonn = -1;             // the field pressed by the current click
    bool bigset = false;
    QPointer<TembryScrollCanvas2> mysc;
    bool winshow = false;         // the current press opened the image-info window
    int oldy = 0;
    int oldx = 0;
    double MDTime = 0;            // ticks of the current press
    QString mode;
    QPointer<TembryScrollCanvas2Editfield> ssce;
    bool EnableZoom = false;
    bool EnablePage = false;
    bool EnableInfo = false;
    bool ismovie = false;
    QColor forecolor = Qt::black;
    bool DONTREDRAW = false;
    int space = 0;
    bool modewarner = false;
    bool originalloaded = false;
    bool usebgcolor = false;

    // Sixtieths of a second; tests give their own.
    std::function<qint64()> tickCount;

    void draw(Graphics& g);
    void Mrefresh();
    void zoomTo(double percent);
    void Showeditfield(int x, double value, const QString& type, int width);
    void Geteditfield();
    void ToPage(int page);
    bool infield(int x, int i) const;
    void definefields();
    void Iniscrollcanvas();
    void showmenu(int x, int y);

    // The read-out text for a zoom value.
    static QString zoomText(double value);

    // What the view drives.
    QWidget* panelWidget() override { return this; }
    int visiblewidth() const override;
    void setwidth(int width) override;
    void setDONTREDRAW(bool on) override { DONTREDRAW = on; }
    void setvisible(bool visible) override;
    void takeZoomState(const ZoomPanelState& state) override;
    void redraw() override;

protected:
    void open() override;
    void paint(Graphics& g) override;
    bool mouseDown(int x, int y) override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;

private:
    void hideEditfield();
    void beep();
    bool infoEnabled() const { return EnableInfo; }
    int m_visiblewidth = 0;
};
