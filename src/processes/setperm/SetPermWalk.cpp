// The walk of an owner or mode change. Whoever can write a folder of the selection can swap an
// entry for a symbolic link at any moment, so nothing below the given item is ever reached by a
// path: each folder is opened without following a link, relative to its parent's descriptor,
// and each entry is changed through a descriptor of its own.

#include "SetPermRules.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace SetPermRules {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Names the entry without opening it: a device or a fifo is never opened, a link not followed.
constexpr int kEntryFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct Entry {
    Descriptor fd;
    struct stat info {};
    bool folderOpen = false;   // fd is a folder opened for reading, else a path descriptor
    int folderError = 0;       // why a folder could not be opened for reading
};

// A folder is opened for reading before it is changed, so a change that takes the read right
// away still lets the walk list it.
int openEntry(int parent, const char* name, Entry& entry)
{
    entry.fd = Descriptor(::openat(parent, name, kFolderFlags));
    entry.folderOpen = entry.fd.valid();
    if (!entry.folderOpen) {
        entry.folderError = errno;
        entry.fd = Descriptor(::openat(parent, name, kEntryFlags));
        if (!entry.fd.valid())
            return errno;
    }
    return ::fstat(entry.fd.get(), &entry.info) == 0 ? 0 : errno;
}

// fchmod refuses a path descriptor; the kernel's name for the descriptor leads to the very
// entry it holds, which is known not to be a link.
int changeModeByDescriptor(int fd, unsigned mode)
{
    char name[32];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    return ::chmod(name, mode);
}

void changeEntry(const Change& change, const Entry& entry, const std::string& path, bool top,
                 std::vector<Failure>& failures)
{
    int result = 0;
    if (change.chown) {
        // The empty name is the descriptor's own entry: a link is changed itself.
        result = ::fchownat(entry.fd.get(), "", change.uid, change.gid, AT_EMPTY_PATH);
    } else if (S_ISLNK(entry.info.st_mode)) {
        // A link has no mode of its own; below the item it is passed over, as chmod -R does.
        if (!top)
            return;
        result = -1;
        errno = EOPNOTSUPP;
    } else if (entry.folderOpen) {
        result = ::fchmod(entry.fd.get(), change.mode);
    } else {
        result = changeModeByDescriptor(entry.fd.get(), change.mode);
    }
    if (result != 0)
        failures.push_back({errno, path});
}

// All names at once, so the folder's descriptor serves the openat calls while the walk is deeper.
int readNames(int folder, std::vector<std::string>& names)
{
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return errno;
    DIR* listing = ::fdopendir(copy);
    if (listing == nullptr) {
        const int error = errno;
        ::close(copy);
        return error;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* found = ::readdir(listing);
        if (found == nullptr) {
            error = errno;
            break;
        }
        if (std::strcmp(found->d_name, ".") != 0 && std::strcmp(found->d_name, "..") != 0)
            names.emplace_back(found->d_name);
    }
    ::closedir(listing);
    return error;
}

struct Folder {
    Descriptor fd;
    std::string path;
    std::vector<std::string> names;
    size_t next = 0;
};

// Depth first, a folder before its contents. One descriptor per folder on the way down: going
// back up by ".." could land in a folder moved meanwhile.
void walkBelow(const Change& change, Entry top, const std::string& path, std::vector<Failure>& failures)
{
    std::vector<Folder> open;
    const auto enter = [&open, &failures](Entry& entry, std::string folderPath) {
        if (!entry.folderOpen) {
            failures.push_back({entry.folderError, std::move(folderPath)});
            return;
        }
        Folder folder{std::move(entry.fd), std::move(folderPath), {}, 0};
        if (const int error = readNames(folder.fd.get(), folder.names); error != 0)
            failures.push_back({error, folder.path});
        open.push_back(std::move(folder));
    };
    enter(top, path);
    while (!open.empty()) {
        Folder& folder = open.back();
        if (folder.next == folder.names.size()) {
            open.pop_back();
            continue;
        }
        const std::string& name = folder.names[folder.next++];
        std::string entryPath = folder.path.ends_with('/') ? folder.path + name : folder.path + '/' + name;
        Entry entry;
        if (const int error = openEntry(folder.fd.get(), name.c_str(), entry); error != 0) {
            failures.push_back({error, std::move(entryPath)});
            continue;
        }
        changeEntry(change, entry, entryPath, false, failures);
        if (S_ISDIR(entry.info.st_mode))
            enter(entry, std::move(entryPath));
    }
}

bool sameItem(const struct stat& checked, const struct stat& opened)
{
    return checked.st_dev == opened.st_dev && checked.st_ino == opened.st_ino &&
           (checked.st_mode & S_IFMT) == (opened.st_mode & S_IFMT);
}

}

void apply(const Change& change, const std::string& path, std::vector<Failure>& failures)
{
    // Without its trailing slashes, which would make the item's own name follow a link.
    std::string item = path;
    while (item.size() > 1 && item.ends_with('/'))
        item.pop_back();
    struct stat checked {};
    if (::fstatat(AT_FDCWD, item.c_str(), &checked, AT_SYMLINK_NOFOLLOW) != 0) {
        failures.push_back({errno, path});
        return;
    }
    Entry top;
    if (const int error = openEntry(AT_FDCWD, item.c_str(), top); error != 0) {
        failures.push_back({error, path});
        return;
    }
    if (!sameItem(checked, top.info)) {
        failures.push_back({EBUSY, path});
        return;
    }
    changeEntry(change, top, path, true, failures);
    if (change.recursive && S_ISDIR(top.info.st_mode))
        walkBelow(change, std::move(top), path, failures);
}

}
