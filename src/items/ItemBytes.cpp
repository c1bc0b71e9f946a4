#include "items/ItemBytes.h"

#include "formats/ResultCodes.h"
#include "platform/Cancellation.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class ItemBytesDevice : public QIODevice {
public:
    ItemBytesDevice(ItemBytes& bytes, const std::atomic<bool>* cancelled, qint64 keep)
        : m_bytes(bytes), m_cancelled(cancelled), m_keep(keep) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return std::max<qint64>(m_bytes.size(), m_bytes.bytes().size()); }

protected:
    // Never shorter than asked while the file has more: some decoders take a short read for
    // the whole one (Qt's PNG reader reads on into the same place). A read that fails (a
    // cancelled decode, a file changed under it) ends the data where it failed, never -1:
    // libtiff adds what a read returns to its count and clears its buffer from there, one
    // byte before the buffer for a -1.
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (cancelled())
            return 0;
        const qint64 at = pos();
        if (!m_copied && at < m_keep && m_bytes.ensure(std::min(at + maxSize, m_keep)) != 0)
            return 0;
        // Once the rest is copied, what was held then is where the copy starts.
        const qint64 held = m_copied ? m_copiedFrom : m_bytes.bytes().size();
        qint64 done = 0;
        if (at < held) {
            done = std::min(maxSize, held - at);
            std::copy_n(m_bytes.bytes().constData() + at, done, data);
        }
        const qint64 rest = std::min(maxSize - done, m_bytes.size() - (at + done));
        if (rest <= 0 || (!m_copied && m_bytes.complete()))
            return done;
        if (!m_copied && !copyRest()) {
            // Too long to copy: read where it lies, failing once the file changed.
            int code = 0;
            const qint64 got = m_bytes.readAt(data + done, rest, at + done, code);
            return done + std::max<qint64>(got, 0);
        }
        if (m_copyFailed)
            return done;
        std::copy_n(m_rest.constData() + (at + done - m_copiedFrom), rest, data + done);
        return done + rest;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool cancelled() const
    {
        return (m_cancelled && m_cancelled->load(std::memory_order_relaxed)) || Cancellation::requested();
    }

    // Decoders read a place again (a TIFF's directory and its strips, a second pass), and
    // what they read must not change under them: the rest of the file past what is held is
    // read once into the device's own copy, so another program's save cannot reach a decode
    // under way. False when the rest is longer than a copy may be.
    bool copyRest()
    {
        const qint64 from = m_bytes.bytes().size();
        const qint64 length = m_bytes.size() - from;
        if (length > ItemBytes::kKeptBytes)
            return false;
        m_copied = true;
        m_copiedFrom = from;
        m_rest = QByteArray(length, Qt::Uninitialized);
        constexpr qint64 kPiece = 4 * 1024 * 1024;
        for (qint64 done = 0; done < length;) {
            int code = 0;
            const qint64 got = cancelled() ? -1 : m_bytes.readAt(m_rest.data() + done, std::min(kPiece, length - done), from + done, code);
            if (got <= 0) {
                m_copyFailed = true;
                m_rest.clear();
                break;
            }
            done += got;
        }
        return true;
    }

    ItemBytes& m_bytes;
    const std::atomic<bool>* m_cancelled;
    const qint64 m_keep;
    bool m_copied = false;
    bool m_copyFailed = false;
    qint64 m_copiedFrom = 0;
    QByteArray m_rest;
};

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
    file->mtime = info.st_mtim;
    return file;
}

bool ItemBytes::File::unchanged()
{
    // A write stamps the file's modification time before it copies a byte, and a truncation
    // changes its length too, so a read followed by an equal look saw only bytes the file had at
    // open. The change time is no witness: a rename over the file, a mode or an attribute moves it.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size != size || info.st_mtim.tv_sec != mtime.tv_sec
        || info.st_mtim.tv_nsec != mtime.tv_nsec)
        changed = true;
    return !changed;
}

ItemBytes::ItemBytes(const QByteArray& path, qint64 head)
{
    Share::Scope* share = currentShare;
    const bool shared = share != nullptr && share->path == path;
    if (shared)
        m_file = share->file;
    if (!m_file) {
        m_file = open(path);
        if (shared)
            share->file = m_file;
    }
    m_error = m_file->fd < 0 ? m_file->error : ensure(head);
}

ItemBytes::~ItemBytes() = default;

qint64 ItemBytes::readAt(char* data, qint64 length, qint64 offset, int& code)
{
    File& file = *m_file;
    code = ResultCodes::kFileBusy;
    if (file.changed)
        return -1;
    ssize_t got;
    do
        got = ::pread(file.fd, data, std::size_t(length), offset);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        code = ResultCodes::fromErrno(errno);
        return -1;
    }
    return file.unchanged() ? got : -1;
}

int ItemBytes::region(qint64 offset, qint64 length, QByteArray& out)
{
    out.clear();
    if (offset < 0 || length < 0)
        return ResultCodes::kParamErr;
    const QByteArray& held = m_file->bytes;
    if (offset <= held.size() && length <= held.size() - offset) {
        out = held.mid(offset, length);
        return 0;
    }
    if (m_file->fd < 0)
        return m_error != 0 ? m_error : ResultCodes::kIOError;
    QByteArray read(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        int code = 0;
        const qint64 got = readAt(read.data() + done, length - done, offset + done, code);
        if (got < 0)
            return code;
        if (got == 0)
            return ResultCodes::kIOError;
        done += got;
    }
    out = std::move(read);
    return 0;
}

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
        if (bytes.capacity() < length)
            bytes.reserve(std::max(length, 2 * bytes.capacity()));
        bytes.resize(length);
        int code = 0;
        const qint64 got = readAt(bytes.data() + held, length - held, held, code);
        if (got < 0) {
            bytes.resize(held);
            return code;
        }
        bytes.resize(held + got);
        file.atEnd = got == 0;
    }
    return 0;
}

std::unique_ptr<QIODevice> ItemBytes::device(const std::atomic<bool>* cancelled, qint64 keep)
{
    auto device = std::make_unique<ItemBytesDevice>(*this, cancelled, keep);
    device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return device;
}
