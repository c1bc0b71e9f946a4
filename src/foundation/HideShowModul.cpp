/*
 * Reads and sets process visibility through ProcessTable, packing a process id into the low half
 * of a serial number whose high half is 0.
 */
#include "foundation/HideShowModul.h"

#include "foundation/PrMProcess.h"
#include "foundation/ProcessManager.h"
#include "processes/ProcessTable.h"

namespace HideShowModul {

namespace {

qint64 pidOf(const QByteArray& psn)
{
    const PrMProcess process(psn);
    // A serial number with a high half other than 0 holds no process id and becomes 0.
    return process.high() == 0 ? process.low() : 0;
}

}

int PrM2GetCurrentProcess(QByteArray& psn)
{
    const qint64 pid = ProcessTable::current().currentPid();
    if (pid <= 0)
        return ProcessManager::kProcNotFound;
    psn = PrMProcess(0, static_cast<quint32>(pid)).psn;
    return 0;
}

int PrM2IsProcessVisible(const QByteArray& psn, bool& visible)
{
    bool answer = false;
    // A failed query and a hidden process give the same answer.
    if (!ProcessTable::current().isVisible(pidOf(psn), answer) || !answer)
        return 0;
    visible = true;
    return 1;
}

int PrM2ShowHideProcess(const QByteArray& psn, bool visible)
{
    return ProcessTable::current().setVisible(pidOf(psn), visible) ? 0 : ProcessManager::kProcNotFound;
}

void PrM2CheckVisibility()
{
    QByteArray psn;
    if (PrM2GetCurrentProcess(psn) != 0)
        return;
    bool visible = false;
    PrM2IsProcessVisible(psn, visible);
    // After a failed query visible is still false, so the process is shown then too.
    if (visible)
        return;
    PrM2ShowHideProcess(psn, true);
    if (afterShowing)
        afterShowing();
}

}
