#include "processes/TimedProcess.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace TimedProcess {

namespace {

// Keeps what fits and drops the rest, so a program that floods its output cannot fill memory.
void appendOutputCapped(QByteArray& buffer, const QByteArray& more)
{
    const qsizetype room = kMaxOutput - buffer.size();
    if (room > 0)
        buffer.append(more.left(room));
}

}

Result run(const QString& program, const QStringList& arguments, const QHash<QString, QString>& environment,
           int timeLimitMs)
{
    Result result;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    // Its own group: at the time limit one kill reaches every process it started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });

    QEventLoop loop;
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    // A coarse timer may fire 5 % early; the program gets its whole time.
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop,
                     [&] { appendOutputCapped(result.out, process.readAllStandardOutput()); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop,
                     [&] { appendOutputCapped(result.err, process.readAllStandardError()); });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });

    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1) && process.state() == QProcess::NotRunning) {
        result.end = End::NotStarted;
        return result;
    }
    const qint64 pid = process.processId();
    limit.start(timeLimitMs);
    if (process.state() != QProcess::NotRunning)
        loop.exec();

    if (timedOut && process.state() != QProcess::NotRunning) {
        // The leader is not reaped yet, so its id still names this group and no other.
        if (pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        process.waitForFinished(-1);
        result.end = End::TimedOut;
        return result;
    }
    appendOutputCapped(result.out, process.readAllStandardOutput());
    appendOutputCapped(result.err, process.readAllStandardError());
    if (process.exitStatus() == QProcess::CrashExit) {
        result.end = End::Crashed;
        return result;
    }
    result.end = End::Exited;
    result.exitCode = process.exitCode();
    return result;
}

}
