/*
 * Opens and prints documents by running desktop tools, looked up at each call. Opening is
 * detached, so 0 means only that the tool started, while printing waits for the outcome.
 * Exceptions are turned into kNoTool rather than passed to the caller.
 */
#include "platform/SystemLauncher.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

Launcher* g_current = nullptr;

}

Launcher& Launcher::current()
{
    static SystemLauncher real;
    return g_current != nullptr ? *g_current : real;
}

// The launcher is not owned: it must stay alive until another is set. nullptr brings back the
// built-in one.
void Launcher::setCurrent(Launcher* launcher)
{
    g_current = launcher;
}

int SystemLauncher::openDocument(const QString& path)
{
    try {
        // Absolute paths only: a name starting with "-" would read as an option.
        if (!QDir::isAbsolutePath(path))
            return kNoTool;
        // xdg-open gets its turn when gio is missing or cannot be started, not when a started gio
        // fails later.
        if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
            !gio.isEmpty() && QProcess::startDetached(gio, {QStringLiteral("open"), path}))
            return 0;
        if (const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
            !xdgOpen.isEmpty() && QProcess::startDetached(xdgOpen, {path}))
            return 0;
        return kNoTool;
    } catch (...) {
        return kNoTool;
    }
}

int SystemLauncher::openWith(const QString& application, const QString& path)
{
    try {
        if (!QDir::isAbsolutePath(application) || !QDir::isAbsolutePath(path))
            return kNoTool;
        // A .desktop file describes an application and is no program itself, so gio has to launch
        // it; other paths are run directly.
        if (application.endsWith(QLatin1String(".desktop"))) {
            const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
            return !gio.isEmpty() && QProcess::startDetached(
                                         gio, {QStringLiteral("launch"), application, path})
                       ? 0
                       : kNoTool;
        }
        return QProcess::startDetached(application, {path}) ? 0 : kNoTool;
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
        // The timeout applies to starting and to finishing separately, so with 5000 ms the two
        // waits can take nearly 10 seconds together.
        if (!process.waitForStarted(timeoutMs))
            return kNoTool;
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            // Waits for the killed process to end, so that the QProcess is not destroyed while it
            // still runs.
            process.waitForFinished();
            return kNoTool;
        }
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return 0;
        // Filled only when lp ran and did not succeed; the kNoTool returns leave message alone.
        message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return kToolRefused;
    } catch (...) {
        return kNoTool;
    }
}
