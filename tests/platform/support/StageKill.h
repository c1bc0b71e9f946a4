#pragma once

#include <functional>

// Runs a job in a child process under ptrace and kills it with SIGKILL just before one of its
// changes to the file system: a name made (a file created, a folder, a link), renamed or
// removed, or an extended attribute set or removed. The bytes a job writes go to files it has
// named itself, so these are the moments a kill can part what belongs together.
namespace StageKill {

// How many such changes the job makes when it runs to its end; -1 when it could not be traced
// or did not end by itself.
int countStages(const std::function<void()>& job);

// Runs the job, killed just before its stage-th change (counted from 1); true when it died
// there, false when it ended before or could not be traced.
bool killAt(int stage, const std::function<void()>& job);

}
