/*
 * Keeps a single click-through tool window that deletes itself on close; the QPointer then reads
 * null, so the next instance() call makes another.
 */
#include "windows/ghostwindow.h"

#include <QPointer>

ghostwindow::ghostwindow()
    : StandardWin(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                               | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    resize(50, 50);
}

ghostwindow* ghostwindow::instance()
{
    static QPointer<ghostwindow> open;
    if (!open)
        open = new ghostwindow();
    return open;
}
