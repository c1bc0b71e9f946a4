/*
 * Keeps the zoom factor, offsets and view size of a picture view and does the arithmetic for them.
 * The shown size is the original size times m_zoomvalue, divided by m_diffw or m_diffh. Step zooms
 * and zoomToFactor read the shown factor, reset mode and divisors, let FitZoom move the offsets
 * while m_zoomvalue is still the old factor, then store the new one and refresh. The fitting zooms
 * derive their factor from the view and picture sizes instead. setScrollerNumbers turns the state
 * into bar ranges.
 */
#include "preview/ZoomModel.h"

#include "foundation/Exc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

ZoomModel::ZoomModel() = default;

// The steps must stay in ascending order, because ZoomUp and zoomdown stop scanning at the first
// step that no longer qualifies.
std::vector<double> ZoomModel::zoomTable()
{
    return {1.0 / 32, 3.0 / 64, 1.0 / 16, 3.0 / 32, 0.125, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 2.5,
            3.0, 3.5, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0};
}

void ZoomModel::setZoomsteps()
{
    m_Zoomarr = zoomTable();
}

// Converting a double outside int's range is undefined in C++, so large values stop at the limits
// and NaN becomes 0. Fractions are cut: -2.7 gives -2.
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
    m_ZoomMode = newMode;
    // The preview button shows only in the automatic mode that ZoomToOrFit sets with 0; the
    // explicit zooms pass 1 and hide it.
    m_PreviewButton_show = newMode <= 0;
    CacheEmpty();
}

void ZoomModel::zoomsetdiff()
{
    // Divisors of 1 mean the picture is shown at exactly m_zoomvalue. The scaled cache goes
    // because the shown size may change.
    m_diffw = 1.0;
    m_diffh = 1.0;
    CacheEmpty();
}

int ZoomModel::displayedWidth() const
{
    if (!hasPicture())
        return 0;
    // An original 4000 wide at factor 0.5 with divisor 2 shows 1000 wide. A picture never shrinks
    // below one pixel, so 0 means there is none.
    return std::max(toInt(m_opw * m_zoomvalue / m_diffw), 1);
}

int ZoomModel::displayedHeight() const
{
    if (!hasPicture())
        return 0;
    return std::max(toInt(m_oph * m_zoomvalue / m_diffh), 1);
}

int ZoomModel::drawX() const
{
    const int dw = displayedWidth();
    // A picture narrower than the view is centred and its offset ignored: 500 in a view of 800
    // starts at 150.
    return dw < m_Width ? (m_Width - dw) / 2 : m_px;
}

int ZoomModel::drawY() const
{
    const int dh = displayedHeight();
    return dh < m_Height ? (m_Height - dh) / 2 : m_py;
}

// Negative results mean that there is no percentage to show, and the small or icon case wins over
// the exif one. With divisors of 1, a factor of 0.5 gives 50.
double ZoomModel::panelZoomvalue() const
{
    if (m_usesmall || m_isicon)
        return -1;
    if (m_isexifPreview)
        return -2;
    if (m_diffw != 1.0 || m_diffh != 1.0)
        return -1;
    return m_zoomvalue * 100;
}

bool ZoomModel::ZoomUp(int x, int y)
{
    if (!ZoomMayZoom())
        return false;
    // After an automatic zoom that divides the display, the steps go on from what is shown.
    const double shown = displayedFactorW();
    ZoomModeSet(1);
    zoomsetdiff();
    m_zoomvalue = shown;
    if (m_Zoomarr.empty())
        setZoomsteps();
    // Walks down from the largest step and keeps the last one above the current factor: 0.6 goes
    // to 0.75, and 12 stays at 12.
    double factor = m_Zoomarr.back();
    for (auto it = m_Zoomarr.rbegin(); it != m_Zoomarr.rend() && *it > m_zoomvalue; ++it)
        factor = *it;
    FitZoom(factor, x, y);
    m_zoomvalue = factor;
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
    m_zoomvalue = shown;
    if (m_Zoomarr.empty())
        setZoomsteps();
    // The mirror of ZoomUp: the last step below the current factor wins, so 0.6 and 0.75 both go
    // to 0.5, and the smallest step stays.
    double factor = m_Zoomarr.front();
    for (auto it = m_Zoomarr.begin(); it != m_Zoomarr.end() && *it < m_zoomvalue; ++it)
        factor = *it;
    FitZoom(factor, x, y);
    m_zoomvalue = factor;
    setScroller();
    redraw();
    return true;
}

bool ZoomModel::zoomToFactor(double factor)
{
    // Callers ask ZoomMayZoom first; it is not checked here. The shown factor must be read before
    // zoomsetdiff resets the divisors it depends on.
    const double shown = displayedFactorW();
    ZoomModeSet(1);
    zoomsetdiff();
    m_zoomvalue = shown;
    m_oldzoomvalue = m_zoomvalue;
    FitZoom(factor, -1, -1);
    m_zoomvalue = factor;
    setScroller();
    redraw();
    return true;
}

bool ZoomModel::ZoomTo100()
{
    if (!ZoomMayZoom())
        return false;
    return zoomToFactor(m_Zoom100);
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
    const int res = m_opvres > 0 ? m_opvres : 72;
    // With m_Zoom100 at 1, a 300 dpi picture gets 1 / 300 * 72 = 0.24.
    return zoomToFactor(m_Zoom100 / res * 72);
}

bool ZoomModel::ZoomToFit()
{
    if (!ZoomMayZoom())
        return false;
    zoomsetdiff();
    ZoomModeSet(1);
    m_oldzoomvalue = m_zoomvalue;
    double factor = 1.0;
    if (m_opw != 0 && m_oph != 0) {
        // Comparing the proportions finds the side that limits the fit: 4000 x 3000 in a view of
        // 800 x 800 has 0.75 against 1, so the width decides and the factor is 0.2.
        if (static_cast<double>(m_oph) / m_opw < static_cast<double>(m_Height) / m_Width)
            factor = static_cast<double>(m_Width) / m_opw;
        else
            factor = static_cast<double>(m_Height) / m_oph;
    }
    m_zoomvalue = factor;
    setScroller();
    redraw();
    return true;
}

bool ZoomModel::ZoomtoFitRect()
{
    if (!ZoomMayZoom())
        return false;
    if (m_Rectw <= 0 || m_Recth <= 0 || m_Width <= 0 || m_Height <= 0)
        return false;
    const double shown = displayedFactorW();
    zoomsetdiff();
    ZoomModeSet(1);
    m_zoomvalue = shown;
    m_oldzoomvalue = m_zoomvalue;
    double factor;
    // The smaller factor is taken so that the whole rectangle fits: 200 x 100 in a view of 800 x
    // 600 is limited by its width and enlarges four times, so 0.5 becomes 2.
    if (static_cast<double>(m_Recth) / m_Height < static_cast<double>(m_Rectw) / m_Width)
        factor = static_cast<double>(m_Width) / m_Rectw * m_zoomvalue;
    else
        factor = static_cast<double>(m_Height) / m_Recth * m_zoomvalue;
    // The rectangle's left edge (in picture pixels at the old factor) becomes the view's left edge.
    m_px = toInt((m_px - m_Rectx) / m_zoomvalue * factor);
    m_zoomvalue = factor;
    setScroller();
    refreshErasing();
    return true;
}

void ZoomModel::ZoomToOrFit()
{
    try {
        m_modewarner = false;
        ZoomModeSet(0);
        zoomsetdiff();
        m_oldzoomvalue = m_zoomvalue;
        if (!hasPicture()) {
            // The scrollers are refreshed even without a picture, so none from the previous one
            // remain in use.
            setScroller();
            return;
        }
        const int a = m_picSize.width();
        const int b = m_picSize.height();
        int e = 0;
        int d = 0;
        // e and d are the wanted size: the original pixels for 0, the size at 72 dpi for -1, where
        // 3000 pixels at 300 dpi give 720. Any other preset leaves both at 0.
        if (m_zoom == 0) {
            e = m_opw;
            d = m_oph;
            m_mode = QStringLiteral("O");
        } else if (m_zoom == -1) {
            const int hres = m_ophres > 0 ? m_ophres : 72;
            const int vres = m_opvres > 0 ? m_opvres : 72;
            e = toInt(static_cast<double>(m_opw) / hres * 72);
            d = toInt(static_cast<double>(m_oph) / vres * 72);
            m_mode = QStringLiteral("P");
        }
        double factor;
        // A wanted size that does not fit the view is replaced by a fit to the limiting side, and
        // m_modewarner records that.
        if (m_Width < e || m_Height < d) {
            if (static_cast<double>(d) / e < static_cast<double>(m_Height) / m_Width)
                factor = static_cast<double>(m_Width) / m_opw;
            else
                factor = static_cast<double>(m_Height) / m_oph;
            m_modewarner = true;
        } else if (m_zoom != 0) {
            factor = m_Zoom100 / (m_ophres > 0 ? m_ophres : 72) * 72;
        } else if (a < e || b < d) {
            factor = static_cast<double>(e) / a;
        } else {
            factor = 1.0;
        }
        // When the held picture has fewer pixels than the factor calls for, the divisors bring the
        // display down to its size. For an original width of 4000, factor 0.5 and a held width of
        // 1000, m_diffw is 2 and 1000 pixels are shown. Differences up to one pixel are ignored as
        // rounding.
        if (a < m_opw * factor - 1 || b < m_oph * factor - 1) {
            m_diffw = m_opw * factor / a;
            m_diffh = m_oph * factor / b;
        }
        m_zoomvalue = factor;
        setScroller();
        redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ZoomToOrFit"));
    }
}

// Moves the offsets so that the picture point under (x, y) stays there. m_zoomvalue must still be
// the old factor: going from 1 to 2 at x 400 with px -200, dx is 600 and px becomes 400 - 1200 =
// -800.
void ZoomModel::FitZoom(double factor, int x, int y)
{
    try {
        if (!hasPicture())
            return;
        // An x of -1 selects the middle of the view, whatever y is.
        if (x == -1) {
            x = m_Width / 2;
            y = m_Height / 2;
        }
        const int dx = x - m_px;
        const int dy = y - m_py;
        if (factor > m_zoomvalue) {
            // While the picture does not yet fill the view in both directions, zooming in centres
            // it instead of holding the point.
            if (m_opw * m_zoomvalue < m_Width || m_oph * m_zoomvalue < m_Height) {
                m_px = toInt((m_Width - m_opw * factor) / 2);
                m_py = toInt((m_Height - m_oph * factor) / 2);
            } else {
                m_px = toInt(x - dx / m_zoomvalue * factor);
                m_py = toInt(y - dy / m_zoomvalue * factor);
            }
            return;
        }
        m_px = toInt(x - dx / m_zoomvalue * factor);
        m_py = toInt(y - dy / m_zoomvalue * factor);
        // Zooming out could pull an edge into the view. The left and top gaps are closed first,
        // then the right and bottom ones: 1000 shown pixels at -300 in a view of 800 end at 700,
        // so the offset becomes -200.
        if (m_Width < m_opw * m_zoomvalue && m_px > 0)
            m_px = 0;
        if (m_px + m_opw * factor < m_Width)
            m_px = toInt(m_Width - m_opw * factor);
        if (m_Height < m_oph * m_zoomvalue && m_py > 0)
            m_py = 0;
        if (m_py + m_oph * factor < m_Height)
            m_py = toInt(m_Height - m_oph * factor);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FitZoom"));
    }
}

ZoomScrollNumbers ZoomModel::setScrollerNumbers(int barWidth, int barHeight)
{
    ZoomScrollNumbers n;
    const double shownW = m_opw * m_zoomvalue / m_diffw;
    const double shownH = m_oph * m_zoomvalue / m_diffh;
    const bool needH = hasPicture() && m_Width < shownW;
    const bool needV = hasPicture() && m_Height < shownH;
    if (needH || needV) {
        // The view size stored here gives up room for the bars. m_reducedSize makes sure that this
        // happens once and is given back once, however often the method runs.
        if (!m_reducedSize) {
            m_Width -= barWidth;
            if (!m_HasZoomViewer)
                m_Height -= barHeight;
            m_reducedSize = true;
        }
    } else if (m_reducedSize) {
        m_Width += barWidth;
        if (!m_HasZoomViewer)
            m_Height += barHeight;
        m_reducedSize = false;
    }
    if (needH || needV) {
        n.visible = true;
        // Ranges use the size already reduced: 1000 shown pixels in a view cut from 800 to 785 can
        // scroll by 215.
        n.hMaximum = std::max(toInt(shownW - m_Width), 0);
        n.hLineStep = std::max(toInt(m_oph * m_zoomvalue / m_diffw / 20), 1);
        n.hPageStep = toInt(5.0 * n.hLineStep);
        n.vMaximum = std::max(toInt(shownH - m_Height), 0);
        n.vLineStep = std::max(toInt(m_opw * m_zoomvalue / m_diffh / 20), 1);
        n.vPageStep = toInt(5.0 * n.vLineStep);
        // Offsets are zero or negative while scrolled, so the bar value is the offset with its
        // sign turned.
        n.hValue = -m_px;
        n.vValue = -m_py;
        m_Scrollervisible = true;
    } else {
        m_Scrollervisible = false;
        // With everything visible, old offsets are dropped so that a later zoom starts from the
        // origin.
        m_px = 0;
        m_py = 0;
    }
    return n;
}

void ZoomModel::syncResolutions()
{
    // Only 0 counts as missing. One known resolution fills in the other, and with both missing the
    // first becomes 72 and the second copies it.
    if (m_ophres == 0)
        m_ophres = m_opvres != 0 ? m_opvres : 72;
    if (m_opvres == 0)
        m_opvres = m_ophres;
}
