#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs a job in a child process under ptrace and kills it with SIGKILL just before one of its
// changes to the file system: a name made (a file created, a folder, a link), renamed or
// removed, or an extended attribute set or removed. The bytes a job writes go to files it has
// named itself, so these are the moments a kill can part what belongs together. The same
// moments are where another program may change what the job is working on: a job can also be
// held there while something else runs.
namespace StageKill {

// How many such changes the job makes when it runs to its end; -1 when it could not be traced
// or did not end by itself.
int countStages(const std::function<void()>& job);

// Runs the job, killed just before its stage-th change (counted from 1); true when it died
// there, false when it ended before or could not be traced.
bool killAt(int stage, const std::function<void()>& job);

// One change as the tracer saw it at the call's entry: the call and the path it makes,
// renames to or removes (a rename's or link's new name; empty for a call on a descriptor).
struct Change {
    std::string call;
    std::string path;
};
// The job's changes in order when it runs to its end; empty when it could not be traced or
// did not end by itself.
std::vector<Change> changesOf(const std::function<void()>& job);

// Runs the job, held just before its stage-th change while meanwhile runs in this process,
// another program to the job; then the job goes on. What the job answered, or nothing when it
// did not end by itself, could not be traced or made fewer changes.
std::optional<int> interruptAt(int stage, const std::function<int()>& job, const std::function<void()>& meanwhile);

}
