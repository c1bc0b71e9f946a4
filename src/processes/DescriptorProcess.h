#pragma once

#include <QByteArray>
#include <QList>

// Runs a program given by absolute path with an argument list (never through a shell), its
// standard input and output the descriptors given, and waits for it. No other descriptor of
// ours reaches it. Blocks the calling thread until the program ends.
namespace DescriptorProcess {

struct Result {
    bool started = false;
    bool exited = false;    // ended by itself (else by a signal)
    int exitCode = -1;
    QByteArray err;         // its standard error, at most kMaxError bytes
};

inline constexpr qsizetype kMaxError = 64 * 1024;

Result run(const QByteArray& program, const QList<QByteArray>& arguments, int inputFd, int outputFd);

}
