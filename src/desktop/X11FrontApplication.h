#pragma once

#include "desktop/FrontApplication.h"

#include <QSet>

class XConnection;

// Watches _NET_ACTIVE_WINDOW and _NET_CLIENT_LIST on the root window; the front application
// is the active window's WM_CLASS and _NET_WM_PID.
class X11FrontApplication : public FrontApplication {
    Q_OBJECT
public:
    explicit X11FrontApplication(XConnection* connection);   // null: always unknown
    ~X11FrontApplication() override;

    QString creatorCode() const override;
    qint64 processId() const override;
    QString applicationName() const override;

private:
    void onEvent(const void* event);
    void readActiveWindow();
    bool readClientProcesses();    // true when a process we had not seen opened a window

    XConnection* m_x = nullptr;
    int m_listener = 0;
    quint32 m_activeAtom = 0;
    quint32 m_clientListAtom = 0;
    quint32 m_pidAtom = 0;
    quint32 m_activeWindow = 0;
    QString m_windowClass;
    qint64 m_pid = 0;
    QSet<qint64> m_processes;
};
