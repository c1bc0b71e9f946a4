#include "windows/TembryColorWindow.h"

#include "controls/TembryColorPicker.h"
#include "controls/TembryColorPickerCanvas.h"
#include "desktop/OpenEvent.h"
#include "desktop/Screens.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowShell.h"

TembryColorWindow::TembryColorWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("Namenlos"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    // No minimum size: the window takes its palette's size, and the palettes are 48 high.
    resize(243, 126);
    c1 = new TembryColorPickerCanvas(this);
    c1->setGeometry(0, 0, 243, 126);
    OpenEvent::watch(this, [this] { open(); });
}

TembryColorWindow::~TembryColorWindow() = default;

QPoint TembryColorWindow::placement(const QList<QRect>& screens, int x, int y, QSize size)
{
    if (screens.isEmpty())
        return QPoint(x, y);
    QRect screen = screens.first();
    for (const QRect& candidate : screens) {
        if (candidate.contains(x, y)) {
            screen = candidate;
            break;
        }
    }
    const int bottom = screen.top() + screen.height();
    const int right = screen.left() + screen.width();
    const int top = qMax(screen.top(), qMin(y, bottom - size.height()));
    const int left = qMax(screen.left(), qMin(x, right - size.width()));
    return QPoint(left, top);
}

void TembryColorWindow::Mshow(int x, int y, TembryColorPicker* picker)
{
    if (!picker || !picker->pic())
        return;
    const QSize size = picker->pic()->size();
    setGeometry(QRect(placement(Screens::available(), x, y, size), size));
    // The canvas covers the whole palette, whatever size the last one had.
    c1->setGeometry(0, 0, size.width(), size.height());
    c1->setRaster(picker->raster());
    c1->setSpace(picker->space());
    c1->setPalettepic(picker->pic());
    c1->setPensize(picker->pensize());
    show();
    // Show this palette at once, not the last choice's frame or nothing until the mouse moves.
    c1->update();
}

void TembryColorWindow::open()
{
    // During a presentation the palette must show above it.
    if (WindowShell::current().EzuS() == 1)
        TBMacWindows::SetWindowGroup(this, TBMacWindows::DummySlideshowfensterGroup());
}

class TembryColorWindow* TembryColorWindow()
{
    static class TembryColorWindow* window = new class TembryColorWindow();
    return window;
}
