#pragma once

#include "desktop/FileManager.h"

#include <QDBusConnection>

class Launcher;

// The real file manager: org.freedesktop.FileManager1 on the session bus. When no program owns
// or can be started for that name, the containing folder opens in its default application.
class BusFileManager : public FileManager {
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.FileManager1");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/FileManager1");

    // fallback: nullptr means Launcher::current() at the time of each call.
    explicit BusFileManager(const QDBusConnection& connection, Launcher* fallback = nullptr);

    int showItems(const QStringList& paths) override;
    int showItemProperties(const QStringList& paths) override;
    int showFolders(const QStringList& paths) override;

    bool hasFileManager() const;

private:
    int call(const QString& method, const QStringList& paths);
    int openFolders(const QStringList& folders);
    Launcher& fallback() const;

    QDBusConnection m_connection;
    Launcher* m_fallback;
};
