/*
 * Splits the run into two processes so that the random use happens under the nobody account.
 * enter() has to start as root: it makes an outer folder with an inner one and forks. The child
 * takes over the inner folder, gives up root and returns Role::Driver, leaving exitCode untouched.
 * The parent waits, removes the folders and returns Role::Finished with the child's result in
 * exitCode.
 */
#include "MonkeyJail.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace MonkeyJail {

namespace {

// Read inside a signal handler, hence the type; while it is 0, endChild() kills nothing.
volatile sig_atomic_t g_child = 0;

// CTest's timeout and a Ctrl+C end the parent: the child goes with it, and the parent still
// removes the folders once the child is gone.
void endChild(int)
{
    if (g_child > 0)
        kill(static_cast<pid_t>(g_child), SIGKILL);
}

bool becomeNobody(const std::string& folder)
{
    uid_t uid = 65534;
    gid_t gid = 65534;
    if (const passwd* entry = getpwnam("nobody")) {
        uid = entry->pw_uid;
        gid = entry->pw_gid;
    }
    // Root's rights are needed for each step up to setuid(), so the folder comes first, then the
    // groups, and the user last.
    if (chown(folder.c_str(), uid, gid) != 0 || chmod(folder.c_str(), 0700) != 0)
        return false;
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
        return false;
    // A change of user makes the process undumpable, which the leak checker's look at its own
    // threads needs; and it clears the death signal, set again here.
    prctl(PR_SET_DUMPABLE, 1);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    return setenv("TMPDIR", folder.c_str(), 1) == 0 && chdir(folder.c_str()) == 0;
}

}

Role enter(int& exitCode)
{
    if (geteuid() != 0) {
        std::fprintf(stderr, "monkey: runs only as root, which it gives up for an account of its own "
                             "so that no command it clicks can reach the user's files; skipped\n");
        exitCode = kNotRoot;
        return Role::Finished;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string outer = std::string(tmp && *tmp ? tmp : "/tmp") + "/pendrimory-monkey-XXXXXX";
    // With 0711 the nobody account can pass through to the inner folder but not list the outer
    // one.
    if (mkdtemp(outer.data()) == nullptr || chmod(outer.c_str(), 0711) != 0) {
        std::fprintf(stderr, "monkey: no folder for the run: %s\n", std::strerror(errno));
        exitCode = 1;
        return Role::Finished;
    }
    const std::string inner = outer + "/run";
    if (mkdir(inner.c_str(), 0700) != 0) {
        std::fprintf(stderr, "monkey: no folder for the run: %s\n", std::strerror(errno));
        exitCode = 1;
        return Role::Finished;
    }
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!becomeNobody(inner)) {
            std::fprintf(stderr, "monkey: could not become the nobody account: %s\n", std::strerror(errno));
            _exit(1);
        }
        return Role::Driver;
    }
    if (child < 0) {
        std::fprintf(stderr, "monkey: fork failed: %s\n", std::strerror(errno));
        exitCode = 1;
        return Role::Finished;
    }
    g_child = child;
    std::signal(SIGTERM, endChild);
    std::signal(SIGINT, endChild);
    std::signal(SIGHUP, endChild);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::error_code error;
    std::filesystem::remove_all(outer, error);
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "monkey: the driver died of signal %d\n", WTERMSIG(status));
        // The shell's convention: SIGKILL, signal 9, gives 137.
        exitCode = 128 + WTERMSIG(status);
    } else {
        exitCode = WEXITSTATUS(status);
    }
    return Role::Finished;
}

}
