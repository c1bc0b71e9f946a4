#pragma once

#include "controls/ShownTooltip.h"
#include "controls/ttTimerBB.h"

#include <QPushButton>

#include <memory>

// A system bevel button (a push button that may carry an icon) whose help text shows as a
// delayed tooltip in the one tooltip window, 500 ms after the mouse enters or after the help text
// changed under the moving mouse. The help text is the button's tool tip, which Qt itself no
// longer shows; "-" as the disabled help silences it.
class TTBevelbutton : public QPushButton {
    Q_OBJECT
public:
    explicit TTBevelbutton(QWidget* parent = nullptr);
    ~TTBevelbutton() override;

    std::unique_ptr<ttTimerBB> ttimer;
    QString Oldballoonhelp;
    int TTstart = 0;                 // above 0: the tooltip's left edge in window coordinates
    QString disabledHelp;

    void hoverTimerFired();

protected:
    // Raised to the subclass after the tooltip handling of the same event.
    virtual void MouseEnter() {}
    virtual void MouseExit() {}
    virtual bool Mousedown(int X, int Y) { Q_UNUSED(X); Q_UNUSED(Y); return false; }
    virtual void MouseMove(int X, int Y) { Q_UNUSED(X); Q_UNUSED(Y); }

    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void armHoverTimer();
    bool tooltipSilenced() const;

    ShownTooltip m_tooltip{this};
};
