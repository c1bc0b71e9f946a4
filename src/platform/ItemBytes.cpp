#include "platform/ItemBytes.h"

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
    qint64 size() const override { return std::max<qint64>(m_bytes.m_size, m_bytes.m_bytes.size()); }

protected:
    // Never shorter than asked while the file has more: some decoders take a short read for
    // the whole one (Qt's PNG reader reads on into the same place).
    qint64 readData(char* data, qint64 maxSize) override
    {
        if ((m_cancelled && m_cancelled->load(std::memory_order_relaxed)) || Cancellation::requested())
            return -1;
        const qint64 at = pos();
        if (at < m_keep && m_bytes.ensure(std::min(at + maxSize, m_keep)) != 0)
            return -1;
        const qint64 held = m_bytes.m_bytes.size();
        qint64 done = 0;
        if (at < held) {
            done = std::min(maxSize, held - at);
            std::copy_n(m_bytes.m_bytes.constData() + at, done, data);
        }
        const qint64 rest = std::min(maxSize - done, m_bytes.m_size - (at + done));
        if (rest > 0 && !m_bytes.complete()) {
            const qint64 got = m_bytes.readAt(data + done, rest, at + done);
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

ItemBytes::ItemBytes(const QByteArray& path, qint64 head)
{
    m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0) {
        m_error = ResultCodes::fromErrno(errno);
        return;
    }
    struct stat info {};
    const bool statted = ::fstat(m_fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        m_error = statted ? ResultCodes::kNotAFile : ResultCodes::fromErrno(errno);
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = info.st_size;
    m_error = ensure(head);
}

ItemBytes::~ItemBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 ItemBytes::readAt(char* data, qint64 length, qint64 offset)
{
    for (;;) {
        const ssize_t got = ::pread(m_fd, data, std::size_t(length), offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

int ItemBytes::region(qint64 offset, qint64 length, QByteArray& out)
{
    out.clear();
    if (offset < 0 || length < 0)
        return ResultCodes::kParamErr;
    if (offset <= m_bytes.size() && length <= m_bytes.size() - offset) {
        out = m_bytes.mid(offset, length);
        return 0;
    }
    if (m_fd < 0)
        return m_error != 0 ? m_error : ResultCodes::kIOError;
    QByteArray read(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const qint64 got = readAt(read.data() + done, length - done, offset + done);
        if (got < 0)
            return ResultCodes::fromErrno(errno);
        if (got == 0)
            return ResultCodes::kIOError;
        done += got;
    }
    out = std::move(read);
    return 0;
}

int ItemBytes::ensure(qint64 length)
{
    if (m_fd < 0)
        return m_error != 0 ? m_error : ResultCodes::kIOError;
    // A file that grows while it is read is read as long as it was.
    length = std::min(length, m_size);
    while (!m_atEnd && m_bytes.size() < length) {
        const qint64 held = m_bytes.size();
        if (m_bytes.capacity() < length)
            m_bytes.reserve(std::max(length, 2 * m_bytes.capacity()));
        m_bytes.resize(length);
        const qint64 got = readAt(m_bytes.data() + held, length - held, held);
        if (got < 0) {
            m_bytes.resize(held);
            return ResultCodes::fromErrno(errno);
        }
        m_bytes.resize(held + got);
        m_atEnd = got == 0;
    }
    return 0;
}

std::unique_ptr<QIODevice> ItemBytes::device(const std::atomic<bool>* cancelled, qint64 keep)
{
    auto device = std::make_unique<ItemBytesDevice>(*this, cancelled, keep);
    device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return device;
}
