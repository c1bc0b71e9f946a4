#include "platform/support/StageKill.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The calls that change the file system, and which argument names the path they make, rename
// to or remove (-1: none; the call works on a descriptor).
struct ChangeCall {
    long nr;
    const char* name;
    int pathArgument;
};
constexpr ChangeCall kChangeCalls[] = {
    {SYS_open, "open", 0},           {SYS_openat, "openat", 1},           {SYS_creat, "creat", 0},
    {SYS_rename, "rename", 1},       {SYS_renameat, "renameat", 3},       {SYS_renameat2, "renameat2", 3},
    {SYS_link, "link", 1},           {SYS_linkat, "linkat", 3},           {SYS_symlink, "symlink", 1},
    {SYS_symlinkat, "symlinkat", 2}, {SYS_unlink, "unlink", 0},           {SYS_unlinkat, "unlinkat", 1},
    {SYS_mkdir, "mkdir", 0},         {SYS_mkdirat, "mkdirat", 1},         {SYS_rmdir, "rmdir", 0},
    {SYS_setxattr, "setxattr", 0},   {SYS_lsetxattr, "lsetxattr", 0},     {SYS_fsetxattr, "fsetxattr", -1},
    {SYS_removexattr, "removexattr", 0}, {SYS_lremovexattr, "lremovexattr", 0}, {SYS_fremovexattr, "fremovexattr", -1},
};

// The call's row when it is a change; an open only when it creates.
const ChangeCall* changeOf(const __ptrace_syscall_info& info)
{
    const auto nr = static_cast<long>(info.entry.nr);
    const auto& args = info.entry.args;
    if ((nr == SYS_open && (args[1] & O_CREAT) == 0) || (nr == SYS_openat && (args[2] & O_CREAT) == 0))
        return nullptr;
    for (const ChangeCall& call : kChangeCalls) {
        if (call.nr == nr)
            return &call;
    }
    return nullptr;
}

// A string of the stopped thread's memory, read as its tracer may.
std::string stringAt(pid_t tid, unsigned long long address)
{
    const std::string file = "/proc/" + std::to_string(tid) + "/mem";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char chunk[256];
    for (;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(address + text.size()));
        if (n <= 0)
            break;
        const std::string_view read(chunk, static_cast<size_t>(n));
        const auto end = read.find('\0');
        text.append(read.substr(0, end));
        if (end != std::string_view::npos || text.size() > 8192)
            break;
    }
    ::close(fd);
    return text;
}

// What a run does at its stage-th change.
struct Plan {
    int stage = 0;                                  // 0: none, the job runs to its end
    bool kill = false;                              // else meanwhile runs there
    std::function<void()> meanwhile;
    std::vector<StageKill::Change>* changes = nullptr;
};

struct Outcome {
    int stages = 0;
    bool ended = false;      // by itself, with status 0
    bool reached = false;    // the stage asked for came, and the plan was carried out
    std::optional<int> answer;
};

Outcome run(const Plan& plan, const std::function<int()>& job)
{
    Outcome outcome;
    int answer[2] = {-1, -1};
    if (::pipe2(answer, O_CLOEXEC) != 0)
        return outcome;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(answer[0]);
        ::close(answer[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(answer[0]);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(126);
        ::raise(SIGSTOP);
        const int result = job();
        if (::write(answer[1], &result, sizeof result) != sizeof result)
            ::_exit(125);
        // Past the sanitizers' and Qt's exit handlers: the parent's objects are not the child's.
        ::_exit(0);
    }
    ::close(answer[1]);
    int status = 0;
    if (::waitpid(child, &status, __WALL) != child || !WIFSTOPPED(status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, __WALL);
        ::close(answer[0]);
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
            break;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == child) {
                outcome.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !(plan.kill && outcome.reached);
                break;
            }
            continue;
        }
        if (!WIFSTOPPED(status))
            continue;
        int deliver = 0;
        const int signal = WSTOPSIG(status);
        if (signal == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info {};
            const ChangeCall* change = nullptr;
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, tid, sizeof info, &info) > 0 && info.op == PTRACE_SYSCALL_INFO_ENTRY)
                change = changeOf(info);
            if (change != nullptr) {
                ++outcome.stages;
                if (plan.changes != nullptr) {
                    const int argument = change->pathArgument;
                    plan.changes->push_back(
                        {change->name, argument < 0 ? std::string() : stringAt(tid, info.entry.args[argument])});
                }
                if (outcome.stages == plan.stage && !outcome.reached) {
                    // Stopped at the call's entry: it has not run yet.
                    outcome.reached = true;
                    if (plan.kill)
                        ::kill(child, SIGKILL);
                    else if (plan.meanwhile)
                        plan.meanwhile();
                }
            }
        } else if ((status >> 16) == 0 && signal != SIGSTOP) {
            deliver = signal;   // the job's own signals go on to it; a new thread's first stop does not
        }
        ::ptrace(PTRACE_SYSCALL, tid, nullptr, deliver);
    }
    int result = 0;
    if (outcome.ended && ::read(answer[0], &result, sizeof result) == sizeof result)
        outcome.answer = result;
    ::close(answer[0]);
    return outcome;
}

std::function<int()> answering(const std::function<void()>& job)
{
    return [&job] {
        job();
        return 0;
    };
}

}

namespace StageKill {

int countStages(const std::function<void()>& job)
{
    const Outcome outcome = run({}, answering(job));
    return outcome.ended ? outcome.stages : -1;
}

bool killAt(int stage, const std::function<void()>& job)
{
    Plan plan;
    plan.stage = stage;
    plan.kill = true;
    return stage > 0 && run(plan, answering(job)).reached;
}

std::vector<Change> changesOf(const std::function<void()>& job)
{
    std::vector<Change> changes;
    Plan plan;
    plan.changes = &changes;
    if (!run(plan, answering(job)).ended)
        changes.clear();
    return changes;
}

std::optional<int> interruptAt(int stage, const std::function<int()>& job, const std::function<void()>& meanwhile)
{
    Plan plan;
    plan.stage = stage;
    plan.meanwhile = meanwhile;
    const Outcome outcome = stage > 0 ? run(plan, job) : Outcome{};
    return outcome.reached ? outcome.answer : std::nullopt;
}

}
