/*
 * Records what it is asked to open or print and answers with results set beforehand, launching
 * nothing.
 */
#include "platform/FakeLauncher.h"

int FakeLauncher::openDocument(const QString& path)
{
    opened.append(path);
    return openResult;
}

int FakeLauncher::openWith(const QString& application, const QString& path)
{
    // Each call adds two entries, the application and then the path.
    openedWith << application << path;
    return openResult;
}

int FakeLauncher::printDocument(const QString& path, int timeoutMs, QString& message)
{
    Q_UNUSED(timeoutMs);
    printed.append(path);
    if (printResult != 0)
        message = printMessage;
    return printResult;
}
