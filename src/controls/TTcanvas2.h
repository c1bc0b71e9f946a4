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

    const QString& balloonhelp1() const { return m_balloonhelp1; }
    void setBalloonhelp1(const QString& value) { m_balloonhelp1 = value; }
    const QString& balloonhelp2() const { return m_balloonhelp2; }
    const QString& balloonhelp3() const { return m_balloonhelp3; }
    void setBalloonhelp3(const QString& value) { m_balloonhelp3 = value; }
    const QString& balloonhelp4() const { return m_balloonhelp4; }
    void setBalloonhelp4(const QString& value) { m_balloonhelp4 = value; }
    void setBoldString(bool value) { m_boldString = value; }
    const QString& Oldballoonhelp() const { return m_oldBalloonhelp; }
    void setOldballoonhelp(const QString& value) { m_oldBalloonhelp = value; }
    ttTimer* ttimer() const { return m_ttimer.get(); }
    void setTtimer(std::unique_ptr<ttTimer> value) { m_ttimer = std::move(value); }
    int TTstart() const { return m_ttStart; }
    void setTTstart(int value) { m_ttStart = value; }
    int ttTime() const { return m_ttTime; }
    void setTtTime(int value) { m_ttTime = value; }
    const QString& Balloonhelp() const { return m_balloonhelp; }
    void setBalloonhelp(const QString& value) { m_balloonhelp = value; }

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
    QString m_balloonhelp1;            // while Command is held
    QString m_balloonhelp2;            // Option
    QString m_balloonhelp3;            // Control
    QString m_balloonhelp4;            // Shift
    bool m_boldString = false;
    QString m_oldBalloonhelp;
    std::unique_ptr<ttTimer> m_ttimer;
    int m_ttStart = 0;                 // above 0: the tooltip's left edge in window coordinates
    int m_ttTime = 0;                  // delay after entering; 0 means 500 ms
    QString m_balloonhelp;             // no modifier held
    void armHoverTimer(int period);
    bool tooltipSilenced() const;

    ShownTooltip m_tooltip{this};
};
