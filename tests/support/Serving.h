#pragma once

#include "support/Fixtures.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>

#include <utility>

// Helpers for tests whose server lives on the test's own event loop: the other side runs in a
// child process or a thread while this thread keeps answering.
namespace Serving {

struct ProcessSetup {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString workingFolder;
};

inline Fixtures::ToolResult runProcess(const QString& program, const QStringList& arguments,
                                       const ProcessSetup& setup = {}, int timeoutMs = 60000)
{
    Fixtures::ToolResult result;
    QProcess process;
    process.setProcessEnvironment(setup.environment);
    if (!setup.workingFolder.isEmpty())
        process.setWorkingDirectory(setup.workingFolder);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    if (process.error() != QProcess::FailedToStart && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// Runs work on a thread of its own and keeps this thread's event loop going until it ends.
template <class Work>
void runInThread(Work&& work, int timeoutMs = 60000)
{
    QThread* thread = QThread::create(std::forward<Work>(work));
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    delete thread;
}

}

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QtTest/QTest>

namespace Serving {

// Keeps the event loop turning until condition holds or timeoutMs passed; true when it held.
template <class Condition>
bool waitUntil(Condition condition, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

}
