#include "items/TextOutputStream.h"

#include "formats/ResultCodes.h"
#include "items/BinaryStream.h"
#include "items/FileWrites.h"
#include "items/ItemSnapshot.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<TextOutputStream> TextOutputStream::append(const QByteArray& nativePath, int* error)
{
    // Non-blocking: a FIFO without a reader would otherwise hold the open forever.
    // Opening may make the file.
    const ItemSnapshot::AfterWrite afterWrite;
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // ENXIO: a FIFO nobody reads, or a device that is not there.
        const int code = fd >= 0 || errno == ENXIO ? ResultCodes::kNotAFile : ResultCodes::fromErrno(errno);
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = code;
        return nullptr;
    }
    std::unique_ptr<TextOutputStream> stream(new TextOutputStream);
    stream->m_appendFd = fd;
    if (error)
        *error = 0;
    return stream;
}

std::unique_ptr<TextOutputStream> TextOutputStream::create(const QByteArray& nativePath, int* error)
{
    auto binary = BinaryStream::create(nativePath, error);
    if (!binary)
        return nullptr;
    std::unique_ptr<TextOutputStream> stream(new TextOutputStream);
    stream->m_created = std::move(binary);
    return stream;
}

TextOutputStream::~TextOutputStream()
{
    // A created file not closed is abandoned (the binary stream discards it); appending
    // wrote in place already.
    if (m_appendFd >= 0)
        ::close(m_appendFd);
}

int TextOutputStream::Write(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (m_created)
        return m_created->Write(bytes);
    if (m_appendFd < 0)
        return ResultCodes::kWrongPermission;
    const ItemSnapshot::AfterWrite afterWrite;
    return FileWrites::writeAll(m_appendFd, bytes);
}

int TextOutputStream::WriteLine(const QString& text)
{
    return Write(text + QLatin1Char('\n'));
}

int TextOutputStream::Close()
{
    if (m_created) {
        const int result = m_created->Close();
        m_created.reset();
        return result;
    }
    if (m_appendFd >= 0 && ::close(m_appendFd) != 0) {
        m_appendFd = -1;
        return ResultCodes::fromErrno(errno);
    }
    m_appendFd = -1;
    return 0;
}
