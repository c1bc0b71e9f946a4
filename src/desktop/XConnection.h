#pragma once

#include <QObject>

#include <functional>
#include <map>

struct xcb_connection_t;
class QSocketNotifier;

// The program's own connection to the X server, for the desktop-wide services (hot-key grabs,
// the front application, the keyboard state). Kept apart from Qt's connection so that our
// grabs and per-client keyboard flags do not change how Qt's windows see the keyboard.
class XConnection : public QObject {
    Q_OBJECT
public:
    // Every event read from the server; the argument is an xcb_generic_event_t.
    using Listener = std::function<void(const void* event)>;

    // The shared connection; null when the program does not run on an X server or the xcb
    // module (XcbCalls) cannot be loaded.
    static XConnection* shared();

    ~XConnection() override;

    xcb_connection_t* connection() const { return m_connection; }
    quint32 root() const { return m_root; }
    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }

    int addListener(Listener listener);
    void removeListener(int handle);

    // While a listener is told an event: the event read after it, or null when none is read
    // yet.
    const void* nextEvent() const { return m_next; }

    // Adds event kinds to what this connection hears on the root window.
    void selectRootEvents(quint32 mask);
    // Sends what is queued and hands every event already read to the listeners.
    void flush();
    // A round trip: every event the server made before it reaches the listeners now.
    void sync();

private:
    explicit XConnection(xcb_connection_t* connection);
    void readEvents();

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_rootMask = 0;
    int m_width = 0;
    int m_height = 0;
    QSocketNotifier* m_notifier = nullptr;
    void* m_next = nullptr;     // an xcb_generic_event_t read ahead, not handled yet
    std::map<int, Listener> m_listeners;
    int m_nextHandle = 1;
};
