#include "desktop/X11FrontApplication.h"

#include "desktop/XConnection.h"
#include "desktop/XcbCalls.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb().intern_atom_reply(c, xcb().intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// The 32-bit values of a property; empty when it is missing or of another format.
QVector<quint32> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    QVector<quint32> values;
    xcb_get_property_reply_t* reply =
        xcb().get_property_reply(c, xcb().get_property(c, 0, window, property, type, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb().get_property_value(reply));
        const int count = xcb().get_property_value_length(reply) / 4;
        values = QVector<quint32>(data, data + count);
    }
    std::free(reply);
    return values;
}

// WM_CLASS holds instance and class, each ended by a NUL; the class names the application.
QString windowClassOf(xcb_connection_t* c, xcb_window_t window)
{
    QString result;
    xcb_get_property_reply_t* reply = xcb().get_property_reply(
        c, xcb().get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (reply && reply->format == 8) {
        const QByteArray bytes(static_cast<const char*>(xcb().get_property_value(reply)),
                               xcb().get_property_value_length(reply));
        const QList<QByteArray> parts = bytes.split('\0');
        if (parts.size() >= 2 && !parts.at(1).isEmpty())
            result = QString::fromLatin1(parts.at(1));
        else if (!parts.isEmpty())
            result = QString::fromLatin1(parts.at(0));
    }
    std::free(reply);
    return result;
}

}

X11FrontApplication::X11FrontApplication(XConnection* connection)
    : m_x(connection)
{
    if (!m_x)
        return;
    xcb_connection_t* c = m_x->connection();
    m_activeAtom = atom(c, "_NET_ACTIVE_WINDOW");
    m_clientListAtom = atom(c, "_NET_CLIENT_LIST");
    m_pidAtom = atom(c, "_NET_WM_PID");
    m_x->addListener([this](const void* event) { onEvent(event); });
    m_x->selectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
    readActiveWindow();
    readClientProcesses();
}

QString X11FrontApplication::creatorCode() const
{
    if (m_activeWindow == 0)
        return kUnknown;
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
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (property->window != m_x->root())
        return;
    if (property->atom == m_activeAtom) {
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
    const QVector<quint32> active = cardinals(c, m_x->root(), m_activeAtom, XCB_ATOM_WINDOW);
    m_activeWindow = active.isEmpty() ? 0 : active.first();
    m_windowClass.clear();
    m_pid = 0;
    if (m_activeWindow == 0)
        return;
    m_windowClass = windowClassOf(c, m_activeWindow);
    const QVector<quint32> pid = cardinals(c, m_activeWindow, m_pidAtom, XCB_ATOM_CARDINAL);
    m_pid = pid.isEmpty() ? 0 : pid.first();
}

bool X11FrontApplication::readClientProcesses()
{
    xcb_connection_t* c = m_x->connection();
    QSet<qint64> now;
    for (const quint32 window : cardinals(c, m_x->root(), m_clientListAtom, XCB_ATOM_WINDOW)) {
        const QVector<quint32> pid = cardinals(c, window, m_pidAtom, XCB_ATOM_CARDINAL);
        if (!pid.isEmpty())
            now.insert(pid.first());
    }
    const bool newcomer = !(now - m_processes).isEmpty();
    m_processes = now;
    return newcomer;
}
