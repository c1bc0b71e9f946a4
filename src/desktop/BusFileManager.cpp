/*
 * Sends requests to show files, their properties or folders to the desktop's file manager over
 * D-Bus, and opens folders through a Launcher when no such service can be reached. Each request
 * asks hasFileManager() first: on yes, call() turns the paths into file URIs and sends one
 * message; on no, openFolders() opens the folders one by one. Both routes answer 0 or an error
 * code.
 */
#include "desktop/BusFileManager.h"

#include "desktop/Launcher.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

namespace {

// The contains() check drops repeats and keeps the order of first sight: /a/x, /a/y and /b/z give
// /a and /b, so no folder opens twice.
QStringList parentsOf(const QStringList& paths)
{
    QStringList folders;
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

}

FileManager& FileManager::standard()
{
    static BusFileManager real(QDBusConnection::sessionBus());
    return real;
}

BusFileManager::BusFileManager(const QDBusConnection& connection, Launcher* fallback)
    : m_connection(connection)
    , m_fallback(fallback)
{
}

Launcher& BusFileManager::fallback() const
{
    return m_fallback != nullptr ? *m_fallback : Launcher::current();
}

bool BusFileManager::hasFileManager() const
{
    try {
        if (!m_connection.isConnected())
            return false;
        const QDBusConnectionInterface* bus = m_connection.interface();
        if (bus == nullptr)
            return false;
        // A file manager that is not running yet is still reachable through bus activation.
        if (bus->isServiceRegistered(kService).value())
            return true;
        return bus->activatableServiceNames().value().contains(kService);
    } catch (...) {
        return false;
    }
}

int BusFileManager::showItems(const QStringList& paths)
{
    if (hasFileManager())
        return call(QStringLiteral("ShowItems"), paths);
    return openFolders(parentsOf(paths));
}

int BusFileManager::showItemProperties(const QStringList& paths)
{
    if (hasFileManager())
        return call(QStringLiteral("ShowItemProperties"), paths);
    return openFolders(parentsOf(paths));
}

int BusFileManager::showFolders(const QStringList& paths)
{
    if (hasFileManager())
        return call(QStringLiteral("ShowFolders"), paths);
    // The paths are folders themselves here, so they open as given and not through their parents.
    return openFolders(paths);
}

int BusFileManager::call(const QString& method, const QStringList& paths)
{
    try {
        QStringList uris;
        // Full encoding keeps the URIs plain ASCII; a space in a path goes out as %20.
        for (const QString& path : paths)
            uris.append(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
        QDBusMessage message =
            QDBusMessage::createMethodCall(kService, kPath, kService, method);
        message << uris << QString();   // no startup id: the file manager raises itself
        // Sent without waiting: a slow file manager must not hold up the window.
        message.setAutoStartService(true);
        // send() tells whether the message was queued, so 0 does not mean that the file manager
        // has carried out the request.
        return m_connection.send(message) ? 0 : Launcher::kNoTool;
    } catch (...) {
        return Launcher::kNoTool;
    }
}

int BusFileManager::openFolders(const QStringList& folders)
{
    int result = 0;
    for (const QString& folder : folders) {
        // One failure does not stop the remaining folders, and the last error wins: results 0, 5,
        // 0 answer 5. An empty list answers 0.
        if (const int err = fallback().openDocument(folder); err != 0)
            result = err;
    }
    return result;
}
