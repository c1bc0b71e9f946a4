#pragma once

#include "controls/ChangeLook.h"
#include "controls/TTcanvas2.h"
#include "multimedia/Picture.h"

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

    // SetValue moves the pin; a setter of the look repaints when it changed.
    int Value() const { return m_value; }
    int PValue() const { return m_pValue; }
    PictureRef slider() const { return m_slider; }
    int pinsize() const { return m_pinsize; }
    void setPinsize(int value) { changeLook(*this, m_pinsize, value); }
    bool firstenter() const { return m_firstenter; }
    bool mo() const { return m_mo; }
    void setMo(bool on) { changeLook(*this, m_mo, on); }
    int LineStep() const { return m_lineStep; }
    void setLineStep(int value) { m_lineStep = value; }
    int Maximum() const { return m_maximum; }
    void setMaximum(int value) { changeLook(*this, m_maximum, value); }
    int minimum() const { return m_minimum; }
    void setMinimum(int value) { changeLook(*this, m_minimum, value); }
    bool NOTheme() const { return m_noTheme; }
    void setNOTheme(bool value) { changeLook(*this, m_noTheme, value); }
    const QColor& NOThemeBGcolor() const { return m_noThemeBGcolor; }
    void setNOThemeBGcolor(const QColor& value) { changeLook(*this, m_noThemeBGcolor, value); }
    bool isPop() const { return m_isPop; }
    void setIsPop(bool value) { changeLook(*this, m_isPop, value); }
    int PoponW() const { return m_poponW; }
    void setPoponW(int value) { changeLook(*this, m_poponW, value); }
    int Popoffw() const { return m_popoffw; }
    void setPopoffw(int value) { changeLook(*this, m_popoffw, value); }
    int state() const { return m_state; }
    void setState(int value) { changeLook(*this, m_state, value); }
    bool usemo() const { return m_usemo; }
    void setUsemo(bool value) { changeLook(*this, m_usemo, value); }
    PictureRef myIcon() const { return m_myIcon; }
    void setMyIcon(const PictureRef& value) { changeLook(*this, m_myIcon, value); }
    PictureRef MySliderIcon() const { return m_mySliderIcon; }
    void setMySliderIcon(const PictureRef& value) { changeLook(*this, m_mySliderIcon, value); }
    PictureRef MyPinIcon() const { return m_myPinIcon; }
    void setMyPinIcon(const PictureRef& value) { changeLook(*this, m_myPinIcon, value); }
    PictureRef MyPinIconMD() const { return m_myPinIconMD; }
    void setMyPinIconMD(const PictureRef& value) { changeLook(*this, m_myPinIconMD, value); }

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

    int m_maximum = 0;
    int m_value = 0;
    PictureRef m_slider;             // the picture the control was last drawn into
    int m_pValue = 0;                // left edge of the pin, from the control's left edge
    int m_minimum = 0;
    int m_pinsize = 0;               // 11 once open
    int m_lineStep = 0;              // above 1: a drag takes only values this far apart
    bool m_noTheme = false;          // plain shapes instead of pictures
    QColor m_noThemeBGcolor = Qt::black;
    bool m_isPop = false;
    int m_poponW = 0;
    int m_popoffw = 0;
    int m_state = 0;                 // 0 collapsed, 1 popped out
    bool m_firstenter = false;       // this press has started dragging
    bool m_mo = false;
    bool m_usemo = false;
    PictureRef m_myIcon;
    PictureRef m_mySliderIcon;       // the owner's track and pins, used only when all three are set
    PictureRef m_myPinIcon;
    PictureRef m_myPinIconMD;
};
