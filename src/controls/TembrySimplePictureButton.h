#pragma once

#include "controls/TTcanvas2.h"
#include "multimedia/Picture.h"

#include <QColor>
#include <QString>

#include <functional>

// A button drawn from a picture (with an optional mask, round mask and second icon for the on
// state) or as a disclosure triangle, pop-up triangle or small pop-up arrow. Darkened while
// pressed, while on and under the mouse; it can toggle, and a release inside is a click.
class TembrySimplePictureButton : public TTcanvas2 {
    Q_OBJECT
public:
    explicit TembrySimplePictureButton(QWidget* parent = nullptr);
    ~TembrySimplePictureButton() override;

    // What the owner attaches; the answers of the mouse events are not used.
    struct Events {
        std::function<void()> open;
        std::function<bool(int, int)> Mouseup;
        std::function<void()> Action;
        std::function<void()> MouseExit;
        std::function<void()> MouseEnter;
        std::function<bool(int, int)> mouseDown;
        std::function<void(int, int)> MouseDrag;
    } events;

    bool state = false;              // toggle state
    PictureRef myIcon;
    PictureRef myMask;               // black opaque, white transparent
    bool DoesToggle = false;
    bool md = false;                 // held down with the mouse inside
    bool HasRoundMask = false;
    PictureRef myIcon2;              // shown while on
    bool useMO = false;
    bool mo = false;
    bool DisclosureTriangle = false;
    bool dstate = false;             // the disclosure triangle is open (points down)
    QColor TriangleColor = Qt::black;
    bool popupTriangle = false;
    bool Transi = false;             // white in the composed icon is transparent
    QString caption;
    bool drawPopArrow = false;

    virtual void redraw();           // repaints at the next paint
    virtual void draw(Graphics& g);
    virtual void modGraphics(double factor, Picture& pic);
    virtual void DoToggle();         // no repaint
    virtual void update(bool b);

protected:
    void MouseExit() override;
    void MouseEnter() override;
    void mouseDrag(int x, int y) override;
    bool MouseDown(int X, int Y) override;
    void mouseUp(int x, int y) override;
    void paint(Graphics& g) override;
    void open() override;

private:
    bool inside(int x, int y) const;
    void drawDisclosureTriangle(Graphics& g);
    void drawPopupTriangle(Graphics& g);
    void drawIcon(Graphics& g);
};
