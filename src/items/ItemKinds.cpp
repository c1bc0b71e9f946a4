#include "items/ItemKinds.h"

#include "items/DesktopEntry.h"
#include "items/FolderItem.h"
#include "items/ItemSnapshot.h"
#include "items/MacMetadata.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <cerrno>
#include <optional>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ItemKinds {

namespace {

constexpr std::uint16_t kBundleFlag = 0x2000;      // the Finder's "has bundle" bit: a package

// The database's names for what is no plain file, as it gives them for a path.
constexpr struct {
    mode_t type;
    const char* name;
} kInodeTypes[] = {
    {S_IFDIR, "inode/directory"}, {S_IFCHR, "inode/chardevice"}, {S_IFBLK, "inode/blockdevice"},
    {S_IFIFO, "inode/fifo"},      {S_IFSOCK, "inode/socket"},
};

// A plain file's first bytes: one non-blocking open, and only a plain file is read, so a FIFO
// put in the file's place meanwhile answers at once as unreadable instead of stopping the caller.
ItemSnapshot::Head readHead(const QByteArray& path)
{
    ItemSnapshot::Head head;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return head;
    struct stat info {};
    head.readable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (head.readable) {
        // Files of /proc and /sys report no size and still have content.
        head.bytes.resize(info.st_size > 0 ? qMin<qint64>(info.st_size, kSniffedBytes) : kSniffedBytes);
        qint64 done = 0;
        while (done < head.bytes.size()) {
            const ssize_t n = ::pread(fd, head.bytes.data() + done, static_cast<size_t>(head.bytes.size() - done), done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        head.bytes.truncate(done);
    }
    ::close(fd);
    return head;
}

// The first bytes as the look the item carries kept them (read once per look), else read now.
ItemSnapshot::Head headOf(const QByteArray& path, const ItemSnapshot* snapshot)
{
    if (!snapshot)
        return readHead(path);
    return snapshot->head([&path] { return readHead(path); });
}

// A file's first bytes, read only when the database opens it: a name the database knows
// decides without them.
class FileHead : public QIODevice {
public:
    FileHead(const QByteArray& path, const ItemSnapshot* snapshot) : m_path(path), m_snapshot(snapshot) {}

    bool open(OpenMode mode) override
    {
        if ((mode & WriteOnly) != 0)
            return false;
        const ItemSnapshot::Head head = headOf(m_path, m_snapshot);
        if (!head.readable)
            return false;
        m_head = head.bytes;
        return QIODevice::open(mode | Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_head.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qBound<qint64>(0, m_head.size() - pos(), maxSize);
        if (n > 0)
            std::memcpy(data, m_head.constData() + pos(), static_cast<size_t>(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_path;
    const ItemSnapshot* m_snapshot;
    QByteArray m_head;
};

bool isBundle(const QString& path)
{
    return path.endsWith(QLatin1String(".app"), Qt::CaseInsensitive)
           && QFileInfo(path + QStringLiteral("/Contents/Info.plist")).isFile();
}

// The execute bit alone is no proof: on FAT cards every file has it. A program starts with
// an interpreter line or is an ELF image. Both answers are kept with the item's look.
bool isProgram(const FolderItem& item)
{
    const QByteArray native = item.nativePath();
    const ItemSnapshot* snapshot = item.currentSnapshot();
    const auto mayRun = [&native] { return ::access(native.constData(), X_OK) == 0; };
    if (!(snapshot ? snapshot->runnable(mayRun) : mayRun()))
        return false;
    const QByteArray head = headOf(native, snapshot).bytes.left(4);
    return head.startsWith("#!") || head == "\x7f" "ELF";
}

// What a display's snapshot already knows of the item's own type; a link (whose target decides)
// and an item without one are asked of the disk.
std::optional<mode_t> knownMode(const FolderItem& item)
{
    const ItemSnapshot* snapshot = item.currentSnapshot();
    if (!snapshot || snapshot->isLink())
        return std::nullopt;
    return snapshot->exists() ? std::optional<mode_t>(snapshot->info.stx_mode) : std::optional<mode_t>(0);
}

// The file is reached by its bytes; the database judges only the decoded last name, where a
// name that is not UTF-8 still keeps its extension. known: the mode a snapshot saw (0: none
// there), else the path is statted; snapshot: the look that keeps the file's first bytes.
QMimeType typeOf(const QByteArray& native, const QByteArray* head, std::optional<mode_t> known = std::nullopt,
                 const ItemSnapshot* snapshot = nullptr)
{
    static const QMimeDatabase database;            // locks itself: any thread may ask
    mode_t mode = 0;
    if (known) {
        mode = *known;
    } else {
        struct stat info {};
        if (::stat(native.constData(), &info) == 0)
            mode = info.st_mode;
    }
    // Folders, devices, FIFOs and sockets are never opened. A name that does not exist is
    // judged by its name: its head cannot be opened.
    if (mode != 0 && !S_ISREG(mode)) {
        for (const auto& inode : kInodeTypes) {
            if ((mode & S_IFMT) == inode.type)
                return database.mimeTypeForName(QLatin1String(inode.name));
        }
    }
    const QString name = QFile::decodeName(native);
    if (head)
        return database.mimeTypeForFileNameAndData(name, *head);
    FileHead file(native, snapshot);
    return database.mimeTypeForFileNameAndData(name, &file);
}

}

std::uint32_t flagsOf(const FolderItem& item)
{
    if (!item.Exists())
        return 0;
    const QString path = item.path();
    if (item.Directory()) {
        if (isBundle(path))
            return kIsPackage | kIsApplication;
        return (item.finderFlags() & kBundleFlag) != 0 ? kIsPackage : 0;
    }
    // An alias answers for what it points to; a display's snapshot of anything else for itself.
    const std::optional<mode_t> known = knownMode(item);
    if (known ? !S_ISREG(*known) : !QFileInfo(path).isFile())
        return 0;
    if (path.endsWith(QLatin1String(".desktop"))) {
        DesktopEntry entry;
        return DesktopEntry::read(path, entry) == 0 && entry.isApplication() ? kIsApplication : 0;
    }
    // Without an execute bit nobody may run it (root neither), so it is not opened to look.
    if (known && (*known & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
        return 0;
    return isProgram(item) ? kIsApplication : 0;
}

int extensionIndex(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot + 1 == name.size())
        return -1;
    return static_cast<int>(dot + 1);
}

QMimeType contentTypeOf(const QString& path)
{
    return typeOf(QFile::encodeName(path), nullptr);
}

QMimeType contentTypeOf(const FolderItem& item)
{
    return typeOf(item.nativePath(), nullptr, knownMode(item), item.currentSnapshot());
}

QByteArray firstBytes(const FolderItem& item)
{
    return headOf(item.nativePath(), item.currentSnapshot()).bytes;
}

QMimeType contentTypeOf(const QString& path, const QByteArray& head)
{
    return typeOf(QFile::encodeName(path), &head);
}

QMimeType contentTypeOf(const FolderItem& item, const QByteArray& head)
{
    return typeOf(item.nativePath(), &head, knownMode(item));
}

void setUpProcess()
{
    static constexpr char kJitSwitch[] = "QT_ENABLE_REGEXP_JIT";
    if (qEnvironmentVariableIsSet(kJitSwitch))
        return;
    // Qt reads the switch once, when it compiles its first expression; the programs we start
    // keep the environment they were given.
    qputenv(kJitSwitch, "0");
    [[maybe_unused]] const bool valid = QRegularExpression(QStringLiteral("x")).isValid();
    qunsetenv(kJitSwitch);
}

}
