/*
 * Reads stretches of an open file or of bytes in memory for the hex view, and opens a file's data
 * or resource fork for it. The window's reads go through a small cache of pages, each filled by
 * readDirect, which other threads can call on its own because it touches no cache. HexFork::open
 * finds where the fork lies, and finish wraps the descriptor in a HexBytes that closes it when the
 * last holder lets go. The length is fixed at opening; revalidate drops stale pages but leaves it
 * alone.
 */
#include "hex/HexBytes.h"

#include "formats/AppleDouble.h"
#include "formats/ResultCodes.h"
#include "items/Sidecar.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HexBytes::HexBytes(int fd, qint64 start, qint64 length)
    : m_fd(fd)
    , m_start(start)
    , m_length(std::max<qint64>(length, 0))
{
    // Needs m_fd, so it comes after the initialisers. revalidate compares later stamps with this
    // one.
    m_stamp = fileStamp();
}

HexBytes::HexBytes(QByteArray bytes)
    : m_length(bytes.size())
    , m_memory(std::move(bytes))
{
}

HexBytes::~HexBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 HexBytes::readDirect(qint64 offset, char* out, qint64 length) const
{
    if (offset < 0 || length <= 0 || offset >= m_length)
        return 0;
    length = std::min(length, m_length - offset);
    if (m_fd < 0) {
        std::memcpy(out, m_memory.constData() + offset, std::size_t(length));
        return length;
    }
    qint64 done = 0;
    while (done < length) {
        // pread takes its own position and leaves the descriptor's alone, so threads sharing it do
        // not disturb each other.
        const ssize_t got = ::pread(m_fd, out + done, std::size_t(length - done), m_start + offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return done > 0 ? done : -1;
        if (got == 0)
            break;           // the file ends sooner than it did
        done += got;
    }
    return done;
}

qint64 HexBytes::fileStamp() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return 0;
    // Size and modification time in nanoseconds folded into one number, good only for comparing.
    // Bytes in memory have the stamp 0 throughout, so revalidate does nothing for them.
    return qint64(st.st_size) ^ (qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
}

void HexBytes::revalidate()
{
    const qint64 stamp = fileStamp();
    if (stamp == m_stamp)
        return;
    m_stamp = stamp;
    for (Page& p : m_pages)
        p = Page();
}

// Answers the cached page or loads it into the slot used longest ago. Empty slots have used 0 and
// so go first. Page index 2 starts at offset 131072 of the stretch. The pointer holds until the
// next call that loads a page or a revalidate.
const HexBytes::Page* HexBytes::page(qint64 index)
{
    Page* oldest = &m_pages[0];
    for (Page& p : m_pages) {
        if (p.index == index) {
            p.used = ++m_clock;
            return &p;
        }
        if (p.used < oldest->used)
            oldest = &p;
    }
    oldest->bytes.resize(kPageSize);
    const qint64 got = readDirect(index * kPageSize, oldest->bytes.data(), kPageSize);
    // The old bytes may be partly overwritten, so the slot is emptied rather than left under its
    // old index.
    if (got < 0) {
        *oldest = Page();
        return nullptr;
    }
    oldest->index = index;
    oldest->filled = got;
    oldest->used = ++m_clock;
    return oldest;
}

qint64 HexBytes::read(qint64 offset, char* out, qint64 length)
{
    if (offset < 0 || length <= 0 || offset >= m_length)
        return 0;
    length = std::min(length, m_length - offset);
    if (m_fd < 0)
        return readDirect(offset, out, length);
    qint64 done = 0;
    while (done < length) {
        const qint64 at = offset + done;
        const Page* p = page(at / kPageSize);
        if (!p)
            return done > 0 ? done : -1;
        const qint64 within = at % kPageSize;
        // A read of 10 bytes at 65530 takes 6 from page 0 and 4 from page 1. A page that is not
        // full marks the end of what can be read.
        const qint64 take = std::min(length - done, p->filled - within);
        if (take <= 0)
            break;
        std::memcpy(out + done, p->bytes.constData() + within, std::size_t(take));
        done += take;
        if (p->filled < kPageSize)
            break;
    }
    return done;
}

QByteArray HexBytes::read(qint64 offset, qint64 length)
{
    if (offset < 0 || offset >= m_length || length <= 0)
        return {};
    QByteArray bytes(std::min(length, m_length - offset), Qt::Uninitialized);
    const qint64 got = read(offset, bytes.data(), bytes.size());
    bytes.truncate(std::max<qint64>(got, 0));
    return bytes;
}

namespace {

int openReadOnly(const QByteArray& path, int flags)
{
    int fd = -1;
    // O_NONBLOCK keeps the open of a pipe without a writer from waiting, and O_NOCTTY keeps a
    // terminal from becoming the process's own.
    do
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The first byte must read: a fork that opens but cannot be read is no load.
bool firstByteReads(HexBytes& bytes)
{
    char first = 0;
    return bytes.size() == 0 || bytes.read(0, &first, 1) >= 0;
}

int finish(int fd, qint64 start, qint64 forkLength, qint64 limit, std::shared_ptr<HexBytes>& out)
{
    if (limit == 0 || limit < -1)
        limit = -1;
    const bool cut = limit != -1 && limit < forkLength;
    // From here the object owns fd, so the early return closes it too. With limit 100 a fork of
    // 250 bytes is cut and answers 1; with limit 250 it answers 0. For an empty fork out stays
    // null.
    auto bytes = std::make_shared<HexBytes>(fd, start, cut ? limit : forkLength);
    if (!firstByteReads(*bytes))
        return HexFork::kCannotOpen;
    if (bytes->size() > 0)
        out = std::move(bytes);
    return cut ? 1 : 0;
}

}

namespace HexFork {

int open(const QByteArray& path, Fork fork, qint64 limit, std::shared_ptr<HexBytes>& out)
{
    out.reset();
    struct stat st {};
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR || path.isEmpty() ? ResultCodes::kFileNotFound : kCannotOpen;
    if (S_ISDIR(st.st_mode))
        return kIsFolder;
    if (fork == Fork::Data) {
        const int fd = openReadOnly(path, 0);
        if (fd < 0)
            return kCannotOpen;
        // The path may name something else by the time it is opened, so the type and length come
        // from the descriptor.
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || S_ISDIR(opened.st_mode)) {
            ::close(fd);
            return S_ISDIR(opened.st_mode) ? kIsFolder : kCannotOpen;
        }
        // Devices and pipes have no length to show.
        const qint64 length = S_ISREG(opened.st_mode) ? qint64(opened.st_size) : 0;
        return finish(fd, 0, length, limit, out);
    }
    // The resource fork is the fork entry of the item's sidecar; no sidecar is an empty fork.
    const QByteArray sidecar = Sidecar::pathOf(path);
    if (sidecar.isEmpty())
        return 0;
    const int fd = openReadOnly(sidecar, O_NOFOLLOW);
    // A link in the sidecar's place fails to open under O_NOFOLLOW and gives kCannotOpen; only an
    // absent sidecar is an empty fork.
    if (fd < 0)
        return errno == ENOENT ? 0 : kCannotOpen;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return kCannotOpen;
    }
    char head[AppleDouble::kLongestHeader];
    ssize_t got = 0;
    do
        got = ::pread(fd, head, std::size_t(std::min<qint64>(opened.st_size, qint64(sizeof head))), 0);
    while (got < 0 && errno == EINTR);
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    if (got < 0 || AppleDouble::resourceForkRange(QByteArrayView(head, got), opened.st_size, offset, length) != 0) {
        ::close(fd);
        return kCannotOpen;
    }
    return finish(fd, offset, length, limit, out);
}

}
