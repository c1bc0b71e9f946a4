/*
 * Sets up a tip window whose canvas fills its 200 by 15 pixels and which hides on mouse entry, and
 * keeps one shared instance.
 */
#include "windows/FNWindow.h"

#include "controls/flickerFreeCanvas.h"

FNWindow::FNWindow()
    : TipWindow(QColor(0xD3, 0xFF, 0xDE))
{
    resize(200, 15);
    c1 = new flickerFreeCanvas(this);
    c1->setGeometry(0, 0, 200, 15);
    setWindowOpacity(0.85);      // 15 on the old transparency scale; needs a compositor
}

FNWindow::~FNWindow() = default;

void FNWindow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hide();
}

// The function has the type's name and hides it, so the type must be written "class FNWindow"
// here.
class FNWindow* FNWindow()
{
    static class FNWindow* window = new class FNWindow();
    return window;
}
