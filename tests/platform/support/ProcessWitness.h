#pragma once

#include <QByteArray>

// The processes a test has a program under test start, and what the system says of them.
namespace ProcessWitness {

// Shell lines that start a child sleeping for minutes, write its pid to pidFile (a shell word,
// quoted here; written whole through a rename) and wait for it: the process to look for later.
QByteArray sleepingChild(const QByteArray& pidFile);

// True once the system no longer lists the process, or lists it only as a zombie no one has
// reaped yet.
bool gone(const QByteArray& pid);

// A script's first lines for each way it may meet SIGTERM: ended by it, or ignoring it (then
// only SIGKILL ends it).
struct TermCase {
    const char* name;
    QByteArray trap;
};
inline const TermCase kTermCases[] = {{"ends on SIGTERM", ""}, {"ignores SIGTERM", "trap '' TERM\n"}};

}
