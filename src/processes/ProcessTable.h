#pragma once

#include "platform/Installable.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

// What the system tells about running processes, keyed by process id. The real table reads
// /proc; tests install a FakeProcessTable.
struct ProcessRecord {
    QString name;
    QByteArray type = "APPL";        // four characters
    QByteArray creator = "????";     // four characters; the system knows no creator codes
    qint64 launchTicks = 0;          // start, in 1/60 s since the system started
    qint64 activeTicks = 0;          // processor time used, in 1/60 s
    qint64 launcherPid = 0;
    qint64 residentBytes = 0;
    QString executable;              // the program file
};

class ProcessTable : public Installable<ProcessTable> {
public:
    virtual ~ProcessTable() = default;

    virtual qint64 currentPid() const = 0;
    virtual bool record(qint64 pid, ProcessRecord& out) const = 0;   // false: no such process
    virtual qint64 nextPid(qint64 pid) const = 0;                      // 0 after the last; 0 asks for the first
    virtual qint64 tickCount() const = 0;                              // 1/60 s since the system started
    // A process is hidden when every window it shows is minimised; false: no such process.
    virtual bool isVisible(qint64 pid, bool& visible) const = 0;
    virtual bool setVisible(qint64 pid, bool visible) = 0;
    // Raises and activates the process's windows; only our own process can be brought forward.
    virtual bool bringToFront(qint64 pid) = 0;

    static ProcessTable& standard();
};

// Processes that tests add by hand; it installs itself while it lives.
class FakeProcessTable : public ProcessTable {
public:
    FakeProcessTable() { install(this); }

    qint64 currentPid() const override { return m_current; }
    bool record(qint64 pid, ProcessRecord& out) const override;
    qint64 nextPid(qint64 pid) const override;
    qint64 tickCount() const override { return m_ticks; }
    bool isVisible(qint64 pid, bool& visible) const override;
    bool setVisible(qint64 pid, bool visible) override;
    bool bringToFront(qint64 pid) override;

    void add(qint64 pid, const ProcessRecord& record) { m_records.insert(pid, record); }
    void setCurrentPid(qint64 pid) { m_current = pid; }
    void setTickCount(qint64 ticks) { m_ticks = ticks; }
    void setHidden(qint64 pid, bool hidden);
    int showCalls() const { return m_showCalls; }
    qint64 broughtToFront() const { return m_brought; }

private:
    QHash<qint64, ProcessRecord> m_records;
    QSet<qint64> m_hidden;
    qint64 m_current = 0;
    qint64 m_ticks = 0;
    int m_showCalls = 0;
    qint64 m_brought = 0;
};
