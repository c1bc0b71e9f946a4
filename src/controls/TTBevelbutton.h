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

    ttTimerBB* ttimer() const { return m_ttimer.get(); }
    void setTtimer(std::unique_ptr<ttTimerBB> value) { m_ttimer = std::move(value); }
    const QString& Oldballoonhelp() const { return m_oldBalloonhelp; }
    void setOldballoonhelp(const QString& value) { m_oldBalloonhelp = value; }
    int TTstart() const { return m_ttStart; }
    void setTTstart(int value) { m_ttStart = value; }
    const QString& disabledHelp() const { return m_disabledHelp; }
    void setDisabledHelp(const QString& value) { m_disabledHelp = value; }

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
    std::unique_ptr<ttTimerBB> m_ttimer;
    QString m_oldBalloonhelp;
    int m_ttStart = 0;                 // above 0: the tooltip's left edge in window coordinates
    QString m_disabledHelp;
    void armHoverTimer();
    bool tooltipSilenced() const;

    ShownTooltip m_tooltip{this};
};
