#pragma once

#include "controls/TTcanvas2.h"
#include "controls/TembryButtonTimer.h"
#include "platform/Picture.h"

#include <QColor>

#include <functional>
#include <memory>

// The program's drawn button: push, toggle (on, off, mixed), icon buttons whose icon follows the
// modifier held, pop-up and menu buttons, list headers, group frames and buttons drawn from
// sample pictures. Mouse states normal, hover, pressed and dragged out; one action event per
// click, chosen by the modifier held (Command, Option, Control, Shift, else none).
class TembryButton : public TTcanvas2 {
    Q_OBJECT
public:
    explicit TembryButton(QWidget* parent = nullptr);
    ~TembryButton() override;

    // What the owner (or a subclass) attaches to the button's events; the answers of the mouse
    // events are not used.
    struct Events {
        std::function<void()> action;
        std::function<void()> open;
        std::function<bool(int, int)> mousedown;
        std::function<bool(int, int)> mouseup;
        std::function<bool(int, int)> mousedrag;
        std::function<void()> mouseenter;
        std::function<void()> actioncommand;
        std::function<void()> actionshift;
        std::function<void()> actioncontrol;
        std::function<void()> actionoption;
        std::function<void()> eMouseExit;
    } events;

    int state = 0;                   // theme drawing state: 1 normal, 2 pressed
    QString Caption;
    int Arrow = 0;                   // 10 left, 11 right, 20 triangle, 21 menu arrow
    int ButtonType = 0;
    PictureRef icon;
    QColor backColor;
    bool UseBackcolor = false;
    bool useWinbackcolor = false;
    int textsize = 0;                // 0: Masse::Esystemfontsize
    QString textfont;                // empty: Masse::EsystemFont
    bool bold = false;
    bool HasMo = false;
    bool mo = false;
    bool value = false;
    bool toggles = false;
    bool hasdarkmd = false;
    bool drawendline = false;
    bool usetransBack = false;
    bool drawmenuArrow = false;
    PictureRef backgroundpic;
    bool drawpopupicon = false;
    PictureRef Sample;
    PictureRef SampleMDb;
    PictureRef MaskIcon;
    QColor MaskColor = Qt::black;
    int iconalign = 0;
    PictureRef SampleMDg;
    QColor mycolor;
    bool Colored = false;
    bool resizeicon = false;
    bool drawRightLine = false;
    PictureRef Maskiconvalue;
    std::unique_ptr<TembryButtonTimer> sbt;
    bool NorightLine = false;
    bool useTTtimer = false;
    PictureRef Maskicon1;
    PictureRef maskicon2;
    PictureRef maskicon3;
    PictureRef maskicon4;
    bool dontfocus = false;
    int oldkeyd = 0;
    bool gin = false;
    bool vis = false;
    bool mixed = false;
    PictureRef MixedMaskicon;
    int tiled = 0;                   // -1 face runs on past the right edge, 1 past the left
    PictureRef coloringIcon;
    bool drawstartline = false;
    bool Small = false;
    bool Standardbutt = false;
    bool dontclear = false;
    bool hasmodkey1 = false;
    bool hasmodkey2 = false;
    bool hasmodkey3 = false;
    bool hasmodkey4 = false;
    QColor captioncolor = Qt::black;
    bool composite = false;
    bool candrag = false;
    bool drawleftline = false;
    bool drawrightend = false;
    bool drawleftend = false;
    bool Dontrefresh = false;

    virtual void draw(Graphics& g);
    virtual void redraw();
    virtual void setCaption(const QString& s);
    virtual void DrawDarker(const QColor& m, Graphics& g);
    virtual void DrawLighter(const QColor& m, Graphics& g);
    virtual void DrawMask(const QColor& c, const QColor& m, Graphics& g);
    virtual void DrawColor(const QColor& c, const QColor& m, Graphics& g);
    virtual void DrawSample(int v, int s, Graphics& g);
    virtual PictureRef getmaskicon();
    virtual void checkstate();
    virtual void setvisible(bool on);
    virtual void setValue(int v);
    virtual PictureRef getMIcon();
    virtual void enable(bool on);
    virtual void colorme(const QColor& c, Graphics& g);

protected:
    void open() override;
    void paint(Graphics& g) override;
    void MouseEnter() override;
    void MouseExit() override;
    bool MouseDown(int X, int Y) override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;

private:
    bool inside(int x, int y) const;
    int heldModifier() const;        // 1 to 4 for a held modifier this button listens to, else 0
    void drawFace(Graphics& g, int themeState, int themeValue);
    void drawIcon(Graphics& g);
    void drawCaption(Graphics& g);
};
