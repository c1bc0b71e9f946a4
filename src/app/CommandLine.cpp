#include "app/CommandLine.h"

#include <QDir>
#include <QUrl>

namespace {

QString absolute(const QString& path, const QString& workingFolder)
{
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

// File managers name the folder they show by URI; only a local one is an insertion location.
QString folderOf(const QString& argument, const QString& workingFolder)
{
    if (argument.startsWith(QLatin1String("file:")))
        return QUrl(argument).toLocalFile();
    if (argument.contains(QLatin1String("://")))
        return {};
    return absolute(argument, workingFolder);
}

CommandLine failure(const QString& error)
{
    CommandLine line;
    line.mode = CommandLine::Mode::Usage;
    line.error = error;
    return line;
}

}

QString CommandLine::usage()
{
    return QStringLiteral(
        "usage: pendrimory [FILE...]\n"
        "       pendrimory --send CLASS ID [--float] [--acti] [PATH...]\n"
        "       pendrimory --select [--sort TEXT] [--folder DIR] [PATH...]\n"
        "       pendrimory --version\n");
}

CommandLine CommandLine::parse(const QStringList& arguments, const QString& workingFolder)
{
    if (arguments.contains(QStringLiteral("--version"))) {
        CommandLine line;
        line.mode = Mode::Version;
        return line;
    }

    CommandLine line;
    int next = 0;
    const QString first = arguments.value(0);
    if (first == QLatin1String("--send")) {
        line.mode = Mode::Send;
        if (arguments.size() < 3)
            return failure(QStringLiteral("--send needs an event class and an event id"));
        line.message.eventClass = arguments.at(1);
        line.message.eventId = arguments.at(2);
        if (line.message.eventClass.size() != 4 || line.message.eventId.size() != 4)
            return failure(QStringLiteral("event class and id have four characters each"));
        next = 3;
    } else if (first == QLatin1String("--select")) {
        line.mode = Mode::Select;
        line.message.eventClass = AppleEventMessage::kSelectionClass;
        line.message.eventId = AppleEventMessage::kSelectionId;
        next = 1;
    } else {
        line.mode = arguments.isEmpty() ? Mode::Start : Mode::Open;
        line.message.eventClass = QStringLiteral("aevt");
        line.message.eventId = arguments.isEmpty() ? QStringLiteral("rapp") : QStringLiteral("odoc");
    }

    bool optionsEnded = false;
    for (int i = next; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            line.message.items.append(absolute(argument, workingFolder));
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (line.mode == Mode::Send && argument == QLatin1String("--float")) {
            line.message.floatWindows = true;
        } else if (line.mode == Mode::Send && argument == QLatin1String("--acti")) {
            line.message.activate = true;
        } else if (line.mode == Mode::Select && argument == QLatin1String("--sort") &&
                   i + 1 < arguments.size()) {
            line.message.sortOrder = arguments.at(++i);
        } else if (line.mode == Mode::Select && argument == QLatin1String("--folder") &&
                   i + 1 < arguments.size()) {
            line.message.folder = folderOf(arguments.at(++i), workingFolder);
        } else {
            return failure(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    return line;
}
