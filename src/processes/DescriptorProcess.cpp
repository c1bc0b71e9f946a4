/*
 * Spawns the program with its three standard streams redirected, waits for it and then collects
 * its error text. The result is filled in stage by stage, so an early return leaves the later
 * fields at their defaults. Small owner types release the memory file and the spawn actions on
 * each of those returns.
 */
#include "processes/DescriptorProcess.h"

#include <cerrno>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace DescriptorProcess {

namespace {

// Closes a descriptor on every way out.
struct OwnedFd {
    int fd = -1;
    ~OwnedFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

}

Result run(const QByteArray& program, const QList<QByteArray>& arguments, int inputFd, int outputFd)
{
    Result result;
    // Standard error goes to a file in memory, read once the program has ended: a pipe could
    // fill up while nobody reads it.
    OwnedFd err;
    err.fd = ::memfd_create("program-errors", MFD_CLOEXEC);
    if (err.fd < 0)
        return result;
    SpawnActions spawn;
    posix_spawn_file_actions_adddup2(&spawn.actions, inputFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&spawn.actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&spawn.actions, err.fd, STDERR_FILENO);
    // The actions run in the order added, so this must follow the three duplications, whose
    // sources may be closed here.
    posix_spawn_file_actions_addclosefrom_np(&spawn.actions, STDERR_FILENO + 1);

    // The program sees its last path component as argv[0]: "/usr/bin/tool" gives "tool".
    QByteArray name = program.mid(program.lastIndexOf('/') + 1);
    std::vector<char*> argv;
    argv.push_back(name.data());
    QList<QByteArray> copies = arguments;
    for (QByteArray& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (::posix_spawn(&pid, program.constData(), &spawn.actions, nullptr, argv.data(), environ) != 0)
        return result;
    result.started = true;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return result;
    }
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.err.resize(kMaxError);
    // Reads from offset 0 explicitly, because the child's writes moved the file offset it shares
    // with this descriptor.
    const ssize_t n = ::pread(err.fd, result.err.data(), static_cast<size_t>(kMaxError), 0);
    result.err.truncate(n > 0 ? n : 0);
    return result;
}

}
