/*
 * Writes a file under a temporary name in its target's folder and renames it over the target once
 * its bytes and mode are synced. With a journal set, the file's record is made around its naming
 * and dropped only after the name is gone, so a kill in between leaves a record to sweep by. The
 * first failure is kept in the status, and later writes, syncs and commits return it without
 * touching the file.
 */
#include "items/TempFile.h"

#include "formats/ResultCodes.h"
#include "items/FileWrites.h"
#include "items/ItemSnapshot.h"
#include "items/NativePaths.h"
#include "items/TemporaryFileJournal.h"

#include <QFile>
#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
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
            // The kernel gives the mask in octal: 0022 yields 0644, and 0077 yields 0600.
            const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return 0666u & ~mask;
        }
    }
    return 0644u;                 // the usual mask, when the kernel does not say
}

std::mutex g_journalPathMutex;
QByteArray g_journalPath;

// A short fixed prefix: the target's own name may already use all 255 bytes.
constexpr char kNamePrefix[] = "/.pendrimory-";
constexpr int kRandomLetters = 6;   // as mkostemp's XXXXXX

QByteArray randomName(const QByteArray& folder)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = folder + kNamePrefix;
    // The array's closing NUL is left out, and bounded excludes its limit, so the index runs from
    // 0 to 61.
    for (int i = 0; i < kRandomLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

bool unnamedFilesRefused(int error)
{
    // These errors make the caller fall back to a file that is named from the start; others fail
    // the creation.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}

void TempFile::setJournal(const QByteArray& journalPath)
{
    const std::lock_guard<std::mutex> guard(g_journalPathMutex);
    g_journalPath = journalPath;
}

QByteArray TempFile::journal()
{
    const std::lock_guard<std::mutex> guard(g_journalPathMutex);
    return g_journalPath;
}

bool TempFile::isTemporaryName(QByteArrayView name)
{
    const QByteArrayView prefix(kNamePrefix + 1);   // without the slash
    // The exact length matters: the prefix and six letters or digits match, while a longer name
    // with the same prefix does not.
    if (name.size() != prefix.size() + kRandomLetters || !name.startsWith(prefix))
        return false;
    for (const char c : name.sliced(prefix.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

TempFile::TempFile(const QByteArray& targetPath, Journalling journalling)
    : m_target(targetPath)
{
    const QByteArray folder = folderOf(targetPath);
    // Recording takes the journal's mutex, which is not recursive: a thread already holding it
    // would wait for itself here.
    if (journalling == Journalling::recorded && !TemporaryFileJournal::heldByThisThread())
        m_journal = journal();
    if (!m_journal.isEmpty()) {
        makeRecorded(folder);
        return;
    }
    QByteArray pattern = folder + kNamePrefix + "XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_status = ResultCodes::fromErrno(errno);
        return;
    }
    m_path = pattern;
}

// Made unnamed, recorded with its inode, and only then given a name: a kill at any moment
// leaves either nothing or a file the next start's sweep finds.
void TempFile::makeRecorded(const QByteArray& folder)
{
    TemporaryFileJournal journal(m_journal);
    m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    const bool unnamed = m_fd >= 0;
    if (!unnamed && !unnamedFilesRefused(errno)) {
        m_status = ResultCodes::fromErrno(errno);
        // An empty journal path marks the file as unrecorded, so the destructor does not look for
        // a record that was never made.
        m_journal.clear();
        return;
    }
    if (!unnamed) {
        // A file system without unnamed files: named first, recorded right after.
        QByteArray pattern = folder + kNamePrefix + "XXXXXX";
        m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd < 0) {
            m_status = ResultCodes::fromErrno(errno);
            m_journal.clear();
            return;
        }
        m_path = pattern;
    }
    struct stat status {};
    if (::fstat(m_fd, &status) != 0) {
        m_status = ResultCodes::fromErrno(errno);
        m_journal.clear();
        return;
    }
    if (!unnamed) {
        // The file already has its name here. If recording fails, m_path stays set and the
        // destructor removes the file.
        if (const int error = journal.record(m_path, status.st_dev, status.st_ino); error != 0) {
            m_status = error;
            m_journal.clear();
        }
        return;
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = randomName(folder);
        // Recorded before the link is made, so the name never exists without a record.
        if (const int error = journal.record(name, status.st_dev, status.st_ino); error != 0) {
            m_status = error;
            m_journal.clear();
            return;
        }
        // Following the /proc link gives the open, still unnamed inode its name. linkat does not
        // replace an existing file: a taken name fails with EEXIST and another is tried, up to 100
        // times.
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_path = name;
            return;
        }
        // Saved at once, since dropping the record makes calls that may change errno.
        const int error = errno;
        journal.forget(name);
        if (error != EEXIST) {
            m_status = ResultCodes::fromErrno(error);
            m_journal.clear();
            return;
        }
    }
    m_status = ResultCodes::fromErrno(EEXIST);
    m_journal.clear();
}

void TempFile::forget()
{
    if (m_journal.isEmpty())
        return;
    TemporaryFileJournal(m_journal).forget(m_path);
    m_journal.clear();
}

TempFile::~TempFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // The file goes before its record: the other way round, a kill between the two would leave a
    // file no record names.
    if (!m_committed && !m_path.isEmpty())
        ::unlink(m_path.constData());
    forget();
}

int TempFile::write(const QByteArray& bytes)
{
    if (m_status != 0)
        return m_status;
    // New bytes undo an earlier sync, so commit syncs again before it renames.
    m_synced = false;
    return m_status = FileWrites::writeAll(m_fd, bytes);
}

int TempFile::sync()
{
    if (m_status != 0)
        return m_status;
    const unsigned mode = m_modeSet ? m_mode : defaultMode();
    // Until here the file has the owner-only mode it was made with. The mode is set before fsync,
    // so the sync covers it too.
    if (::fchmod(m_fd, static_cast<mode_t>(mode)) != 0 || ::fsync(m_fd) != 0)
        return m_status = ResultCodes::fromErrno(errno);
    m_synced = true;
    return 0;
}

int TempFile::commit(bool replace)
{
    const ItemSnapshot::AfterWrite afterWrite(m_target);
    if (!m_synced) {
        if (const int error = sync(); error != 0)
            return error;
    }
    // Reached with an error when the file was synced but an earlier rename failed; that rename is
    // not tried again.
    if (m_status != 0)
        return m_status;
    // The kernel checks for an existing target and renames in one step, so no file can appear in
    // between and be lost.
    const int flags = replace ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, m_path.constData(), AT_FDCWD, m_target.constData(), static_cast<unsigned>(flags)) != 0)
        return m_status = ResultCodes::fromErrno(errno);
    m_committed = true;
    ::close(m_fd);
    // Keeps the destructor from closing a number that another open may have been given since.
    m_fd = -1;
    forget();   // nothing is left at the temporary name
    return 0;
}
