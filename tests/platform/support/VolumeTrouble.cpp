/*
 * Forks a child that mounts a small tmpfs over the folder in its own mount namespace, brings about
 * the trouble asked for and runs the job there. The child replies over a pipe: the first byte says
 * whether the volume could be had, the rest is the job's answer or the reason. run() reads until
 * the pipe closes, then reaps the child and turns reply and exit status into an Outcome.
 */
#include "platform/support/VolumeTrouble.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VolumeTrouble {

namespace {

// The child's first byte on the pipe: whether the volume could be had.
constexpr char kRan = 'r';
constexpr char kNoVolume = 'n';

// A write may take only part of the bytes, so it goes on from done; on an error the rest is
// dropped and the reader gets a shorter reply.
void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

// Fills the volume of folder to its last byte and its last file.
void fill(const QByteArray& folder)
{
    const int fd = ::open((folder + "/zz-filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const QByteArray block(4096, 'f');
        // Each write refused or cut short halves the block, from 4096 down to 1, so the last free
        // bytes are used as well.
        for (qsizetype size = block.size(); size > 0; size /= 2) {
            while (::write(fd, block.constData(), size_t(size)) == size) {
            }
        }
        ::close(fd);
    }
    // Empty files need no data space, so they can still be made on the full volume, until the
    // limit of 64 inodes set at the mount refuses one.
    for (int n = 0;; ++n) {
        const int empty = ::open((folder + "/zz-" + QByteArray::number(n)).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (empty < 0)
            break;
        ::close(empty);
    }
}

// What lets root pass over modes, gone from this process.
bool dropRootRights()
{
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Each word of data holds 32 capabilities: CAP_FOWNER, number 3, is bit 3 of data[0].
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

[[noreturn]] void child(int out, const QByteArray& folder, Trouble trouble, const std::function<void()>& prepare,
                        const std::function<QByteArray()>& job)
{
    // Mounts are made private first; where "/" is shared, the tmpfs would otherwise spread to the
    // namespace the test runs in.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("none", folder.constData(), "tmpfs", 0, "size=256k,nr_inodes=64,mode=0755") != 0) {
        writeAll(out, QByteArray(1, kNoVolume) + "no mount namespace or tmpfs: " + QByteArray(::strerror(errno)));
        ::_exit(0);
    }
    // This must follow the mount, which hides whatever the folder held, and precede the trouble,
    // which would keep prepare from writing.
    prepare();
    bool troubled = true;
    switch (trouble) {
    case Trouble::full:
        fill(folder);
        break;
    case Trouble::readOnly:
        troubled = ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        break;
    case Trouble::noRights:
        troubled = ::chmod(folder.constData(), 0555) == 0 && dropRootRights();
        break;
    }
    if (!troubled) {
        writeAll(out, QByteArray(1, kNoVolume) + "no read-only volume or folder: " + QByteArray(::strerror(errno)));
        ::_exit(0);
    }
    // The kRan byte goes out only after job() has returned, so a job that crashes leaves the pipe
    // empty.
    writeAll(out, kRan + job());
    // Past the sanitizers' and Qt's exit handlers: the parent's objects are not the child's.
    ::_exit(0);
}

}

Outcome run(const QString& folder, Trouble trouble, const std::function<void()>& prepare,
            const std::function<QByteArray()>& job)
{
    Outcome outcome;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        outcome.why = QStringLiteral("no pipe");
        return outcome;
    }
    const QByteArray path = QFile::encodeName(folder);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        child(pipe[1], path, trouble, prepare, job);
    }
    ::close(pipe[1]);
    QByteArray said;
    char buffer[4096];
    // Read to the end before waitpid: a child with an answer larger than the pipe holds would
    // block in its write and never exit.
    for (;;) {
        const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        said.append(buffer, n);
    }
    ::close(pipe[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    if (said.startsWith(kNoVolume)) {
        outcome.why = QString::fromUtf8(said.mid(1));
        return outcome;
    }
    outcome.ran = true;
    outcome.answer = said.mid(1);
    // ran stays true here, so a crashed job shows as a wrong answer and not as a volume that could
    // not be had. The number is the raw wait status: death by SIGKILL gives 9.
    if (pid < 0 || !said.startsWith(kRan) || !WIFEXITED(status))
        outcome.answer = "the job's process died, status " + QByteArray::number(status);
    return outcome;
}

}
