/*
 * Keeps the window's frame in step with the four settings integers it was given. placeFromSettings
 * reads them, corrects size and position and writes the result back; closing stores the final
 * frame and then, once start-up is done, emits areaClosed. Subclasses join in through the opened,
 * resized and closing hooks, whose exceptions during opening, resize events and closing are handed
 * to Exc::MR.
 */
#include "windows/AreaWindow.h"

#include "foundation/Exc.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/StringKonstanten.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QResizeEvent>

#include <exception>

AreaWindow::AreaWindow(const QString& title, QSize designSize, Limits limits, Settings settings)
    : StandardWin(nullptr, Qt::Tool)
    , m_settings(settings)
    , m_limits(limits)
{
    setWindowTitle(title);
    setObjectName(title);
    setAttribute(Qt::WA_DeleteOnClose);
    // A closed window lives on until Qt deletes it, so a change of the setting can still arrive
    // and is ignored then. usesTransparency is read at each change, so a subclass may switch it
    // off after this constructor.
    SettingsModel::follow(this, {&Masse::Stored::ETranslist}, [this] {
        if (usesTransparency && !isClosed())
            WindowModul::setTransparency(this, Masse::ETranslist);
    });
    setMinimumSize(limits.minimum);
    setMaximumSize(limits.maximum);
    resize(designSize);
}

AreaWindow::~AreaWindow() = default;

bool AreaWindow::sizeWithinLimits(QSize size) const
{
    return size.width() >= m_limits.minimum.width() && size.width() <= m_limits.maximum.width()
        && size.height() >= m_limits.minimum.height() && size.height() <= m_limits.maximum.height();
}

void AreaWindow::placeFromSettings()
{
    try {
        // Read before resizing: a window that stores its frame as it changes would overwrite it.
        int left = *m_settings.left;
        int top = *m_settings.top;
        QSize size(*m_settings.width, *m_settings.height);
        // A size the window cannot take (none stored: 0) opens at its usual size.
        if (!sizeWithinLimits(size)) {
            // Both dimensions must fit: with a minimum of 200 x 100, a stored 300 x 80 fails on
            // its height and the whole size is replaced.
            size = m_limits.fallback;
            *m_settings.width = size.width();
            *m_settings.height = size.height();
        }
        resize(size);
        // Never placed: the screen's corner would put the title bar above the screen and the
        // window over the main window.
        if (left == 0 && top == 0) {
            // Only 0 in both coordinates counts as never placed; left 0 with top 40 is kept. An
            // unset mainWindow is passed as null, since calling an empty std::function throws.
            const QPoint beside = WindowModul::MWbesideWindow(this, mainWindow ? mainWindow() : nullptr,
                                                              otherAreaWindows());
            left = beside.x();
            top = beside.y();
        }
        WindowModul::MWpos(this, left, top, true);
        *m_settings.left = left;
        *m_settings.top = top;
        if (usesTransparency)
            WindowModul::setTransparency(this, Masse::ETranslist);
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".Mopen"));
    }
}

QList<const QWidget*> AreaWindow::otherAreaWindows() const
{
    QList<const QWidget*> others;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const auto* area = qobject_cast<const AreaWindow*>(w);
        if (area && area != this && !area->isClosed())
            others.append(area);
    }
    return others;
}

void AreaWindow::setHeading(QWidget* bar)
{
    m_heading = bar;
    if (!bar)
        return;
    // setParent hides a widget, hence the show(). resized() comes last so that a subclass lays out
    // its controls with the new headingHeight().
    bar->setParent(this);
    bar->setGeometry(0, 0, width(), bar->height());
    bar->show();
    bar->raise();
    resized();
}

int AreaWindow::headingHeight() const
{
    return m_heading ? m_heading->height() : 0;
}

void AreaWindow::preopen()
{
    ismetal = true;
}

void AreaWindow::open()
{
    try {
        HasFloat = true;
        WindowModul::MwAcceptFileDrop(this);
        opened();
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".Open"));
    }
}

bool AreaWindow::mousedown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    WindowModul::focusOnClick(this);
    return false;
}

void AreaWindow::DropObject(QDropEvent* obj)
{
    try {
        // Without a handler the drop is not accepted here; with one, acceptance waits until the
        // handler has returned without throwing.
        if (!obj || !dropToMainWindow)
            return;
        dropToMainWindow(obj->mimeData(), obj->modifiers());
        obj->acceptProposedAction();
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".DropObject"));
    }
}

void AreaWindow::resizeEvent(QResizeEvent* event)
{
    StandardWin::resizeEvent(event);
    try {
        if (m_heading)
            m_heading->setGeometry(0, 0, width(), m_heading->height());
        resized();
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".Resized"));
    }
}

void AreaWindow::closeEvent(QCloseEvent* event)
{
    StandardWin::closeEvent(event);
    // A refused close leaves the window open, so its frame is not stored and it is not marked
    // closed.
    if (!event->isAccepted())
        return;
    Close();
    m_closed = true;
}

void AreaWindow::Close()
{
    try {
        // Runs first so that a size or position it changes is what gets stored; if it throws, the
        // settings keep their old frame and areaClosed is not emitted.
        closing();
        *m_settings.left = WindowParking::windowLeft(this);
        *m_settings.top = WindowParking::windowTop(this);
        *m_settings.width = width();
        *m_settings.height = height();
        if (StringKonstanten::Estartupfertig)
            emit areaClosed();
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".Close"));
    }
}
