#include "windows/HotcornerWin.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "desktop/InputOnlyWindow.h"
#include "settings/Masse.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowShell.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int kFaded = 90;
const QColor kMarked(100, 100, 100);
const QColor kUnmarked(255, 255, 255);

bool marked()
{
    return Masse::ZoomcornerMark == 1;
}

QSize mainScreenSize()
{
    // The whole screen: the corner sits over panels and docks too.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

}

HotcornerWin::HotcornerWin()
    : StandardWin(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("hotcorner"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize, kSize);
    setAutoFillBackground(true);
    dontdrag = true;
    if (InputOnlyWindow::isAvailable()) {
        m_pointerArea = std::make_unique<InputOnlyWindow>();
        // The pointer area alone reports the pointer, whichever of the two the server stacks
        // higher; the mark lets it through.
        setWindowFlag(Qt::WindowTransparentForInput);
        // Queued: the zoom may open windows, which it should not do inside the toolkit's own
        // event handling. As the window's own entry, so the dialog lock holds it back alike.
        connect(
            m_pointerArea.get(), &InputOnlyWindow::entered, this,
            [this](QPoint global) {
                const QPointF local = global - pos();
                QEnterEvent enter(local, local, global);
                QCoreApplication::sendEvent(this, &enter);
            },
            Qt::QueuedConnection);
    }
}

HotcornerWin::~HotcornerWin() = default;

void HotcornerWin::showInCorner()
{
    m_inCorner = true;
    if (!m_pointerArea) {
        show();
        raise();
        return;
    }
    applyLook();
    m_pointerArea->show();
}

void HotcornerWin::leaveCorner()
{
    m_inCorner = false;
    if (m_pointerArea)
        m_pointerArea->hide();
    hide();
}

void HotcornerWin::applyLook()
{
    if (!m_pointerArea || !m_inCorner)
        return;
    m_pointerArea->setGeometry(QRect(pos(), size()));
    if (m_transparency == 0) {
        show();
        raise();
    } else {
        hide();
    }
    m_pointerArea->raise();
}

bool HotcornerWin::event(QEvent* event)
{
    const bool handled = StandardWin::event(event);
    try {
        // Whoever raises the mark (the window levels raise it with every leveled window)
        // leaves the pointer area on top.
        if (event->type() == QEvent::ZOrderChange && m_pointerArea && m_inCorner)
            m_pointerArea->raise();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HotcornerWin.event"));
    }
    return handled;
}

void HotcornerWin::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void HotcornerWin::setTransparency(int percent)
{
    m_transparency = percent;
    if (m_pointerArea) {
        applyLook();
        return;
    }
    // Needs a compositor; without one the corner stays opaque.
    setWindowOpacity((100 - percent) / 100.0);
}

void HotcornerWin::MouseEnter()
{
    try {
        globalrunning::ccc(QStringLiteral("••••enter"));
        if (Masse::Ezoomcorner != 1)
            return;
        WindowShell& app = WindowShell::current();
        if (app.ezu1() == 0)
            app.Mzoomin();
        else
            app.Mzoomout();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HotcornerWin.MouseEnter"));
    }
}

namespace zoomcornermodul {

namespace {

// Not through close(): a window refuses that while another holds the dialog lock, and a
// replaced corner must go in any case.
void discard(HotcornerWin* corner)
{
    corner->leaveCorner();
    corner->deleteLater();
}

}

int zoomCornerGroup()
{
    // One group serves every corner window: a replaced corner leaves no group behind.
    static int group = 0;
    if (group == 0) {
        group = TBMacWindows::CreateWindowGroup(0);
        TBMacWindows::SetWindowGroupLevel(group, TBMacWindows::kZoomCornerLevel);
    }
    return group;
}

QPoint cornerPosition(int corner, QSize screen)
{
    const int right = screen.width() - HotcornerWin::kSize;
    const int bottom = screen.height() - HotcornerWin::kSize;
    switch (corner) {
    case 1:
        return {right, 0};
    case 2:
        return {right, bottom};
    case 3:
        return {0, bottom};
    default:
        return {0, 0};
    }
}

void showzoomcorner()
{
    try {
        const QPoint position = cornerPosition(Masse::EzoomcornerE, mainScreenSize());
        if (hcwin)
            discard(hcwin);
        hcwin = new HotcornerWin();
        TBMacWindows::SetWindowGroup(hcwin, zoomCornerGroup());
        hcwin->setBackColor(marked() ? kMarked : kUnmarked);
        hcwin->setGeometry(position.x(), position.y(), HotcornerWin::kSize, HotcornerWin::kSize);
        hcwin->setTransparency(marked() ? 0 : kFaded);
        hcwin->showInCorner();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("zoomcornermodul.showzoomcorner"));
    }
}

void hidezoomcorner()
{
    try {
        if (hcwin)
            discard(hcwin);
        hcwin = nullptr;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("zoomcornermodul.hidezoomcorner"));
    }
}

void poszoomcorner(bool visible)
{
    try {
        globalrunning::ccc(visible ? QStringLiteral("••••••• pos zoomcorner sichtbar")
                                   : QStringLiteral("••••••• pos zoomcorner nicght sichtbar"));
        const QPoint position = cornerPosition(Masse::EzoomcornerE, mainScreenSize());
        if (!hcwin)
            return;
        hcwin->move(position);
        hcwin->setTransparency(marked() && visible ? 0 : kFaded);
        if (visible)
            hcwin->showInCorner();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("zoomcornermodul.poszoomcorner"));
    }
}

}
