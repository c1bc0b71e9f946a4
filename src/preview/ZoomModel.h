#pragma once

#include <QSize>
#include <QString>

#include <vector>

// What the picture view's scroll bars are set to: shown or not, and each bar's range, steps and
// value. A maximum below 0 (a picture that fits one way but not the other) is given as 0.
struct ZoomScrollNumbers {
    bool visible = false;
    int hMaximum = 0;
    int hLineStep = 0;
    int hPageStep = 0;
    int hValue = 0;
    int vMaximum = 0;
    int vLineStep = 0;
    int vPageStep = 0;
    int vValue = 0;
};

// The zoom state of a picture view without any drawing: the zoom table, the factor relative to
// the original image's pixels, the display divisors for a loaded picture smaller than wanted,
// the picture's position, and the numbers for the scroll bars. The view derives from it and
// supplies the few things it needs from outside (the picture's presence, repaints, reloads).
class ZoomModel {
public:
    ZoomModel();
    virtual ~ZoomModel() = default;
    ZoomModel(const ZoomModel&) = default;
    ZoomModel& operator=(const ZoomModel&) = default;

    // The view's state: the view repaints once it has changed what it draws.
    int mdx() const { return m_mdx; }
    void setMdx(int value) { m_mdx = value; }
    int mdy() const { return m_mdy; }
    void setMdy(int value) { m_mdy = value; }
    int px() const { return m_px; }
    void setPx(int value) { m_px = value; }
    int py() const { return m_py; }
    void setPy(int value) { m_py = value; }
    double zoomvalue() const { return m_zoomvalue; }
    void setZoomvalue(double value) { m_zoomvalue = value; }
    bool NoZoom() const { return m_NoZoom; }
    void setNoZoom(bool value) { m_NoZoom = value; }
    int oldx() const { return m_oldx; }
    void setOldx(int value) { m_oldx = value; }
    int oldy() const { return m_oldy; }
    void setOldy(int value) { m_oldy = value; }
    void setZoom100(double value) { m_Zoom100 = value; }
    bool HasZoomViewer() const { return m_HasZoomViewer; }
    void setHasZoomViewer(bool value) { m_HasZoomViewer = value; }
    int pagecount() const { return m_pagecount; }
    void setPagecount(int value) { m_pagecount = value; }
    bool drawRect() const { return m_drawRect; }
    void setDrawRect(bool value) { m_drawRect = value; }
    int Rectx() const { return m_Rectx; }
    int Recty() const { return m_Recty; }
    int Rectw() const { return m_Rectw; }
    void setRectw(int value) { m_Rectw = value; }
    int Recth() const { return m_Recth; }
    void setRecth(int value) { m_Recth = value; }
    bool zoomrect() const { return m_zoomrect; }
    void setZoomrect(bool value) { m_zoomrect = value; }
    void setRectd(int value) { m_rectd = value; }
    void setMoverect(int value) { m_moverect = value; }
    void setOldrectx(int value) { m_oldrectx = value; }
    void setOldrecty(int value) { m_oldrecty = value; }
    void setOldrectw(int value) { m_oldrectw = value; }
    void setOldrecth(int value) { m_oldrecth = value; }
    void setOldzoomvalue(double value) { m_oldzoomvalue = value; }
    int opw() const { return m_opw; }
    void setOpw(int value) { m_opw = value; }
    int oph() const { return m_oph; }
    void setOph(int value) { m_oph = value; }
    bool usebgcolor() const { return m_usebgcolor; }
    void setUsebgcolor(bool value) { m_usebgcolor = value; }
    int zoomstepcount() const { return m_zoomstepcount; }
    void setZoomstepcount(int value) { m_zoomstepcount = value; }
    int ophres() const { return m_ophres; }
    void setOphres(int value) { m_ophres = value; }
    int opvres() const { return m_opvres; }
    void setOpvres(int value) { m_opvres = value; }
    void setMalAbstand(double value) { m_MalAbstand = value; }
    void setPinsSat(double value) { m_PinsSat = value; }
    int zoom() const { return m_zoom; }
    void setZoom(int value) { m_zoom = value; }
    const QString& mode() const { return m_mode; }
    void setMode(const QString& value) { m_mode = value; }
    bool modewarner() const { return m_modewarner; }
    void setModewarner(bool value) { m_modewarner = value; }
    bool isexifPreview() const { return m_isexifPreview; }
    void setIsexifPreview(bool value) { m_isexifPreview = value; }
    double diffh() const { return m_diffh; }
    void setDiffh(double value) { m_diffh = value; }
    double diffw() const { return m_diffw; }
    void setDiffw(double value) { m_diffw = value; }
    int ZoomMode() const { return m_ZoomMode; }
    bool Scrollervisible() const { return m_Scrollervisible; }
    void setScrollervisible(bool value) { m_Scrollervisible = value; }
    int scrollbarwidthbottom() const { return m_scrollbarwidthbottom; }
    void setScrollbarwidthbottom(int value) { m_scrollbarwidthbottom = value; }
    int scrollbarwidthright() const { return m_scrollbarwidthright; }
    void setScrollbarwidthright(int value) { m_scrollbarwidthright = value; }
    int page() const { return m_page; }
    void setPage(int value) { m_page = value; }
    bool PreviewButton_show() const { return m_PreviewButton_show; }
    void setPreviewButton_show(bool value) { m_PreviewButton_show = value; }
    bool PreviewButton_MD() const { return m_PreviewButton_MD; }
    void setPreviewButton_MD(bool value) { m_PreviewButton_MD = value; }
    bool hasPreviewbutton() const { return m_hasPreviewbutton; }
    void setHasPreviewbutton(bool value) { m_hasPreviewbutton = value; }
    bool PreviewButton_MO() const { return m_PreviewButton_MO; }
    void setPreviewButton_MO(bool value) { m_PreviewButton_MO = value; }
    bool LoadOriginalIfNeeded() const { return m_LoadOriginalIfNeeded; }
    void setLoadOriginalIfNeeded(bool value) { m_LoadOriginalIfNeeded = value; }
    bool ismovie() const { return m_ismovie; }
    void setIsmovie(bool value) { m_ismovie = value; }
    bool nocopy() const { return m_nocopy; }
    void setNocopy(bool value) { m_nocopy = value; }
    bool isicon() const { return m_isicon; }
    void setIsicon(bool value) { m_isicon = value; }
    bool usesmall() const { return m_usesmall; }
    void setUsesmall(bool value) { m_usesmall = value; }
    bool noUpdate() const { return m_noUpdate; }
    void setNoUpdate(bool value) { m_noUpdate = value; }
    bool CanMoveImagewithoutSpace() const { return m_CanMoveImagewithoutSpace; }
    void setCanMoveImagewithoutSpace(bool value) { m_CanMoveImagewithoutSpace = value; }
    double MDTime() const { return m_MDTime; }
    void setMDTime(double value) { m_MDTime = value; }

    // The canvas size the zoom works in (the view keeps it equal to its own size) and the size
    // of the loaded picture (empty: none loaded).
    int Width() const { return m_Width; }
    void setWidth(int value) { m_Width = value; }
    int Height() const { return m_Height; }
    void setHeight(int value) { m_Height = value; }
    void setPicSize(QSize value) { m_picSize = value; }
    bool hasPicture() const { return !m_picSize.isEmpty(); }

    static std::vector<double> zoomTable();
    void setZoomsteps();
    void ZoomModeSet(int newMode);
    void zoomsetdiff();

    bool ZoomUp(int x, int y);
    bool zoomdown(int x, int y);
    bool ZoomTo100();
    bool ZoomTo(double percent);
    bool ZoomToPrintview();
    bool ZoomToFit();
    bool ZoomtoFitRect();
    void ZoomToOrFit();
    void FitZoom(double factor, int x, int y);

    // The factor the picture is shown at: zoomvalue divided by the divisor; equal to zoomvalue
    // whenever the divisors are 1.
    double displayedFactorW() const { return m_zoomvalue / m_diffw; }
    double displayedFactorH() const { return m_zoomvalue / m_diffh; }
    // The displayed picture's size, truncated and at least 1 pixel while a picture is loaded.
    int displayedWidth() const;
    int displayedHeight() const;
    // Where the displayed picture's top-left corner is drawn: centred in a direction where it is
    // smaller than the canvas, else at px / py.
    int drawX() const;
    int drawY() const;
    // The percentage the zoom panel shows: -1 small picture, icon or divided display, -2 EXIF
    // thumbnail, else the factor in percent.
    double panelZoomvalue() const;

    // Decides the scroll bars for the current canvas, shrinking or restoring Width and Height
    // (barWidth and barHeight are the bars' thicknesses) and resetting px / py when they go.
    ZoomScrollNumbers setScrollerNumbers(int barWidth, int barHeight);

    // Reads the resolutions as the view keeps them: a missing one takes the other, 72 when both miss.
    void syncResolutions();

    // Clamps a computed size or position to int.
    static int toInt(double value);

protected:
    // May the view zoom now? The view first asks for a real picture when only the small
    // preview or the icon is shown.
    virtual bool ZoomMayZoom() { return !(m_usesmall || m_isicon); }
    virtual void setScroller() {}
    virtual void redraw() {}
    virtual void refreshErasing() { redraw(); }
    virtual void CacheEmpty() {}
    virtual void beep() {}

private:
    bool zoomToFactor(double factor);

    // Mouse and rectangle state used by the mouse handling.
    int m_mdx = 0;
    int m_mdy = 0;
    int m_px = 0;                     // picture's left edge in the view while it is larger than the view
    int m_py = 0;
    double m_zoomvalue = 1.0;         // 1.0 shows the original at 100 %
    bool m_NoZoom = false;            // a movie or icon is shown: no click zoom until the next plain press
    int m_oldx = 0;
    int m_oldy = 0;
    double m_Zoom100 = 1.0;
    bool m_reducedSize = false;       // the canvas is shrunk for its scroll bars
    bool m_HasZoomViewer = false;     // the horizontal bar shares the row under the view with the zoom panel
    int m_pagecount = 0;
    bool m_drawRect = false;
    int m_Rectx = 0;
    int m_Recty = 0;
    int m_Rectw = 0;
    int m_Recth = 0;
    bool m_zoomrect = false;
    int m_rectd = 0;
    int m_moverect = 0;
    int m_oldrectx = 0;
    int m_oldrecty = 0;
    int m_oldrectw = 0;
    int m_oldrecth = 0;
    double m_oldzoomvalue = 0.0;
    int m_opw = 0;                    // the original image's pixel size
    int m_oph = 0;
    std::vector<double> m_Zoomarr;    // the zoom table, ascending
    bool m_usebgcolor = false;
    int m_zoomstepcount = 20;
    int m_ophres = 0;                 // resolution in dots per inch
    int m_opvres = 0;
    double m_MalAbstand = 0.0;
    double m_PinsSat = 0.0;
    int m_zoom = 0;                   // preset of the last load: 0 original size, -1 print size
    QString m_mode;                   // "O" or "P": the preset the last automatic zoom used
    bool m_modewarner = false;        // the last automatic zoom shrank the picture to fit
    bool m_isexifPreview = false;
    double m_diffh = 1.0;             // display divisors (see ZoomToOrFit)
    double m_diffw = 1.0;
    int m_ZoomMode = 0;               // 0 automatic (re-fits on resize), 1 chosen by the user
    bool m_Scrollervisible = false;
    int m_scrollbarwidthbottom = 15;
    int m_scrollbarwidthright = 17;
    int m_page = 0;
    bool m_PreviewButton_show = true;
    bool m_PreviewButton_MD = false;
    bool m_hasPreviewbutton = true;
    bool m_PreviewButton_MO = false;
    bool m_LoadOriginalIfNeeded = false;
    bool m_ismovie = false;
    bool m_nocopy = false;
    bool m_isicon = false;
    bool m_usesmall = false;
    bool m_noUpdate = false;
    bool m_CanMoveImagewithoutSpace = false;
    double m_MDTime = 0.0;
    // The canvas size the zoom works in (the view keeps it equal to its own size) and the size
    // of the loaded picture (empty: none loaded).
    int m_Width = 0;
    int m_Height = 0;
    QSize m_picSize;
};
