#pragma once

#include "controls/TTcanvas2.h"
#include "platform/Picture.h"

#include <QColor>

#include <functional>

// A horizontal slider drawn from pictures: an integer range mapped onto the pin's position.
// As a pop-out slider it shows only an icon until pressed, widens while the button is held
// and collapses again on release.
class CSlider : public TTcanvas2 {
    Q_OBJECT
public:
    explicit CSlider(QWidget* parent = nullptr);
    ~CSlider() override;

    // What the owner attaches; the answers of the mouse events are not used.
    struct Events {
        std::function<void()> ValueChanged;
        std::function<void()> Open;
        std::function<bool(int, int)> mouseup;
        std::function<bool(int, int)> mousedown;
        std::function<void()> MouseEnter;
        std::function<void()> MouseExit;
    } events;

    int Maximum = 0;
    int Value = 0;
    PictureRef slider;               // the picture the control was last drawn into
    int PValue = 0;                  // left edge of the pin, from the control's left edge
    int minimum = 0;
    int pinsize = 0;                 // 11 once open
    int LineStep = 0;                // above 1: a drag takes only values this far apart
    bool NOTheme = false;            // plain shapes instead of pictures
    QColor NOThemeBGcolor = Qt::black;
    bool isPop = false;
    int PoponW = 0;
    int Popoffw = 0;
    int state = 0;                   // 0 collapsed, 1 popped out
    bool firstenter = false;         // this press has started dragging
    bool mo = false;
    bool usemo = false;
    PictureRef myIcon;
    PictureRef MySliderIcon;         // the owner's track and pins, used only when all three are set
    PictureRef MyPinIcon;
    PictureRef MyPinIconMD;

    virtual void Draw(Graphics& g);
    virtual void DragSlider(int x);
    virtual void SetValue(int v);    // no event, no line step
    virtual bool Abgedeckt();
    virtual void modGraphics(double factor, Picture& pic);
    virtual void redraw();

protected:
    void open() override;
    void MouseExit() override;
    void MouseEnter() override;
    void mouseUp(int x, int y) override;
    void mouseDrag(int x, int y) override;
    bool MouseDown(int X, int Y) override;
    void paint(Graphics& g) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int pinFor(int v) const;
    int valueAt(double pinLeft) const;
    void drawTrackAndPin(Graphics& G, bool buttonDown);
};
