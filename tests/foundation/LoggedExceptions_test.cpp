/*
 * Runs this test program again as a child process to see whether an exception that is caught and
 * reported through Exc still makes a test fail. The parent names a case in an environment
 * variable, the disabled probe reads it and acts accordingly, and the parent judges the exit code
 * and the printed output. The detour is needed because the failures looked for are real test
 * failures, which would otherwise count against this run.
 */
#include "foundation/Exc.h"

#include "support/LoggedExceptions.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// What a method's catch (...) does with an exception it swallows.
void swallow(const char* location)
{
    try {
        throw std::runtime_error("probe");
    } catch (...) {
        Exc::MR(std::current_exception(), QString::fromUtf8(location));
    }
}

void swallowWithParameter()
{
    try {
        throw std::out_of_range("index");
    } catch (...) {
        Exc::Merrr(std::current_exception(), QStringLiteral("ProbeWithParameter"), QStringLiteral("7"));
    }
}

// Run only as a child of the test below, which picks what it does.
TEST(LoggedExceptionsProbe, DISABLED_Probe)
{
    // An unset variable gives an empty array that matches no branch, so the probe then does
    // nothing and passes.
    const QByteArray what = qgetenv("PENDRIMORY_EXCEPTION_PROBE");
    if (what == "here") {
        swallow("ProbeHere");
    } else if (what == "worker") {
        QThread* worker = QThread::create([] { swallow("ProbeOnAWorker"); });
        worker->start();
        // On a timeout the assertion returns before the delete, since a QThread must not be
        // destroyed while it still runs.
        ASSERT_TRUE(worker->wait(30000));
        delete worker;
    } else if (what == "parameter") {
        swallowWithParameter();
    } else if (what == "a code, no exception") {
        Exc::MR(std::exception_ptr(), QStringLiteral("ProbeWrite -36"));
    } else if (what == "expected") {
        const ExpectedExceptions expected;
        swallow("ProbeExpected");
        EXPECT_EQ(expected.locations(), QStringList {QStringLiteral("ProbeExpected")});
    } else if (what == "expected, none") {
        const ExpectedExceptions expected;
    } else if (what == "after an expected one") {
        {
            // The inner block ends the expectation before the second swallow, so that only
            // ProbeAfterTheScope is left to fail the test.
            const ExpectedExceptions expected;
            swallow("ProbeExpected");
        }
        swallow("ProbeAfterTheScope");
    }
}

TEST(LoggedExceptionsTest, ASwallowedExceptionFailsItsTestUnlessTheTestExpectsOne)
{
    const struct {
        const char* probe;
        bool passes;
        const char* report;     // in the child's output
    } cases[] = {
        {"here", false, "in ProbeHere: std::runtime_error: probe"},
        {"worker", false, "in ProbeOnAWorker: std::runtime_error: probe"},
        {"parameter", false, "in ProbeWithParameter: std::out_of_range: index"},
        {"a code, no exception", true, "[  PASSED  ] 1 test"},
        {"expected", true, "[  PASSED  ] 1 test"},
        {"expected, none", false, "none was"},
        {"after an expected one", false, "in ProbeAfterTheScope: std::runtime_error: probe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PENDRIMORY_EXCEPTION_PROBE"), QString::fromUtf8(c.probe));
        child.setProcessEnvironment(environment);
        // Both output streams go into one, so the report is found whichever of them it was written
        // to.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=LoggedExceptionsProbe.DISABLED_Probe"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray report = child.readAll();
        // A crash counts as a failure too; exitCode() means something only after a normal exit.
        EXPECT_EQ(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, c.passes) << report.constData();
        EXPECT_TRUE(report.contains(c.report)) << report.constData();
        if (!c.passes)
            EXPECT_TRUE(report.contains("[  FAILED  ] LoggedExceptionsProbe.DISABLED_Probe")) << report.constData();
    }
}

}
