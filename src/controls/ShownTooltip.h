#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The one tooltip window as a control put it up. It goes when the control leaves the place
// under the pointer while the pointer stays: laid out anew, hidden, made anew, its window moved
// or hidden. No leave event comes then, and the tooltip would stay for good.
class ShownTooltip : public QObject {
public:
    explicit ShownTooltip(QWidget* control);
    ~ShownTooltip() override;

    // The control's tooltip is up now.
    void shown();
    // The control's tooltip goes, if it is up.
    void takeAway();
    // The tooltip window goes, whoever's tooltip it shows.
    void hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    QPointer<QWidget> m_window;     // the window watched while the tooltip is up
    bool m_up = false;
};
