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

    // Mouse and rectangle state used by the mouse handling.
    int mdx = 0;
    int mdy = 0;
    int px = 0;                     // picture's left edge in the view while it is larger than the view
    int py = 0;
    double zoomvalue = 1.0;         // 1.0 shows the original at 100 %
    bool NoZoom = false;            // a movie or icon is shown: no click zoom until the next plain press
    int oldx = 0;
    int oldy = 0;
    double Zoom100 = 1.0;
    bool reducedSize = false;       // the canvas is shrunk for its scroll bars
    bool HasZoomViewer = false;     // the horizontal bar shares the row under the view with the zoom panel
    int pagecount = 0;
    bool drawRect = false;
    int Rectx = 0;
    int Recty = 0;
    int Rectw = 0;
    int Recth = 0;
    bool zoomrect = false;
    int rectd = 0;
    int moverect = 0;
    int oldrectx = 0;
    int oldrecty = 0;
    int oldrectw = 0;
    int oldrecth = 0;
    double oldzoomvalue = 0.0;
    int opw = 0;                    // the original image's pixel size
    int oph = 0;
    std::vector<double> Zoomarr;    // the zoom table, ascending
    bool usebgcolor = false;
    int zoomstepcount = 20;
    int ophres = 0;                 // resolution in dots per inch
    int opvres = 0;
    double MalAbstand = 0.0;
    double PinsSat = 0.0;
    int zoom = 0;                   // preset of the last load: 0 original size, -1 print size
    QString mode;                   // "O" or "P": the preset the last automatic zoom used
    bool modewarner = false;        // the last automatic zoom shrank the picture to fit
    bool isexifPreview = false;
    double diffh = 1.0;             // display divisors (see ZoomToOrFit)
    double diffw = 1.0;
    int ZoomMode = 0;               // 0 automatic (re-fits on resize), 1 chosen by the user
    bool Scrollervisible = false;
    int scrollbarwidthbottom = 15;
    int scrollbarwidthright = 17;
    int page = 0;
    bool PreviewButton_show = true;
    bool PreviewButton_MD = false;
    bool hasPreviewbutton = true;
    bool PreviewButton_MO = false;
    bool LoadOriginalIfNeeded = false;
    bool ismovie = false;
    bool nocopy = false;
    bool isicon = false;
    bool usesmall = false;
    bool noUpdate = false;
    bool CanMoveImagewithoutSpace = false;
    double MDTime = 0.0;

    // The canvas size the zoom works in (the view keeps it equal to its own size) and the size
    // of the loaded picture (empty: none loaded).
    int Width = 0;
    int Height = 0;
    QSize picSize;
    bool hasPicture() const { return !picSize.isEmpty(); }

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
    double displayedFactorW() const { return zoomvalue / diffw; }
    double displayedFactorH() const { return zoomvalue / diffh; }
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
    virtual bool ZoomMayZoom() { return !(usesmall || isicon); }
    virtual void setScroller() {}
    virtual void redraw() {}
    virtual void refreshErasing() { redraw(); }
    virtual void CacheEmpty() {}
    virtual void beep() {}

private:
    bool zoomToFactor(double factor);
};
