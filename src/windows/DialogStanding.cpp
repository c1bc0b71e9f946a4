#include "windows/DialogStanding.h"

#include "foundation/Exc.h"
#include "desktop/WindowLevels.h"
#include "windows/AreaWindow.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowGroups.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace DialogStanding {

namespace {

using Layer = WindowLevels::Layer;

const QString kNamedOpener = QStringLiteral("dialogStandingOpener");

// The opener a caller named, or how to find it, kept as a child of the dialog so it goes
// with it.
class NamedOpener : public QObject {
public:
    explicit NamedOpener(QWidget* dialog) : QObject(dialog) { setObjectName(kNamedOpener); }
    QWidget* current() const
    {
        QWidget* opener = ask ? ask() : window.data();
        return opener ? opener->window() : nullptr;
    }
    QPointer<QWidget> window;
    std::function<QWidget*()> ask;
};

NamedOpener* namedOpenerOf(const QWidget* dialog)
{
    return dynamic_cast<NamedOpener*>(dialog->findChild<QObject*>(kNamedOpener, Qt::FindDirectChildrenOnly));
}

bool isDialog(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    return type == Qt::Dialog || type == Qt::Sheet || w->isModal() || w->parentWidget() != nullptr
        || namedOpenerOf(w) != nullptr;
}

// Leveled windows bypass the window manager: a dialog cannot stand on them, nor among them,
// where it could not take the focus.
bool canOpen(const QWidget* window, const QWidget* dialog)
{
    if (!window || window == dialog || !window->isVisible()
        || WindowLevels::current().layer(window) == Layer::Leveled)
        return false;
    // A window that stands on the dialog itself would close a loop of transient windows.
    for (const QWindow* w = window->windowHandle(); w; w = w->transientParent()) {
        if (w == dialog->windowHandle())
            return false;
    }
    return true;
}

// The layer a dialog takes to stand above a window of the given layer. Above the program's own
// windows only is the tool type, which the window manager reads when the window is mapped:
// there the transient link alone keeps the dialog above its opener.
Layer layerAbove(Layer layer)
{
    switch (layer) {
    case Layer::Normal:
    case Layer::AboveOwnWindows: return Layer::Normal;
    case Layer::AboveAllWindows:
    case Layer::Leveled: return Layer::AboveAllWindows;
    }
    return Layer::Normal;
}

// The shown window of a presentation's levels (a leveled group up to the upper presentation
// level) that covers where the dialog stands, the one of the highest level; null when none
// does. Those windows bypass the window manager, which stacks nothing over them: a question
// under them would keep the program waiting on a dialog nobody sees. The tooltip and the zoom
// corner above them are small marks it may lie under.
const QWidget* coveringWindow(const QWidget* dialog, int& level)
{
    WindowLevels& levels = WindowLevels::current();
    const WindowGroups& groups = TBMacWindows::groups();
    const QRect frame = dialog->frameGeometry();
    const QWidget* covering = nullptr;
    for (const QWidget* window : TBMacWindows::programWindows()) {
        if (window == dialog || !window->isVisible() || levels.layer(window) != Layer::Leveled
            || !window->frameGeometry().intersects(frame))
            continue;
        const int group = groups.groupOf(window);
        const int own = groups.groupLevel(group);
        if (groups.groupLayer(group) != WindowGroups::Layer::Leveled
            || own > TBMacWindows::kUpperPresentationLevel || (covering && own <= level))
            continue;
        covering = window;
        level = own;
    }
    return covering;
}

void apply(QWidget* dialog)
{
    WindowLevels& levels = WindowLevels::current();
    if (dialog->isModal()) {
        // Among them, last of its level, so the levels' order raises it over them; it takes the
        // keyboard itself when it is activated. Nothing places a window that bypasses the
        // window manager: one not placed yet stands in the middle of their screen.
        int level = 0;
        if (const QWidget* covering = coveringWindow(dialog, level)) {
            if (!dialog->testAttribute(Qt::WA_Moved) && covering->screen())
                dialog->move(covering->screen()->geometry().center() - dialog->rect().center());
            levels.setLayer(dialog, Layer::Leveled, level);
            return;
        }
    }
    QWidget* opener = openerOf(dialog);
    Layer wanted = opener ? layerAbove(levels.layer(opener)) : Layer::Normal;
    if (dialog->isModal()) {
        for (QWidget* window : TBMacWindows::programWindows()) {
            if (canOpen(window, dialog) && int(layerAbove(levels.layer(window))) > int(wanted))
                wanted = layerAbove(levels.layer(window));
        }
    }
    // Never lowered: a dialog may have a layer of its own, which the opener does not take away.
    if (int(wanted) > int(levels.layer(dialog)))
        levels.setLayer(dialog, wanted, 0);
    QWindow* handle = dialog->windowHandle();
    if (handle && opener && !dialog->parentWidget())
        handle->setTransientParent(opener->windowHandle());
}

class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Set as the window shows, before it is mapped: the window manager reads the transient
        // link and the layer then, and showing a parentless window resets the link.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && isDialog(w)) {
                try {
                    apply(w);
                } catch (...) {
                    Exc::MR(std::current_exception(), QStringLiteral("DialogStanding.show"));
                }
            }
        }
        return false;
    }
};

QPointer<Watcher>& theWatcher()
{
    static QPointer<Watcher> watcher;
    return watcher;
}

}

void install()
{
    if (theWatcher() || !qApp)
        return;
    theWatcher() = new Watcher(qApp);
    qApp->installEventFilter(theWatcher());
}

void uninstall()
{
    delete theWatcher().data();
}

namespace {

void name(QWidget* dialog, QWidget* opener, std::function<QWidget*()> ask)
{
    try {
        if (!dialog)
            return;
        NamedOpener* named = namedOpenerOf(dialog);
        if (!named)
            named = new NamedOpener(dialog);
        named->window = opener ? opener->window() : nullptr;
        named->ask = std::move(ask);
        if (dialog->isVisible()) {
            apply(dialog);
            WindowLevels::current().raise(dialog);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("DialogStanding.standAbove"));
    }
}

}

void standAbove(QWidget* dialog, QWidget* opener)
{
    name(dialog, opener, nullptr);
}

void standAbove(QWidget* dialog, std::function<QWidget*()> opener)
{
    name(dialog, nullptr, std::move(opener));
}

void standAboveMainWindow(QWidget* window)
{
    name(window, nullptr, [] { return AreaWindow::mainWindow ? AreaWindow::mainWindow() : nullptr; });
}

QWidget* openerOf(const QWidget* dialog)
{
    if (!dialog)
        return nullptr;
    if (QWidget* parent = dialog->parentWidget())
        return parent->window();
    if (const NamedOpener* named = namedOpenerOf(dialog)) {
        if (QWidget* opener = named->current(); canOpen(opener, dialog))
            return opener;
    }
    if (QWidget* active = QApplication::activeWindow(); canOpen(active, dialog))
        return active;
    for (QWidget* window : TBMacWindows::programWindows()) {
        if (canOpen(window, dialog))
            return window;
    }
    return nullptr;
}

}
