/*
 * Hands files to other programs and turns the outcome into a result code. Opening a document tries
 * the desktop's opener tools and watches the started one for a limited time; opening with a given
 * application starts it detached, directly or through its launcher entry; printing waits for lp to
 * end. Each method accepts absolute paths only and turns exceptions into kNoTool, so none reach
 * the caller.
 */
#include "desktop/SystemLauncher.h"

#include "items/DesktopEntry.h"
#include "processes/DetachedProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

#include <sys/stat.h>

namespace {

constexpr int kWaitSliceMs = 20;

// A launcher entry names its program by path or by a name looked up on PATH.
QString findProgram(const QString& name)
{
    // A name with a slash must be absolute and executable: "bin/edit" gives an empty result
    // instead of being resolved against our current folder.
    if (name.contains(QLatin1Char('/')))
        return QDir::isAbsolutePath(name) && QFileInfo(name).isExecutable() ? name : QString();
    return QStandardPaths::findExecutable(name);
}

}

Launcher& Launcher::standard()
{
    static SystemLauncher real;
    return real;
}

int SystemLauncher::openDocument(const QString& path)
{
    try {
        // Absolute paths only: a name starting with "-" would read as an option.
        if (!QDir::isAbsolutePath(path))
            return kNoTool;
        const struct {
            const char* program;
            QStringList arguments;
        } openers[] = {
            {"gio", {QStringLiteral("open"), path}},
            {"xdg-open", {path}},
        };
        // The second opener is tried only when the first is not installed or does not start. Once
        // one runs, its answer is final, even a refusal.
        for (const auto& opener : openers) {
            const QString program = QStandardPaths::findExecutable(QLatin1String(opener.program));
            if (program.isEmpty())
                continue;
            // The opener's exit status tells whether any application took the file; a window
            // would be frozen while it decides, so events go on meanwhile.
            auto process = std::make_unique<QProcess>();
            process->setProgram(program);
            process->setArguments(opener.arguments);
            // With the null device there are no pipes to drain, so an opener that lives on cannot
            // stall on output nobody reads.
            process->setStandardInputFile(QProcess::nullDevice());
            process->setStandardOutputFile(QProcess::nullDevice());
            process->setStandardErrorFile(QProcess::nullDevice());
            process->start();
            if (!process->waitForStarted())
                continue;
            QElapsedTimer waited;
            waited.start();
            // waitForFinished also returns false when the process already ended during
            // processEvents, hence the separate state check. With 20 ms slices and the default
            // 5000 ms limit, this makes at most about 250 rounds. User input stays queued, so a
            // second click cannot start another opening from inside this one.
            while (!process->waitForFinished(kWaitSliceMs) && process->state() != QProcess::NotRunning
                   && waited.elapsed() < m_openerWaitMs)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (process->state() != QProcess::NotRunning) {
                // Still running: the opener runs the application itself. It must live on, so
                // its process object goes only when it ends.
                QProcess* running = process.release();
                QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
                return 0;
            }
            return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 ? 0 : kNoTool;
        }
        return kNoTool;
    } catch (...) {
        return kNoTool;
    }
}

int SystemLauncher::openWith(const QByteArray& application, const QByteArray& path)
{
    try {
        if (!application.startsWith('/') || !path.startsWith('/'))
            return kNoTool;
        // Anything but a launcher entry is taken as the program itself and gets the document as
        // its one argument; the regular file test keeps folders out.
        if (!application.endsWith(".desktop")) {
            struct stat info {};
            return ::stat(application.constData(), &info) == 0 && S_ISREG(info.st_mode)
                           && DetachedProcess::start(application, {path})
                       ? 0 : kNoTool;
        }
        DesktopEntry entry;
        QList<QList<QByteArray>> starts;
        if (DesktopEntry::read(application, entry) != 0 || !entry.isApplication()
            || entry.launchArguments({path}, starts) != 0)
            return kNoTool;
        // An entry whose TryExec program cannot be found counts as not installed, and nothing is
        // started.
        if (const QString tryExec = entry.value(QStringLiteral("TryExec"));
            !tryExec.isEmpty() && findProgram(tryExec).isEmpty())
            return kNoTool;
        const QByteArray workingFolder = QFile::encodeName(entry.value(QStringLiteral("Path")));
        // One entry may yield several command lines. They start in order and the first failure
        // ends the loop, so kNoTool can come back after earlier ones have started.
        for (QList<QByteArray> arguments : starts) {
            const QString program = findProgram(QFile::decodeName(arguments.takeFirst()));
            if (program.isEmpty() || !DetachedProcess::start(QFile::encodeName(program), arguments, workingFolder))
                return kNoTool;
        }
        return 0;
    } catch (...) {
        return kNoTool;
    }
}

int SystemLauncher::printDocument(const QString& path, int timeoutMs, QString& message)
{
    try {
        if (!QDir::isAbsolutePath(path))
            return kNoTool;
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        if (lp.isEmpty())
            return kNoTool;
        QProcess process;
        process.start(lp, {QStringLiteral("--"), path});
        // The limit applies to starting and to finishing separately, so the call can block for
        // almost twice timeoutMs.
        if (!process.waitForStarted(timeoutMs))
            return kNoTool;
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            // Waits for the killed lp to be gone before its process object is destroyed.
            process.waitForFinished();
            return kNoTool;
        }
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return 0;
        // message is set only on this path, when lp ran and failed; with the other results it
        // keeps the caller's value.
        message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return kToolRefused;
    } catch (...) {
        return kNoTool;
    }
}
