/*
 * Checks process handles and the snapshots read from them, against a fake table of three processes
 * and a fake front application. A handle is an eight-byte number made of a high and a low long,
 * with the process id in the low one, and ProcessInfo() looks that id up. Calls report failure
 * through PrMErrorCode, which is shared, so it has to be read straight after the call it belongs
 * to.
 */
#include "foundation/PrMProcess.h"

#include "foundation/PrMProcInfo.h"
#include "foundation/ProcessManager.h"
#include "desktop/FakeFrontApplication.h"
#include "processes/ProcessTable.h"
#include "settings/Masse.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class PrMProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProcessRecord own;
        own.name = QStringLiteral("pendrimory");
        // Ticks run at 60 a second, so with the clock at 100000 the launch lies at 92800.
        own.launchTicks = 100000 - 120 * 60;   // started 120 seconds ago
        own.launcherPid = 1;
        own.residentBytes = 4096;
        own.executable = QStringLiteral("/opt/pendrimory/pendrimory");
        m_table.add(300, own);
        ProcessRecord viewer;
        viewer.name = QStringLiteral("nautilus");
        m_table.add(200, viewer);
        ProcessRecord shell;
        shell.name = QStringLiteral("bash");
        m_table.add(500, shell);
        m_table.setCurrentPid(300);
        m_table.setTickCount(100000);
    }

    FakeProcessTable m_table;
    FakeFrontApplication m_front;
};

TEST_F(PrMProcessTest, OwnProcessCarriesTheProgramsCreator)
{
    const PrMProcess own = ProcessManager::PrMGetCurrentProcess();
    EXPECT_EQ(ProcessManager::PrMErrorCode, 0);
    // 300 is 0x012C, stored with the high byte first at the end of the eight bytes.
    EXPECT_EQ(own.psn, QByteArray("\x00\x00\x00\x00\x00\x00\x01\x2C", 8));
    const QDateTime before = QDateTime::currentDateTime();
    const PrMProcInfo info = own.ProcessInfo();
    EXPECT_EQ(ProcessManager::PrMErrorCode, 0);
    EXPECT_EQ(info.name, QStringLiteral("pendrimory"));
    EXPECT_EQ(info.maccreator, Masse::EmyCreatorCode);
    EXPECT_EQ(info.mactype, QStringLiteral("APPL"));
    EXPECT_TRUE(info.process.SameAs(own));
    EXPECT_TRUE(info.launcher.SameAs(PrMProcess(0, 1)));
    EXPECT_EQ(info.memsize, 4096);
    EXPECT_EQ(info.fsspec, QStringLiteral("/opt/pendrimory/pendrimory"));
    const qint64 ago = info.launchdate.secsTo(before);
    EXPECT_GE(ago, 119);
    EXPECT_LE(ago, 121);
}

TEST_F(PrMProcessTest, FrontProcessKnownOrUnknown)
{
    m_front.bringToFront(QStringLiteral("MACS"), 200);
    const PrMProcInfo files = ProcessManager::PrMGetFrontProcess().ProcessInfo();
    EXPECT_EQ(files.name, QStringLiteral("nautilus"));
    EXPECT_EQ(files.maccreator, QStringLiteral("MACS"));

    // An unknown front program isn't an error: the code stays 0, and the snapshot must not fall
    // back to this program's own.
    m_front.bringToFront(FrontApplication::kUnknown, 0);
    const PrMProcess unknown = ProcessManager::PrMGetFrontProcess();
    EXPECT_EQ(ProcessManager::PrMErrorCode, 0);
    const PrMProcInfo info = unknown.ProcessInfo();
    EXPECT_EQ(info.maccreator, QStringLiteral("????"));
    EXPECT_NE(info.name, ProcessManager::PrMGetCurrentProcess().ProcessInfo().name);
    EXPECT_FALSE(unknown.SameAs(ProcessManager::PrMGetCurrentProcess()));
}

// The last row uses 300, which is in the table, but a high long other than 0 means that no process
// is found.
TEST_F(PrMProcessTest, MissingProcessGivesAnEmptySnapshotAndAnError)
{
    const struct {
        const char* name;
        PrMProcess process;
    } cases[] = {
        {"two zero longs", PrMProcess(0, 0)},
        {"process gone", PrMProcess(0, 999)},
        {"high long set", PrMProcess(1, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back first, or the error of the previous row could pass for one from this call.
        ProcessManager::PrMErrorCode = 0;
        const PrMProcInfo info = c.process.ProcessInfo();
        EXPECT_EQ(ProcessManager::PrMErrorCode, ProcessManager::kProcNotFound);
        EXPECT_TRUE(info.name.isEmpty());
        // Blank codes are four NUL characters, so isEmpty() would be false for them.
        EXPECT_EQ(info.maccreator, QString(4, QChar(0)));
        EXPECT_EQ(info.mactype, QString(4, QChar(0)));
    }
}

TEST_F(PrMProcessTest, NextProcessWalksTheListAndLeavesTheReceiver)
{
    // 0, 0 asks for the first process; past the last one the call gives an error and a handle of
    // eight zero bytes, which ends the loop.
    PrMProcess walker(0, 0);
    QList<quint32> seen;
    for (;;) {
        const PrMProcess next = walker.NextProcess();
        EXPECT_EQ(walker.psn.size(), 8);
        if (ProcessManager::PrMErrorCode != 0) {
            EXPECT_EQ(next.psn, QByteArray(8, '\0'));
            break;
        }
        seen.append(next.low());
        walker = next;
    }
    // The order is by id, although 300 was added to the table first.
    EXPECT_EQ(seen, QList<quint32>({200, 300, 500}));

    const PrMProcess own(0, 300);
    const QByteArray before = own.psn;
    (void)own.NextProcess();
    EXPECT_EQ(own.psn, before);
}

TEST_F(PrMProcessTest, BringMeToFrontAsksForTheOwnProcess)
{
    ProcessManager::PrMBringMeToFront();
    EXPECT_EQ(m_table.broughtToFront(), 300);
    EXPECT_EQ(ProcessManager::PrMErrorCode, 0);
    PrMProcess(0, 999).SetFrontProcess();
    EXPECT_EQ(ProcessManager::PrMErrorCode, ProcessManager::kProcNotFound);
}

}
