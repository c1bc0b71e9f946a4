#include "items/BinaryStream.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"
#include "items/ItemSnapshot.h"
#include "items/TempFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Most sidecars and lists fit one read of this size.
constexpr qint64 kFirstRead = 16384;

ByteOrder orderOf(bool littleEndian)
{
    return littleEndian ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
}

}

std::unique_ptr<BinaryStream> BinaryStream::open(const QByteArray& nativePath, Mode mode, int* error)
{
    // Non-blocking, so a FIFO or a device in a file's place answers at once instead of
    // waiting for a writer that never comes; only a plain file is read.
    const int flags = (mode == Mode::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const int fd = ::open(nativePath.constData(), flags);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = fd < 0 ? ResultCodes::fromErrno(errno) : ResultCodes::kNotAFile;
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = code;
        return nullptr;
    }
    std::unique_ptr<BinaryStream> stream(new BinaryStream);
    stream->m_fd = fd;
    stream->m_writable = mode == Mode::ReadWrite;
    if (error)
        *error = 0;
    return stream;
}

qint64 BinaryStream::plainFileSize(int fd, qint64 knownSize)
{
    if (knownSize >= 0)
        return knownSize;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return info.st_size;
}

int BinaryStream::readWhole(int dirFd, const QByteArray& path, qint64 maxSize, QByteArray& bytes, bool* tooBig,
                            qint64 knownSize)
{
    bytes.clear();
    if (tooBig)
        *tooBig = false;
    // A path the caller saw as a plain file is not followed should it have become a link since.
    const int fd = ::openat(dirFd, path.constData(),
                            O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (knownSize >= 0 ? O_NOFOLLOW : 0));
    if (fd < 0)
        return ResultCodes::fromErrno(errno);
    if (knownSize == kListedPlainFile) {
        // One byte more than is kept tells a file that fits from one that does not. What no
        // pread takes (a FIFO or folder put there since) goes on to the fstat below.
        char first[kFirstRead + 1];
        const auto wanted = static_cast<size_t>(std::min<qint64>(kFirstRead, maxSize) + 1);
        ssize_t n = 0;
        do
            n = ::pread(fd, first, wanted, 0);
        while (n < 0 && errno == EINTR);
        if (n >= 0 && static_cast<size_t>(n) < wanted) {
            ::close(fd);
            bytes = QByteArray(first, n);
            return 0;
        }
    }
    const qint64 size = plainFileSize(fd, knownSize);
    if (size < 0) {
        ::close(fd);
        return ResultCodes::kNotAFile;
    }
    if (size > maxSize) {
        ::close(fd);
        if (tooBig)
            *tooBig = true;
        return 0;
    }
    // The size from that one fstat (or the caller's); a file that grew meanwhile is read as far
    // as it was.
    bytes.resize(size);
    qint64 done = 0;
    int result = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = ResultCodes::fromErrno(errno);
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    bytes.truncate(done);
    return result;
}

std::unique_ptr<BinaryStream> BinaryStream::create(const QByteArray& nativePath, int* error)
{
    auto temp = std::make_unique<TempFile>(nativePath);
    if (temp->status() != 0) {
        if (error)
            *error = temp->status();
        return nullptr;
    }
    std::unique_ptr<BinaryStream> stream(new BinaryStream);
    stream->m_fd = temp->fd();
    stream->m_writable = true;
    stream->m_temp = std::move(temp);
    if (error)
        *error = 0;
    return stream;
}

std::unique_ptr<BinaryStream> BinaryStream::inMemory(const QByteArray& bytes)
{
    std::unique_ptr<BinaryStream> stream(new BinaryStream);
    stream->m_inMemory = true;
    stream->m_writable = true;
    stream->m_memory = bytes;
    return stream;
}

BinaryStream::~BinaryStream()
{
    // Only an explicit Close() puts a created file in place: a writer that leaves early
    // abandons its temporary file and the old file stays as it was.
    if (m_temp) {
        m_temp.reset();          // owns the descriptor; removes the file
        m_fd = -1;
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 BinaryStream::Length() const
{
    if (m_inMemory)
        return m_memory.size();
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0)
        return 0;
    return info.st_size;
}

int BinaryStream::setLength(qint64 length)
{
    if (length < 0 || !m_writable || m_closed)
        return m_lastError = ResultCodes::kParamErr;
    if (m_inMemory) {
        m_memory.resize(length, '\0');
        return 0;
    }
    const ItemSnapshot::AfterWrite afterWrite;
    if (::ftruncate(m_fd, length) != 0)
        return m_lastError = ResultCodes::fromErrno(errno);
    return 0;
}

QByteArray BinaryStream::Read(qint64 count)
{
    if (count <= 0 || m_closed)
        return {};
    const qint64 available = Length() - m_position;
    count = std::min(count, std::max<qint64>(available, 0));
    if (m_inMemory) {
        const QByteArray bytes = m_memory.mid(m_position, count);
        m_position += bytes.size();
        return bytes;
    }
    QByteArray bytes(count, '\0');
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::pread(m_fd, bytes.data() + done, static_cast<size_t>(count - done), m_position + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            m_lastError = ResultCodes::fromErrno(errno);
        if (n <= 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    m_position += done;
    return bytes;
}

std::uint64_t BinaryStream::readUnsigned(int width)
{
    // A value cut by the end of the stream reads as 0.
    const QByteArray bytes = Read(width);
    return ByteReader(bytes, orderOf(LittleEndian)).readUnsigned(width);
}

std::uint8_t BinaryStream::ReadUInt8() { return static_cast<std::uint8_t>(readUnsigned(1)); }
std::uint16_t BinaryStream::ReadUInt16() { return static_cast<std::uint16_t>(readUnsigned(2)); }
std::uint32_t BinaryStream::ReadUInt32() { return static_cast<std::uint32_t>(readUnsigned(4)); }
std::uint64_t BinaryStream::ReadUInt64() { return readUnsigned(8); }

int BinaryStream::Write(const QByteArray& bytes)
{
    if (!m_writable || m_closed)
        return m_lastError = ResultCodes::kWrongPermission;
    if (m_inMemory) {
        if (m_position > m_memory.size())
            m_memory.resize(m_position, '\0');
        m_memory.replace(m_position, std::min<qint64>(bytes.size(), m_memory.size() - m_position), bytes);
        m_position += bytes.size();
        return 0;
    }
    const ItemSnapshot::AfterWrite afterWrite;
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), m_position + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_position += done;
            return m_lastError = ResultCodes::fromErrno(errno);
        }
        done += n;
    }
    m_position += done;
    return 0;
}

int BinaryStream::writeUnsigned(int width, std::uint64_t value)
{
    return Write(ByteWriter::encodeUnsigned(width, value, orderOf(LittleEndian)));
}

int BinaryStream::WriteUInt8(std::uint8_t value) { return writeUnsigned(1, value); }
int BinaryStream::WriteUInt16(std::uint16_t value) { return writeUnsigned(2, value); }
int BinaryStream::WriteUInt32(std::uint32_t value) { return writeUnsigned(4, value); }
int BinaryStream::WriteUInt64(std::uint64_t value) { return writeUnsigned(8, value); }

int BinaryStream::Close()
{
    if (m_closed)
        return 0;
    m_closed = true;
    if (m_inMemory)
        return 0;
    if (m_temp) {
        // A write that failed leaves the old file alone; the temporary file owns the descriptor.
        const int result = m_lastError != 0 ? m_lastError : m_temp->commit();
        m_temp.reset();
        m_fd = -1;
        return result;
    }
    ::close(m_fd);
    m_fd = -1;
    return 0;
}
