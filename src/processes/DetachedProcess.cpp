#include "processes/DetachedProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace DetachedProcess {

namespace {

bool hasNul(const QByteArray& bytes)
{
    return bytes.contains('\0');
}

}

bool start(const QByteArray& program, const QList<QByteArray>& arguments, const QByteArray& workingFolder)
{
    if (!program.startsWith('/') || hasNul(program) || hasNul(workingFolder)
        || std::any_of(arguments.cbegin(), arguments.cend(), hasNul))
        return false;
    // Everything the children need is made now: after fork only calls that are safe there.
    QList<QByteArray> words{program};
    words += arguments;
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const char* folder = workingFolder.isEmpty() ? nullptr : workingFolder.constData();

    // The program's exec closes the pipe; a failure writes its errno into it first.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        // The middle process ends at once, so the program is no child of ours to wait for.
        const pid_t started = ::fork();
        if (started == 0) {
            if (folder == nullptr || ::chdir(folder) == 0)
                ::execv(program.constData(), argv.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t n = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(started < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n = 0;
    do {
        n = ::read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

}
