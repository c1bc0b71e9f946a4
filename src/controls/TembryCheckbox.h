#pragma once

#include "controls/ChangeLook.h"
#include "controls/TTcanvas2.h"

#include <QString>

#include <functional>

// A two-state check box drawn with the theme, with the drawn controls' delayed tooltips. A click
// released inside flips its value and raises Action; there is no mixed state.
class TembryCheckbox : public TTcanvas2 {
    Q_OBJECT
public:
    explicit TembryCheckbox(QWidget* parent = nullptr);
    ~TembryCheckbox() override;

    // What the owner (or a subclass) attaches; the answers of the mouse events are not used.
    struct Events {
        std::function<void()> Action;
        std::function<void()> open;
        std::function<bool(int, int)> mousedown;
        std::function<bool(int, int)> mouseup;
        // The tooltip canvas's own events, passed on unchanged.
        std::function<void(int, int)> MouseMove;
        std::function<void()> MouseEnter;
        std::function<void()> MouseExit;
    } events;

    // A setter of what the box shows repaints when it changed.
    int state() const { return m_state; }
    int ButtonType() const { return m_buttonType; }
    bool value() const { return m_value; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& value) { changeLook(*this, m_caption, value); }
    // "big": the large look without caption.
    void setSize(const QString& look) { changeLook(*this, m_size, look); }

    virtual void draw(Graphics& g);
    virtual void redraw();
    virtual void setValue(bool on);  // no repaint: callers redraw
    virtual void enable(bool on);

protected:
    void open() override;
    void paint(Graphics& g) override;
    bool MouseDown(int X, int Y) override;
    void MouseMove(int X, int Y) override;
    void MouseEnter() override;
    void MouseExit() override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;

private:
    bool inside(int x, int y) const;

    int m_state = 0;                 // theme drawing state: 0 inactive, 1 normal, 2 pressed
    QString m_caption;
    int m_buttonType = 0;            // set by draw: 13 small check box, 11 round button
    bool m_value = false;
    QString m_size;                  // "big": the large look without caption
};
