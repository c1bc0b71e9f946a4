#include "platform/TempFile.h"

#include "formats/ResultCodes.h"
#include "platform/FileWrites.h"
#include "platform/ItemSnapshot.h"
#include "platform/NativePaths.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using NativePaths::folderOf;

namespace {

// The umask read without setting it: umask() can only be read by changing it, and a file
// another thread makes in between would get no mask at all.
unsigned defaultMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return 0666u & ~mask;
        }
    }
    return 0644u;                 // the usual mask, when the kernel does not say
}

}

TempFile::TempFile(const QByteArray& targetPath)
    : m_target(targetPath)
{
    // A short fixed name: the target's own name may already use all 255 bytes.
    QByteArray pattern = folderOf(targetPath) + "/.pendrimory-XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_status = ResultCodes::fromErrno(errno);
        return;
    }
    m_path = pattern;
}

TempFile::~TempFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_path.isEmpty())
        ::unlink(m_path.constData());
}

int TempFile::write(const QByteArray& bytes)
{
    if (m_status != 0)
        return m_status;
    return m_status = FileWrites::writeAll(m_fd, bytes);
}

int TempFile::commit(bool replace)
{
    const ItemSnapshot::AfterWrite afterWrite(m_target);
    if (m_status != 0)
        return m_status;
    const unsigned mode = m_modeSet ? m_mode : defaultMode();
    if (::fchmod(m_fd, static_cast<mode_t>(mode)) != 0 || ::fsync(m_fd) != 0)
        return m_status = ResultCodes::fromErrno(errno);
    const int flags = replace ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, m_path.constData(), AT_FDCWD, m_target.constData(), static_cast<unsigned>(flags)) != 0)
        return m_status = ResultCodes::fromErrno(errno);
    m_committed = true;
    ::close(m_fd);
    m_fd = -1;
    return 0;
}
