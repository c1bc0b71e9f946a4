#include "processes/GroupProcess.h"

#include "formats/ResultCodes.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool hasNul(const QByteArray& bytes)
{
    return bytes.contains('\0');
}

}

GroupProcess::GroupProcess(qsizetype keep)
    : m_keep(keep)
{
}

GroupProcess::~GroupProcess()
{
    if (m_started && m_process.state() != QProcess::NotRunning) {
        signalGroup(SIGKILL);
        m_process.waitForFinished(kGraceMs);
    }
}

int GroupProcess::start(const QByteArray& program, const QList<QByteArray>& arguments)
{
    if (m_started || !program.startsWith('/') || hasNul(program)
        || std::any_of(arguments.cbegin(), arguments.cend(), hasNul))
        return ResultCodes::kParamErr;
    // The child runs the program itself, so the file system's bytes arrive unchanged: QProcess
    // would pass its texts encoded again, and a name that is no UTF-8 would reach the program
    // as another path. QProcess still watches the child and reads its output.
    if (::access(program.constData(), X_OK) != 0) {
        struct stat info {};
        if (::stat(program.constData(), &info) != 0)
            return ResultCodes::fromErrno(errno);
        return ResultCodes::kAccessDenied;
    }
    m_argumentBytes.clear();
    m_argumentBytes.append(program);
    m_argumentBytes.append(arguments);
    m_argv.clear();
    for (QByteArray& bytes : m_argumentBytes)
        m_argv.push_back(bytes.data());
    m_argv.push_back(nullptr);
    m_process.setProgram(QFile::decodeName(program));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    // A session of its own: one signal to the group reaches everything the program started,
    // and a terminal the program was started from is never asked for input. Only calls that
    // are safe after fork; an exec that fails here ends the child rather than let QProcess run
    // its own, re-encoded path.
    char* const* argv = m_argv.data();
    m_process.setChildProcessModifier([argv] {
        static_cast<void>(::setsid());
        ::execv(argv[0], argv);
        ::_exit(127);
    });
    m_process.start(QIODevice::ReadOnly);
    if (!m_process.waitForStarted(-1) && m_process.error() == QProcess::FailedToStart)
        return ResultCodes::kAccessDenied;
    m_group = m_process.processId();
    m_started = true;
    return 0;
}

bool GroupProcess::wait(int ms)
{
    if (!m_started)
        return true;
    if (m_process.state() != QProcess::NotRunning) {
        if (m_ending && !m_finalKill && m_endingSince.elapsed() >= kGraceMs) {
            signalGroup(SIGKILL);
            m_finalKill = true;
        }
        m_process.waitForReadyRead(ms);
        take();
        if (m_process.state() != QProcess::NotRunning)
            return false;
    }
    take();
    if (m_ending && !m_finalKill) {
        // What ignored SIGTERM or outlived the program: while any of it lives the group's id
        // cannot be given to another process.
        signalGroup(SIGKILL);
        m_finalKill = true;
    }
    return true;
}

void GroupProcess::endGroup()
{
    if (!m_started || m_ending)
        return;
    m_ending = true;
    m_endingSince.start();
    signalGroup(SIGTERM);
}

int GroupProcess::exitCode() const
{
    if (!m_started || m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

void GroupProcess::take()
{
    const QByteArray more = m_process.readAll();
    const qsizetype room = m_keep - m_output.size();
    if (room > 0)
        m_output.append(more.left(room));
}

void GroupProcess::signalGroup(int number)
{
    // A program running under another user's rights may refuse (EPERM); it then ends by itself.
    if (m_group > 0)
        ::kill(-static_cast<pid_t>(m_group), number);
}
