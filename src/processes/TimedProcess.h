#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Runs a program with an argument list (never through a shell) in a process group of its own,
// while the event loop keeps turning, and kills the whole group with SIGKILL when the time
// limit passes, so nothing it started outlives it. Standard input is empty.
namespace TimedProcess {

enum class End {
    Exited,       // ended by itself; exitCode holds its status
    Crashed,      // ended by a signal
    NotStarted,   // could not be started (missing, not executable)
    TimedOut,     // killed, with its group, at the time limit
};

struct Result {
    End end = End::NotStarted;
    int exitCode = -1;
    QByteArray out;     // standard output, at most kMaxOutput bytes
    QByteArray err;     // standard error, at most kMaxOutput bytes
};

inline constexpr qsizetype kMaxOutput = 1 << 20;

// environment is added to the program's own environment.
Result run(const QString& program, const QStringList& arguments, const QHash<QString, QString>& environment,
           int timeLimitMs);

}
