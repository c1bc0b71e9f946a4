#pragma once

#include "processes/PrivilegedLauncher.h"

// The real launcher: pkexec with the program and its arguments as its own argument list. The
// request pkexec shows names the program it is to run.
class PkexecLauncher : public PrivilegedLauncher {
public:
    static constexpr const char* kPkexec = "/usr/bin/pkexec";
    // pkexec's own answers; any other status is the program's.
    static constexpr int kDismissedStatus = 126;
    static constexpr int kRefusedStatus = 127;

    explicit PkexecLauncher(const QByteArray& pkexec = kPkexec) : m_pkexec(pkexec) {}

    int start(GroupProcess& process, const QByteArray& program, const QList<QByteArray>& arguments) override;
    int authorization(const GroupProcess& process) const override;

private:
    QByteArray m_pkexec;
};
