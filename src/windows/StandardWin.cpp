/*
 * Turns Qt's events for a window into the virtual handlers that subclasses override, and passes
 * what those handlers throw to Exc::MR so that it does not escape into Qt's event loop. The first
 * show runs openWindow, which prepares the window, attaches its CarbonWindowEvents, opens the
 * canvases and restores the remembered floating state. AmItheDialog is the shared gate: while
 * another window holds the dialog lock, hover, keys, drops, activation and closing do not reach
 * the subclass, whereas presses, drags and painting still do. A press stores the offsets that the
 * following drag needs to move the window.
 */
#include "windows/StandardWin.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "multimedia/Canvas.h"
#include "multimedia/Graphics.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "windows/CarbonWindowEvents.h"
#include "windows/TBMacWindows.h"
#include "windows/Win.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A text field passes a secondary press on to its window and then opens its own menu for it:
// such a press is the field's, not a click on the window's surface. A disabled field, which
// has no menu, is part of the surface.
bool insideTextField(const QWidget* window, const QPoint& local)
{
    // childAt gives the deepest child, often a field's inner viewport, so the walk climbs the
    // parents until it meets the field itself. Over bare background childAt is null and the answer
    // is false.
    for (const QWidget* w = window->childAt(local); w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QLineEdit*>(w))
            return w->isEnabled();
    }
    return false;
}

}

StandardWin::StandardWin(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    // Without tracking Qt reports moves only while a button is held, and MouseMove would get no
    // hover positions.
    setMouseTracking(true);
}

// Defined here because the unique_ptr member needs the complete CarbonWindowEvents type to delete
// it; the header only declares that class.
StandardWin::~StandardWin() = default;

bool StandardWin::AmItheDialog() const
{
    // With lock 1 and window A as the dialog, A gets false and any other window true. A lock of 0
    // or a null dialog blocks nobody.
    const QWidget* dialog = Masse::EcurrdialogWin.data();
    return globalrunning::EdialogLock > 0 && dialog && dialog != this;
}

void StandardWin::ToolbarButtonClicked()
{
    Mfloat();
}

void StandardWin::Mmefocus()
{
    try {
        WindowModul::focusOnClick(this);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.Mmefocus"));
    }
}

void StandardWin::Mfloat()
{
    try {
        if (!HasFloat)
            return;
        // The flag, not the window's present layer, decides the direction of the toggle. The title
        // goes to Win after the regrouping, so a window "Notes" that was just floated is reported
        // as "Notes:Floating".
        if (floating) {
            TBMacWindows::MsetWindowFloating(this, false);
            floating = false;
            setWhatsThis(QStringLiteral("0"));
            Win::WinIsNotFloating(windowTitle());
            return;
        }
        // Over an application the program does not work with the window is only marked
        // floating; the next application switch puts it into its layer.
        if (!EfrontAppAccepts || EfrontAppAccepts())
            TBMacWindows::MsetWindowFloating(this, true);
        floating = true;
        setWhatsThis(QStringLiteral("1"));
        Win::WinIsFloating(windowTitle());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.Mfloat"));
    }
}

void StandardWin::openWindow()
{
    if (m_opened)
        return;
    // Set before the work starts, so a show triggered inside open() does not start a second
    // opening. An opening that throws is not repeated either.
    m_opened = true;
    try {
        preopen();
        // Created after preopen and before open, so preopen must not use CWEvents while open may.
        CWEvents = std::make_unique<CarbonWindowEvents>();
        CWEvents->win = this;
        CWEvents->Listen();
        open();
        // The window's canvases open with it, the hidden ones too.
        Canvas::openAll(this);
        // Mfloat flips the state back, so a remembered title ends floating.
        floating = !Win::WinIsWindowfloating(windowTitle());
        Mfloat();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.open"));
    }
}

void StandardWin::showEvent(QShowEvent* event)
{
    openWindow();
    QWidget::showEvent(event);
}

void StandardWin::mousePressEvent(QMouseEvent* event)
{
    try {
        const QPoint global = event->globalPosition().toPoint();
        // Pressing at global x 130 on a window whose left edge is 100 stores 30; dragging to 250
        // then puts the left edge at 220. The offsets are stored even when the press lands in a
        // text field, because mouseMoveEvent uses them in any drag.
        offsetX = global.x() - WindowParking::windowLeft(this);
        offsetY = global.y() - WindowParking::windowTop(this);
        const QPoint local = event->position().toPoint();
        if (!insideTextField(this, local))
            mousedown(local.x(), local.y());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.MouseDown"));
    }
    // Always taken, so the drag that may follow comes here.
    event->accept();
}

void StandardWin::mouseMoveEvent(QMouseEvent* event)
{
    try {
        const QPoint local = event->position().toPoint();
        if (event->buttons() != Qt::NoButton) {
            // dontdrag stops only the moving of the window; MouseDrag is called either way, with
            // the position the event carried before the move.
            if (!dontdrag) {
                const QPoint global = event->globalPosition().toPoint();
                WindowParking::moveWindow(this, global.x() - offsetX, global.y() - offsetY);
            }
            MouseDrag(local.x(), local.y());
        } else if (!AmItheDialog()) {
            MouseMove(local.x(), local.y());
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.MouseMove"));
    }
}

void StandardWin::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    try {
        Graphics g(this);
        // The metal goes down first so that the subclass's paint draws over it.
        if (ismetal)
            paintMetal(g);
        paint(g);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.Paint"));
    }
}

void StandardWin::paintMetal(Graphics& g)
{
    // Has its own handler so that a failing background still lets paint run. For a 400 by 300
    // window and a picture 50 wide, the top 50 by 300 band is stretched to 400 by 300.
    try {
        // The picture's top band as high as the window, stretched only in width.
        if (const PictureRef metal = MetallhintergrundohneRand())
            g.drawPicture(*metal, 0, 0, width(), height(), 0, 0, metal->width(), height());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.PaintMetal"));
    }
}

void StandardWin::enterEvent(QEnterEvent* event)
{
    Q_UNUSED(event)
    try {
        // The lock is checked separately on entering and leaving, so subclasses must not count on
        // MouseEnter and MouseExit coming in pairs.
        if (!AmItheDialog())
            MouseEnter();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.MouseEnter"));
    }
}

void StandardWin::leaveEvent(QEvent* event)
{
    Q_UNUSED(event)
    try {
        if (!AmItheDialog())
            MouseExit();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.MouseExit"));
    }
}

void StandardWin::keyPressEvent(QKeyEvent* event)
{
    try {
        // A blocked window swallows the key without asking keydown. Otherwise false from keydown
        // leaves the event ignored, which tells Qt the key was not handled.
        if (AmItheDialog() || keydown(event))
            event->accept();
        else
            event->ignore();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.KeyDown"));
        event->accept();
    }
}

void StandardWin::dropEvent(QDropEvent* event)
{
    try {
        if (AmItheDialog()) {
            event->ignore();
            return;
        }
        DropObject(event);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.DropObject"));
    }
}

void StandardWin::changeEvent(QEvent* event)
{
    try {
        // An activation change that arrives during the lock is not delivered later; the base class
        // still receives it below, outside the try.
        if (event->type() == QEvent::ActivationChange && !AmItheDialog()) {
            if (isActiveWindow())
                Activate();
            else
                Deactivate();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.Activate"));
    }
    QWidget::changeEvent(event);
}

void StandardWin::closeEvent(QCloseEvent* event)
{
    try {
        // CancelClose is not asked while the window is blocked. If it throws, the window stays
        // open, as if closing had been refused.
        if (AmItheDialog() || CancelClose())
            event->ignore();
        else
            event->accept();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("StandardWin.CancelClose"));
        event->ignore();
    }
}
