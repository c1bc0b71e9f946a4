/*
 * Supplies the shared process table, a Linux one built on first use, and the in-memory table that
 * tests fill by hand. The fake answers from a hash of records and a separate set of hidden pids;
 * setHidden takes a pid that has no record.
 */
#include "processes/ProcessTable.h"

#include "processes/LinuxProcessTable.h"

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

// QHash keeps no order, so the whole table is scanned for the smallest pid above the given one.
// With pids 7, 3 and 12, asking 0 gives 3, 3 gives 7, and 12 gives 0.
qint64 FakeProcessTable::nextPid(qint64 pid) const
{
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
    // Counts a call even when the process already has the wanted state.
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

void FakeProcessTable::setHidden(qint64 pid, bool hidden)
{
    if (hidden)
        m_hidden.insert(pid);
    else
        m_hidden.remove(pid);
}
