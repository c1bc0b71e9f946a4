#include "processes/PkexecLauncher.h"

#include "formats/ResultCodes.h"
#include "processes/GroupProcess.h"

PrivilegedLauncher& PrivilegedLauncher::standard()
{
    static PkexecLauncher real;
    return real;
}

int PkexecLauncher::start(GroupProcess& process, const QByteArray& program, const QList<QByteArray>& arguments)
{
    // pkexec looks a relative program up on its own PATH: only a full path names what we checked.
    if (!program.startsWith('/'))
        return ResultCodes::kParamErr;
    return process.start(m_pkexec, QList<QByteArray>{program} + arguments);
}

int PkexecLauncher::authorization(const GroupProcess& process) const
{
    switch (process.exitCode()) {
    case kDismissedStatus: return kCanceled;
    case kRefusedStatus: return kDenied;
    default: return 0;
    }
}
