/*
 * Keeps a dialog above the window it was opened from, by matching its window layer and by making
 * that window its transient parent. standAbove records the opener and sets the layer; the
 * transient parent follows at once for a visible dialog, otherwise when the event filter sees it
 * being shown.
 */
#include "windows/DialogStacking.h"

#include "foundation/Exc.h"
#include "platform/WindowLevels.h"
#include "windows/TBMacWindows.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

QWidget* frontWindowBesides(const QWidget* dialog)
{
    for (QWidget* window : TBMacWindows::programWindows()) {
        if (window != dialog && window->isVisible()
            && WindowLevels::current().layer(window) != WindowLevels::Layer::Leveled)
            return window;
    }
    return nullptr;
}

}

DialogStacking::DialogStacking(QWidget* dialog) : QObject(dialog), m_dialog(dialog)
{
    dialog->installEventFilter(this);
}

void DialogStacking::standAbove(QWidget* dialog, QWidget* opener)
{
    try {
        if (!dialog)
            return;
        auto* stacking = dialog->findChild<DialogStacking*>(QString(), Qt::FindDirectChildrenOnly);
        // One filter object per dialog, owned by it: a repeated call finds it again and only
        // changes the opener.
        if (!stacking)
            stacking = new DialogStacking(dialog);
        QWidget* window = opener ? opener->window() : frontWindowBesides(dialog);
        // A dialog cannot stand above itself; without another window it gets the normal layer and
        // no transient parent.
        if (window == dialog)
            window = nullptr;
        stacking->m_opener = window;
        // Leveled windows bypass the window manager: a dialog among them could not take the focus.
        using Layer = WindowLevels::Layer;
        WindowLevels& levels = WindowLevels::current();
        const Layer layer = window ? levels.layer(window) : Layer::Normal;
        // An opener in AboveAllWindows passes that layer on, while a Leveled one gives the dialog
        // AboveAllWindows instead.
        levels.setLayer(dialog, layer == Layer::Leveled ? Layer::AboveAllWindows : layer, 0);
        if (dialog->isVisible()) {
            stacking->applyTransientParent();
            levels.raise(dialog);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("DialogStacking.standAbove"));
    }
}

bool DialogStacking::eventFilter(QObject* watched, QEvent* event)
{
    // Set as the dialog shows, before it is mapped: showing a parentless window resets it.
    if (watched == m_dialog && event->type() == QEvent::Show)
        applyTransientParent();
    return QObject::eventFilter(watched, event);
}

void DialogStacking::applyTransientParent()
{
    QWindow* handle = m_dialog->windowHandle();
    if (!handle)
        return;
    // An opener without a native window yet gives null, which also clears a parent set earlier.
    handle->setTransientParent(m_opener && m_opener->windowHandle() ? m_opener->windowHandle() : nullptr);
}
