#pragma once

#include "controls/ShownTooltip.h"
#include "controls/ttTimer.h"
#include "multimedia/Canvas.h"

#include <memory>

// Base of the program's drawn controls: a canvas with a delayed tooltip whose text follows the
// modifier held when the delay ends (Command, Option, Control, Shift, else none), shown in the
// one tooltip window just below the control.
class TTcanvas2 : public Canvas {
    Q_OBJECT
public:
    explicit TTcanvas2(QWidget* parent = nullptr);
    ~TTcanvas2() override;

    QString balloonhelp1;            // while Command is held
    QString balloonhelp2;            // Option
    QString balloonhelp3;            // Control
    QString balloonhelp4;            // Shift
    bool boldString = false;
    QString Oldballoonhelp;
    std::unique_ptr<ttTimer> ttimer;
    int TTstart = 0;                 // above 0: the tooltip's left edge in window coordinates
    int ttTime = 0;                  // delay after entering; 0 means 500 ms
    QString Balloonhelp;             // no modifier held

    // Shows the tooltip again at once, with the text for the modifier now held, when the hover
    // timer has already fired.
    virtual void showTTnow();

    void hoverTimerFired(ttTimer& timer);

protected:
    // Raised to the subclass after the tooltip handling of the same canvas event.
    virtual void MouseMove(int X, int Y) { Q_UNUSED(X); Q_UNUSED(Y); }
    virtual void MouseExit() {}
    virtual void MouseEnter() {}
    virtual bool MouseDown(int X, int Y) { Q_UNUSED(X); Q_UNUSED(Y); return false; }

    void mouseMove(int x, int y) final;
    void mouseExit() final;
    void mouseEnter() final;
    bool mouseDown(int x, int y) final;

private:
    void armHoverTimer(int period);
    bool tooltipSilenced() const;

    ShownTooltip m_tooltip{this};
};
