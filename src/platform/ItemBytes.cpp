/*
 * Reads a regular file on demand: the bytes from its start are held in a File and grow through
 * ensure, while ranges beyond them are read straight from the descriptor. region answers from the
 * held bytes when they cover the whole range, and the device joins held and freshly read bytes in
 * one read. While a Share is the innermost on its thread, each ItemBytes made there for its path
 * uses the same File, so what one has read the others find held.
 */
#include "platform/ItemBytes.h"

#include "formats/ResultCodes.h"
#include "platform/Cancellation.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets decoders that want a QIODevice read an ItemBytes at any position. It keeps a reference, so
// the ItemBytes must outlive it.
class ItemBytesDevice : public QIODevice {
public:
    ItemBytesDevice(ItemBytes& bytes, const std::atomic<bool>* cancelled, qint64 keep)
        : m_bytes(bytes), m_cancelled(cancelled), m_keep(keep) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return std::max<qint64>(m_bytes.size(), m_bytes.bytes().size()); }

protected:
    // Never shorter than asked while the file has more: some decoders take a short read for
    // the whole one (Qt's PNG reader reads on into the same place).
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Checked at each read, so a decoder under way gets a read error soon after a
        // cancellation.
        if ((m_cancelled && m_cancelled->load(std::memory_order_relaxed)) || Cancellation::requested())
            return -1;
        const qint64 at = pos();
        // Only bytes below m_keep are added to the held ones. With a keep of 1000, a read of 400
        // at 800 in a larger file holds the first 1000 bytes, copies 200 from them and fetches the
        // other 200 directly.
        if (at < m_keep && m_bytes.ensure(std::min(at + maxSize, m_keep)) != 0)
            return -1;
        const qint64 held = m_bytes.bytes().size();
        qint64 done = 0;
        if (at < held) {
            done = std::min(maxSize, held - at);
            std::copy_n(m_bytes.bytes().constData() + at, done, data);
        }
        const qint64 rest = std::min(maxSize - done, m_bytes.size() - (at + done));
        if (rest > 0 && !m_bytes.complete()) {
            const qint64 got = m_bytes.readAt(data + done, rest, at + done);
            // Bytes already copied still count; -1 is for a read that got nothing.
            if (got < 0)
                return done > 0 ? done : -1;
            done += got;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ItemBytes& m_bytes;
    const std::atomic<bool>* m_cancelled;
    const qint64 m_keep;
};

// One entry in a thread's stack of Shares; file stays null until the first ItemBytes for the path
// opens it.
struct ItemBytes::Share::Scope {
    QByteArray path;
    std::shared_ptr<File> file;
    Scope* outer = nullptr;
};

namespace {

// The innermost Share of this thread.
thread_local ItemBytes::Share::Scope* currentShare = nullptr;

}

ItemBytes::Share::Share(const QByteArray& path)
    : m_outer(currentShare)
{
    currentShare = new Scope{path, {}, m_outer};
}

ItemBytes::Share::~Share()
{
    // currentShare is taken to be this object's own Scope, so Shares must end on their own thread,
    // in the reverse order of their making.
    delete currentShare;
    currentShare = m_outer;
}

ItemBytes::File::~File()
{
    if (fd >= 0)
        ::close(fd);
}

std::shared_ptr<ItemBytes::File> ItemBytes::open(const QByteArray& path)
{
    auto file = std::make_shared<File>();
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open; O_NOCTTY keeps a terminal
    // from becoming the controlling one. Both kinds are turned away below.
    file->fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file->fd < 0) {
        file->error = ResultCodes::fromErrno(errno);
        return file;
    }
    struct stat info {};
    const bool statted = ::fstat(file->fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        file->error = statted ? ResultCodes::kNotAFile : ResultCodes::fromErrno(errno);
        ::close(file->fd);
        file->fd = -1;
        return file;
    }
    file->size = info.st_size;
    return file;
}

ItemBytes::ItemBytes(const QByteArray& path, qint64 head)
{
    Share::Scope* share = currentShare;
    const bool shared = share != nullptr && share->path == path;
    if (shared)
        m_file = share->file;
    if (!m_file) {
        m_file = open(path);
        // A failed open is shared too, so the path is not tried again within this Share.
        if (shared)
            share->file = m_file;
    }
    m_error = m_file->fd < 0 ? m_file->error : ensure(head);
}

ItemBytes::~ItemBytes() = default;

qint64 ItemBytes::readAt(char* data, qint64 length, qint64 offset)
{
    for (;;) {
        // pread leaves the descriptor's own position alone, so users of one File do not disturb
        // each other.
        const ssize_t got = ::pread(m_file->fd, data, std::size_t(length), offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

int ItemBytes::region(qint64 offset, qint64 length, QByteArray& out)
{
    out.clear();
    if (offset < 0 || length < 0)
        return ResultCodes::kParamErr;
    const QByteArray& held = m_file->bytes;
    // Compared by subtraction, because offset + length could overflow.
    if (offset <= held.size() && length <= held.size() - offset) {
        out = held.mid(offset, length);
        return 0;
    }
    if (m_file->fd < 0)
        return m_error != 0 ? m_error : ResultCodes::kIOError;
    QByteArray read(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const qint64 got = readAt(read.data() + done, length - done, offset + done);
        if (got < 0)
            return ResultCodes::fromErrno(errno);
        // The file ended before the range did; out stays empty rather than holding a part.
        if (got == 0)
            return ResultCodes::kIOError;
        done += got;
    }
    out = std::move(read);
    return 0;
}

// Success does not promise length bytes, since the file may end sooner; callers go by the size of
// the held bytes.
int ItemBytes::ensure(qint64 length)
{
    File& file = *m_file;
    if (file.fd < 0)
        return file.error != 0 ? file.error : ResultCodes::kIOError;
    // A file that grows while it is read is read as long as it was.
    length = std::min(length, file.size);
    QByteArray& bytes = file.bytes;
    while (!file.atEnd && bytes.size() < length) {
        const qint64 held = bytes.size();
        // Growing at least twofold saves copying when length rises in small steps: at capacity
        // 100, a wish for 120 reserves 200.
        if (bytes.capacity() < length)
            bytes.reserve(std::max(length, 2 * bytes.capacity()));
        bytes.resize(length);
        const qint64 got = readAt(bytes.data() + held, length - held, held);
        if (got < 0) {
            bytes.resize(held);
            return ResultCodes::fromErrno(errno);
        }
        bytes.resize(held + got);
        // Nothing read before the noted size means the file has shrunk; atEnd ends this loop and
        // spares later calls the attempt.
        file.atEnd = got == 0;
    }
    return 0;
}

std::unique_ptr<QIODevice> ItemBytes::device(const std::atomic<bool>* cancelled, qint64 keep)
{
    auto device = std::make_unique<ItemBytesDevice>(*this, cancelled, keep);
    // Unbuffered, as QIODevice would otherwise read ahead into a buffer of its own.
    device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return device;
}
