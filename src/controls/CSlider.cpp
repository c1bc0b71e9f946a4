/*
 * Converts between an integer value and a pin position and paints the result from pictures or
 * plain shapes. MouseDown widens a pop-out slider, mouseDrag hands x to DragSlider, and mouseUp
 * collapses it again. SetValue and DragSlider both derive m_pValue from m_value through pinFor and
 * then redraw, but DragSlider also calls ValueChanged. The pin size set in open is what both
 * conversions subtract from the width.
 */
#include "controls/CSlider.h"

#include "controls/PictureTint.h"
#include "desktop/KeyTracker.h"
#include "resources/ProjectPictures.h"

#include <QGuiApplication>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPinSize = 11;
constexpr int kCatchDistance = 8;      // a pop-out drag starts this close to the pin
constexpr int kPinDarkening = 30;
constexpr int kFramePen = 4;

QColor darkened(const QColor& c)
{
    return QColor(std::max(0, c.red() - kPinDarkening), std::max(0, c.green() - kPinDarkening),
                  std::max(0, c.blue() - kPinDarkening));
}

// A frame drawn with a square pen of kFramePen pixels, which hangs inside the rectangle.
void frameRect(Graphics& g, int w, int h)
{
    // The clamp keeps h - pen and w - pen from going negative when the control is smaller than the
    // pen.
    const int pen = std::min({kFramePen, w, h});
    g.fillRect(0, 0, w, pen);
    g.fillRect(0, h - pen, w, pen);
    g.fillRect(0, 0, pen, h);
    g.fillRect(w - pen, 0, pen, h);
}

}

CSlider::CSlider(QWidget* parent)
    : TTcanvas2(parent)
{
}

CSlider::~CSlider() = default;

// Value and pin share one scale in both directions: the pin's left edge runs over the track
// minus the pin, so every value keeps the whole pin inside the control.
int CSlider::pinFor(int v) const
{
    // With a width of 111 and a pin of 11 the span is 100, so in a range of 0 to 50 the value 20
    // puts the pin at 40.
    const int span = width() - m_pinsize;
    const int range = m_maximum - m_minimum;
    if (span <= 0 || v <= m_minimum)
        return 0;
    if (v >= m_maximum)
        return span;
    if (range <= 0)
        return 0;
    const double pin = static_cast<double>(v - m_minimum) * span / range;
    return std::clamp(static_cast<int>(std::lround(pin)), 0, span);
}

// Inverse of pinFor: on a span of 100 with a range of 0 to 50, left edges 39 and 40 both round to
// the value 20.
int CSlider::valueAt(double pinLeft) const
{
    const int span = width() - m_pinsize;
    const int range = m_maximum - m_minimum;
    if (span <= 0 || range <= 0)
        return m_minimum;
    const double along = std::clamp(pinLeft, 0.0, static_cast<double>(span));
    return m_minimum + static_cast<int>(std::lround(along * range / span));
}

void CSlider::SetValue(int v)
{
    m_value = v;
    if (v <= m_minimum)
        m_value = m_minimum;
    else if (v >= m_maximum)
        m_value = m_maximum;
    m_pValue = pinFor(m_value);
    redraw();
}

void CSlider::DragSlider(int x)
{
    // With the pin's left edge at 40, a pop-out drag starts for x from 33 to 47; after that
    // m_firstenter keeps it going wherever the pointer moves, until mouseUp clears it.
    const bool take = !m_isPop || (m_pValue - kCatchDistance < x && x < m_pValue + kCatchDistance) || m_firstenter;
    if (!take)
        return;
    m_firstenter = true;
    const double half = m_pinsize / 2.0;
    const int W = width();
    // Within half a pin of either end the limit is taken directly, so the maximum stays reachable
    // even when the line step does not divide the range.
    if (x < half) {
        SetValue(m_minimum);
    } else if (x > W - half) {
        SetValue(m_maximum);
    } else {
        const int v = valueAt(x - half);
        // Steps count from the minimum: with minimum 0 and step 5, the value 12 leaves value and
        // pin where they were, yet ValueChanged still runs.
        if (m_lineStep <= 1 || (v - m_minimum) % m_lineStep == 0) {
            m_value = v;
            m_pValue = pinFor(v);
        }
    }
    if (events.ValueChanged)
        events.ValueChanged();
    redraw();
}

bool CSlider::Abgedeckt()
{
    if (!KeyTracker::current().commandKey())
        return false;
    const int L = left();
    const int R = L + width();
    // The search can return this slider as well; the strict comparisons keep it from counting as
    // its own overlap.
    for (const Canvas* other : window()->findChildren<Canvas*>()) {
        const int otherLeft = other->left();
        const int otherRight = otherLeft + other->width();
        if ((L < otherLeft && otherLeft < R) || (L < otherRight && otherRight < R))
            return true;
    }
    return false;
}

void CSlider::modGraphics(double factor, Picture& pic)
{
    PictureTint::darken(factor, pic);
}

void CSlider::drawTrackAndPin(Graphics& G, bool buttonDown)
{
    const int W = width();
    const int H = height();
    if (m_isPop) {
        G.setForeColor(QColor(100, 100, 100));
        frameRect(G, W - 1, H - 1);
    }
    if (m_noTheme) {
        G.fillRect(0, 0, W, H);
        G.setForeColor(m_noThemeBGcolor);
        G.fillRect(0, static_cast<int>(H / 2.0 - 1), W, 2);
        G.setForeColor(buttonDown ? darkened(m_noThemeBGcolor) : m_noThemeBGcolor);
        G.fillRoundRect(m_pValue, 0, 6, 6, 6, 6);
        return;
    }
    const bool ownPictures = m_mySliderIcon && m_myPinIcon && m_myPinIconMD;
    const PictureRef track = ownPictures ? m_mySliderIcon : Sliderlinie64x12();
    const PictureRef pin = ownPictures ? (buttonDown ? m_myPinIconMD : m_myPinIcon)
                                       : (buttonDown ? SliderPindunkel11x12() : SliderPinhell11x12());
    if (track)
        G.drawPicture(*track, 0, 0, W, track->height(), 0, 0, track->width(), track->height());
    if (pin) {
        pin->setTransparent(1);
        G.drawPicture(*pin, m_pValue, 0);
    }
}

void CSlider::Draw(Graphics& g)
{
    if (Abgedeckt())
        return;
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;
    // Composing into a fresh picture first lets modGraphics tint the finished icon before it
    // reaches g.
    m_slider = newPicture(W, H);
    m_slider->setTransparent(1);
    Graphics& G = m_slider->graphics();
    if (m_isPop && m_state == 0) {
        if (m_myIcon)
            G.drawPicture(*m_myIcon, 0, 0);
        if (m_usemo && m_mo)
            modGraphics(1.2, *m_slider);
    } else {
        // The button state is the system's, not the slider's: a press elsewhere counts too.
        drawTrackAndPin(G, QGuiApplication::mouseButtons() != Qt::NoButton);
    }
    g.drawPicture(*m_slider, 0, 0);
}

void CSlider::redraw()
{
    Canvas::redraw();
}

void CSlider::resizeEvent(QResizeEvent* event)
{
    TTcanvas2::resizeEvent(event);
    // A pop-out slider changes its width: the pin follows the value onto the new track.
    if (event->size().width() != event->oldSize().width())
        m_pValue = pinFor(m_value);
}

void CSlider::open()
{
    m_pinsize = kPinSize;
    // Taken before the Open handler runs, so a collapsed width the owner sets there is kept.
    m_popoffw = width();
    if (events.Open)
        events.Open();
}

void CSlider::MouseEnter()
{
    m_mo = true;
    redraw();
    if (events.MouseEnter)
        events.MouseEnter();
}

void CSlider::MouseExit()
{
    m_mo = false;
    redraw();
    if (events.MouseExit)
        events.MouseExit();
}

bool CSlider::MouseDown(int X, int Y)
{
    if (events.mousedown)
        events.mousedown(X, Y);
    m_mo = false;
    if (m_isPop) {
        m_state = 1;
        // The width change reaches resizeEvent, which moves the pin onto the wider track before
        // any drag is measured against it.
        resize(m_poponW, height());
        redraw();
    }
    return true;
}

void CSlider::mouseDrag(int x, int y)
{
    Q_UNUSED(y);
    DragSlider(x);
}

void CSlider::mouseUp(int x, int y)
{
    m_firstenter = false;
    m_state = 0;
    if (m_isPop)
        resize(m_popoffw, height());
    if (events.mouseup)
        events.mouseup(x, y);
    // Tested against the width after collapsing: releasing at x = 80 over a slider that shrank to
    // 20 does not count as hovering.
    if (0 < x && x < width() && 0 < y && y < height())
        m_mo = true;
    redraw();
}

void CSlider::paint(Graphics& g)
{
    Draw(g);
}
