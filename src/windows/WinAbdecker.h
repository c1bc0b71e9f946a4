#pragma once

#include "multimedia/Canvas.h"

#include <functional>

class QMouseEvent;

// The click blocker laid over a window's whole content. It draws nothing and takes no input
// itself: it watches every press in its window and, while another window holds the dialog
// lock, beeps and brings that dialog forward instead of letting the press through.
class WinAbdecker : public Canvas {
    Q_OBJECT
public:
    explicit WinAbdecker(QWidget* parent = nullptr);
    ~WinAbdecker() override;

    // The window's handler of a press that passed (window coordinates); true keeps the press
    // from the controls beneath. Unset answers false.
    std::function<bool(int x, int y)> mousedown;

protected:
    void open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressed(QWidget* target, QMouseEvent* event);

    const QEvent* m_lastPress = nullptr;
    quint64 m_lastPressTime = 0;
};
