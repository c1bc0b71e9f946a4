#include "windows/FNWindow.h"

#include "controls/flickerFreeCanvas.h"

FNWindow::FNWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("tooltip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xD3, 0xFF, 0xDE));
    setPalette(colours);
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

class FNWindow* FNWindow()
{
    static class FNWindow* window = new class FNWindow();
    return window;
}
