/*
 * Walks the service's volumes one after the other on its own thread and reports through signals.
 * start() announces the number of volumes, then each volume as its turn comes; searchOnVolume
 * passes stopsearch down to the service, and additem emits what the service finds.
 */
#include "commands/appsearchThread.h"

#include "foundation/Exc.h"

#include <sys/stat.h>

#include <exception>

appsearchThread::appsearchThread(quint64 search, const QString& text, ApplicationSearch& service)
    : m_search(search), m_text(text), m_service(service)
{
}

appsearchThread::~appsearchThread()
{
    // The stop comes before the join, so the wait need not last for the whole search. Destroying a
    // std::thread that is still joinable would end the program.
    Stop();
    if (m_thread.joinable())
        m_thread.join();
}

void appsearchThread::Run()
{
    // Call it once per object: assigning to a std::thread that is still joinable terminates the
    // program.
    m_thread = std::thread([this] { start(); });
}

void appsearchThread::start()
{
    bool stopped = false;
    try {
        counter = 0;
        const QList<ApplicationSearch::Volume> volumes = m_service.volumes();
        emit volumesCounted(m_search, static_cast<int>(volumes.size()));
        for (int i = 0; i < volumes.size(); ++i) {
            if (stopRequested()) {
                stopped = true;
                break;
            }
            emit volumeStarted(m_search, i, volumes.at(i).mountPoint);
            if (searchOnVolume(volumes.at(i)) == ApplicationSearch::kStopped) {
                stopped = true;
                break;
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("appsearchThread.Run"));
        stopped = true;
    }
    // Emitted on every way out of the loop, with stopped true after a stop or an exception.
    emit ended(m_search, stopped);
}

int appsearchThread::searchOnVolume(const ApplicationSearch::Volume& volume)
{
    try {
        return m_service.searchVolume(volume, m_text, stopsearch,
                                      [&](const QByteArray& path) { additem(path, volume.mountPoint); });
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("appsearchThread.searchOnVolume"));
        return 0;
    }
}

void appsearchThread::additem(const QByteArray& path, const QByteArray& mountPoint)
{
    try {
        // Gone between the walk and now: not counted.
        struct stat info {};
        // lstat looks at the link itself, so a symbolic link whose target is gone still counts.
        if (::lstat(path.constData(), &info) != 0)
            return;
        ++counter;
        emit found(m_search, path, mountPoint, counter);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("appsearchThread.additem"));
    }
}
