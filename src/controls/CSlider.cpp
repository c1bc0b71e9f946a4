#include "controls/CSlider.h"

#include "controls/PictureTint.h"
#include "platform/KeyTracker.h"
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
    const int span = width() - pinsize;
    const int range = Maximum - minimum;
    if (span <= 0 || v <= minimum)
        return 0;
    if (v >= Maximum)
        return span;
    if (range <= 0)
        return 0;
    const double pin = static_cast<double>(v - minimum) * span / range;
    return std::clamp(static_cast<int>(std::lround(pin)), 0, span);
}

int CSlider::valueAt(double pinLeft) const
{
    const int span = width() - pinsize;
    const int range = Maximum - minimum;
    if (span <= 0 || range <= 0)
        return minimum;
    const double along = std::clamp(pinLeft, 0.0, static_cast<double>(span));
    return minimum + static_cast<int>(std::lround(along * range / span));
}

void CSlider::SetValue(int v)
{
    Value = v;
    if (v <= minimum)
        Value = minimum;
    else if (v >= Maximum)
        Value = Maximum;
    PValue = pinFor(Value);
    redraw();
}

void CSlider::DragSlider(int x)
{
    const bool take = !isPop || (PValue - kCatchDistance < x && x < PValue + kCatchDistance) || firstenter;
    if (!take)
        return;
    firstenter = true;
    const double half = pinsize / 2.0;
    const int W = width();
    if (x < half) {
        SetValue(minimum);
    } else if (x > W - half) {
        SetValue(Maximum);
    } else {
        const int v = valueAt(x - half);
        if (LineStep <= 1 || (v - minimum) % LineStep == 0) {
            Value = v;
            PValue = pinFor(v);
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
    if (isPop) {
        G.setForeColor(QColor(100, 100, 100));
        frameRect(G, W - 1, H - 1);
    }
    if (NOTheme) {
        G.fillRect(0, 0, W, H);
        G.setForeColor(NOThemeBGcolor);
        G.fillRect(0, static_cast<int>(H / 2.0 - 1), W, 2);
        G.setForeColor(buttonDown ? darkened(NOThemeBGcolor) : NOThemeBGcolor);
        G.fillRoundRect(PValue, 0, 6, 6, 6, 6);
        return;
    }
    const bool ownPictures = MySliderIcon && MyPinIcon && MyPinIconMD;
    const PictureRef track = ownPictures ? MySliderIcon : Sliderlinie64x12();
    const PictureRef pin = ownPictures ? (buttonDown ? MyPinIconMD : MyPinIcon)
                                       : (buttonDown ? SliderPindunkel11x12() : SliderPinhell11x12());
    if (track)
        G.drawPicture(*track, 0, 0, W, track->height(), 0, 0, track->width(), track->height());
    if (pin) {
        pin->setTransparent(1);
        G.drawPicture(*pin, PValue, 0);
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
    slider = newPicture(W, H);
    slider->setTransparent(1);
    Graphics& G = slider->graphics();
    if (isPop && state == 0) {
        if (myIcon)
            G.drawPicture(*myIcon, 0, 0);
        if (usemo && mo)
            modGraphics(1.2, *slider);
    } else {
        // The button state is the system's, not the slider's: a press elsewhere counts too.
        drawTrackAndPin(G, QGuiApplication::mouseButtons() != Qt::NoButton);
    }
    g.drawPicture(*slider, 0, 0);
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
        PValue = pinFor(Value);
}

void CSlider::open()
{
    pinsize = kPinSize;
    Popoffw = width();
    if (events.Open)
        events.Open();
}

void CSlider::MouseEnter()
{
    mo = true;
    redraw();
    if (events.MouseEnter)
        events.MouseEnter();
}

void CSlider::MouseExit()
{
    mo = false;
    redraw();
    if (events.MouseExit)
        events.MouseExit();
}

bool CSlider::MouseDown(int X, int Y)
{
    if (events.mousedown)
        events.mousedown(X, Y);
    mo = false;
    if (isPop) {
        state = 1;
        resize(PoponW, height());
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
    firstenter = false;
    state = 0;
    if (isPop)
        resize(Popoffw, height());
    if (events.mouseup)
        events.mouseup(x, y);
    if (0 < x && x < width() && 0 < y && y < height())
        mo = true;
    redraw();
}

void CSlider::paint(Graphics& g)
{
    Draw(g);
}
