#pragma once

#include "controls/ChangeLook.h"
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

    bool state() const { return m_state; }
    void setState(bool value) { changeLook(*this, m_state, value); }
    PictureRef myIcon() const { return m_myIcon; }
    void setMyIcon(const PictureRef& value) { changeLook(*this, m_myIcon, value); }
    void setMyMask(const PictureRef& value) { changeLook(*this, m_myMask, value); }
    void setDoesToggle(bool value) { m_doesToggle = value; }
    bool md() const { return m_md; }
    void setMd(bool value) { m_md = value; }
    void setHasRoundMask(bool value) { changeLook(*this, m_hasRoundMask, value); }
    void setMyIcon2(const PictureRef& value) { changeLook(*this, m_myIcon2, value); }
    void setUseMO(bool value) { changeLook(*this, m_useMO, value); }
    bool mo() const { return m_mo; }
    void setMo(bool value) { changeLook(*this, m_mo, value); }
    void setDisclosureTriangle(bool value) { changeLook(*this, m_disclosureTriangle, value); }
    bool dstate() const { return m_dstate; }
    void setDstate(bool value) { changeLook(*this, m_dstate, value); }
    void setTriangleColor(const QColor& value) { changeLook(*this, m_triangleColor, value); }
    void setPopupTriangle(bool value) { changeLook(*this, m_popupTriangle, value); }
    void setTransi(bool value) { changeLook(*this, m_transi, value); }
    void setCaption(const QString& value) { changeLook(*this, m_caption, value); }
    void setDrawPopArrow(bool value) { changeLook(*this, m_drawPopArrow, value); }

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
    bool m_state = false;              // toggle state
    PictureRef m_myIcon;
    PictureRef m_myMask;               // black opaque, white transparent
    bool m_doesToggle = false;
    bool m_md = false;                 // held down with the mouse inside
    bool m_hasRoundMask = false;
    PictureRef m_myIcon2;              // shown while on
    bool m_useMO = false;
    bool m_mo = false;
    bool m_disclosureTriangle = false;
    bool m_dstate = false;             // the disclosure triangle is open (points down)
    QColor m_triangleColor = Qt::black;
    bool m_popupTriangle = false;
    bool m_transi = false;             // white in the composed icon is transparent
    QString m_caption;
    bool m_drawPopArrow = false;
    bool inside(int x, int y) const;
    void drawDisclosureTriangle(Graphics& g);
    void drawPopupTriangle(Graphics& g);
    void drawIcon(Graphics& g);
};
