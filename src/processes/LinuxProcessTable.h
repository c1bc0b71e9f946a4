#pragma once

#include "processes/ProcessTable.h"

// The processes as /proc tells them. Without a window system our own process shows no window:
// it is never hidden and nothing of it can be brought forward. WindowProcessTable adds the
// program's own windows.
class LinuxProcessTable : public ProcessTable {
public:
    qint64 currentPid() const override;
    bool record(qint64 pid, ProcessRecord& out) const override;
    qint64 nextPid(qint64 pid) const override;
    qint64 tickCount() const override;
    bool isVisible(qint64 pid, bool& visible) const override;
    bool setVisible(qint64 pid, bool visible) override;
    bool bringToFront(qint64 pid) override;
};
