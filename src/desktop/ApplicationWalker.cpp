/*
 * Finds launcher entries, programs and application bundles whose names match a text. volumes()
 * joins the mount points with the usual application folders through plan(), and searchVolume()
 * then walks one of the resulting volumes: a user mount from its top, another volume only at its
 * listed places. Each root gets a Walk of its own, which goes down through open directory
 * descriptors, stays on the root's device and reports hits through the caller's callback. The
 * caller's stop flag is read at every directory entry, so a long walk can be ended early.
 */
#include "desktop/ApplicationWalker.h"

#include "formats/ResultCodes.h"
#include "items/BinaryStream.h"
#include "items/DesktopEntry.h"
#include "items/MountTable.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// 1,048,576 bytes; a larger entry is passed over.
constexpr qint64 kLargestLauncherEntry = 1 << 20;
constexpr int kLauncherDepth = 3;        // vendor subfolders of an applications folder
// Depth counts the folders entered below the root: from /opt, the path shown enters vendor,
// product and bin, three of the four allowed.
constexpr int kProgramDepth = 4;         // /opt/vendor/product/bin/program
constexpr int kAppImageDepth = 2;        // ~/Downloads/x.AppImage, ~/Apps/tool/x.AppImage

// Compares whole path components: /media/usb is under /media, /media2 is not. The root folder
// needs its own case, since adding a slash to it would give "//".
bool isUnder(const QByteArray& path, const QByteArray& folder)
{
    if (folder == "/")
        return path.startsWith('/');
    return path == folder || path.startsWith(folder + '/');
}

// Resolves links, so that places can be compared with mount points and with each other as text.
// Empty when the path does not exist or cannot be resolved.
QByteArray realPath(const QByteArray& path)
{
    char resolved[PATH_MAX];
    if (!::realpath(path.constData(), resolved))
        return {};
    return QByteArray(resolved);
}

QByteArray childPath(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// An interpreter line or an ELF image behind the execute right: the execute bit alone is set
// on every file of a FAT card.
bool isProgramAt(int dirFd, const char* name)
{
    if (::faccessat(dirFd, name, X_OK, 0) != 0)
        return false;
    // O_NONBLOCK keeps a named pipe without a writer from blocking the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The type is then checked on the open descriptor,
    // so it belongs to the very file that is read.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    char head[4] = {};
    ssize_t n = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        n = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    // A script needs just its first two bytes, an ELF image all four. n is still -1 for anything
    // but a regular file, so both tests fail.
    return (n >= 2 && head[0] == '#' && head[1] == '!') || (n == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0);
}

// The name alone is not enough: the folder must hold Contents/Info.plist as a regular file, and a
// link in its place does not count.
bool isBundleAt(int dirFd, const QByteArray& name)
{
    if (!name.toLower().endsWith(".app"))
        return false;
    struct stat info {};
    return ::fstatat(dirFd, (name + "/Contents/Info.plist").constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
           && S_ISREG(info.st_mode);
}

// The state of one walk from one root. text, stop and found are references, so the caller's
// objects must outlive it.
struct Walk {
    const QString& text;
    const std::atomic<bool>& stop;
    const ApplicationSearch::Found& found;
    QList<QByteArray> skipped;          // roots of the volume's other places
    // root() sets this before folder() compares anything with it.
    dev_t device = 0;
    // Set where the stop flag is seen, and tested after each recursive call so that the outer
    // folders end too.
    bool stopped = false;

    void file(int dirFd, const QByteArray& name, const QByteArray& path, unsigned kinds, qint64 size)
    {
        const QString shown = QFile::decodeName(name);
        // A launcher entry is finished with in this branch, so it is never tested as a program,
        // even with its execute bit set.
        if (name.endsWith(".desktop")) {
            if ((kinds & ApplicationSearch::LauncherEntries) == 0 || size > kLargestLauncherEntry)
                return;
            QByteArray bytes;
            // The limit is given again because the size was taken earlier and the file may have
            // grown since.
            if (BinaryStream::readWhole(dirFd, name, kLargestLauncherEntry, bytes) != 0)
                return;
            const DesktopEntry entry = DesktopEntry::fromText(bytes, QFile::decodeName(path));
            // Either the file name or the entry's Name may match, so an application is found under
            // both.
            if (entry.isApplication()
                && (ApplicationSearch::nameMatches(shown, text)
                    || ApplicationSearch::nameMatches(entry.value(QStringLiteral("Name")), text)))
                found(path);
            return;
        }
        // Without Programs, only a name ending in .AppImage goes on, and only if AppImagesOnly is
        // asked for.
        if ((kinds & ApplicationSearch::Programs) == 0
            && ((kinds & ApplicationSearch::AppImagesOnly) == 0
                || !shown.endsWith(QLatin1String(".AppImage"), Qt::CaseInsensitive)))
            return;
        // The name is compared first, so only matching files are opened.
        if (ApplicationSearch::nameMatches(shown, text) && isProgramAt(dirFd, name.constData()))
            found(path);
    }

    // Takes fd over and closes it.
    void folder(int fd, const QByteArray& path, unsigned kinds, int depthLeft)
    {
        // On success the stream owns fd and closedir closes it; on failure fd is still ours to
        // close.
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return;
        }
        const int dirFd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            if (stop.load(std::memory_order_relaxed)) {
                stopped = true;
                break;
            }
            const QByteArray name(entry->d_name);
            // ".", "..", hidden items, sidecars and the ".hidden" lists.
            if (name.startsWith('.'))
                continue;
            struct stat info {};
            // Looks at the entry itself, not at a link's target, so a link to a folder is not
            // taken for a folder below.
            if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const QByteArray path2 = childPath(path, name);
            if (S_ISDIR(info.st_mode)) {
                if ((kinds & ApplicationSearch::Bundles) != 0 && isBundleAt(dirFd, name)) {
                    if (ApplicationSearch::nameMatches(QFile::decodeName(name), text))
                        found(path2);
                    // A bundle counts as one application: its inside is not searched, even when
                    // its name does not match.
                    continue;
                }
                // Another mount is a volume of its own.
                if (depthLeft <= 0 || info.st_dev != device || skipped.contains(path2))
                    continue;
                // O_NOFOLLOW makes the open fail if a link has replaced the folder since it was
                // looked at.
                const int child = ::openat(dirFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child < 0)
                    continue;                       // a folder we may not read
                folder(child, path2, kinds, depthLeft - 1);
                if (stopped)
                    break;
                continue;
            }
            // A link counts as the file it points to; a folder is never entered through one.
            if (S_ISLNK(info.st_mode) && ::fstatat(dirFd, entry->d_name, &info, 0) != 0)
                continue;
            // For a link, info now describes the target, so the size is the target's. A link to a
            // folder fails this test and is dropped.
            if (S_ISREG(info.st_mode))
                file(dirFd, name, path2, kinds, info.st_size);
        }
        ::closedir(dir);
    }

    void root(const QByteArray& path, unsigned kinds, int depth)
    {
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            return;
        }
        device = info.st_dev;
        folder(fd, path, kinds, depth);
    }
};

// A relative value counts as unset.
QByteArray environmentFolder(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    return value.startsWith('/') ? value : QByteArray();
}

}

bool ApplicationSearch::nameMatches(const QString& name, const QString& text)
{
    return text.isEmpty() || name.contains(text, Qt::CaseInsensitive);
}

ApplicationSearch& ApplicationSearch::standard()
{
    static ApplicationWalker walker;
    return walker;
}

// The three folders themselves count as well, not only mounts below them.
bool ApplicationWalker::isUserMount(const QByteArray& mountPoint)
{
    return isUnder(mountPoint, "/media") || isUnder(mountPoint, "/run/media") || isUnder(mountPoint, "/mnt");
}

QList<ApplicationSearch::Place> ApplicationWalker::systemPlaces()
{
    QList<Place> places;
    const QByteArray home = environmentFolder("HOME");
    QByteArray dataHome = environmentFolder("XDG_DATA_HOME");
    if (dataHome.isEmpty() && !home.isEmpty())
        dataHome = home + "/.local/share";
    if (!dataHome.isEmpty())
        places.append({dataHome + "/applications", LauncherEntries, kLauncherDepth});
    QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    // An empty variable gets the default folders just like an unset one.
    if (dataDirs.isEmpty())
        dataDirs = "/usr/local/share:/usr/share";
    for (const QByteArray& folder : dataDirs.split(':')) {
        if (folder.startsWith('/'))
            places.append({childPath(folder, "applications"), LauncherEntries, kLauncherDepth});
    }
    places.append({"/opt", Everything, kProgramDepth});
    if (!home.isEmpty()) {
        places.append({home + "/Applications", Everything, kProgramDepth});
        // The home folder is searched shallowly and for AppImages only; Applications inside it is
        // a place of its own with wider kinds.
        places.append({home, AppImagesOnly, kAppImageDepth});
    }
    return places;
}

// Gives each place to the volume it lies on. The volumes keep the order of mountPoints, and one
// without places stays in the list.
QList<ApplicationSearch::Volume> ApplicationWalker::plan(const QList<QByteArray>& mountPoints, const QList<Place>& places)
{
    QList<Volume> volumes;
    for (const QByteArray& mountPoint : mountPoints)
        volumes.append({mountPoint, isUserMount(mountPoint), {}});
    QList<QByteArray> roots;
    for (const Place& place : places) {
        const QByteArray root = realPath(place.root);
        // Places that do not exist are dropped. When two resolve to the same folder, the first
        // one's kinds and depth hold.
        if (root.isEmpty() || roots.contains(root))
            continue;
        roots.append(root);
        // The volume whose mount point is the longest one above the place.
        Volume* owner = nullptr;
        for (Volume& volume : volumes) {
            // With / and /home mounted, /home/u/Applications lies under both, and /home wins with
            // 5 characters against 1.
            if (isUnder(root, volume.mountPoint) && (!owner || volume.mountPoint.size() > owner->mountPoint.size()))
                owner = &volume;
        }
        // A volume searched whole needs no places, as its walk starts at the mount point.
        if (owner && !owner->whole)
            owner->places.append({root, place.kinds, place.depth});
    }
    return volumes;
}

QList<ApplicationSearch::Volume> ApplicationWalker::volumes()
{
    // A fixed list, when there is one, replaces both the mount table and the usual places.
    if (m_fixed)
        return *m_fixed;
    QList<QByteArray> mountPoints;
    for (const MountTable::Mount& mount : MountTable::volumes())
        mountPoints.append(mount.mountPoint);
    return plan(mountPoints, systemPlaces());
}

int ApplicationWalker::searchVolume(const Volume& volume, const QString& text, const std::atomic<bool>& stop,
                                    const Found& found)
{
    try {
        if (volume.whole) {
            Walk walk{text, stop, found, {}};
            walk.root(volume.mountPoint, Everything, kWholeVolumeDepth);
        } else {
            QList<QByteArray> roots;
            for (const Place& place : volume.places)
                roots.append(place.root);
            for (const Place& place : volume.places) {
                if (stop.load(std::memory_order_relaxed))
                    break;
                // A place inside another (AppImages in the home folder, ~/Applications) is
                // walked once, as its own place.
                QList<QByteArray> others = roots;
                // The walk of the home folder thus skips ~/Applications, which is then walked with
                // its own kinds and greater depth.
                others.removeAll(place.root);
                Walk walk{text, stop, found, others};
                walk.root(place.root, place.kinds, place.depth);
            }
        }
        // Folders that could not be opened do not change the result: the volume still counts as
        // done.
        return stop.load(std::memory_order_relaxed) ? kStopped : 0;
    } catch (...) {
        // An exception, also one thrown by the callback, ends here as an error code.
        return ResultCodes::kIOError;
    }
}
