#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QProcess;

// strace following this very process, all its threads: what the code under test asks the
// system about a path while the watch runs. Needs strace and the right to trace this process;
// isWatching() says whether it got both.
class SyscallWatch {
public:
    struct Call {
        QString name;            // "openat", "statx", ...
        bool byDescriptor;       // through a descriptor open on the path, not by its name
        QByteArray line;         // as strace wrote it, for a failure's message
    };

    SyscallWatch();
    ~SyscallWatch();
    SyscallWatch(const SyscallWatch&) = delete;
    SyscallWatch& operator=(const SyscallWatch&) = delete;

    bool isWatching() const;
    // Ends the watch; then calls() answers.
    void stop();
    // The calls that named path or worked on a descriptor open on it, in order.
    QList<Call> calls(const QByteArray& path) const;
    // Those that named it: opens, stats, access checks.
    static qsizetype byName(const QList<Call>& calls);
    static qsizetype opens(const QList<Call>& calls);
    static QString describe(const QList<Call>& calls);

private:
    std::unique_ptr<QProcess> m_strace;
    QString m_log;
    QByteArray m_lines;
    bool m_watching = false;
};
