/*
 * Declares a drawn button whose look is held in private fields, most of them reached through a
 * getter and a setter. Setters of the look hand the field and the new value to changeLook, while
 * setters of behaviour flags only store the value and cause no repaint. Mouse and paint events
 * arrive through the protected overrides, and the owner hooks in through the functions in events.
 * The button owns its TembryButtonTimer, which calls back into checkstate while it runs.
 */
#pragma once

#include "controls/ChangeLook.h"
#include "controls/TTcanvas2.h"
#include "controls/TembryButtonTimer.h"
#include "multimedia/Picture.h"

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
    // A null parent leaves the button without a Qt owner, so whoever creates it that way must also
    // delete it.
    explicit TembryButton(QWidget* parent = nullptr);
    // Destroying the button also destroys the timer held in m_sbt. The timer refers back to the
    // button by a plain pointer, so it must not outlive it.
    ~TembryButton() override;

    // What the owner (or a subclass) attaches to the button's events; the answers of the mouse
    // events are not used.
    struct Events {
        // Each event holds one handler, and assigning another replaces the first. An unset
        // std::function throws std::bad_function_call when called, so code raising an event has to
        // test it first.
        std::function<void()> action;
        std::function<void()> open;
        // Although the answer is ignored, the type is bool, so an attached lambda must still
        // return a value on every path.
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

    // What the button shows and how it reacts; a setter of the look repaints when it changed.
    const QString& Caption() const { return m_caption; }
    // Tells only on from off. The mixed look is kept apart in m_mixed, so a caller that cares
    // about three states must ask mixed() as well.
    bool value() const { return m_value; }
    // Sets the value as it is, where setValue leaves a hidden button alone and takes -1 as mixed.
    void setOn(bool on) { changeLook(*this, m_value, on); }
    bool mo() const { return m_mo; }
    // Goes through changeLook, so code outside the mouse events can set this flag and have the
    // picture follow.
    void setMo(bool on) { changeLook(*this, m_mo, on); }
    // Has no setter, like oldkeyd, useTTtimer, vis and sbt: callers can read these, but only the
    // class itself changes them.
    bool gin() const { return m_gin; }
    int oldkeyd() const { return m_oldkeyd; }
    bool useTTtimer() const { return m_useTTtimer; }
    bool vis() const { return m_vis; }
    // The button keeps ownership: do not delete the result or hold it longer than the button
    // lives. It is null as long as no timer has been made.
    TembryButtonTimer* sbt() const { return m_sbt.get(); }
    bool toggles() const { return m_toggles; }
    // Stores the flag without a repaint, since it concerns the reaction to a click and not the
    // picture shown now.
    void setToggles(bool value) { m_toggles = value; }
    bool candrag() const { return m_candrag; }
    void setCandrag(bool value) { m_candrag = value; }
    bool hasmodkey1() const { return m_hasmodkey1; }
    // The four hasmodkey flags start false, so a new button listens to no modifier until its owner
    // turns some on. Setting one does not repaint.
    void setHasmodkey1(bool value) { m_hasmodkey1 = value; }
    bool hasmodkey2() const { return m_hasmodkey2; }
    void setHasmodkey2(bool value) { m_hasmodkey2 = value; }
    bool hasmodkey3() const { return m_hasmodkey3; }
    void setHasmodkey3(bool value) { m_hasmodkey3 = value; }
    bool hasmodkey4() const { return m_hasmodkey4; }
    void setHasmodkey4(bool value) { m_hasmodkey4 = value; }
    bool Dontrefresh() const { return m_dontrefresh; }
    // Stored as it is, without changeLook. A caller that wants the change to show at once must
    // call redraw itself.
    void setDontrefresh(bool value) { m_dontrefresh = value; }
    bool dontclear() const { return m_dontclear; }
    void setDontclear(bool value) { m_dontclear = value; }
    bool composite() const { return m_composite; }
    void setComposite(bool value) { m_composite = value; }
    int state() const { return m_state; }
    // The number is not checked against the states listed at m_state; whatever is passed gets
    // stored.
    void setState(int value) { changeLook(*this, m_state, value); }
    int Arrow() const { return m_arrow; }
    // Takes the codes listed at m_arrow, for example 10 for left and 11 for right. They are not an
    // enum, so the compiler accepts a wrong number.
    void setArrow(int value) { changeLook(*this, m_arrow, value); }
    int ButtonType() const { return m_buttonType; }
    void setButtonType(int value) { changeLook(*this, m_buttonType, value); }
    PictureRef icon() const { return m_icon; }
    void setIcon(const PictureRef& value) { changeLook(*this, m_icon, value); }
    int textsize() const { return m_textsize; }
    // Passing 0 goes back to the system font size instead of setting a size of zero.
    void setTextsize(int value) { changeLook(*this, m_textsize, value); }
    // Returns a reference to the field, not a copy: it shows later changes and is valid only while
    // the button exists. The same goes for Caption, MaskColor and captioncolor.
    const QString& textfont() const { return m_textfont; }
    void setTextfont(const QString& value) { changeLook(*this, m_textfont, value); }
    bool bold() const { return m_bold; }
    void setBold(bool value) { changeLook(*this, m_bold, value); }
    bool HasMo() const { return m_hasMo; }
    void setHasMo(bool value) { changeLook(*this, m_hasMo, value); }
    bool hasdarkmd() const { return m_hasdarkmd; }
    void setHasdarkmd(bool value) { changeLook(*this, m_hasdarkmd, value); }
    bool drawendline() const { return m_drawendline; }
    void setDrawendline(bool value) { changeLook(*this, m_drawendline, value); }
    bool usetransBack() const { return m_usetransBack; }
    void setUsetransBack(bool value) { changeLook(*this, m_usetransBack, value); }
    bool drawmenuArrow() const { return m_drawmenuArrow; }
    void setDrawmenuArrow(bool value) { changeLook(*this, m_drawmenuArrow, value); }
    bool drawpopupicon() const { return m_drawpopupicon; }
    void setDrawpopupicon(bool value) { changeLook(*this, m_drawpopupicon, value); }
    PictureRef Sample() const { return m_sample; }
    void setSample(const PictureRef& value) { changeLook(*this, m_sample, value); }
    PictureRef SampleMDb() const { return m_sampleMDb; }
    void setSampleMDb(const PictureRef& value) { changeLook(*this, m_sampleMDb, value); }
    PictureRef SampleMDg() const { return m_sampleMDg; }
    void setSampleMDg(const PictureRef& value) { changeLook(*this, m_sampleMDg, value); }
    PictureRef MaskIcon() const { return m_maskIcon; }
    void setMaskIcon(const PictureRef& value) { changeLook(*this, m_maskIcon, value); }
    const QColor& MaskColor() const { return m_maskColor; }
    void setMaskColor(const QColor& value) { changeLook(*this, m_maskColor, value); }
    int iconalign() const { return m_iconalign; }
    void setIconalign(int value) { changeLook(*this, m_iconalign, value); }
    bool Colored() const { return m_colored; }
    void setColored(bool value) { changeLook(*this, m_colored, value); }
    bool drawRightLine() const { return m_drawRightLine; }
    void setDrawRightLine(bool value) { changeLook(*this, m_drawRightLine, value); }
    PictureRef Maskicon1() const { return m_maskicon1; }
    void setMaskicon1(const PictureRef& value) { changeLook(*this, m_maskicon1, value); }
    PictureRef maskicon4() const { return m_maskicon4; }
    void setMaskicon4(const PictureRef& value) { changeLook(*this, m_maskicon4, value); }
    PictureRef MixedMaskicon() const { return m_mixedMaskicon; }
    void setMixedMaskicon(const PictureRef& value) { changeLook(*this, m_mixedMaskicon, value); }
    PictureRef coloringIcon() const { return m_coloringIcon; }
    void setColoringIcon(const PictureRef& value) { changeLook(*this, m_coloringIcon, value); }
    bool drawstartline() const { return m_drawstartline; }
    void setDrawstartline(bool value) { changeLook(*this, m_drawstartline, value); }
    bool Small() const { return m_small; }
    void setSmall(bool value) { changeLook(*this, m_small, value); }
    bool Standardbutt() const { return m_standardbutt; }
    void setStandardbutt(bool value) { changeLook(*this, m_standardbutt, value); }
    const QColor& captioncolor() const { return m_captioncolor; }
    void setCaptioncolor(const QColor& value) { changeLook(*this, m_captioncolor, value); }
    bool drawleftline() const { return m_drawleftline; }
    void setDrawleftline(bool value) { changeLook(*this, m_drawleftline, value); }
    bool drawrightend() const { return m_drawrightend; }
    void setDrawrightend(bool value) { changeLook(*this, m_drawrightend, value); }
    bool drawleftend() const { return m_drawleftend; }
    void setDrawleftend(bool value) { changeLook(*this, m_drawleftend, value); }
    int tiled() const { return m_tiled; }
    // Takes a signed code, not a flag. A bool still compiles here, and true arrives as 1, which
    // lets the face run on past the left edge.
    void setTiled(int value) { changeLook(*this, m_tiled, value); }
    bool mixed() const { return m_mixed; }
    // Leaves m_value as it was, just as setOn leaves m_mixed. Code that ends the mixed look
    // through these setters has to set both fields.
    void setMixed(bool value) { changeLook(*this, m_mixed, value); }

    // Receives the Graphics as a parameter, so a subclass that overrides it should draw on that
    // one and not on a surface of its own.
    virtual void draw(Graphics& g);
    virtual void redraw();
    virtual void setCaption(const QString& s);
    virtual void DrawDarker(const QColor& m, Graphics& g);
    virtual void DrawLighter(const QColor& m, Graphics& g);
    virtual void DrawMask(const QColor& c, const QColor& m, Graphics& g);
    virtual void DrawColor(const QColor& c, const QColor& m, Graphics& g);
    virtual void DrawSample(int v, int s, Graphics& g);
    virtual PictureRef getmaskicon();
    // TembryButtonTimer::action calls this on every tick, several times a second while the timer
    // runs, so an override should stay cheap when nothing has changed.
    virtual void checkstate();
    // C++ names are case-sensitive, so this does not override QWidget::setVisible. A call to the
    // Qt method does not pass through here.
    virtual void setvisible(bool on);
    // Takes an int to leave room for the mixed value. A bool argument converts to 0 or 1, so
    // two-state callers can pass one directly.
    virtual void setValue(int v);
    virtual PictureRef getMIcon();
    virtual void enable(bool on);
    virtual void colorme(const QColor& c, Graphics& g);

protected:
    // The overrides are protected because they are called through the base class. Owners attach to
    // events instead, and subclasses may override further.
    void open() override;
    void paint(Graphics& g) override;
    void MouseEnter() override;
    void MouseExit() override;
    // The handlers differ in capitalisation, MouseDown beside mouseDrag and mouseUp. The override
    // keyword makes the compiler reject a spelling that matches no base method, which would
    // otherwise silently never be called.
    bool MouseDown(int X, int Y) override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;

private:
    bool inside(int x, int y) const;
    int heldModifier() const;        // 1 to 4 for a held modifier this button listens to, else 0
    // State and value come in as arguments, so the caller can ask for a face that differs from
    // m_state and m_value.
    void drawFace(Graphics& g, int themeState, int themeValue);
    void drawIcon(Graphics& g);
    void drawCaption(Graphics& g);

    // Starts at 0, which is neither of the two states named here, until something sets it.
    int m_state = 0;                 // theme drawing state: 1 normal, 2 pressed
    QString m_caption;
    int m_arrow = 0;                 // 10 left, 11 right, 20 triangle, 21 menu arrow
    int m_buttonType = 0;
    PictureRef m_icon;
    // A default QColor is invalid, meaning no colour, unlike m_maskColor and m_captioncolor, which
    // start as black. m_mycolor starts invalid too.
    QColor m_backColor;
    bool m_useBackcolor = false;
    bool m_useWinbackcolor = false;
    int m_textsize = 0;              // 0: Masse::Esystemfontsize
    QString m_textfont;              // empty: Masse::EsystemFont
    bool m_bold = false;
    bool m_hasMo = false;
    bool m_mo = false;
    bool m_value = false;
    bool m_toggles = false;
    bool m_hasdarkmd = false;
    bool m_drawendline = false;
    bool m_usetransBack = false;
    bool m_drawmenuArrow = false;
    PictureRef m_backgroundpic;
    bool m_drawpopupicon = false;
    PictureRef m_sample;
    PictureRef m_sampleMDb;
    PictureRef m_maskIcon;
    QColor m_maskColor = Qt::black;
    int m_iconalign = 0;
    PictureRef m_sampleMDg;
    QColor m_mycolor;
    bool m_colored = false;
    bool m_resizeicon = false;
    bool m_drawRightLine = false;
    PictureRef m_maskiconvalue;
    // Ownership runs one way: the button owns the timer, and the timer only points back. Resetting
    // this pointer destroys the timer.
    std::unique_ptr<TembryButtonTimer> m_sbt;
    bool m_norightLine = false;
    bool m_useTTtimer = false;
    PictureRef m_maskicon1;
    PictureRef m_maskicon2;
    PictureRef m_maskicon3;
    PictureRef m_maskicon4;
    bool m_dontfocus = false;
    int m_oldkeyd = 0;
    bool m_gin = false;
    bool m_vis = false;
    // Independent of m_value, so both can be true at once.
    bool m_mixed = false;
    PictureRef m_mixedMaskicon;
    // With -1 on the left one of two neighbours and 1 on the right one, both faces run on across
    // the shared edge. 0 ends the face at both sides.
    int m_tiled = 0;                 // -1 face runs on past the right edge, 1 past the left
    PictureRef m_coloringIcon;
    bool m_drawstartline = false;
    bool m_small = false;
    bool m_standardbutt = false;
    bool m_dontclear = false;
    bool m_hasmodkey1 = false;
    bool m_hasmodkey2 = false;
    bool m_hasmodkey3 = false;
    bool m_hasmodkey4 = false;
    QColor m_captioncolor = Qt::black;
    bool m_composite = false;
    bool m_candrag = false;
    bool m_drawleftline = false;
    bool m_drawrightend = false;
    bool m_drawleftend = false;
    bool m_dontrefresh = false;
};
