#pragma once

// Keeps the random driver away from everything but its own files. The driver clicks every
// command, and the program walks up to any folder and deletes, trashes, renames and changes
// the owner of what it shows, so it must not run with root's rights or the user's: started as
// root, the work is done by a child process that has become the nobody account, in a folder
// of its own inside one that only root may list. The parent waits for the child, removes both
// folders and answers the child's end.
namespace MonkeyJail {

enum class Role {
    Driver,      // this process is the child: run the driver (TMPDIR names its folder)
    Finished,    // this process is the parent, the child has ended: exitCode is its answer
};

Role enter(int& exitCode);

// Not root: nobody to become. The answer CTest counts as skipped.
inline constexpr int kNotRoot = 77;

}
