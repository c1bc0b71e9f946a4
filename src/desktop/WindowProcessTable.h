#pragma once

#include "processes/LinuxProcessTable.h"

// The program's table: /proc, and our own process hidden, shown and brought forward through its
// windows. Installed at start by the window layer.
class WindowProcessTable : public LinuxProcessTable {
public:
    bool isVisible(qint64 pid, bool& visible) const override;
    bool setVisible(qint64 pid, bool visible) override;
    bool bringToFront(qint64 pid) override;
};
