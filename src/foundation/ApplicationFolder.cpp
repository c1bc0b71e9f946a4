/*
 * Locates the application's folder and picks where files beside it are written. The folder itself
 * comes from FolderItem, so a path set for testing is meant to reach every function here that asks
 * for it.
 */
#include "foundation/ApplicationFolder.h"

#include "items/FolderItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ApplicationFolder {

QString path()
{
    return FolderItem::ApplicationFolder().path();
}

void setPathForTesting(const QString& folder)
{
    FolderItem::setApplicationFolderForTesting(folder);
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
    // An empty path is ruled out first, as the joined result would otherwise start at the file
    // system's root.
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
