#include "processes/GroupProcess.h"

#include "formats/ResultCodes.h"
#include "platform/support/ProcessWitness.h"
#include "support/Fixtures.h"
#include "support/NativeNames.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class GroupProcessTest : public TempHomeTest {
protected:
    QByteArray script(const QString& name, const QByteArray& text, int mode = 0755)
    {
        const QString path = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(path, text));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return QFile::encodeName(path);
    }
    // Waits in slices, as the batch job does; ends the group once the file exists.
    static void runToEnd(GroupProcess& process, const QString& endWhen = {})
    {
        while (!process.wait(50)) {
            if (!endWhen.isEmpty() && QFileInfo(endWhen).size() > 0)
                process.endGroup();
        }
    }
};

}

// What cannot run is refused before anything runs: no lookup on PATH, no NUL that would cut a
// name short.
TEST_F(GroupProcessTest, RefusesWhatCannotRunAsGiven)
{
    const QByteArray marker = QFile::encodeName(workPath(QStringLiteral("ran")));
    const QByteArray touching = script(QStringLiteral("touching"), "#!/bin/sh\ntouch \"$1\"\n");
    const struct {
        const char* name;
        QByteArray program;
        QList<QByteArray> arguments;
        int result;
    } cases[] = {
        {"a name to look up on PATH", "touch", {marker}, ResultCodes::kParamErr},
        {"a missing program", QFile::encodeName(workPath(QStringLiteral("nothing"))), {marker}, ResultCodes::kFileNotFound},
        {"a file without execute bits", script(QStringLiteral("plain"), "#!/bin/sh\ntouch \"$1\"\n", 0644), {marker},
         ResultCodes::kAccessDenied},
        {"a NUL inside", touching, {marker + QByteArray("\0x", 2)}, ResultCodes::kParamErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GroupProcess process(200);
        EXPECT_EQ(process.start(c.program, c.arguments), c.result);
        EXPECT_TRUE(process.wait(0));
        EXPECT_EQ(process.exitCode(), -1);
    }
    EXPECT_FALSE(QFile::exists(QFile::decodeName(marker)));
}

// Names are the file system's bytes: a program and an argument that are no UTF-8 arrive as
// they are, never as the replacement character or as an encoding of their own.
TEST_F(GroupProcessTest, PassesBytesThatAreNoUtf8Unchanged)
{
    const QByteArray folder = QFile::encodeName(workPath(QString())) + "/scripts \xff\xfe";
    const QByteArray program = folder + "/echo \xe9";
    NativeNames names;
    ASSERT_TRUE(names.folder(folder));
    ASSERT_TRUE(names.file(program, "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$1\"\n", 0755));
    const QByteArray argument = QFile::encodeName(workPath(QStringLiteral("caf"))) + "\xe9 \x80.jpg";

    GroupProcess process(4096);
    ASSERT_EQ(process.start(program, {argument}), 0);
    runToEnd(process);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.output(), program + '|' + argument);
}

// A program that prints far more than is kept runs to its end; its output and error output
// are kept in the order they came, up to the limit.
TEST_F(GroupProcessTest, KeepsTheFirstBytesOfAFlood)
{
    const QByteArray flood =
        script(QStringLiteral("flood"), "#!/bin/sh\necho first; echo second >&2\nhead -c 5000000 /dev/zero\nexit 3\n");
    GroupProcess process(20);
    ASSERT_EQ(process.start(flood, {}), 0);
    runToEnd(process);
    EXPECT_EQ(process.output(), QByteArray("first\nsecond\n") + QByteArray(7, '\0'));
    EXPECT_EQ(process.exitCode(), 3);
}

// Ending the group reaches the program's children; one that ignores SIGTERM gets SIGKILL
// after the grace.
TEST_F(GroupProcessTest, EndingReachesEveryProcessOfTheGroup)
{
    int round = 0;
    for (const auto& c : ProcessWitness::kTermCases) {
        SCOPED_TRACE(c.name);
        const QString pidFile = workPath(QStringLiteral("child%1").arg(++round));
        const QByteArray program =
            script(QStringLiteral("sleeper%1").arg(round), "#!/bin/sh\n" + c.trap + ProcessWitness::sleepingChild("$1"));
        GroupProcess process(200);
        ASSERT_EQ(process.start(program, {QFile::encodeName(pidFile)}), 0);
        runToEnd(process, pidFile);
        EXPECT_TRUE(process.ending());
        EXPECT_EQ(process.exitCode(), -1);
        const QByteArray child = Fixtures::readFile(pidFile).trimmed();
        ASSERT_FALSE(child.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessWitness::gone(child); }, 10000)) << child.constData();
    }
}
