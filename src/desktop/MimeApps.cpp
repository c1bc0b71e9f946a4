/*
 * Finds the application that opens a MIME type by the desktop's mimeapps.list files and the
 * installed desktop entries. Lists and folders are put in order of importance first, and each
 * later step takes the first hit in that order. Explicit defaults for all the given types are
 * tried before associations, and associations in the lists before types that entries declare
 * themselves. Each desktop ID must lead to an installed application entry before it counts. Folder
 * scans are kept between calls under a lock; the lists are read anew each time.
 */
#include "desktop/MimeApps.h"

#include "items/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <sys/stat.h>

namespace MimeApps {

namespace {

// 4 << 20 is 4,194,304 bytes; a larger file is treated as if it were empty.
constexpr qint64 kLargestList = 4 << 20;       // a big mimeinfo.cache is a few hundred kilobytes
constexpr int kMostEntriesScanned = 20000;

// Types by group, each with its desktop IDs in the order written.
using Associations = QHash<QString, QStringList>;
// Outer key: the group name as written between the brackets. Inner key: the type in lower case, so
// lookups must pass lower case too.
struct KeyFile {
    QHash<QString, Associations> groups;
};

// An unset variable reads as an empty text, which is not absolute, and so takes the fallback as
// well.
QString environmentFolder(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    // Relative paths are invalid and ignored, as the base directory rules say.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

// "/a::b:/c/" gives /a and /c: empty and relative parts drop out one by one, and the fallback
// steps in only when nothing is left.
QStringList environmentFolders(const char* name, const QStringList& fallback)
{
    QStringList folders;
    for (const QString& folder : qEnvironmentVariable(name).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders.append(QDir::cleanPath(folder));
    }
    return folders.isEmpty() ? fallback : folders;
}

QString homeFolder(const char* relative)
{
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + QLatin1String(relative));
}

QString xdgDataHome()
{
    return environmentFolder("XDG_DATA_HOME", homeFolder(".local/share"));
}

QStringList xdgDataFolders()
{
    return environmentFolders("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
}

// The current desktop's names, lower case, for its own "<name>-mimeapps.list".
QStringList desktopNames()
{
    QStringList names;
    for (const QString& name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A name goes into a file name: nothing that could leave the folder.
        if (!name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.')))
            names.append(name.toLower());
    }
    return names;
}

// A key file as groups of "type=id;id;" lines; comments, blank lines and other keys' shapes skipped.
KeyFile readKeyFile(const QString& path)
{
    KeyFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestList)
        return file;
    Associations* group = nullptr;
    const QList<QByteArray> lines = in.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // Stays valid while lines are added, because the outer hash grows only at a header,
            // where the pointer is set anew. A header that occurs twice continues its first group.
            group = &file.groups[QString::fromUtf8(line.mid(1, line.size() - 2))];
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Drops lines before the first header, lines without "=" and lines with nothing before it.
        if (!group || equals <= 0)
            continue;
        const QString type = QString::fromUtf8(line.left(equals).trimmed()).toLower();
        // "text/plain=a.desktop;b.desktop;a.desktop;" gives a, b. A second line for the same type
        // adds to the first one's IDs, and the order matters because the first usable ID wins.
        QStringList& ids = (*group)[type];
        for (const QByteArray& id : line.mid(equals + 1).split(';')) {
            const QString trimmed = QString::fromUtf8(id.trimmed());
            if (!trimmed.isEmpty() && !ids.contains(trimmed))
                ids.append(trimmed);
        }
    }
    return file;
}

QStringList idsIn(const KeyFile& file, const char* group, const QString& type)
{
    return file.groups.value(QLatin1String(group)).value(type);
}

// "viewer.desktop" passes; "viewer", "sub/viewer.desktop" and ".viewer.desktop" do not.
bool isDesktopId(const QString& id)
{
    return id.endsWith(QLatin1String(".desktop")) && !id.contains(QLatin1Char('/')) && !id.startsWith(QLatin1Char('.'));
}

// Where an ID may lie below a folder: "a-b-c.desktop" as such, as "a/b-c.desktop" and as
// "a/b/c.desktop".
QStringList relativeCandidates(const QString& id)
{
    QStringList candidates{id};
    QString path = id;
    // Dashes are replaced from the left and stay replaced, so two dashes give three candidates. A
    // leading dash ends the loop at once, leaving the ID as the only candidate.
    for (qsizetype dash = path.indexOf(QLatin1Char('-')); dash > 0; dash = path.indexOf(QLatin1Char('-'), dash + 1)) {
        path[dash] = QLatin1Char('/');
        candidates.append(path);
    }
    return candidates;
}

// The types each ID of a folder's entries declares, read once while the folder stands unchanged.
struct FolderScan {
    QByteArray stamp;
    Associations byType;
};

// Identity and change time of the folder and each folder below it: an entry added, removed or
// renamed anywhere changes it.
QByteArray folderStamp(const QString& folder)
{
    QByteArray stamp;
    const auto add = [&stamp](const QString& path) {
        // A path that cannot be read adds nothing, so a missing folder has an empty stamp and is
        // scanned once it appears.
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return;
        stamp += QByteArray::number(qulonglong(info.st_ino)) + ':' + QByteArray::number(qlonglong(info.st_mtim.tv_sec))
            + '.' + QByteArray::number(qlonglong(info.st_mtim.tv_nsec)) + ';';
    };
    add(folder);
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        add(it.next());
    return stamp;
}

Associations scanFolder(const QString& folder)
{
    static QMutex lock;
    static QHash<QString, FolderScan> scans;
    // Taken before the entries are read: a change during the scan then differs from the stored
    // stamp and leads to a new scan on the next call.
    const QByteArray stamp = folderStamp(folder);
    // Held through the scan, so another thread asking for the same folder waits and then finds the
    // result instead of reading everything again.
    QMutexLocker locked(&lock);
    auto found = scans.constFind(folder);
    if (found != scans.constEnd() && found->stamp == stamp)
        return found->byType;
    FolderScan scan;
    scan.stamp = stamp;
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    // Counts every file looked at, also those skipped below, so the limit bounds the work and not
    // the number of hits.
    for (int seen = 0; it.hasNext() && seen < kMostEntriesScanned; ++seen) {
        const QString path = it.next();
        DesktopEntry entry;
        if (DesktopEntry::read(path, entry) != 0 || !entry.isApplication())
            continue;
        // The reverse of relativeCandidates: "sub/viewer.desktop" becomes the ID
        // "sub-viewer.desktop", which installedEntry can turn back into the path.
        const QString id = QDir(folder).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
        for (const QString& type : entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QStringList& ids = scan.byType[type.trimmed().toLower()];
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    scans.insert(folder, scan);
    return scan.byType;
}

// The IDs whose entries in folder declare type: from the folder's cache when it has one.
QStringList declaredIn(const QString& folder, const QString& type)
{
    const QString cache = folder + QStringLiteral("/mimeinfo.cache");
    // An existing cache is final: a type it does not name gives no IDs, and the folder is not
    // scanned for it.
    if (QFileInfo::exists(cache))
        return idsIn(readKeyFile(cache), "MIME Cache", type);
    return scanFolder(folder).value(type);
}

QString installedEntry(const QString& id)
{
    if (!isDesktopId(id))
        return {};
    const QStringList candidates = relativeCandidates(id);
    // Folders are the outer loop, so any spelling of the ID in a more important folder beats the
    // plain one in a lesser folder.
    for (const QString& folder : applicationFolders()) {
        for (const QString& relative : candidates) {
            const QString path = folder + QLatin1Char('/') + relative;
            if (!QFileInfo(path).isFile())
                continue;
            // The most important folder's entry stands for the ID, also when it hides it.
            DesktopEntry entry;
            return DesktopEntry::read(path, entry) == 0 && entry.isApplication() ? path : QString();
        }
    }
    return {};
}

// An ID that is not installed is passed over, so the next ID of the line or the next list can
// still answer.
QString defaultFor(const QList<KeyFile>& lists, const QString& type)
{
    for (const KeyFile& list : lists) {
        for (const QString& id : idsIn(list, "Default Applications", type)) {
            if (const QString path = installedEntry(id); !path.isEmpty())
                return path;
        }
    }
    return {};
}

// Removals gather while the lists are walked, each list's own before its additions. They block the
// same ID in that list, in later lists and among the declared types, but not in an earlier list,
// whose additions were already tried.
QString associatedWith(const QList<KeyFile>& lists, const QString& type)
{
    QSet<QString> removed;
    for (const KeyFile& list : lists) {
        for (const QString& id : idsIn(list, "Removed Associations", type))
            removed.insert(id);
        for (const QString& id : idsIn(list, "Added Associations", type)) {
            if (removed.contains(id))
                continue;
            if (const QString path = installedEntry(id); !path.isEmpty())
                return path;
        }
    }
    // Reached only when no list gave a usable addition; from here the types that installed entries
    // declare decide.
    for (const QString& folder : applicationFolders()) {
        for (const QString& id : declaredIn(folder, type)) {
            if (removed.contains(id))
                continue;
            if (const QString path = installedEntry(id); !path.isEmpty())
                return path;
        }
    }
    return {};
}

}

// Most important first: the user's data folder, then the system's in the order of their variable.
// Removing duplicates keeps the first place of each folder.
QStringList applicationFolders()
{
    QStringList folders{xdgDataHome() + QStringLiteral("/applications")};
    for (const QString& folder : xdgDataFolders())
        folders.append(folder + QStringLiteral("/applications"));
    folders.removeDuplicates();
    return folders;
}

QStringList listFiles()
{
    QStringList folders{environmentFolder("XDG_CONFIG_HOME", homeFolder(".config"))};
    folders += environmentFolders("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    folders += applicationFolders();
    const QStringList desktops = desktopNames();
    QStringList files;
    // Within a folder the desktop's own lists come before the common one: with desktops "A:B",
    // a-mimeapps.list, b-mimeapps.list, then mimeapps.list. The folder weighs more than the name,
    // so the user's common list still beats a desktop list of the system.
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops)
            files.append(folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list"));
        files.append(folder + QStringLiteral("/mimeapps.list"));
    }
    files.removeDuplicates();
    return files;
}

// An exception on the way, such as running out of memory, gives the same empty path as an ID that
// is not installed.
QString entryPath(const QString& desktopId)
{
    try {
        return installedEntry(desktopId);
    } catch (...) {
        return {};
    }
}

QString defaultApplication(const QStringList& mimeTypes)
{
    try {
        QList<KeyFile> lists;
        // Read once for all types, with the order of importance kept in the list.
        for (const QString& file : listFiles()) {
            if (QFileInfo::exists(file))
                lists.append(readKeyFile(file));
        }
        // Two separate passes, so a default for the second type beats a mere association of the
        // first. Within a pass the order of mimeTypes decides, so callers should put the most
        // specific type first.
        for (const QString& type : mimeTypes) {
            if (const QString path = defaultFor(lists, type.toLower()); !path.isEmpty())
                return path;
        }
        for (const QString& type : mimeTypes) {
            if (const QString path = associatedWith(lists, type.toLower()); !path.isEmpty())
                return path;
        }
        return {};
    } catch (...) {
        return {};
    }
}

}
