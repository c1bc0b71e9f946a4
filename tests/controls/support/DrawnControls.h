#pragma once

#include "controls/TembryThemes.h"
#include "multimedia/Graphics.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <functional>

// Set-up, mouse gestures and offscreen drawing for tests of the drawn controls.
namespace DrawnControls {

// The theme object the first start step makes.
inline void ensureThemes()
{
    if (!TembryThemesModul::SThemes)
        TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
}

inline void paintWhite(QWidget& window)
{
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
}

// What a draw method puts onto a white picture of the given size.
inline QImage drawnOnWhite(QSize size, const std::function<void(Graphics&)>& draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    Graphics g(&image);
    draw(g);
    return image;
}

// A control that counts its draws.
template <typename Control>
class CountingDraws : public Control {
public:
    using Control::Control;
    int draws = 0;
    void draw(Graphics& g) override
    {
        ++draws;
        Control::draw(g);
    }
};

// Shows the control's window and comes back once the paints of showing and opening are done.
template <typename Control>
void showSettled(const CountingDraws<Control>& control)
{
    control.window()->show();
    for (int last = -1; last != control.draws;) {
        last = control.draws;
        QCoreApplication::processEvents();
    }
}

// Gestures go straight to one control, as the framework delivers them.

inline void press(QWidget* control, QPoint at)
{
    QTest::mousePress(control, Qt::LeftButton, {}, at);
}

inline void release(QWidget* control, QPoint at)
{
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
}

// A move with the button held: a drag when the control took the press.
inline void drag(QWidget* control, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, at, control->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

// A move with no button held.
inline void hover(QWidget* control, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, at, control->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

inline void enter(QWidget* control)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), control->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(control, &event);
}

inline void leave(QWidget* control)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(control, &event);
}

// The control as it shows over its parent's background.
inline QImage shot(QWidget* control)
{
    return control->parentWidget()->grab(control->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

}
