/*
 * Answers questions about processes by reading /proc afresh on each call, with nothing kept
 * between calls. A caller can walk the processes by feeding each pid from nextPid back in,
 * starting at 0, and ask record for the details. A process may end between the two calls, so
 * record can fail for a pid just returned. Times come out in sixtieths of a second.
 */
#include "processes/LinuxProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <time.h>
#include <unistd.h>

namespace {

constexpr qint64 kTicksPerSecond = 60;

QByteArray readProcFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Multiplies before dividing so that fractions of a second survive: at 100 clock ticks per second,
// 250 becomes 250 * 60 / 100 = 150, while dividing first would give 120.
qint64 clockTicksToTicks(qint64 clockTicks)
{
    const long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? clockTicks * kTicksPerSecond / perSecond : 0;
}

}

qint64 LinuxProcessTable::currentPid() const
{
    return getpid();
}

bool LinuxProcessTable::record(qint64 pid, ProcessRecord& out) const
{
    if (pid <= 0)
        return false;
    const QByteArray stat = readProcFile(pid, "stat");
    // "pid (comm) state ppid ...": the name may hold blanks and brackets, so cut at the last ")".
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    // Skips the bracket and the blank after it. Field n then lands at index n - 3, so rss (24) is
    // fields[21] and 22 entries are needed.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // fields[0] is field 3 (state): ppid 4, utime 14, stime 15, starttime 22, rss 24.
    if (fields.size() < 22)
        return false;
    ProcessRecord found;
    found.name = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
    found.launcherPid = fields[1].toLongLong();
    found.activeTicks = clockTicksToTicks(fields[11].toLongLong() + fields[12].toLongLong());
    found.launchTicks = clockTicksToTicks(fields[19].toLongLong());
    found.residentBytes = fields[21].toLongLong() * sysconf(_SC_PAGESIZE);
    found.executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    out = found;
    return true;
}

// Entries come sorted as text (100, 12, 3), so all are compared and the smallest above pid is
// kept: after 3 comes 12. 0 means none is left.
qint64 LinuxProcessTable::nextPid(qint64 pid) const
{
    qint64 next = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        if (number && candidate > pid && (next == 0 || candidate < next))
            next = candidate;
    }
    return next;
}

qint64 LinuxProcessTable::tickCount() const
{
    // This clock counts time asleep too, as starttime does, so subtracting a launchTicks gives the
    // process's age.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * kTicksPerSecond + qint64(now.tv_nsec) * kTicksPerSecond / 1000000000;
}

bool LinuxProcessTable::isVisible(qint64 pid, bool& visible) const
{
    if (pid != currentPid() && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
        return false;
    visible = true;   // other programs' windows are the window manager's business
    return true;
}

bool LinuxProcessTable::setVisible(qint64 pid, bool visible)
{
    Q_UNUSED(visible);
    return pid == currentPid();
}

bool LinuxProcessTable::bringToFront(qint64 pid)
{
    Q_UNUSED(pid);
    return false;
}
