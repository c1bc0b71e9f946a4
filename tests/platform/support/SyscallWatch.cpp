/*
 * Attaches strace to the running process, has it log file and descriptor calls, and picks out of
 * that log those that touch a given path. The constructor waits until strace holds the threads or
 * gives up, leaving isWatching() false. stop() ends strace and loads the log into m_lines, which
 * calls() searches, so calls() finds nothing before stop(). The static helpers count or print the
 * list that calls() returned.
 */
#include "platform/support/SyscallWatch.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Every thread of this process has a tracer.
bool allTraced()
{
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return false;
    for (const QString& thread : threads) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(thread));
        // A thread may end between the listing and this open; it then needs no tracer and is
        // passed over.
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("TracerPid:") && line.mid(10).trimmed() == "0")
                return false;
        }
    }
    return true;
}

}

SyscallWatch::SyscallWatch()
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        return;
    m_log = QDir::tempPath() + QStringLiteral("/syscallwatch-%1.log").arg(getpid());
    QFile::remove(m_log);
    // Where the system lets only a process's ancestors trace it, this one allows its child.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    m_strace = std::make_unique<QProcess>();
    m_strace->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f takes in the other threads, and -y writes each descriptor with its path, as in 3</tmp/a>,
    // which calls() relies on.
    m_strace->start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-s"),
                             QStringLiteral("4096"), QStringLiteral("-e"), QStringLiteral("trace=%file,%desc"),
                             QStringLiteral("-o"), m_log, QStringLiteral("-p"), QString::number(getpid())});
    if (!m_strace->waitForStarted(5000))
        return;
    const QDeadlineTimer deadline(10000);
    // A started strace has not yet attached, and calls made before it has would be missing from
    // the log.
    while (!allTraced()) {
        if (deadline.hasExpired() || m_strace->state() != QProcess::Running)
            return;
        QThread::msleep(5);
    }
    m_watching = true;
}

SyscallWatch::~SyscallWatch()
{
    stop();
    if (!m_log.isEmpty())
        QFile::remove(m_log);
}

bool SyscallWatch::isWatching() const
{
    return m_watching;
}

void SyscallWatch::stop()
{
    if (!m_strace)
        return;
    // SIGINT lets strace detach and finish its log while this process runs on; kill() is only for
    // one that does not end in time.
    if (m_strace->state() == QProcess::Running) {
        ::kill(pid_t(m_strace->processId()), SIGINT);
        if (!m_strace->waitForFinished(10000))
            m_strace->kill();
        m_strace->waitForFinished(5000);
    }
    // With the pointer gone, a second stop(), such as the destructor's, returns early and leaves
    // m_lines as it is.
    m_strace.reset();
    QFile log(m_log);
    if (log.open(QIODevice::ReadOnly))
        m_lines = log.readAll();
}

QList<SyscallWatch::Call> SyscallWatch::calls(const QByteArray& path) const
{
    QList<Call> found;
    // The closing mark belongs to the search, so "/tmp/a" does not match a call on "/tmp/ab".
    const QByteArray named = '"' + path + '"';
    const QByteArray opened = '<' + path + '>';
    for (QByteArray line : m_lines.split('\n')) {
        // "PID call(arguments) = result"; the second half of an interrupted call is skipped,
        // its first half counted.
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            line = line.mid(space + 1).trimmed();
        if (line.startsWith("<...") || line.startsWith("+++") || line.startsWith("---"))
            continue;
        const qsizetype open = line.indexOf('(');
        if (open <= 0)
            continue;
        // The result is cut off because -y puts a path there too: an open ending in ") =
        // 3</tmp/a>" must not match by its result. A call without a result keeps the whole rest of
        // its line.
        const qsizetype result = line.lastIndexOf(") = ");
        const QByteArray arguments = line.mid(open, result > open ? result - open : -1);
        if (arguments.contains(named))
            found.append({QString::fromLatin1(line.left(open)), false, line});
        else if (arguments.contains(opened))
            found.append({QString::fromLatin1(line.left(open)), true, line});
    }
    return found;
}

qsizetype SyscallWatch::byName(const QList<Call>& calls)
{
    return std::count_if(calls.cbegin(), calls.cend(), [](const Call& call) { return !call.byDescriptor; });
}

qsizetype SyscallWatch::opens(const QList<Call>& calls)
{
    return std::count_if(calls.cbegin(), calls.cend(), [](const Call& call) {
        // An O_PATH open yields a handle to the place only, not to the file's contents, so it is
        // not counted.
        return !call.byDescriptor && call.name.startsWith(QLatin1String("open")) && !call.line.contains("O_PATH");
    });
}

QString SyscallWatch::describe(const QList<Call>& calls)
{
    QStringList lines;
    for (const Call& call : calls)
        lines << QString::fromUtf8(call.line);
    return lines.join(QLatin1Char('\n'));
}
