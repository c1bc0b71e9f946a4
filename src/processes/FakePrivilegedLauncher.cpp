/*
 * A launch is recorded before startResult is checked, so one made to fail still appears in
 * launched; otherwise the process's own start result is passed on.
 */
#include "processes/FakePrivilegedLauncher.h"

#include "processes/GroupProcess.h"

int FakePrivilegedLauncher::start(GroupProcess& process, const QByteArray& program,
                                  const QList<QByteArray>& arguments)
{
    launched.append(QList<QByteArray>{program} + arguments);
    if (startResult != 0)
        return startResult;
    return process.start(program, arguments);
}

int FakePrivilegedLauncher::authorization(const GroupProcess& process) const
{
    Q_UNUSED(process)
    return authorizationResult;
}
