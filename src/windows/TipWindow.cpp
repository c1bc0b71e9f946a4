/*
 * Builds the bare tooltip box and paints its background in the colour given.
 */
#include "windows/TipWindow.h"

TipWindow::TipWindow(const QColor& background)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("tooltip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    // The widget may paint with another role than Window, so both get the colour.
    colours.setColor(backgroundRole(), background);
    setPalette(colours);
}
