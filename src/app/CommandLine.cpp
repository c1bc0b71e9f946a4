/*
 * Turns the raw arguments of a start into one CommandLine value: a mode plus the event message
 * meant for a running copy. The first argument picks the kind of message, then a single loop sorts
 * the remaining arguments into options and paths. Version, help and failures leave parse early
 * with a fresh value, so nothing collected up to then goes with them. Nothing is printed or sent
 * here; the caller acts on the mode.
 */
#include "app/CommandLine.h"

#include "items/FolderItem.h"
#include "items/NativePaths.h"
#include "items/PathTexts.h"

namespace {

// Names are the file system's bytes until they go into the message, as texts that keep them.
QString absolute(const QByteArray& path, const QByteArray& workingFolder)
{
    // Only a leading slash counts as absolute: "pics/a.jpg" given in /home/u is joined to the
    // working folder, while "/tmp/a.jpg" is taken as it is.
    const QByteArray full = path.startsWith('/') ? path : NativePaths::join(workingFolder, path);
    return PathTexts::of(FolderItem::fromNativePath(full).nativePath());
}

// File managers name the folder they show by URI; only a local one is an insertion location.
QString folderOf(const QByteArray& argument, const QByteArray& workingFolder)
{
    if (argument.startsWith("file:")) {
        const QByteArray path = PathTexts::nativeOf(QString::fromLatin1(argument));
        return path.isEmpty() ? QString() : PathTexts::of(path);
    }
    if (argument.contains("://"))
        return {};
    return absolute(argument, workingFolder);
}

CommandLine failure(const QString& error)
{
    // Built from scratch, so a refused command line carries an empty message besides its error
    // text.
    CommandLine line;
    line.mode = CommandLine::Mode::Usage;
    line.error = error;
    return line;
}

}

QString CommandLine::usage()
{
    return QStringLiteral(
        "usage: pendrimory [--] [FILE...]\n"
        "       pendrimory --send CLASS ID [--float] [--acti] [--] [PATH...]\n"
        "       pendrimory --select [--sort TEXT] [--folder DIR] [--] [PATH...]\n"
        "       pendrimory --version | --help\n"
        "\n"
        "  FILE...            open these files; a copy already running opens them\n"
        "  --send CLASS ID    send the event CLASS ID (four characters each) to the running copy\n"
        "                     with PATH... as its items; exits 0 handled, 3 not handled,\n"
        "                     2 when no copy runs\n"
        "    --float          the event asks for floating windows\n"
        "    --acti           the event asks the program to come to the front\n"
        "  --select           hand the file manager's selection PATH... to the program\n"
        "    --sort TEXT      the file manager's sort order, e.g. \"size column-reversed\"\n"
        "    --folder DIR     the folder the file manager shows (a path or a file: URI)\n"
        "  --                 every argument after it is a file, even one starting with -\n"
        "  --version          print the version and exit\n"
        "  --help             print this text and exit\n");
}

CommandLine CommandLine::parse(const QList<QByteArray>& arguments, const QByteArray& workingFolder)
{
    CommandLine line;
    int next = 0;
    // value(0) gives an empty array when there are no arguments, so a bare start needs no check of
    // its own and takes the Open branch below.
    const QByteArray first = arguments.value(0);
    if (first == "--send") {
        line.mode = Mode::Send;
        if (arguments.size() < 3)
            return failure(QStringLiteral("--send needs an event class and an event id"));
        line.message.eventClass = QString::fromLocal8Bit(arguments.at(1));
        line.message.eventId = QString::fromLocal8Bit(arguments.at(2));
        // The length is counted after decoding, in QString's UTF-16 units and not in the bytes
        // that were typed.
        if (line.message.eventClass.size() != 4 || line.message.eventId.size() != 4)
            return failure(QStringLiteral("event class and id have four characters each"));
        next = 3;
    } else if (first == "--select") {
        line.mode = Mode::Select;
        line.message.eventClass = AppleEventMessage::kSelectionClass;
        line.message.eventId = AppleEventMessage::kSelectionId;
        next = 1;
    } else {
        // next stays 0 here, so the loop looks at the first argument again; that is how a leading
        // "--version", "--help" or file name gets handled.
        line.mode = Mode::Open;
        line.message.eventClass = QStringLiteral("aevt");
        line.message.eventId = QStringLiteral("odoc");
    }

    bool optionsEnded = false;
    for (int i = next; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments.at(i);
        // A lone "-" is a path, and so is a second "--", because optionsEnded is tested first.
        if (optionsEnded || !argument.startsWith('-') || argument == "-") {
            line.message.items.append(absolute(argument, workingFolder));
            continue;
        }
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--version") {
            CommandLine version;
            version.mode = Mode::Version;
            return version;
        } else if (argument == "--help") {
            CommandLine help;
            help.mode = Mode::Help;
            return help;
        } else if (line.mode == Mode::Send && argument == "--float") {
            line.message.floatWindows = true;
        } else if (line.mode == Mode::Send && argument == "--acti") {
            line.message.activate = true;
        } else if (line.mode == Mode::Select && argument == "--sort") {
            if (!hasValue)
                return failure(QStringLiteral("--sort needs the sort order's name (TEXT)"));
            // The increment consumes the value, so the loop does not see it as an argument. The
            // value is not examined: in "--sort --folder" the text "--folder" becomes the sort
            // order.
            line.message.sortOrder = QString::fromLocal8Bit(arguments.at(++i));
        } else if (line.mode == Mode::Select && argument == "--folder") {
            if (!hasValue)
                return failure(QStringLiteral("--folder needs the shown folder (DIR)"));
            line.message.folder = folderOf(arguments.at(++i), workingFolder);
        } else {
            return failure(QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(argument)));
        }
    }
    // Only "--" on the line, or nothing: a plain start, which reopens a running copy.
    if (line.mode == Mode::Open && line.message.items.isEmpty()) {
        // The class remains "aevt"; only the event id changes. Send and Select may have no paths
        // and keep their mode.
        line.mode = Mode::Start;
        line.message.eventId = QStringLiteral("rapp");
    }
    return line;
}
