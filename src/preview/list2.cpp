/*
 * Keeps a single preview window: instance makes and opens a new one when none is left or the old
 * one is closed, while existing only looks. Opening runs the base class's step first, then Mopen.
 */
#include "preview/list2.h"

#include "settings/Masse.h"
#include "windows/WindowParking.h"

#include <QPointer>

namespace {

// QPointer turns null once the window is destroyed, so no stale address is handed out.
QPointer<list2>& thePreviewWindow()
{
    static QPointer<list2> window;
    return window;
}

}

list2::list2()
    : PreviewWindow(QStringLiteral("Preview"), {QSize(128, 128), QSize(1600, 1200), QSize(360, 280)},
                    {&Masse::ew2x, &Masse::ew2y, &Masse::ew2w, &Masse::ew2h})
{
}

list2::~list2() = default;

list2* list2::instance()
{
    QPointer<list2>& window = thePreviewWindow();
    if (!window || window->isClosed()) {
        window = new list2();
        window->openWindow();
    }
    return window;
}

list2* list2::existing()
{
    const QPointer<list2>& window = thePreviewWindow();
    return window && !window->isClosed() ? window.data() : nullptr;
}

void list2::opened()
{
    PreviewWindow::opened();
    Mopen();
}

void list2::Mshow()
{
    WindowParking::showWindow(this);
    raise();
    PreviewWindow::Mshow();
}
