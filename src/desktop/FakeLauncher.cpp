/*
 * Records requests to open or print and answers preset results without starting a program.
 */
#include "desktop/FakeLauncher.h"

#include <QFile>

int FakeLauncher::openDocument(const QString& path)
{
    opened.append(path);
    return openResult;
}

int FakeLauncher::openWith(const QByteArray& application, const QByteArray& path)
{
    // Each call adds two entries, so call n (from 0) starts at index 2n in both lists.
    openedWith << QFile::decodeName(application) << QFile::decodeName(path);
    openedWithBytes << application << path;
    return openResult;
}

int FakeLauncher::printDocument(const QString& path, int timeoutMs, QString& message)
{
    Q_UNUSED(timeoutMs);
    printed.append(path);
    // On success the caller's message stays untouched.
    if (printResult != 0)
        message = printMessage;
    return printResult;
}
