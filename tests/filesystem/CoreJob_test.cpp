#include "support/Fixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A copy run in a process with no window system meets a taken name: the alert goes to the
// console with the alert sound, nothing is replaced, and the process ends by itself (it used to
// crash on the beep).
TEST(CoreJobProcess, CopyOntoATakenNameAlertsOnTheConsoleAndReplacesNothing)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString source = root.filePath(QStringLiteral("source/report.txt"));
    const QString taken = root.filePath(QStringLiteral("target/report.txt"));
    ASSERT_TRUE(Fixtures::writeFile(source, "new words\n"));
    ASSERT_TRUE(Fixtures::writeFile(taken, "old words\n"));

    QProcess job;
    job.start(QStringLiteral(PENDRIMORY_COREJOB),
              {QStringLiteral("copy"), source, root.filePath(QStringLiteral("target"))});
    ASSERT_TRUE(job.waitForFinished(60000));
    ASSERT_EQ(job.exitStatus(), QProcess::NormalExit) << job.readAllStandardError().toStdString();
    EXPECT_EQ(job.exitCode(), 0);
    EXPECT_EQ(job.readAllStandardOutput().trimmed(), "-48");
    const QByteArray console = job.readAllStandardError();
    EXPECT_TRUE(console.contains("The item 'report.txt' couldn't be copied, because it already exists at the destination."))
        << console.toStdString();
    EXPECT_TRUE(console.contains('\a')) << console.toStdString();

    QFile kept(taken);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old words\n");
    EXPECT_TRUE(QFile::exists(source));
}

}
