#include "platform/GroupProcess.h"

#include "formats/ResultCodes.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// QProcess takes text and encodes it again; bytes that do not come back the same would reach
// the program as another path, so they are refused instead.
bool asText(const QByteArray& bytes, QString& text)
{
    if (bytes.contains('\0'))
        return false;
    text = QFile::decodeName(bytes);
    return QFile::encodeName(text) == bytes;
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
    if (m_started || !program.startsWith('/'))
        return ResultCodes::kParamErr;
    QString programText;
    if (!asText(program, programText))
        return ResultCodes::kParamErr;
    QStringList texts;
    for (const QByteArray& argument : arguments) {
        QString text;
        if (!asText(argument, text))
            return ResultCodes::kParamErr;
        texts << text;
    }
    m_process.setProgram(programText);
    m_process.setArguments(texts);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    // A session of its own: one signal to the group reaches everything the program started,
    // and a terminal the program was started from is never asked for input.
    m_process.setChildProcessModifier([] { static_cast<void>(::setsid()); });
    m_process.start(QIODevice::ReadOnly);
    if (!m_process.waitForStarted(-1) && m_process.error() == QProcess::FailedToStart) {
        struct stat info {};
        if (::stat(program.constData(), &info) != 0)
            return ResultCodes::fromErrno(errno);
        return ResultCodes::kAccessDenied;
    }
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
