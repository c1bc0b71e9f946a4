#include "foundation/ApplicationFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace ApplicationFolder {

namespace {

QMutex& overrideMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& overridePath()
{
    static QString folder;
    return folder;
}

}

QString path()
{
    {
        QMutexLocker lock(&overrideMutex());
        if (!overridePath().isEmpty())
            return overridePath();
    }
    return QCoreApplication::applicationDirPath();
}

void setPathForTesting(const QString& folder)
{
    QMutexLocker lock(&overrideMutex());
    overridePath() = folder;
}

QString supportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Ostrel Preferences");
}

QString writablePathOf(const QString& name)
{
    const QString folder = path();
    const QFileInfo info(folder);
    if (!folder.isEmpty() && info.isDir() && info.isWritable())
        return folder + QLatin1Char('/') + name;
    const QString support = supportFolder();
    QDir().mkpath(support);
    return support + QLatin1Char('/') + name;
}

bool containsItem(const QString& name)
{
    const QString folder = path();
    return !folder.isEmpty() && QFileInfo::exists(folder + QLatin1Char('/') + name);
}

}
