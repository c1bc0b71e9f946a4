/*
 * Answers questions about running processes from /proc, and shows, hides or raises windows for
 * this process alone. Times are given in sixtieths of a second, both for a process's launch and
 * for the current count, so the two can be subtracted. A fake table follows the same contract from
 * records held in memory, keeping note of what it was asked to do.
 */
#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

#include <time.h>
#include <unistd.h>

namespace {

constexpr qint64 kTicksPerSecond = 60;

// Empty when the file cannot be opened, as when the process has ended meanwhile; record() then
// finds no brackets and fails.
QByteArray readProcFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

qint64 clockTicksToTicks(qint64 clockTicks)
{
    const long perSecond = sysconf(_SC_CLK_TCK);
    // Multiplies before dividing to keep the fraction: 250 clock ticks at 100 a second give 150.
    return perSecond > 0 ? clockTicks * kTicksPerSecond / perSecond : 0;
}

// True only when there is at least one visible window and each visible one is minimized; a program
// with no window to show does not count as hidden.
bool ownWindowsHidden()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    bool shown = false;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        if (!(window->windowStates() & Qt::WindowMinimized))
            return false;
        shown = true;
    }
    return shown;
}

class LinuxProcessTable : public ProcessTable {
public:
    qint64 currentPid() const override { return getpid(); }

    bool record(qint64 pid, ProcessRecord& out) const override
    {
        if (pid <= 0)
            return false;
        const QByteArray stat = readProcFile(pid, "stat");
        // "pid (comm) state ppid ...": the name may hold blanks and brackets, so cut at the last ")".
        const qsizetype open = stat.indexOf('(');
        const qsizetype close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            return false;
        // The 2 skips the bracket and the blank after it, so the state comes first.
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        // fields[0] is field 3 (state): ppid 4, utime 14, stime 15, starttime 22, rss 24.
        if (fields.size() < 22)
            return false;
        // Filled aside, so out stays untouched when the function returns false.
        ProcessRecord found;
        found.name = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
        found.launcherPid = fields[1].toLongLong();
        // A field's index is its number less 3: utime 14 is at 11, stime 15 at 12, starttime 22 at
        // 19.
        found.activeTicks = clockTicksToTicks(fields[11].toLongLong() + fields[12].toLongLong());
        found.launchTicks = clockTicksToTicks(fields[19].toLongLong());
        // The kernel counts this field in pages, not bytes.
        found.residentBytes = fields[21].toLongLong() * sysconf(_SC_PAGESIZE);
        found.executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        out = found;
        return true;
    }

    // Finds the smallest pid above the given one, or 0 when there is none, so a walk starts at 0
    // and ends at 0. The entries come sorted as text, where 40 stands before 9, so all of them are
    // compared as numbers.
    qint64 nextPid(qint64 pid) const override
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

    qint64 tickCount() const override
    {
        // This clock runs from boot and goes on through suspend, as the start time in stat does,
        // so launchTicks can be compared with it.
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return qint64(now.tv_sec) * kTicksPerSecond + qint64(now.tv_nsec) * kTicksPerSecond / 1000000000;
    }

    bool isVisible(qint64 pid, bool& visible) const override
    {
        if (pid == currentPid()) {
            visible = !ownWindowsHidden();
            return true;
        }
        if (!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            return false;
        visible = true;   // other programs' windows are the window manager's business
        return true;
    }

    // Only this process's windows can be changed. Without a GUI application there is nothing to
    // do, and that counts as success.
    bool setVisible(qint64 pid, bool visible) override
    {
        if (pid != currentPid())
            return false;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
            return true;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible())
                continue;
            // Changes the minimized bit alone, so a maximized window is still maximized when it
            // comes back.
            if (visible)
                window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            else
                window->setWindowStates(window->windowStates() | Qt::WindowMinimized);
        }
        return true;
    }

    bool bringToFront(qint64 pid) override
    {
        if (pid != currentPid() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
            return false;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible())
                continue;
            window->raise();
            // Raising alone changes the stacking order; the keyboard focus has to be asked for
            // separately.
            window->requestActivate();
        }
        return true;
    }
};

}

ProcessTable& ProcessTable::standard()
{
    static LinuxProcessTable real;
    return real;
}

bool FakeProcessTable::record(qint64 pid, ProcessRecord& out) const
{
    const auto found = m_records.constFind(pid);
    if (found == m_records.constEnd())
        return false;
    out = *found;
    return true;
}

qint64 FakeProcessTable::nextPid(qint64 pid) const
{
    // 0 stands for nothing found yet, and is also the answer at the end of the table.
    qint64 next = 0;
    for (auto it = m_records.constBegin(); it != m_records.constEnd(); ++it) {
        if (it.key() > pid && (next == 0 || it.key() < next))
            next = it.key();
    }
    return next;
}

bool FakeProcessTable::isVisible(qint64 pid, bool& visible) const
{
    if (!m_records.contains(pid))
        return false;
    visible = !m_hidden.contains(pid);
    return true;
}

bool FakeProcessTable::setVisible(qint64 pid, bool visible)
{
    if (!m_records.contains(pid))
        return false;
    // Counts each call for a known pid, even one that leaves its state as it was.
    ++m_showCalls;
    setHidden(pid, !visible);
    return true;
}

bool FakeProcessTable::bringToFront(qint64 pid)
{
    if (!m_records.contains(pid))
        return false;
    m_brought = pid;
    return true;
}

// Does not ask whether the pid has a record; isVisible() checks that first.
void FakeProcessTable::setHidden(qint64 pid, bool hidden)
{
    if (hidden)
        m_hidden.insert(pid);
    else
        m_hidden.remove(pid);
}
