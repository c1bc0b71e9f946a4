/*
 * Writes the shell lines that leave a sleeping child's pid in a file, and reads /proc to tell
 * whether such a process still runs.
 */
#include "platform/support/ProcessWitness.h"

#include <QFile>
#include <QString>

QByteArray ProcessWitness::sleepingChild(const QByteArray& pidFile)
{
    const QByteArray written = '"' + pidFile + '"';
    const QByteArray writing = '"' + pidFile + ".new\"";
    return "sleep 300 &\necho $! > " + writing + "\nmv " + writing + ' ' + written + "\nwait\nwait\n";
}

bool ProcessWitness::gone(const QByteArray& pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The state follows the command name, which may hold ')' itself.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // The state letter stands two bytes after the last ')': in "7 (sh) Z 1" that is the Z.
    return close < 0 || line.mid(close + 2, 1) == "Z";
}
