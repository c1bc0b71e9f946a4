#include "platform/support/StageKill.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool isChange(const __ptrace_syscall_info& info)
{
    const auto nr = static_cast<long>(info.entry.nr);
    const auto& args = info.entry.args;
    switch (nr) {
    case SYS_open:
        return (args[1] & O_CREAT) != 0;
    case SYS_openat:
        return (args[2] & O_CREAT) != 0;
    case SYS_creat:
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_link:
    case SYS_linkat:
    case SYS_symlink:
    case SYS_symlinkat:
    case SYS_unlink:
    case SYS_unlinkat:
    case SYS_mkdir:
    case SYS_mkdirat:
    case SYS_rmdir:
    case SYS_setxattr:
    case SYS_lsetxattr:
    case SYS_fsetxattr:
    case SYS_removexattr:
    case SYS_lremovexattr:
    case SYS_fremovexattr:
        return true;
    default:
        return false;
    }
}

struct Outcome {
    int stages = 0;
    bool ended = false;    // by itself, with status 0
    bool killed = false;   // by us, at the stage asked for
};

// stage 0: let it run to its end.
Outcome run(int stage, const std::function<void()>& job)
{
    Outcome outcome;
    const pid_t child = ::fork();
    if (child < 0)
        return outcome;
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(126);
        ::raise(SIGSTOP);
        job();
        // Past the sanitizers' and Qt's exit handlers: the parent's objects are not the child's.
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, __WALL) != child || !WIFSTOPPED(status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, __WALL);
        return outcome;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
    ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    for (;;) {
        // The child's threads too: a change made on one of them counts the same.
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0) {
            if (errno == EINTR)
                continue;
            return outcome;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == child) {
                outcome.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !outcome.killed;
                return outcome;
            }
            continue;
        }
        if (!WIFSTOPPED(status))
            continue;
        int deliver = 0;
        const int signal = WSTOPSIG(status);
        if (signal == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info {};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, tid, sizeof info, &info) > 0 && info.op == PTRACE_SYSCALL_INFO_ENTRY
                && isChange(info) && ++outcome.stages == stage && !outcome.killed) {
                // Stopped at the call's entry: it never runs.
                outcome.killed = true;
                ::kill(child, SIGKILL);
            }
        } else if ((status >> 16) == 0 && signal != SIGSTOP) {
            deliver = signal;   // the job's own signals go on to it; a new thread's first stop does not
        }
        ::ptrace(PTRACE_SYSCALL, tid, nullptr, deliver);
    }
}

}

namespace StageKill {

int countStages(const std::function<void()>& job)
{
    const Outcome outcome = run(0, job);
    return outcome.ended ? outcome.stages : -1;
}

bool killAt(int stage, const std::function<void()>& job)
{
    return stage > 0 && run(stage, job).killed;
}

}
