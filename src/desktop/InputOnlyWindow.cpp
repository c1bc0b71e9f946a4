/*
 * Keeps one input-only X window on the toolkit's connection and turns the pointer's entry into the
 * entered signal. setGeometry must succeed first, as it makes the window; until then show, hide
 * and raise do nothing. Requests are flushed at once, and crossings come back through
 * nativeEventFilter.
 */
#include "desktop/InputOnlyWindow.h"

#include "desktop/XcbCalls.h"
#include "formats/ResultCodes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace {

xcb_connection_t* toolkitConnection()
{
    // Null on another platform or without the xcb calls; each caller then gives up early.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !XcbModule::calls())
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}

InputOnlyWindow::InputOnlyWindow()
{
    if (toolkitConnection())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

InputOnlyWindow::~InputOnlyWindow()
{
    // The application object may already be gone when this is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    xcb_connection_t* c = toolkitConnection();
    if (c && m_window != 0) {
        xcb().destroy_window(c, m_window);
        xcb().flush(c);
    }
}

bool InputOnlyWindow::isAvailable()
{
    return toolkitConnection() != nullptr;
}

int InputOnlyWindow::setGeometry(const QRect& rect)
{
    xcb_connection_t* c = toolkitConnection();
    if (!c)
        return ResultCodes::kUnimplemented;
    // X refuses a window of zero width or height.
    if (rect.isEmpty())
        return ResultCodes::kParamErr;
    m_rect = rect;
    if (m_window == 0) {
        m_window = xcb().generate_id(c);
        const xcb_window_t root = xcb().setup_roots_iterator(xcb().get_setup(c)).data->root;
        // Override-redirect: the window manager would frame and place it otherwise.
        const uint32_t values[] = {1, XCB_EVENT_MASK_ENTER_WINDOW};
        // As a child of the root its position is in screen coordinates. An input-only window must
        // have depth 0 and border 0, and the values must follow the bit order of the mask.
        xcb().create_window(c, 0, m_window, root, int16_t(rect.x()), int16_t(rect.y()),
                            uint16_t(rect.width()), uint16_t(rect.height()), 0,
                            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                            XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    } else {
        // Each value travels as 32 bits, so the signed step keeps a negative position: -5 is sent
        // as 0xFFFFFFFB.
        const uint32_t values[] = {uint32_t(int32_t(rect.x())), uint32_t(int32_t(rect.y())),
                                   uint32_t(rect.width()), uint32_t(rect.height())};
        xcb().configure_window(c, m_window,
                               XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                   | XCB_CONFIG_WINDOW_HEIGHT,
                               values);
    }
    xcb().flush(c);
    return ResultCodes::kNoErr;
}

void InputOnlyWindow::show()
{
    xcb_connection_t* c = toolkitConnection();
    if (!c || m_window == 0)
        return;
    xcb().map_window(c, m_window);
    m_shown = true;
    // Mapping does not change the stacking order, so the window is raised too; raise also flushes
    // the map request.
    raise();
}

void InputOnlyWindow::hide()
{
    xcb_connection_t* c = toolkitConnection();
    if (!c || m_window == 0)
        return;
    xcb().unmap_window(c, m_window);
    m_shown = false;
    xcb().flush(c);
}

void InputOnlyWindow::raise()
{
    xcb_connection_t* c = toolkitConnection();
    if (!c || m_window == 0)
        return;
    const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb().configure_window(c, m_window, XCB_CONFIG_WINDOW_STACK_MODE, above);
    xcb().flush(c);
}

bool InputOnlyWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result)
    if (m_window == 0 || eventType != "xcb_generic_event_t")
        return false;
    // The top bit marks an event sent by another client, so it is masked off: 0x87 becomes 7,
    // XCB_ENTER_NOTIFY.
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_ENTER_NOTIFY)
        return false;
    const auto* crossing = static_cast<const xcb_enter_notify_event_t*>(message);
    // A grab's end finds the pointer already inside: that is no entry.
    if (crossing->event != m_window || crossing->mode != XCB_NOTIFY_MODE_NORMAL)
        return false;
    // Returning true after the signal keeps the event from the toolkit, which has no window of its
    // own for it.
    emit entered(QPoint(crossing->root_x, crossing->root_y));
    return true;
}
