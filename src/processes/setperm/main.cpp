// pendrimory-setperm: the one program the permissions editor runs with administrator rights
// (through pkexec). It takes only a chmod or chown of absolute paths, in a fixed argument form,
// and changes them through system calls; no shell, no other program.
//   exit 0: every change made; 1: some failed (one "ERR <errno name> <path>" line each);
//   2: the arguments were refused and nothing was changed.

#include "SetPermRules.h"

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// The walk holds a descriptor per folder on its way down: a deep tree may take more than the
// soft limit a session starts with.
void allowAllDescriptors()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    SetPermRules::Change change;
    std::vector<std::string> paths;
    const std::string refusal = SetPermRules::parseArguments(arguments, change, paths);
    if (!refusal.empty()) {
        std::fprintf(stderr,
                     "pendrimory-setperm: %s\n"
                     "usage: pendrimory-setperm chmod [--recursive] MODE -- PATH...\n"
                     "       pendrimory-setperm chown [--recursive] OWNER|- GROUP|- -- PATH...\n",
                     refusal.c_str());
        return 2;
    }
    allowAllDescriptors();
    std::vector<SetPermRules::Failure> failures;
    for (const std::string& path : paths)
        SetPermRules::apply(change, path, failures);
    for (const SetPermRules::Failure& failure : failures)
        std::printf("%s\n", SetPermRules::failureLine(failure).c_str());
    return std::fflush(stdout) != 0 || !failures.empty() ? 1 : 0;
}
