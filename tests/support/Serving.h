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

// A session bus of the test's own, from dbus-run-session; it lives while its child waits on
// standard input.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        m_session.start(QStringLiteral("dbus-run-session"),
                        {QStringLiteral("--"), QStringLiteral("python3"), QStringLiteral("-c"),
                         QStringLiteral("import os, sys\n"
                                        "print(os.environ['DBUS_SESSION_BUS_ADDRESS'], flush=True)\n"
                                        "sys.stdin.read()\n")});
        if (!m_session.waitForStarted())
            return;
        while (!m_session.canReadLine() && m_session.waitForReadyRead(20000)) {
        }
        m_address = QString::fromUtf8(m_session.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        m_session.closeWriteChannel();
        if (!m_session.waitForFinished(20000)) {
            m_session.kill();
            m_session.waitForFinished();
        }
    }
    QString address() const { return m_address; }

private:
    QProcess m_session;
    QString m_address;
};

}
