#include "windows/WINtitle.h"

#include "foundation/Exc.h"
#include "windows/WindowModul.h"

#include <QEvent>

WINtitle::WINtitle(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("titlecanvas"));
    settle();
}

void WINtitle::Mmefocus()
{
    try {
        WindowModul::focusOnClick(window());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("WINtitle.Mmefocus"));
    }
}

void WINtitle::SetFrontWin()
{
    gFront = true;
    Redraw();
}

void WINtitle::SetBackWin()
{
    gFront = false;
    Redraw();
}

void WINtitle::Redraw()
{
    update();
}

bool WINtitle::event(QEvent* event)
{
    // Wherever a layout puts it, the canvas ends up directly in its window.
    if (event->type() == QEvent::ParentChange)
        settle();
    return QWidget::event(event);
}

void WINtitle::settle()
{
    hide();
    setFixedHeight(0);
    QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    if (host && host != parentWidget()) {
        const QRect bounds = geometry();
        setParent(host);
        setGeometry(bounds.x(), bounds.y(), bounds.width(), 0);
        hide();
    }
}
