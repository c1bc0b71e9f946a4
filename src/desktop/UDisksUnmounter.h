#pragma once

#include "desktop/Unmounter.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QString>

// Unmounts through UDisks2: the block device whose file system lists the mount point is asked
// to unmount; the service decides, with polkit, whether the user may. The window keeps
// drawing while the service works.
class UDisksUnmounter : public Unmounter {
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.UDisks2");

    explicit UDisksUnmounter(const QDBusConnection& connection);
    int unmount(const QByteArray& mountPoint) override;

    // The result code for an error the service answered.
    static int codeOf(const QDBusError& error);

private:
    QString objectOf(const QByteArray& mountPoint, int& error) const;

    QDBusConnection m_connection;
};
