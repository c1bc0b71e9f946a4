/*
 * Tracks which application owns the active X11 window and which processes have windows. The
 * constructor looks up the atoms, subscribes to property changes on the root window and reads the
 * starting state. Later changes arrive in onEvent, which rereads the affected property and emits
 * switched or launched when the comparison with the stored state calls for it. The query methods
 * answer from that stored state, apart from the process name, which is read from /proc.
 */
#include "desktop/X11FrontApplication.h"

#include "desktop/XConnection.h"
#include "desktop/XcbCalls.h"
#include "desktop/XcbProperties.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdlib>
#include <vector>

namespace {

using namespace XcbProperties;

// WM_CLASS holds instance and class, each ended by a NUL; the class names the application.
QString windowClass(xcb_connection_t* c, xcb_get_property_cookie_t asked)
{
    QString result;
    xcb_get_property_reply_t* reply = xcb().get_property_reply(c, asked, nullptr);
    if (reply && reply->format == 8) {
        const QByteArray bytes(static_cast<const char*>(xcb().get_property_value(reply)),
                               xcb().get_property_value_length(reply));
        // "edit\0Editor\0" splits into "edit", "Editor" and an empty part, giving "Editor"; the
        // instance serves only when the class is missing or empty.
        const QList<QByteArray> parts = bytes.split('\0');
        if (parts.size() >= 2 && !parts.at(1).isEmpty())
            result = QString::fromLatin1(parts.at(1));
        else if (!parts.isEmpty())
            result = QString::fromLatin1(parts.at(0));
    }
    // The reply belongs to the caller and is freed with free, which also accepts the null of a
    // failed request.
    std::free(reply);
    return result;
}

}

X11FrontApplication::X11FrontApplication(XConnection* connection)
    : m_x(connection)
{
    // Without a connection nothing is registered or read, and the destructor has nothing to undo.
    if (!m_x)
        return;
    xcb_connection_t* c = m_x->connection();
    const char* const names[] = {"_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST", "_NET_WM_PID"};
    // Same order as names: the loops below pair the two arrays by index.
    quint32* const atoms[] = {&m_activeAtom, &m_clientListAtom, &m_pidAtom};
    xcb_intern_atom_cookie_t asked[3];
    // All requests go out before the first reply is awaited, so the three lookups cost about one
    // round trip.
    for (int i = 0; i < 3; ++i)
        asked[i] = askAtom(c, names[i]);
    for (int i = 0; i < 3; ++i)
        *atoms[i] = atomOf(c, asked[i]);
    // Listening starts before the first reads, so a change made in between still arrives as an
    // event.
    m_listener = m_x->addListener([this](const void* event) { onEvent(event); });
    m_x->selectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
    readActiveWindow();
    // The result is dropped on purpose: programs already running become the baseline and are not
    // announced as launched.
    readClientProcesses();
}

// The connection outlives us: it must not call us afterwards.
X11FrontApplication::~X11FrontApplication()
{
    if (m_x)
        m_x->removeListener(m_listener);
}

QString X11FrontApplication::creatorCode() const
{
    if (m_activeWindow == 0)
        return kUnknown;
    // The zero test keeps a window without a known process from being compared with ours.
    if (m_pid != 0 && m_pid == QCoreApplication::applicationPid())
        return ownCreatorCode();
    return creatorForWindowClass(m_windowClass);
}

qint64 X11FrontApplication::processId() const
{
    return m_pid;
}

QString X11FrontApplication::applicationName() const
{
    if (m_activeWindow == 0)
        return {};
    // The process's own name when it can be read; a window of another machine has none here.
    if (m_pid > 0) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(m_pid));
        if (comm.open(QIODevice::ReadOnly)) {
            const QString name = QString::fromLocal8Bit(comm.readLine(256)).trimmed();
            if (!name.isEmpty())
                return name;
        }
    }
    return m_windowClass;
}

void X11FrontApplication::onEvent(const void* raw)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(raw);
    // The top bit marks events sent by another client; masking it off leaves the event type.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (property->window != m_x->root())
        return;
    if (property->atom == m_activeAtom) {
        // Taken before the reread, which overwrites the state. The process ID is compared as well,
        // since two programs can share one creator code.
        const QString oldCode = creatorCode();
        const qint64 oldPid = m_pid;
        readActiveWindow();
        // Focus moving between windows of one application is no switch.
        if (creatorCode() != oldCode || m_pid != oldPid)
            emit switched();
    } else if (property->atom == m_clientListAtom) {
        if (readClientProcesses())
            emit launched();
    }
}

void X11FrontApplication::readActiveWindow()
{
    xcb_connection_t* c = m_x->connection();
    const QList<quint32> active = words32(c, askProperty(c, m_x->root(), m_activeAtom, XCB_ATOM_WINDOW));
    m_activeWindow = active.isEmpty() ? 0 : active.first();
    // Cleared before the early return, so that losing the active window leaves no class or process
    // ID of the previous one.
    m_windowClass.clear();
    m_pid = 0;
    if (m_activeWindow == 0)
        return;
    const xcb_get_property_cookie_t classAsked =
        askProperty(c, m_activeWindow, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256);
    const xcb_get_property_cookie_t pidAsked = askProperty(c, m_activeWindow, m_pidAtom, XCB_ATOM_CARDINAL);
    m_windowClass = windowClass(c, classAsked);
    const QList<quint32> pid = words32(c, pidAsked);
    m_pid = pid.isEmpty() ? 0 : pid.first();
}

bool X11FrontApplication::readClientProcesses()
{
    xcb_connection_t* c = m_x->connection();
    const QList<quint32> windows = words32(c, askProperty(c, m_x->root(), m_clientListAtom, XCB_ATOM_WINDOW));
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(static_cast<std::size_t>(windows.size()));
    // One request per window is sent before any reply is read, which keeps a long window list from
    // costing a round trip each.
    for (const quint32 window : windows)
        asked.push_back(askProperty(c, window, m_pidAtom, XCB_ATOM_CARDINAL));
    QSet<qint64> now;
    for (const xcb_get_property_cookie_t cookie : asked) {
        const QList<quint32> pid = words32(c, cookie);
        if (!pid.isEmpty())
            now.insert(pid.first());
    }
    // Going from {10, 20} to {20, 30} reports 30 as new; going to {20} reports nothing, and
    // neither does a second window of process 20.
    const bool newcomer = !(now - m_processes).isEmpty();
    // Replaced even without a newcomer, so a process that left and returns later counts as new
    // again.
    m_processes = now;
    return newcomer;
}
