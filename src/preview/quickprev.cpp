#include "preview/quickprev.h"

#include "foundation/Exc.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "settings/Masse.h"
#include "windows/DialogStanding.h"
#include "windows/WindowShell.h"
#include "windows/WINtitle.h"
#include "windows/WindowParking.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QPointer>

#include <exception>

namespace {

constexpr int kParked = -5000;   // where the window waits, off screen, while it is first made

QPointer<quickprev>& theQuickPreview()
{
    static QPointer<quickprev> window;
    return window;
}

}

quickprev::quickprev()
    : PreviewWindow(QStringLiteral("Quick Preview"), {QSize(128, 70), QSize(1600, 1200), QSize(580, 420)},
                    {&Masse::ewQx, &Masse::ewQy, &Masse::ewQw, &Masse::ewQh})
{
    // Closing hides it: the window and its frame stay for the next opening.
    setAttribute(Qt::WA_DeleteOnClose, false);
    usesTransparency = false;
    // It opens where the main window may stand: above it, not a strip beside its edge.
    DialogStanding::standAboveMainWindow(this);
}

quickprev::~quickprev() = default;

quickprev* quickprev::instance()
{
    QPointer<quickprev>& window = theQuickPreview();
    if (!window || window->isClosed()) {
        window = new quickprev();
        window->openWindow();
    }
    return window;
}

quickprev* quickprev::existing()
{
    const QPointer<quickprev>& window = theQuickPreview();
    return window && !window->isClosed() ? window.data() : nullptr;
}

void quickprev::Mopen()
{
    m_movingallowed = true;
    PreviewWindow::Mopen();
}

void quickprev::null()
{
    if (mp())
        mp()->nili();
}

bool quickprev::CancelClose()
{
    try {
        // Hidden rather than closed: its text view's changes are asked about all the same.
        if (textChangedQuestion)
            textChangedQuestion();
        // The position is stored by the moves; a window folded to its title bar keeps the
        // height it had before.
        Masse::ewQw = width();
        Masse::ewQh = titlecanvas() && titlecanvas()->WinHeightCollapsed > 0 && height() == titlecanvas()->WinHeightCollapsed
            ? titlecanvas()->WinHeightOld
            : height();
        emit closedByUser();
        if (WindowShell::EFinalQuit)
            return false;
        setVisible(false);
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("quickprev.CancelClose"));
        return true;
    }
}

bool quickprev::keydown(QKeyEvent* key)
{
    if (key && c1())
        c1()->KeyDownEvent(key->key());
    return false;
}

void quickprev::storeFrame()
{
    if (!m_movingallowed || Masse::ewQx == kParked)
        return;
    Masse::ewQx = WindowParking::windowLeft(this);
    Masse::ewQy = WindowParking::windowTop(this);
    Masse::ewQw = width();
    Masse::ewQh = height();
}

void quickprev::moveEvent(QMoveEvent* event)
{
    PreviewWindow::moveEvent(event);
    try {
        storeFrame();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("quickprev.Moved"));
    }
}

void quickprev::resizeEvent(QResizeEvent* event)
{
    PreviewWindow::resizeEvent(event);
    try {
        storeFrame();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("quickprev.Resized"));
    }
}

void quickprev::hideEvent(QHideEvent* event)
{
    PreviewWindow::hideEvent(event);
    try {
        null();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("quickprev.Hide"));
    }
}
