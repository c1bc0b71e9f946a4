#include "processes/PkexecLauncher.h"

#include "processes/GroupProcess.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PkexecLauncherTest : public TempHomeTest {
protected:
    // Stands in for pkexec: writes its arguments, each ended by NUL, and answers status.
    QByteArray standIn(int status)
    {
        const QString path = workPath(QStringLiteral("pkexec%1").arg(status));
        EXPECT_TRUE(Fixtures::writeFile(path, QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"%1.args\"\nexit %2\n")
                                                  .arg(path)
                                                  .arg(status)
                                                  .toUtf8()));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        return QFile::encodeName(path);
    }
};

}

// pkexec gets the script's full path and the item's path as two arguments of its own, and
// its two statuses of a failed request become the authorisation codes.
TEST_F(PkexecLauncherTest, HandsTheArgumentListToPkexecAndReadsItsAnswer)
{
    const QByteArray script = "/opt/scripts/tidy up.sh";
    const QByteArray item = "/home/u/it's \"q\" $(x)\nline";
    const struct {
        int status;
        int authorization;
    } cases[] = {{0, 0}, {1, 0}, {126, PrivilegedLauncher::kCanceled}, {127, PrivilegedLauncher::kDenied}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QByteArray pkexec = standIn(c.status);
        PkexecLauncher launcher(pkexec);
        GroupProcess process(200);
        ASSERT_EQ(launcher.start(process, script, {item}), 0);
        while (!process.wait(50)) {
        }
        EXPECT_EQ(launcher.authorization(process), c.authorization);
        EXPECT_EQ(Fixtures::readFile(QFile::decodeName(pkexec) + QStringLiteral(".args")), script + '\0' + item + '\0');
    }
    GroupProcess process(200);
    EXPECT_EQ(PkexecLauncher(standIn(0)).start(process, "tidy", {item}), -50) << "a relative program";
}
