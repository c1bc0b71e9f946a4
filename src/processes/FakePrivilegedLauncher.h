#pragma once

#include "processes/PrivilegedLauncher.h"

// Records every launch and runs the program with the user's own rights, so a test sees what
// it did; a test can make the start or the authorisation fail instead. Installs itself.
class FakePrivilegedLauncher : public PrivilegedLauncher {
public:
    FakePrivilegedLauncher() { install(this); }

    int start(GroupProcess& process, const QByteArray& program, const QList<QByteArray>& arguments) override;
    int authorization(const GroupProcess& process) const override;

    QList<QList<QByteArray>> launched;   // the program, then its arguments
    int startResult = 0;                 // not 0: nothing runs
    int authorizationResult = 0;
};
