/*
 * Reads the stacking order of the program's windows straight from the X server. The root's
 * children give the order, and topOf climbs from a widget's own window to the child of the root
 * that holds it, so the two can be matched. Each call takes a fresh reading, which waitInFront
 * repeats until the order is right or the time is up.
 */
#include "ScreenStacking.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace ScreenStacking {

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's ancestor that is a child of the root, and the root's children bottom to top.
xcb_window_t topOf(xcb_connection_t* c, xcb_window_t window, xcb_window_t root)
{
    // The climb ends at the window below the root; the depth limit bounds it, and a window gone
    // meanwhile gives no reply.
    for (int depth = 0; depth < 16 && window != XCB_WINDOW_NONE; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root)
            return window;
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

}

QList<QWidget*> frontToBack(const QList<QWidget*>& windows)
{
    xcb_connection_t* c = connection();
    if (!c)
        return windows;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    // Copied because children points into the reply, which is freed next.
    const QList<xcb_window_t> bottomToTop(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);

    QList<QPair<qsizetype, QWidget*>> stacked;
    QList<QWidget*> rest;
    for (QWidget* w : windows) {
        const QWindow* handle = w && w->isVisible() ? w->windowHandle() : nullptr;
        // A window without a place among the root's children gets -1 and goes to the rest.
        const qsizetype at = handle ? bottomToTop.indexOf(topOf(c, xcb_window_t(handle->winId()), root)) : -1;
        if (at >= 0)
            stacked.append({at, w});
        else
            rest.append(w);
    }
    // A higher index is nearer the front: places 2, 0 and 5 come out as 5, 2, 0.
    std::stable_sort(stacked.begin(), stacked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QWidget*> result;
    for (const auto& entry : stacked)
        result.append(entry.second);
    return result + rest;
}

bool waitInFront(QWidget* window, const QList<QWidget*>& others)
{
    // The window is put last, so a list handed back unsorted does not show it in front of the
    // others.
    return QTest::qWaitFor([&] { return frontToBack(QList<QWidget*>{others} << window).first() == window; }, 10000);
}

}
