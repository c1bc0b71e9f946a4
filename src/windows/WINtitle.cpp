#include "windows/WINtitle.h"

#include "foundation/Exc.h"
#include "windows/WindowModul.h"

WINtitle::WINtitle(QWidget* parent) : Canvas(parent)
{
    setObjectName(QStringLiteral("titlecanvas"));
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
    // Hidden and without height, so nothing reaches the screen.
    redraw();
}

void WINtitle::open()
{
    hide();
    setFixedHeight(0);
    // Wherever the layout put it, the canvas ends up directly in its window.
    QWidget* host = window();
    if (host && host != this && parentWidget() != host) {
        const QPoint at = mapTo(host, QPoint(0, 0));
        setParent(host);
        move(at);
        hide();
    }
}
