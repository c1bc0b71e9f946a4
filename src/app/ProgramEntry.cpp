#include "app/ProgramEntry.h"

#include "BuildInfo.h"
#include "app/AppleEventDispatcher.h"
#include "app/CommandLine.h"
#include "formats/ResultCodes.h"
#include "processes/LocalMessageClient.h"
#include "processes/LocalMessageServer.h"
#include "prefs/PrefsAutosave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace ProgramEntry {

namespace {

void printTo(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// 0 handled, 3 not handled, 2 no copy runs.
int sendToRunningCopy(const AppleEventMessage& message)
{
    QByteArray reply;
    const QString socket = LocalMessageServer::defaultSocketPath();
    const int err = LocalMessageClient::send(socket, message.toJson(), reply);
    if (err == LocalMessageClient::kNoRunningCopy)
        return kExitNoRunningCopy;
    if (err == ResultCodes::kAccessDenied) {
        // Whoever listens there is not known to be us: no copy of ours can be reached.
        printTo(stderr, QStringLiteral("pendrimory: %1 is not a private folder of this user; "
                                       "nothing sent\n")
                            .arg(QFileInfo(socket).absolutePath()));
        return kExitNoRunningCopy;
    }
    if (err != 0) {
        printTo(stderr, QStringLiteral("pendrimory: the running copy did not answer\n"));
        return kExitNotHandled;
    }
    return AppleEventMessage::handledIn(reply) == 1 ? kExitHandled : kExitNotHandled;
}

}

bool runWithoutWindow(int argc, char* argv[], int& exitCode, AppleEventMessage& pending)
{
    // The bytes as given: a file name need not be text in any encoding.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const CommandLine line = CommandLine::parse(arguments, QFile::encodeName(QDir::currentPath()));

    switch (line.mode) {
    case CommandLine::Mode::Version:
        std::printf("%s %s\n", BuildInfo::kProgramName, BuildInfo::kVersion);
        exitCode = kExitHandled;
        return true;
    case CommandLine::Mode::Help:
        printTo(stdout, CommandLine::usage());
        exitCode = kExitHandled;
        return true;
    case CommandLine::Mode::Usage:
        printTo(stderr, QStringLiteral("pendrimory: %1\n").arg(line.error) + CommandLine::usage());
        exitCode = kExitUsage;
        return true;
    default:
        break;
    }

    int sent = kExitNoRunningCopy;
    {
        QCoreApplication core(argc, argv);
        sent = sendToRunningCopy(line.message);
    }
    if (line.mode == CommandLine::Mode::Send) {
        exitCode = sent;
        return true;
    }
    if (sent != kExitNoRunningCopy) {
        // A start only asks the running copy to take over; what it did with it is its business.
        exitCode = kExitHandled;
        return true;
    }
    pending = line.message;
    return false;
}

std::unique_ptr<LocalMessageServer> listen(const AppleEventMessage& pending, int& exitCode,
                                           bool& done)
{
    done = false;
    // A big message is read on the server's worker; what it asks for runs on the window thread.
    auto server = std::make_unique<LocalMessageServer>(LocalMessageServer::Reader([](const QByteArray& line) {
        return [answer = AppleEventDispatcher::reading(line)] {
            const QByteArray reply = answer();
            // A message may change settings (showing given files stops selection following).
            PrefsAutosave::shared().noteChange();
            return reply;
        };
    }));
    const int err = server->listen(LocalMessageServer::defaultSocketPath());
    if (err == 0)
        return server;
    if (err == LocalMessageServer::kAlreadyRunning) {
        // Another copy started between our first look and now: it takes the message.
        const int sent = sendToRunningCopy(pending);
        if (sent != kExitNoRunningCopy) {
            exitCode = kExitHandled;
            done = true;
            return nullptr;
        }
    }
    printTo(stderr, QStringLiteral("pendrimory: no message socket (error %1); "
                                   "file-manager actions will not reach this copy\n").arg(err));
    return nullptr;
}

void deliver(const AppleEventMessage& pending)
{
    const bool ownStart = pending.eventClass == QLatin1String("aevt") &&
                          pending.eventId == QLatin1String("rapp");
    if (!ownStart)
        AppleEventDispatcher::shared().answer(pending.toJson());
}

}
