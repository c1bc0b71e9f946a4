/*
 * Plays back a scripted search and can hold it at a gate while a test acts. volumes() starts a
 * search by resetting the find count, which then runs on across the searchVolume() calls. The
 * mutex guards that count and the wait at the gate, and openGate() wakes a held search.
 */
#include "desktop/FakeApplicationSearch.h"

#include <QFile>

#include <chrono>

QList<ApplicationSearch::Volume> FakeApplicationSearch::volumes()
{
    ++m_searches;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_finds = 0;
    }
    QList<Volume> out;
    for (const QByteArray& mountPoint : mountPoints)
        out.append({mountPoint, true, {}});
    return out;
}

int FakeApplicationSearch::searchVolume(const Volume& volume, const QString& text, const std::atomic<bool>& stop,
                                        const Found& found)
{
    for (const QByteArray& path : applications.value(volume.mountPoint)) {
        if (stop.load())
            return kStopped;
        const QString name = QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
        if (!nameMatches(name, text))
            continue;
        std::unique_lock<std::mutex> lock(m_lock);
        // The count is compared before it grows: with gateBefore 2, two finds pass and the third
        // waits. The count starts at 0, so -1 holds nothing.
        if (m_finds++ == gateBefore) {
            m_waiting = true;
            // The stop flag is not ours to wait on: look at it now and then.
            while (!m_open && !(stop.load() && !holdPastStop.load()))
                m_changed.wait_for(lock, std::chrono::milliseconds(1));
            m_open = false;
            m_waiting = false;
            if (stop.load())
                return kStopped;
        }
        // Unlocked before the callback, so that found() may call openGate() without a deadlock.
        lock.unlock();
        found(path);
    }
    return stop.load() ? kStopped : 0;
}

void FakeApplicationSearch::openGate()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_open = true;
    m_changed.notify_all();
}
