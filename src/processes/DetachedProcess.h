#pragma once

#include <QByteArray>
#include <QList>

// Starts a program given by absolute path with an argument list (never through a shell) that
// lives on by itself: in a session of its own, not our child, so nothing waits for it. Paths
// and arguments are the file system's bytes and arrive unchanged.
namespace DetachedProcess {

// True once the program runs; false when it could not be started (missing, not executable,
// a NUL in a byte string). workingFolder "" keeps ours.
bool start(const QByteArray& program, const QList<QByteArray>& arguments, const QByteArray& workingFolder = {});

}
