#include "commands/BatchShellScript.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "processes/GroupProcess.h"
#include "processes/PrivilegedLauncher.h"

#include <QCoreApplication>

#include <exception>

namespace {

constexpr int kLaunchSource = 11;                  // "The item '<name>' couldn't be launched, "
constexpr qsizetype kOutputBytes = 200;
constexpr qsizetype kShortestOutput = 5;           // less is a stray line end, not a message
constexpr int kWaitSliceMs = 50;                   // as often as the stop keys are looked at

}

QString BatchShellScript::getAutherr(int err)
{
    if (err == PrivilegedLauncher::kCanceled)
        return QStringLiteral("The authorization couldn't take place. (%1)").arg(err);
    return QStringLiteral("The authorization couldn't take place,  (%1)").arg(err);
}

QString BatchShellScript::run(const FolderItem& item, bool useAuth)
{
    m_started = false;
    m_stopped = false;
    m_failure = 0;
    try {
        const QList<QByteArray> arguments{item.nativePath()};
        GroupProcess process(kOutputBytes);
        return useAuth ? runPrivileged(process, arguments) : runPlain(process, arguments);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("BatchShellScript.run"));
        m_failure = ResultCodes::kIOError;
        return {};
    }
}

QString BatchShellScript::runPrivileged(GroupProcess& process, const QList<QByteArray>& arguments)
{
    const int refused = vantryFolders().checkPrivilegedFile(m_script);
    if (refused == ResultCodes::kFileNotFound) {
        m_failure = refused;
        return MacErrors::MreturnTextForErrNumber(refused, kLaunchSource, m_script);
    }
    // Anyone else who can change the script could have it run as root.
    if (refused != 0) {
        m_failure = refused;
        return getAutherr(refused);
    }
    PrivilegedLauncher& launcher = PrivilegedLauncher::current();
    if (const int error = launcher.start(process, m_script.nativePath(), arguments); error != 0) {
        m_failure = error;
        return getAutherr(error);
    }
    m_started = true;
    waitFor(process);
    if (m_stopped)
        return {};
    if (const int error = launcher.authorization(process); error != 0) {
        m_failure = error;
        return getAutherr(error);
    }
    return QString::fromUtf8(process.output());
}

QString BatchShellScript::runPlain(GroupProcess& process, const QList<QByteArray>& arguments)
{
    const int error = m_script.isNil() ? ResultCodes::kFileNotFound : process.start(m_script.nativePath(), arguments);
    if (error != 0) {
        m_failure = error;
        return MacErrors::MreturnTextForErrNumber(error, kLaunchSource, m_script);
    }
    m_started = true;
    waitFor(process);
    if (m_stopped || process.output().size() < kShortestOutput)
        return {};
    return QString::fromUtf8(process.output());
}

void BatchShellScript::waitFor(GroupProcess& process)
{
    // The window keeps drawing between the slices, and the stop keys are read as between items.
    while (!process.wait(kWaitSliceMs)) {
        if (!process.ending() && globalrunning::GCancel(false)) {
            m_stopped = true;
            process.endGroup();
        }
        // Only the window's drawing: a click or key taken here could start a second job.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
