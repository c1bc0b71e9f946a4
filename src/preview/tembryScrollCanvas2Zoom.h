#pragma once

#include "multimedia/Canvas.h"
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

    double Zoomvalue() const { return m_Zoomvalue; }
    void setZoomvalue(double value) { m_Zoomvalue = value; }
    int imagecount() const { return m_imagecount; }
    int totalcount() const { return m_totalcount; }
    int buttonn() const { return m_buttonn; }
    QPointer<TembryScrollCanvas2> mysc() const { return m_mysc; }
    int oldy() const { return m_oldy; }
    void setOldy(int value) { m_oldy = value; }
    int oldx() const { return m_oldx; }
    void setOldx(int value) { m_oldx = value; }
    double MDTime() const { return m_MDTime; }
    void setMDTime(double value) { m_MDTime = value; }
    const QString& mode() const { return m_mode; }
    void setMode(const QString& value) { m_mode = value; }
    QPointer<TembryScrollCanvas2Editfield> ssce() const { return m_ssce; }
    bool ismovie() const { return m_ismovie; }
    void setIsmovie(bool value) { m_ismovie = value; }
    QColor forecolor() const { return m_forecolor; }
    void setForecolor(QColor value) { m_forecolor = value; }
    int space() const { return m_space; }
    bool modewarner() const { return m_modewarner; }
    void setModewarner(bool value) { m_modewarner = value; }
    bool usebgcolor() const { return m_usebgcolor; }
    void setUsebgcolor(bool value) { m_usebgcolor = value; }

    void setTickCount(const std::function<qint64()>& value) { m_tickCount = value; }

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
    void setDONTREDRAW(bool on) override { m_DONTREDRAW = on; }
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
    bool infoEnabled() const { return m_EnableInfo; }
    int m_visiblewidth = 0;

    double m_Zoomvalue = 0;         // percent; -1 "I / P", -2 "Exif"
    int m_imagecount = 0;
    int m_totalcount = 0;
    std::vector<int> m_ffields;     // field boundaries from the left edge
    int m_buttonn = -1;             // the field pressed by the current click
    bool m_bigset = false;
    QPointer<TembryScrollCanvas2> m_mysc;
    bool m_winshow = false;         // the current press opened the image-info window
    int m_oldy = 0;
    int m_oldx = 0;
    double m_MDTime = 0;            // ticks of the current press
    QString m_mode;
    QPointer<TembryScrollCanvas2Editfield> m_ssce;
    bool m_EnableZoom = false;
    bool m_EnablePage = false;
    bool m_EnableInfo = false;
    bool m_ismovie = false;
    QColor m_forecolor = Qt::black;
    bool m_DONTREDRAW = false;
    int m_space = 0;
    bool m_modewarner = false;
    bool m_originalloaded = false;
    bool m_usebgcolor = false;
    // Sixtieths of a second; tests give their own.
    std::function<qint64()> m_tickCount;
};
