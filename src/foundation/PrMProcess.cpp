/*
 * Wraps an 8-byte serial number and answers questions about the process it names through the
 * process table and the front application. The two halves are decoded from the block on each call,
 * and the low half serves as the process id. The lookups and the switch to the front leave their
 * result in ProcessManager::PrMErrorCode, so a caller must read it before the next such call.
 */
#include "foundation/PrMProcess.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "foundation/PrMProcInfo.h"
#include "foundation/ProcessManager.h"
#include "desktop/FrontApplication.h"
#include "processes/ProcessTable.h"
#include "settings/Masse.h"

namespace {

constexpr int kSerialNumberSize = 8;
constexpr double kTicksPerSecond = 60.0;

QString fourCharacters(const QByteArray& code)
{
    // Shorter codes are padded with NUL, so an empty code gives four NUL characters.
    return QString::fromLatin1(code.left(4).leftJustified(4, '\0'));
}

}

PrMProcess::PrMProcess()
    : PrMProcess(0, 0)
{
}

PrMProcess::PrMProcess(const QByteArray& block)
    : psn(block)
{
}

PrMProcess::PrMProcess(quint32 high, quint32 low)
{
    ByteWriter(psn).u32(high).u32(low);
}

quint32 PrMProcess::high() const
{
    // A block shorter than 8 bytes reads as 0 in both halves, and so names no process.
    return psn.size() >= kSerialNumberSize ? ByteReader(psn).u32() : 0;
}

quint32 PrMProcess::low() const
{
    return psn.size() >= kSerialNumberSize ? ByteReader(psn).seek(4).u32() : 0;
}

PrMProcInfo PrMProcess::ProcessInfo() const
{
    PrMProcInfo info;
    info.process = PrMProcess(0, 0);
    info.launcher = PrMProcess(0, 0);
    info.mactype = fourCharacters(QByteArray());
    info.maccreator = fourCharacters(QByteArray());
    info.launchdate = QDateTime::currentDateTime();

    // This must come before the table lookup, which would take 0xFFFFFFFF for an ordinary process
    // id.
    if (high() == 0 && low() == kUnknownFrontLow) {
        ProcessManager::PrMErrorCode = 0;
        info.process = *this;
        info.mactype = FrontApplication::kUnknown;
        info.maccreator = FrontApplication::kUnknown;
        return info;
    }

    ProcessTable& table = ProcessTable::current();
    ProcessRecord record;
    const qint64 pid = low();
    if (high() != 0 || pid == 0 || !table.record(pid, record)) {
        ProcessManager::PrMErrorCode = ProcessManager::kProcNotFound;
        return info;
    }
    ProcessManager::PrMErrorCode = 0;

    QString creator = fourCharacters(record.creator);
    const FrontApplication& front = FrontApplication::current();
    // For the program itself and the front application, these codes replace the one from the table
    // record; the program's own wins when it is also in front.
    if (pid == table.currentPid())
        creator = Masse::EmyCreatorCode;
    else if (front.processId() == pid)
        creator = front.creatorCode();

    info.name = record.name;
    info.process = PrMProcess(0, static_cast<quint32>(pid));
    info.mactype = fourCharacters(record.type);
    info.maccreator = creator;
    info.memsize = record.residentBytes;
    info.launcher = PrMProcess(0, static_cast<quint32>(record.launcherPid));
    // The signed 32-bit difference is negative for a launch in the past: 600 ticks ago gives -600
    // / 60 = -10 seconds, which moves the current time back by 10000 ms.
    const double secondsAgo = double(qint32(record.launchTicks - table.tickCount())) / kTicksPerSecond;
    info.launchdate = info.launchdate.addMSecs(qRound64(secondsAgo * 1000.0));
    info.activetime = record.activeTicks;
    info.fsspec = record.executable;
    return info;
}

PrMProcess PrMProcess::NextProcess() const
{
    const qint64 next = high() == 0 ? ProcessTable::current().nextPid(low()) : 0;
    // When there is no next process the result is 0, 0 with kProcNotFound, which is how a loop
    // over the processes knows to stop.
    ProcessManager::PrMErrorCode = next == 0 ? ProcessManager::kProcNotFound : 0;
    return PrMProcess(0, static_cast<quint32>(next));
}

bool PrMProcess::SameAs(const PrMProcess& other) const
{
    ProcessManager::PrMErrorCode = 0;
    // The decoded halves are compared, not the blocks, so bytes after the eighth make no
    // difference.
    return high() == other.high() && low() == other.low();
}

void PrMProcess::SetFrontProcess() const
{
    const bool brought = high() == 0 && low() != 0 && ProcessTable::current().bringToFront(low());
    ProcessManager::PrMErrorCode = brought ? 0 : ProcessManager::kProcNotFound;
}
