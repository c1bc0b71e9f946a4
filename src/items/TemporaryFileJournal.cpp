#include "items/TemporaryFileJournal.h"

#include "formats/ResultCodes.h"
#include "items/FileWrites.h"
#include "items/FolderItem.h"
#include "items/HiddenList.h"
#include "items/ItemSnapshot.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"
#include "items/TempFile.h"

#include <QHash>
#include <QSet>

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

template <typename Integer>
void appendNumber(QByteArray& line, Integer number)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    line.append(digits, end - digits);
}

void appendHex(QByteArray& line, const QByteArray& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const qsizetype at = line.size();
    line.resize(at + 2 * bytes.size());
    char* out = line.data() + at;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = kDigits[byte >> 4];
        *out++ = kDigits[byte & 15];
    }
}

// One line a file: device, inode, the path in hex, since a path may hold any byte but NUL, and
// the process that recorded it. A move's line begins with "move" and goes on with the target in
// hex, the sidecar's inode and whether the item is hidden, and for a move through a temporary
// name that name in hex; a move that gives its folder Finder flags ends with the name ("-" for
// none) and the flags: older copies skip such lines.
// Appended in place: a batch step writes thousands.
void appendJournalLine(QByteArray& line, const TemporaryFileJournal::Entry& entry)
{
    if (entry.isMove())
        line += "move ";
    appendNumber(line, static_cast<unsigned long long>(entry.device));
    line += ' ';
    appendNumber(line, static_cast<unsigned long long>(entry.inode));
    line += ' ';
    appendHex(line, entry.path);
    line += ' ';
    appendNumber(line, static_cast<long long>(entry.owner));
    if (entry.isMove()) {
        line += ' ';
        appendHex(line, entry.target);
        line += ' ';
        appendNumber(line, static_cast<unsigned long long>(entry.sidecarInode));
        line += entry.hidden ? " 1" : " 0";
        if (!entry.via.isEmpty() || entry.folderFlags != 0) {
            line += ' ';
            if (entry.via.isEmpty())
                line += '-';
            appendHex(line, entry.via);
        }
        if (entry.folderFlags != 0) {
            line += ' ';
            appendNumber(line, entry.folderFlags);
        }
    }
    line += '\n';
}

QByteArray journalLineOf(const TemporaryFileJournal::Entry& entry)
{
    QByteArray line;
    line.reserve(64 + 2 * (entry.path.size() + entry.target.size() + entry.via.size()));
    appendJournalLine(line, entry);
    return line;
}

// Whether the entry at path is the node (device, inode); any kind of item.
bool isNode(const QByteArray& path, dev_t device, ino_t inode)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && status.st_dev == device && status.st_ino == inode;
}

bool nothingAt(const QByteArray& path)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) != 0 && errno == ENOENT;
}

// A move cut short: the item is wherever its renames left it, under its old name or its new
// one, and its sidecar and .hidden line join it there. An item left under the temporary name
// of a move through one goes back to its old name (or on to its new one when the old is taken
// since). False keeps the record for a later start.
bool settleMove(const TemporaryFileJournal::Entry& entry)
{
    QList<QByteArray> names = {entry.target, entry.path};
    if (!entry.via.isEmpty())
        names << entry.via;
    QByteArray here;
    for (const QByteArray& name : std::as_const(names)) {
        if (isNode(name, entry.device, entry.inode)) {
            here = name;
            break;
        }
    }
    if (here.isEmpty())
        return true;   // gone on elsewhere since: nothing left to join
    if (here == entry.via) {
        const bool back = ::renameat2(AT_FDCWD, here.constData(), AT_FDCWD, entry.path.constData(), RENAME_NOREPLACE) == 0;
        if (!back && ::renameat2(AT_FDCWD, here.constData(), AT_FDCWD, entry.target.constData(), RENAME_NOREPLACE) != 0)
            return false;
        here = back ? entry.path : entry.target;
    }
    names.removeAll(here);
    if (entry.sidecarInode != 0) {
        // Whatever lies at the item's own sidecar name now is a stale one: the move replaces it.
        for (const QByteArray& there : std::as_const(names)) {
            const QByteArray left = Sidecar::pathOf(there);
            if (isNode(left, entry.device, entry.sidecarInode)
                && ::rename(left.constData(), Sidecar::pathOf(here).constData()) != 0)
                return false;
        }
    }
    if (entry.hidden) {
        if (HiddenList::set(NativePaths::folderOf(here), NativePaths::baseNameOf(here), true) != 0)
            return false;
        // Another name's line is the item's only while nothing else took that name.
        for (const QByteArray& there : std::as_const(names)) {
            if (nothingAt(there)
                && HiddenList::set(NativePaths::folderOf(there), NativePaths::baseNameOf(there), false) != 0)
                return false;
        }
    }
    if (entry.folderFlags != 0 && here == entry.target) {
        const FolderItem folder = FolderItem::fromNativePath(NativePaths::folderOf(here));
        if (folder.setFinderFlags(folder.finderFlags() | entry.folderFlags) != 0)
            return false;
    }
    return true;
}

std::mutex g_sharedMutex;
QByteArray g_shared;

// The lock file beside a journal, opened once per process and kept open while it runs. Its
// byte 0 is held exclusively while a copy reads and rewrites the journal; byte n is held,
// shared, by the running process n once it has recorded a file, and the kernel lets go of it
// when that process ends, however it ends. Locks on one open file never conflict with each
// other: within the process a mutex keeps threads apart.
std::mutex g_lockMutex;
std::mutex g_journalMutex;
thread_local int t_journalHeld = 0;   // JournalGuards of this thread
thread_local bool t_journalLocked = false;   // and whether the innermost holds the lock file's byte 0
QHash<QByteArray, int> g_lockFiles;

int lockFileOf(const QByteArray& journal)
{
    const std::lock_guard<std::mutex> guard(g_lockMutex);
    if (const auto it = g_lockFiles.constFind(journal); it != g_lockFiles.cend())
        return it.value();
    const QByteArray path = journal + ".lock";
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0)
        return fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);   // locks on anything else are not ours to trust
        return -1;
    }
    g_lockFiles.insert(journal, fd);   // a folder not made yet may be there next time
    return fd;
}

bool lockByte(int fd, off_t byte, short type, int command)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    while (::fcntl(fd, command, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Whether another running process holds the owner byte of pid.
bool ownerRunning(int fd, pid_t pid)
{
    if (fd < 0 || pid <= 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = pid;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return true;   // cannot tell: left for a later start
    return lock.l_type != F_UNLCK;
}

// The journal's bytes, read like any file of the user's: opened without waiting (a FIFO put
// there would hold a plain open, and the start with it, for good), and only a plain file,
// of a size a journal can have.
int readJournalFile(const QByteArray& path, QByteArray& bytes)
{
    constexpr qint64 kLargestJournal = qint64(16) << 20;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return ResultCodes::fromErrno(errno);
    struct stat status {};
    int error = ::fstat(fd, &status) == 0 ? 0 : ResultCodes::fromErrno(errno);
    if (error == 0 && (!S_ISREG(status.st_mode) || status.st_size > kLargestJournal))
        error = ResultCodes::kNotAFile;
    if (error == 0) {
        bytes.resize(static_cast<qsizetype>(status.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;   // what was read is parsed; a cut line is skipped there
            done += n;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    return error;
}

// The records of a journal's bytes. A line cut by a crash fails to parse and is skipped, never
// guessed at; unparsed counts the whole lines skipped.
QList<TemporaryFileJournal::Entry> parseJournal(const QByteArray& bytes, qsizetype* unparsed = nullptr)
{
    using Entry = TemporaryFileJournal::Entry;
    QList<Entry> found;
    if (unparsed)
        *unparsed = 0;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // Records written before they named their process have three fields.
        QList<QByteArray> parts = line.split(' ');
        Entry entry;
        bool parsed = false;
        if ((parts.size() >= 8 && parts.size() <= 10) && parts[0] == "move") {
            bool sidecarOk = false;
            bool flagsOk = true;
            entry.target = QByteArray::fromHex(parts[5]);
            entry.sidecarInode = static_cast<ino_t>(parts[6].toULongLong(&sidecarOk));
            entry.hidden = parts[7] == "1";
            if (parts.size() >= 9 && parts[8] != "-")
                entry.via = QByteArray::fromHex(parts[8]);
            if (parts.size() == 10)
                entry.folderFlags = parts[9].toUShort(&flagsOk);
            const bool viaOk = parts.size() < 9 || (parts[8] == "-" ? parts.size() == 10 : entry.via.startsWith('/'));
            if (sidecarOk && flagsOk && viaOk && entry.target.startsWith('/'))
                parts = parts.mid(1, 4);
            else
                parts.clear();
        }
        if (parts.size() == 3 || parts.size() == 4) {
            bool deviceOk = false;
            bool inodeOk = false;
            bool ownerOk = true;
            entry.device = static_cast<dev_t>(parts[0].toULongLong(&deviceOk));
            entry.inode = static_cast<ino_t>(parts[1].toULongLong(&inodeOk));
            entry.path = QByteArray::fromHex(parts[2]);
            if (parts.size() == 4)
                entry.owner = static_cast<pid_t>(parts[3].toInt(&ownerOk));
            parsed = deviceOk && inodeOk && ownerOk && entry.path.startsWith('/');
        }
        if (parsed)
            found << entry;
        else if (unparsed && i + 1 < lines.size())
            ++*unparsed;   // the last piece has no line end: cut, or nothing
    }
    return found;
}

// What kills in the middle of rewrites of the journal left beside it: the rewrite's own file,
// and the temporary files copies of other ages rewrote it through: plain files of whole journal
// lines under a temporary file's name that no record names. Called only while the journal is
// held, when no rewrite is under way; another copy's temporary files in flight are recorded, or
// hold no journal lines.
void removeRewriteLeftovers(const QByteArray& journal, const QList<TemporaryFileJournal::Entry>& records)
{
    const QByteArray rewrite = TemporaryFileJournal::rewritePathOf(journal);
    struct stat status {};
    if (::lstat(rewrite.constData(), &status) == 0 && S_ISREG(status.st_mode))
        ::unlink(rewrite.constData());
    QSet<QByteArray> recorded;
    for (const TemporaryFileJournal::Entry& e : records)
        recorded.insert(e.path);
    const QByteArray folder = NativePaths::folderOf(journal);
    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        return;
    while (const dirent* found = ::readdir(listing)) {
        const QByteArray name(found->d_name);
        if (!TempFile::isTemporaryName(name))
            continue;
        const QByteArray path = folder + '/' + name;
        QByteArray bytes;
        qsizetype unparsed = 0;
        if (recorded.contains(path) || readJournalFile(path, bytes) != 0 || parseJournal(bytes, &unparsed).isEmpty()
            || unparsed != 0)
            continue;
        ::unlink(path.constData());
    }
    ::closedir(listing);
}

// Holds the journal for one read and rewrite, against other threads and other copies.
class JournalGuard {
public:
    explicit JournalGuard(const QByteArray& journal)
        : m_fd(lockFileOf(journal))
    {
        g_journalMutex.lock();
        ++t_journalHeld;
        // Without a lock file (a read-only support folder) the journal cannot be written either.
        m_locked = m_fd >= 0 && lockByte(m_fd, 0, F_WRLCK, F_OFD_SETLKW);
        t_journalLocked = m_locked;
    }
    ~JournalGuard()
    {
        if (m_locked)
            lockByte(m_fd, 0, F_UNLCK, F_OFD_SETLK);
        t_journalLocked = false;
        --t_journalHeld;
        g_journalMutex.unlock();
    }
    JournalGuard(const JournalGuard&) = delete;
    JournalGuard& operator=(const JournalGuard&) = delete;
    int fd() const { return m_fd; }
    bool locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};

}

bool TemporaryFileJournal::heldByThisThread()
{
    return t_journalHeld > 0;
}

QList<TemporaryFileJournal::Entry> TemporaryFileJournal::entries() const
{
    const JournalGuard guard(m_journal);
    return read();
}

QList<TemporaryFileJournal::Entry> TemporaryFileJournal::read() const
{
    QByteArray bytes;
    if (readJournalFile(m_journal, bytes) != 0)
        return {};
    return parseJournal(bytes);
}

int TemporaryFileJournal::write(const QList<Entry>& entries)
{
    QByteArray bytes;
    for (const Entry& entry : entries)
        appendJournalLine(bytes, entry);
    return writeBytes(bytes);
}

int TemporaryFileJournal::writeBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        if (::unlink(m_journal.constData()) != 0 && errno != ENOENT)
            return ResultCodes::fromErrno(errno);
        return 0;
    }
    if (!t_journalLocked) {
        // Without the lock another copy may be rewriting it too: a name of our own.
        TempFile temp(m_journal, TempFile::Journalling::none);
        temp.setMode(0600);
        if (const int error = temp.write(bytes); error != 0)
            return error;
        return temp.commit();
    }
    // Under the lock no other rewrite is under way, so the rewrite has one name of its own: one
    // a kill left is overwritten by the next rewrite and removed by the next sweep.
    const QByteArray rewrite = rewritePathOf(m_journal);
    const int fd = ::open(rewrite.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0)
        return ResultCodes::fromErrno(errno);
    struct stat status {};
    int error = ::fstat(fd, &status) == 0 ? 0 : ResultCodes::fromErrno(errno);
    if (error == 0 && !S_ISREG(status.st_mode))
        error = ResultCodes::kNotAFile;
    if (error == 0)
        error = FileWrites::writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = ResultCodes::fromErrno(errno);
    ::close(fd);
    if (error == 0 && ::rename(rewrite.constData(), m_journal.constData()) != 0)
        error = ResultCodes::fromErrno(errno);
    if (error != 0)
        ::unlink(rewrite.constData());
    return error;
}

QByteArray TemporaryFileJournal::rewritePathOf(const QByteArray& journalPath)
{
    return journalPath + ".new";
}

int TemporaryFileJournal::record(const QByteArray& path, dev_t device, ino_t inode)
{
    return add(Entry{device, inode, path, 0, {}, 0, false, {}});
}

int TemporaryFileJournal::add(const Entry& given)
{
    return addAll({given});
}

int TemporaryFileJournal::addAll(const QList<Entry>& given, QByteArray* before, QByteArray* after)
{
    const JournalGuard guard(m_journal);
    const pid_t owner = ::getpid();
    // Held until this process ends: a sweep of another copy leaves the records alone meanwhile.
    if (guard.fd() >= 0)
        lockByte(guard.fd(), owner, F_RDLCK, F_OFD_SETLK);
    QByteArray bytes;
    QSet<QByteArray> lines;
    for (const Entry& e : read()) {
        const QByteArray line = journalLineOf(e);
        bytes += line;
        lines.insert(line);
    }
    if (before)
        *before = bytes;
    bool added = false;
    for (Entry entry : given) {
        entry.owner = owner;
        const QByteArray line = journalLineOf(entry);
        if (!lines.isEmpty() && lines.contains(line))
            continue;
        bytes += line;
        added = true;
    }
    if (after)
        *after = bytes;
    return added ? writeBytes(bytes) : 0;
}

bool TemporaryFileJournal::restoreIfUnchanged(const QByteArray& written, const QByteArray& previous)
{
    const JournalGuard guard(m_journal);
    QByteArray bytes;
    if (readJournalFile(m_journal, bytes) != 0 || bytes != written)
        return false;
    return writeBytes(previous) == 0;
}

int TemporaryFileJournal::recordMoves(const QList<Entry>& moves)
{
    return addAll(moves);
}

namespace {

// A move's record is this process's record of the same item going the same way.
QByteArray moveKeyOf(const TemporaryFileJournal::Entry& e)
{
    return e.path + '\0' + e.target + '\0' + e.via + '\0' + QByteArray::number(static_cast<qulonglong>(e.inode));
}

}

int TemporaryFileJournal::forgetMoves(const QList<Entry>& moves)
{
    const JournalGuard guard(m_journal);
    QList<Entry> all = read();
    const pid_t self = ::getpid();
    QSet<QByteArray> forgotten;
    forgotten.reserve(moves.size());
    for (const Entry& entry : moves)
        forgotten.insert(moveKeyOf(entry));
    if (all.removeIf([&](const Entry& e) { return e.isMove() && e.owner == self && forgotten.contains(moveKeyOf(e)); })
        == 0)
        return 0;
    return write(all);
}

int TemporaryFileJournal::recordFileAt(const QByteArray& path, const QByteArray& file)
{
    struct stat status {};
    if (::lstat(file.constData(), &status) != 0)
        return ResultCodes::fromErrno(errno);
    return record(path, status.st_dev, status.st_ino);
}

int TemporaryFileJournal::forget(const QByteArray& path)
{
    const JournalGuard guard(m_journal);
    QList<Entry> all = read();
    if (all.removeIf([&](const Entry& e) { return !e.isMove() && e.path == path; }) == 0)
        return 0;
    return write(all);
}

int TemporaryFileJournal::sweep()
{
    const JournalGuard guard(m_journal);
    int removed = 0;
    QList<Entry> left;
    QList<Entry> files;
    const QList<Entry> records = read();
    // Held: no copy is rewriting the journal now, so a rewrite's file is what a kill left.
    if (guard.locked())
        removeRewriteLeftovers(m_journal, records);
    // Moves first: a file replaced together with its sidecar is a move of the new data with the
    // new sidecar beside them, which must join the data before the temporary files' records
    // take what they left behind for leftovers.
    for (const Entry& entry : records) {
        if (ownerRunning(guard.fd(), entry.owner))
            left << entry;   // in the middle of an exchange, maybe
        else if (!entry.isMove())
            files << entry;
        else if (!settleMove(entry))
            left << entry;
    }
    for (const Entry& entry : std::as_const(files)) {
        struct stat status {};
        if (::lstat(entry.path.constData(), &status) != 0) {
            if (errno != ENOENT) {
                left << entry;   // not reachable now: kept for a later start
                continue;
            }
            // A removal cut short between the file and its sidecar left a sidecar of no item,
            // which a later file of the name would take for its own.
            const QByteArray sidecar = Sidecar::pathOf(entry.path);
            struct stat sidecarStatus {};
            if (::lstat(sidecar.constData(), &sidecarStatus) == 0 && S_ISREG(sidecarStatus.st_mode)
                && sidecarStatus.st_dev == entry.device && ::unlink(sidecar.constData()) != 0 && errno != ENOENT)
                left << entry;
            continue;
        }
        if (!S_ISREG(status.st_mode) || status.st_dev != entry.device || status.st_ino != entry.inode)
            continue;   // somebody else's now, or already removed through another entry
        if (FolderItem::fromNativePath(entry.path).Delete() == 0)
            ++removed;
        else
            left << entry;
    }
    write(left);
    return removed;
}

void TemporaryFileJournal::setShared(const QByteArray& journalPath)
{
    const std::lock_guard<std::mutex> guard(g_sharedMutex);
    g_shared = journalPath;
}

QByteArray TemporaryFileJournal::shared()
{
    const std::lock_guard<std::mutex> guard(g_sharedMutex);
    return g_shared;
}

namespace {

thread_local TemporaryFileJournal::MoveStep* t_innermostStep = nullptr;

}

TemporaryFileJournal::MoveStep::~MoveStep()
{
    end();
}

void TemporaryFileJournal::MoveStep::end()
{
    if (!m_open)
        return;
    t_innermostStep = m_outer;
    m_open = false;
    // Nobody else wrote the journal since the step's record (the usual case): its bytes from
    // before go back without reading every record again.
    TemporaryFileJournal journal(m_journal);
    if (!journal.restoreIfUnchanged(m_written, m_previous))
        journal.forgetMoves(m_moves.values());
    m_moves.clear();
    m_written.clear();
    m_previous.clear();
}

int TemporaryFileJournal::MoveStep::record(const QList<Planned>& moves)
{
    end();
    m_journal = shared();
    if (m_journal.isEmpty())
        return 0;   // no support folder to keep a journal in
    QHash<QByteArray, Entry> recorded;
    recorded.reserve(moves.size());
    QByteArray listedFolder;
    QSet<QByteArray> hiddenNames;   // the list of the folder the last item was in
    for (const auto& [from, to, seen] : moves) {
        Entry move;
        move.path = from;
        move.target = to;
        // A listing's look stands for one now: a sidecar it named comes with the inode it gave.
        if (seen && seen->folderIdKnown && seen->statted && seen->exists() && (!seen->hasSidecar || seen->sidecarInode != 0)
            && seen->isCurrent()) {
            if (!seen->hasSidecar && !seen->listedHidden)
                continue;
            move.device = makedev(seen->info.stx_dev_major, seen->info.stx_dev_minor);
            move.inode = seen->info.stx_ino;
            move.sidecarInode = seen->hasSidecar ? seen->sidecarInode : 0;
            move.hidden = seen->listedHidden;
            recorded.insert(from, move);
            continue;
        }
        struct stat status {};
        const QByteArray sidecar = Sidecar::pathOf(from);
        if (!sidecar.isEmpty() && ::lstat(sidecar.constData(), &status) == 0)
            move.sidecarInode = status.st_ino;
        if (const QByteArray folder = NativePaths::folderOf(from); folder != listedFolder) {
            listedFolder = folder;
            hiddenNames = HiddenList::names(folder);
        }
        move.hidden = hiddenNames.contains(NativePaths::baseNameOf(from));
        if (move.sidecarInode == 0 && !move.hidden)
            continue;   // nothing goes along: the item's one rename needs no record
        if (::lstat(from.constData(), &status) != 0)
            continue;   // its own move answers for it
        move.device = status.st_dev;
        move.inode = status.st_ino;
        recorded.insert(from, move);
    }
    if (recorded.isEmpty())
        return 0;
    if (const int error = TemporaryFileJournal(m_journal).addAll(recorded.values(), &m_previous, &m_written); error != 0)
        return error;
    m_moves = std::move(recorded);
    m_outer = t_innermostStep;
    t_innermostStep = this;
    m_open = true;
    return 0;
}

bool TemporaryFileJournal::MoveStep::holds(const Entry& move)
{
    for (const MoveStep* step = t_innermostStep; step; step = step->m_outer) {
        const auto it = step->m_moves.constFind(move.path);
        if (it == step->m_moves.cend())
            continue;
        const Entry& e = it.value();
        return e.target == move.target && e.via == move.via && e.device == move.device && e.inode == move.inode
               && e.sidecarInode == move.sidecarInode && e.hidden == move.hidden;
    }
    return false;
}
