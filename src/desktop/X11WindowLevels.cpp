#include "desktop/X11WindowLevels.h"

#include "desktop/XcbCalls.h"
#include "desktop/XcbProperties.h"
#include "formats/ResultCodes.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>

namespace {

// The flags a window had before it was first moved to another layer.
constexpr char kOwnFlagsProperty[] = "windowLevelsOwnFlags";

constexpr Qt::WindowFlags kLayerHints =
    Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint;

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && XcbModule::calls() ? x11->connection() : nullptr;
}

Qt::WindowFlags ownFlags(QWidget* window)
{
    const QVariant stored = window->property(kOwnFlagsProperty);
    if (stored.isValid())
        return Qt::WindowFlags(stored.toInt());
    const Qt::WindowFlags flags = window->windowFlags();
    window->setProperty(kOwnFlagsProperty, int(flags));
    return flags;
}

Qt::WindowFlags flagsFor(Qt::WindowFlags own, WindowLevels::Layer layer)
{
    switch (layer) {
    case WindowLevels::Layer::Normal:
        return own;
    case WindowLevels::Layer::AboveOwnWindows:
        // A tool window with no transient parent is made transient for the client leader,
        // which the window manager keeps above every window of the program.
        return ((own & ~Qt::WindowType_Mask) | Qt::Tool) & ~kLayerHints;
    case WindowLevels::Layer::AboveAllWindows:
        return (own & ~Qt::BypassWindowManagerHint) | Qt::WindowStaysOnTopHint;
    case WindowLevels::Layer::Leveled:
        return own | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    }
    return own;
}

constexpr char kStackingName[] = "_NET_CLIENT_LIST_STACKING";

// The managed windows bottom to top, as the window manager announces them under stacking.
QList<quint32> stackingOrder(xcb_connection_t* c, xcb_atom_t stacking)
{
    if (!c || stacking == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb().setup_roots_iterator(xcb().get_setup(c)).data->root;
    return XcbProperties::words32(c, XcbProperties::askProperty(c, root, stacking, XCB_ATOM_WINDOW));
}

// Windows transient for parent name its X window in WM_TRANSIENT_FOR, written only as they are
// mapped: after parent's window was made anew they are told the new one.
void renewTransientsOf(const QWindow* parent)
{
    xcb_connection_t* c = connection();
    if (!c || !parent || !parent->handle())
        return;
    const auto parentId = xcb_window_t(parent->winId());
    for (QWindow* top : QGuiApplication::topLevelWindows()) {
        if (top == parent || top->transientParent() != parent || !top->handle())
            continue;
        xcb().change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(top->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                              XCB_ATOM_WINDOW, 32, 1, &parentId);
    }
    xcb().flush(c);
}

}

bool X11WindowLevels::isAvailable()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && connection() != nullptr;
}

X11WindowLevels::X11WindowLevels()
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    m_stacking.connection = c;
    m_stacking.sequence = XcbProperties::askAtom(c, kStackingName).sequence;
    xcb().flush(c);
}

unsigned X11WindowLevels::stackingAtom() const
{
    xcb_connection_t* c = connection();
    if (!c)
        return XCB_ATOM_NONE;
    if (m_stacking.connection == c && m_stacking.atom != XCB_ATOM_NONE)
        return m_stacking.atom;
    // The answer to the question sent at the making, when it went out on this connection.
    const bool asked = m_stacking.connection == c && m_stacking.sequence != 0;
    const xcb_intern_atom_cookie_t cookie =
        asked ? xcb_intern_atom_cookie_t{m_stacking.sequence} : XcbProperties::askAtom(c, kStackingName);
    m_stacking.connection = c;
    m_stacking.sequence = 0;
    m_stacking.atom = XcbProperties::atomOf(c, cookie);
    return m_stacking.atom;
}

int X11WindowLevels::setLayer(QWidget* window, Layer layer, int level)
{
    if (!window || !window->isWindow())
        return ResultCodes::kParamErr;
    const Qt::WindowFlags wanted = flagsFor(ownFlags(window), layer);
    const Qt::WindowFlags present = window->windowFlags();
    if (wanted != present) {
        const Qt::WindowFlags remapNeeded = Qt::WindowType_Mask | Qt::BypassWindowManagerHint;
        QWindow* handle = window->windowHandle();
        if (handle && !((wanted ^ present) & remapNeeded)) {
            // A hint change reaches the mapped window as it is, without hiding it.
            window->overrideWindowFlags(wanted);
            handle->setFlags(wanted);
        } else {
            // Type, transient parent and override-redirect are read when the window is made
            // and mapped: the widget recreates its window, which hides it.
            const bool wasVisible = window->isVisible();
            const QRect geometry = window->geometry();
            window->setWindowFlags(wanted);
            window->setGeometry(geometry);
            if (wasVisible)
                window->show();
            // Made now also when hidden, so the windows standing on it can name it.
            window->createWinId();
            renewTransientsOf(window->windowHandle());
        }
    }
    m_leveled.erase(std::remove_if(m_leveled.begin(), m_leveled.end(),
                                   [window](const Leveled& entry) {
                                       return !entry.window || entry.window == window;
                                   }),
                    m_leveled.end());
    if (layer == Layer::Leveled)
        m_leveled.append({window, level});
    raiseLeveledWindows();
    return ResultCodes::kNoErr;
}

WindowLevels::Layer X11WindowLevels::layer(const QWidget* window) const
{
    if (!window)
        return Layer::Normal;
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags & Qt::BypassWindowManagerHint)
        return Layer::Leveled;
    if (flags & Qt::WindowStaysOnTopHint)
        return Layer::AboveAllWindows;
    if ((flags & Qt::WindowType_Mask) == Qt::Tool)
        return Layer::AboveOwnWindows;
    return Layer::Normal;
}

void X11WindowLevels::raise(QWidget* window)
{
    if (window)
        window->raise();
    raiseLeveledWindows();
}

void X11WindowLevels::lower(QWidget* window)
{
    if (window)
        window->lower();
}

QList<QWidget*> X11WindowLevels::frontToBack(const QList<QWidget*>& windows) const
{
    const QList<quint32> order = stackingOrder(connection(), stackingAtom());
    QList<QPair<qsizetype, QWidget*>> stacked;
    QList<QWidget*> rest;
    for (QWidget* window : windows) {
        const qsizetype index = window && window->windowHandle()
            ? order.indexOf(xcb_window_t(window->windowHandle()->winId())) : -1;
        if (index >= 0)
            stacked.append({index, window});
        else
            rest.append(window);
    }
    std::stable_sort(stacked.begin(), stacked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QWidget*> result;
    for (const auto& entry : stacked)
        result.append(entry.second);
    result.append(rest);
    return result;
}

void X11WindowLevels::raiseLeveledWindows()
{
    QList<Leveled> ordered;
    for (const Leveled& entry : m_leveled) {
        if (entry.window && entry.window->isVisible())
            ordered.append(entry);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Leveled& a, const Leveled& b) { return a.level < b.level; });
    for (const Leveled& entry : ordered)
        entry.window->raise();
}
