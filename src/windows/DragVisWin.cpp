/*
 * Paints one header picture across an input-transparent tool-tip window and hands out a single
 * open instance through instance().
 */
#include "windows/DragVisWin.h"

#include "foundation/Exc.h"
#include "multimedia/Graphics.h"
#include "resources/ProjectPictures.h"

#include <QPointer>

DragVisWin::DragVisWin()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    resize(308, kHeight);
}

DragVisWin* DragVisWin::instance()
{
    // WA_DeleteOnClose deletes the bar when it is closed, and the QPointer then reads null, so the
    // next call builds a new bar.
    static QPointer<DragVisWin> open;
    if (!open)
        open = new DragVisWin();
    return open;
}

void DragVisWin::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    try {
        // The list-header background stretched over the whole bar, without edge lines.
        Graphics g(this);
        // Without a picture nothing is drawn.
        if (const PictureRef header = CocoaListboxheader())
            g.drawPicture(*header, 0, 0, width(), height(), 0, 0, header->width(), header->height());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("DragVisWin.Paint"));
    }
}
