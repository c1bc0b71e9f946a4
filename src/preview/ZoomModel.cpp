#include "preview/ZoomModel.h"

#include "foundation/Exc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

ZoomModel::ZoomModel() = default;

std::vector<double> ZoomModel::zoomTable()
{
    return {1.0 / 32, 3.0 / 64, 1.0 / 16, 3.0 / 32, 0.125, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 2.5,
            3.0, 3.5, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0};
}

void ZoomModel::setZoomsteps()
{
    Zoomarr = zoomTable();
}

int ZoomModel::toInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);     // toward zero
}

void ZoomModel::ZoomModeSet(int newMode)
{
    ZoomMode = newMode;
    PreviewButton_show = newMode <= 0;
    CacheEmpty();
}

void ZoomModel::zoomsetdiff()
{
    diffw = 1.0;
    diffh = 1.0;
    CacheEmpty();
}

int ZoomModel::displayedWidth() const
{
    if (!hasPicture())
        return 0;
    return std::max(toInt(opw * zoomvalue / diffw), 1);
}

int ZoomModel::displayedHeight() const
{
    if (!hasPicture())
        return 0;
    return std::max(toInt(oph * zoomvalue / diffh), 1);
}

int ZoomModel::drawX() const
{
    const int dw = displayedWidth();
    return dw < Width ? (Width - dw) / 2 : px;
}

int ZoomModel::drawY() const
{
    const int dh = displayedHeight();
    return dh < Height ? (Height - dh) / 2 : py;
}

double ZoomModel::panelZoomvalue() const
{
    if (usesmall || isicon)
        return -1;
    if (isexifPreview)
        return -2;
    if (diffw != 1.0 || diffh != 1.0)
        return -1;
    return zoomvalue * 100;
}

bool ZoomModel::ZoomUp(int x, int y)
{
    if (!ZoomMayZoom())
        return false;
    // After an automatic zoom that divides the display, the steps go on from what is shown.
    const double shown = displayedFactorW();
    ZoomModeSet(1);
    zoomsetdiff();
    zoomvalue = shown;
    if (Zoomarr.empty())
        setZoomsteps();
    double factor = Zoomarr.back();
    for (auto it = Zoomarr.rbegin(); it != Zoomarr.rend() && *it > zoomvalue; ++it)
        factor = *it;
    FitZoom(factor, x, y);
    zoomvalue = factor;
    setScroller();
    redraw();
    return true;
}

bool ZoomModel::zoomdown(int x, int y)
{
    if (!ZoomMayZoom())
        return false;
    const double shown = displayedFactorW();
    ZoomModeSet(1);
    zoomsetdiff();
    zoomvalue = shown;
    if (Zoomarr.empty())
        setZoomsteps();
    double factor = Zoomarr.front();
    for (auto it = Zoomarr.begin(); it != Zoomarr.end() && *it < zoomvalue; ++it)
        factor = *it;
    FitZoom(factor, x, y);
    zoomvalue = factor;
    setScroller();
    redraw();
    return true;
}

bool ZoomModel::zoomToFactor(double factor)
{
    const double shown = displayedFactorW();
    ZoomModeSet(1);
    zoomsetdiff();
    zoomvalue = shown;
    oldzoomvalue = zoomvalue;
    FitZoom(factor, -1, -1);
    zoomvalue = factor;
    setScroller();
    redraw();
    return true;
}

bool ZoomModel::ZoomTo100()
{
    if (!ZoomMayZoom())
        return false;
    return zoomToFactor(Zoom100);
}

bool ZoomModel::ZoomTo(double percent)
{
    if (!ZoomMayZoom())
        return false;
    if (!std::isfinite(percent) || percent < zoomTable().front()) {
        beep();
        return false;
    }
    return zoomToFactor(percent / 100);
}

bool ZoomModel::ZoomToPrintview()
{
    if (!ZoomMayZoom())
        return false;
    // A resolution the file does not give counts as 72.
    const int res = opvres > 0 ? opvres : 72;
    return zoomToFactor(Zoom100 / res * 72);
}

bool ZoomModel::ZoomToFit()
{
    if (!ZoomMayZoom())
        return false;
    zoomsetdiff();
    ZoomModeSet(1);
    oldzoomvalue = zoomvalue;
    double factor = 1.0;
    if (opw != 0 && oph != 0) {
        if (static_cast<double>(oph) / opw < static_cast<double>(Height) / Width)
            factor = static_cast<double>(Width) / opw;
        else
            factor = static_cast<double>(Height) / oph;
    }
    zoomvalue = factor;
    setScroller();
    redraw();
    return true;
}

bool ZoomModel::ZoomtoFitRect()
{
    if (!ZoomMayZoom())
        return false;
    if (Rectw <= 0 || Recth <= 0 || Width <= 0 || Height <= 0)
        return false;
    const double shown = displayedFactorW();
    zoomsetdiff();
    ZoomModeSet(1);
    zoomvalue = shown;
    oldzoomvalue = zoomvalue;
    double factor;
    if (static_cast<double>(Recth) / Height < static_cast<double>(Rectw) / Width)
        factor = static_cast<double>(Width) / Rectw * zoomvalue;
    else
        factor = static_cast<double>(Height) / Recth * zoomvalue;
    // The rectangle's left edge (in picture pixels at the old factor) becomes the view's left edge.
    px = toInt((px - Rectx) / zoomvalue * factor);
    zoomvalue = factor;
    setScroller();
    refreshErasing();
    return true;
}

void ZoomModel::ZoomToOrFit()
{
    try {
        modewarner = false;
        ZoomModeSet(0);
        zoomsetdiff();
        oldzoomvalue = zoomvalue;
        if (!hasPicture()) {
            setScroller();
            return;
        }
        const int a = picSize.width();
        const int b = picSize.height();
        int e = 0;
        int d = 0;
        if (zoom == 0) {
            e = opw;
            d = oph;
            mode = QStringLiteral("O");
        } else if (zoom == -1) {
            const int hres = ophres > 0 ? ophres : 72;
            const int vres = opvres > 0 ? opvres : 72;
            e = toInt(static_cast<double>(opw) / hres * 72);
            d = toInt(static_cast<double>(oph) / vres * 72);
            mode = QStringLiteral("P");
        }
        double factor;
        if (Width < e || Height < d) {
            if (static_cast<double>(d) / e < static_cast<double>(Height) / Width)
                factor = static_cast<double>(Width) / opw;
            else
                factor = static_cast<double>(Height) / oph;
            modewarner = true;
        } else if (zoom != 0) {
            factor = Zoom100 / (ophres > 0 ? ophres : 72) * 72;
        } else if (a < e || b < d) {
            factor = static_cast<double>(e) / a;
        } else {
            factor = 1.0;
        }
        if (a < opw * factor - 1 || b < oph * factor - 1) {
            diffw = opw * factor / a;
            diffh = oph * factor / b;
        }
        zoomvalue = factor;
        setScroller();
        redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ZoomToOrFit"));
    }
}

void ZoomModel::FitZoom(double factor, int x, int y)
{
    try {
        if (!hasPicture())
            return;
        if (x == -1) {
            x = Width / 2;
            y = Height / 2;
        }
        const int dx = x - px;
        const int dy = y - py;
        if (factor > zoomvalue) {
            if (opw * zoomvalue < Width || oph * zoomvalue < Height) {
                px = toInt((Width - opw * factor) / 2);
                py = toInt((Height - oph * factor) / 2);
            } else {
                px = toInt(x - dx / zoomvalue * factor);
                py = toInt(y - dy / zoomvalue * factor);
            }
            return;
        }
        px = toInt(x - dx / zoomvalue * factor);
        py = toInt(y - dy / zoomvalue * factor);
        if (Width < opw * zoomvalue && px > 0)
            px = 0;
        if (px + opw * factor < Width)
            px = toInt(Width - opw * factor);
        if (Height < oph * zoomvalue && py > 0)
            py = 0;
        if (py + oph * factor < Height)
            py = toInt(Height - oph * factor);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FitZoom"));
    }
}

ZoomScrollNumbers ZoomModel::setScrollerNumbers(int barWidth, int barHeight)
{
    ZoomScrollNumbers n;
    const double shownW = opw * zoomvalue / diffw;
    const double shownH = oph * zoomvalue / diffh;
    const bool needH = hasPicture() && Width < shownW;
    const bool needV = hasPicture() && Height < shownH;
    if (needH || needV) {
        if (!reducedSize) {
            Width -= barWidth;
            if (!HasZoomViewer)
                Height -= barHeight;
            reducedSize = true;
        }
    } else if (reducedSize) {
        Width += barWidth;
        if (!HasZoomViewer)
            Height += barHeight;
        reducedSize = false;
    }
    if (needH || needV) {
        n.visible = true;
        n.hMaximum = std::max(toInt(shownW - Width), 0);
        n.hLineStep = std::max(toInt(oph * zoomvalue / diffw / 20), 1);
        n.hPageStep = toInt(5.0 * n.hLineStep);
        n.vMaximum = std::max(toInt(shownH - Height), 0);
        n.vLineStep = std::max(toInt(opw * zoomvalue / diffh / 20), 1);
        n.vPageStep = toInt(5.0 * n.vLineStep);
        n.hValue = -px;
        n.vValue = -py;
        Scrollervisible = true;
    } else {
        Scrollervisible = false;
        px = 0;
        py = 0;
    }
    return n;
}

void ZoomModel::syncResolutions()
{
    if (ophres == 0)
        ophres = opvres != 0 ? opvres : 72;
    if (opvres == 0)
        opvres = ophres;
}
