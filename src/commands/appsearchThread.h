#pragma once

#include "desktop/ApplicationSearch.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

// One search for applications on a thread of its own. It owns its text, its count and its
// stop flag; what it finds leaves it only through its signals, which are emitted on that
// thread and reach the window queued, each marked with the search's number so that the
// window can tell a search it no longer wants. Destroying it stops the search and waits for
// its thread.
class appsearchThread : public QObject {
    Q_OBJECT
public:
    appsearchThread(quint64 search, const QString& text, ApplicationSearch& service);
    ~appsearchThread() override;
    appsearchThread(const appsearchThread&) = delete;
    appsearchThread& operator=(const appsearchThread&) = delete;

    void Run();                                  // starts the thread
    void Stop() { stopsearch.store(true); }
    bool stopRequested() const { return stopsearch.load(); }
    quint64 search() const { return m_search; }

signals:
    void volumesCounted(quint64 search, int count);
    void volumeStarted(quint64 search, int index, const QByteArray& mountPoint);
    // counter: the applications found so far by this search, this one included.
    void found(quint64 search, const QByteArray& path, const QByteArray& mountPoint, int counter);
    void ended(quint64 search, bool stopped);

private:
    void start();                                // the thread's body
    int searchOnVolume(const ApplicationSearch::Volume& volume);
    void additem(const QByteArray& path, const QByteArray& mountPoint);

    const quint64 m_search;
    const QString m_text;                        // read from the field once, at the start
    ApplicationSearch& m_service;
    std::atomic<bool> stopsearch{false};
    int counter = 0;                             // the thread's alone
    std::thread m_thread;
};
