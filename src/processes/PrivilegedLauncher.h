#pragma once

#include "platform/Installable.h"

#include <QByteArray>
#include <QList>

class GroupProcess;

// Runs a program with the administrator's rights, after the system has asked the user for
// them. The real one goes through pkexec; tests install a fake, so no polkit agent is needed.
class PrivilegedLauncher : public Installable<PrivilegedLauncher> {
public:
    static constexpr int kCanceled = -60006;   // the user dismissed the request
    static constexpr int kDenied = -60005;     // not authorised, or the request failed

    virtual ~PrivilegedLauncher() = default;

    // Starts program (an absolute path) with arguments in process; 0 or a code of
    // GroupProcess::start.
    virtual int start(GroupProcess& process, const QByteArray& program, const QList<QByteArray>& arguments) = 0;
    // Once process has ended: 0 when the program ran with the rights, else why it did not.
    virtual int authorization(const GroupProcess& process) const = 0;

    static PrivilegedLauncher& standard();
};
