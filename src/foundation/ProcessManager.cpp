/*
 * Turns process ids from the process table and the front application into PrMProcess values.
 */
#include "foundation/ProcessManager.h"

#include "desktop/FrontApplication.h"
#include "processes/ProcessTable.h"

namespace ProcessManager {

PrMProcess PrMGetCurrentProcess()
{
    PrMErrorCode = 0;
    return PrMProcess(0, static_cast<quint32>(ProcessTable::current().currentPid()));
}

PrMProcess PrMGetFrontProcess()
{
    const qint64 pid = FrontApplication::current().processId();
    PrMErrorCode = 0;
    // Without a positive id the marker is returned, which ProcessInfo answers without a table
    // lookup.
    return PrMProcess(0, pid > 0 ? static_cast<quint32>(pid) : PrMProcess::kUnknownFrontLow);
}

void PrMBringMeToFront()
{
    PrMGetCurrentProcess().SetFrontProcess();
}

}
