/*
 * Keeps one input-only X window over a rectangle and turns the server's crossing events into the
 * entered signal. setGeometry has to come first: it creates the window and registers the listener,
 * and until then show, hide and raise return without effect. m_inside carries the pointer's state
 * from one event to the next, so that one stay gives one signal.
 */
#include "platform/InputOnlyWindow.h"

#include "formats/ResultCodes.h"
#include "platform/XConnection.h"

#include <xcb/xcb.h>

InputOnlyWindow::InputOnlyWindow() = default;

InputOnlyWindow::~InputOnlyWindow()
{
    XConnection* x = XConnection::shared();
    if (!x)
        return;
    // The listener captured this, so it must be gone before the object is.
    if (m_listener != 0)
        x->removeListener(m_listener);
    if (m_window != 0) {
        xcb_destroy_window(x->connection(), m_window);
        xcb_flush(x->connection());
    }
}

bool InputOnlyWindow::isAvailable()
{
    return XConnection::shared() != nullptr;
}

int InputOnlyWindow::setGeometry(const QRect& rect)
{
    XConnection* x = XConnection::shared();
    if (!x)
        return ResultCodes::kUnimplemented;
    // X refuses windows of zero width or height.
    if (rect.isEmpty())
        return ResultCodes::kParamErr;
    xcb_connection_t* c = x->connection();
    m_rect = rect;
    if (m_window == 0) {
        // The id is made on the client's side, so later requests can use it without waiting for an
        // answer.
        m_window = xcb_generate_id(c);
        // Override-redirect: the window manager would frame and place it otherwise.
        const uint32_t values[] = {1, XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW};
        xcb_create_window(c, 0, m_window, x->root(), int16_t(rect.x()), int16_t(rect.y()),
                          uint16_t(rect.width()), uint16_t(rect.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        m_listener = x->addListener([this](const void* event) { onEvent(event); });
    } else {
        // The values must stand in the order of the mask's bits, lowest first: x, y, width,
        // height. A negative position travels as two's complement, -10 as 0xFFFFFFF6.
        const uint32_t values[] = {uint32_t(int32_t(rect.x())), uint32_t(int32_t(rect.y())),
                                   uint32_t(rect.width()), uint32_t(rect.height())};
        xcb_configure_window(c, m_window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
    }
    x->flush();
    return ResultCodes::kNoErr;
}

void InputOnlyWindow::show()
{
    XConnection* x = XConnection::shared();
    if (!x || m_window == 0)
        return;
    xcb_map_window(x->connection(), m_window);
    m_shown = true;
    // This also flushes, which sends the map request along.
    raise();
}

void InputOnlyWindow::hide()
{
    XConnection* x = XConnection::shared();
    if (!x || m_window == 0)
        return;
    xcb_unmap_window(x->connection(), m_window);
    m_shown = false;
    // Forgotten here without waiting for a leave event; otherwise the first entry after the next
    // show could go unreported.
    m_inside = false;
    x->flush();
}

void InputOnlyWindow::raise()
{
    XConnection* x = XConnection::shared();
    if (!x || m_window == 0)
        return;
    const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(x->connection(), m_window, XCB_CONFIG_WINDOW_STACK_MODE, above);
    x->flush();
}

void InputOnlyWindow::onEvent(const void* event)
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The top bit only marks an event sent by a client through SendEvent; the other seven are the
    // type.
    const int type = generic->response_type & 0x7f;
    if (type != XCB_ENTER_NOTIFY && type != XCB_LEAVE_NOTIFY)
        return;
    // Leave and enter share their layout.
    const auto* crossing = static_cast<const xcb_enter_notify_event_t*>(event);
    // Grab and ungrab crossings are no movement of the pointer.
    if (crossing->event != m_window || crossing->mode != XCB_NOTIFY_MODE_NORMAL)
        return;
    if (type == XCB_LEAVE_NOTIFY) {
        m_inside = false;
        return;
    }
    // One entry until the pointer has left again.
    if (m_inside)
        return;
    m_inside = true;
    emit entered();
}
