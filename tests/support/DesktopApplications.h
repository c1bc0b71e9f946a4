#pragma once

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

// The desktop's applications replaced by the test's own while it lives: the system's content
// types (shared-mime-info) stay, its launcher entries and default applications go. Entries go
// to the user's applications folder of the TempHome given.
class DesktopApplications {
public:
    explicit DesktopApplications(const TempHome& home)
        : m_apps(home.dataHome() + QStringLiteral("/applications")),
          m_savedDataDirs(qgetenv("XDG_DATA_DIRS")),
          m_savedConfigDirs(qgetenv("XDG_CONFIG_DIRS"))
    {
        const QString system = home.root() + QStringLiteral("/system");
        EXPECT_TRUE(Fixtures::makeFolder(system));
        EXPECT_TRUE(QFile::link(QStringLiteral("/usr/share/mime"), system + QStringLiteral("/mime")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(system));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
    }
    ~DesktopApplications()
    {
        qputenv("XDG_DATA_DIRS", m_savedDataDirs);
        qputenv("XDG_CONFIG_DIRS", m_savedConfigDirs);
    }
    DesktopApplications(const DesktopApplications&) = delete;
    DesktopApplications& operator=(const DesktopApplications&) = delete;

    // A launcher entry name.desktop, the default application for these content types: its path.
    QString setDefault(const QString& name, const QStringList& types)
    {
        const QString entry = m_apps + QLatin1Char('/') + name + QStringLiteral(".desktop");
        EXPECT_TRUE(Fixtures::writeFile(entry, "[Desktop Entry]\nType=Application\nName=" + name.toUtf8()
                                                   + "\nExec=true %f\nMimeType=" + types.join(';').toUtf8() + ";\n"));
        for (const QString& type : types)
            m_defaults.insert(type, name + QStringLiteral(".desktop"));
        QByteArray list = "[Default Applications]\n";
        for (auto it = m_defaults.cbegin(); it != m_defaults.cend(); ++it)
            list += it.key().toUtf8() + '=' + it.value().toUtf8() + ";\n";
        EXPECT_TRUE(Fixtures::writeFile(m_apps + QStringLiteral("/mimeapps.list"), list));
        return entry;
    }

private:
    QString m_apps;
    QByteArray m_savedDataDirs;
    QByteArray m_savedConfigDirs;
    QMap<QString, QString> m_defaults;   // content type, entry file name
};
