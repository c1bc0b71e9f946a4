#include "desktop/XConnection.h"

#include "desktop/XcbCalls.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdlib>
#include <utility>
#include <vector>

XConnection* XConnection::shared()
{
    // Lives for the run: services made on it may outlast any owner we could give it, and the
    // server drops our grabs when the process ends.
    static XConnection* instance = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Only an X11 session has a desktop we can grab keys on and watch.
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !XcbModule::calls())
            return nullptr;
        xcb_connection_t* connection = xcb().connect(nullptr, nullptr);
        if (xcb().connection_has_error(connection)) {
            xcb().disconnect(connection);
            return nullptr;
        }
        instance = new XConnection(connection);
    }
    return instance;
}

XConnection::XConnection(xcb_connection_t* connection)
    : m_connection(connection)
{
    const xcb_setup_t* setup = xcb().get_setup(m_connection);
    const xcb_screen_t* screen = xcb().setup_roots_iterator(setup).data;
    m_root = screen->root;
    m_width = screen->width_in_pixels;
    m_height = screen->height_in_pixels;
    m_notifier = new QSocketNotifier(xcb().get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XConnection::readEvents);
    // A reply we waited for may have pulled events into xcb's queue without the socket
    // signalling again: hand them out before the event loop sleeps.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &XConnection::readEvents);
}

XConnection::~XConnection()
{
    std::free(m_next);
    delete m_notifier;
    xcb().disconnect(m_connection);
}

int XConnection::addListener(Listener listener)
{
    const int handle = m_nextHandle++;
    m_listeners.emplace(handle, std::move(listener));
    return handle;
}

void XConnection::removeListener(int handle)
{
    m_listeners.erase(handle);
}

void XConnection::selectRootEvents(quint32 mask)
{
    if ((m_rootMask | mask) == m_rootMask)
        return;
    m_rootMask |= mask;
    const uint32_t values[] = {m_rootMask};
    xcb().change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, values);
    xcb().flush(m_connection);
}

void XConnection::flush()
{
    xcb().flush(m_connection);
    readEvents();
}

void XConnection::sync()
{
    std::free(xcb().get_input_focus_reply(m_connection, xcb().get_input_focus(m_connection), nullptr));
    readEvents();
}

// One event read ahead, for the listeners to look at; a call made while a listener runs takes
// the event read ahead first, so the order stays the server's.
void XConnection::readEvents()
{
    const auto take = [this] {
        auto* event = static_cast<xcb_generic_event_t*>(std::exchange(m_next, nullptr));
        return event ? event : xcb().poll_for_event(m_connection);
    };
    while (xcb_generic_event_t* event = take()) {
        m_next = xcb().poll_for_event(m_connection);
        // A listener may add or remove listeners: walk a copy.
        std::vector<Listener> listeners;
        listeners.reserve(m_listeners.size());
        for (const auto& entry : m_listeners)
            listeners.push_back(entry.second);
        for (const Listener& listener : listeners)
            listener(event);
        std::free(event);
    }
}
