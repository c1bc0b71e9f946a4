#pragma once

#include "app/AppleEventMessage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What a start was asked to do:
//   pendrimory [--] [FILE...]
//   pendrimory --send CLASS ID [--float] [--acti] [--] [PATH...]
//   pendrimory --select [--sort TEXT] [--folder DIR] [--] [PATH...]
//   pendrimory --version | --help
// Relative paths are made absolute against the working folder of the start; after "--" every
// argument is a path, even one that looks like an option. Arguments are the bytes the start
// was given: a path that is no UTF-8 reaches the message whole (items/PathTexts).
struct CommandLine {
    enum class Mode { Start, Open, Send, Select, Version, Help, Usage };

    Mode mode = Mode::Start;
    AppleEventMessage message;   // what a running copy receives
    QString error;               // why the arguments are no command line (Mode::Usage)

    static CommandLine parse(const QList<QByteArray>& arguments, const QByteArray& workingFolder);
    // The usage text, ending in a newline; --help prints it, a refused command line too.
    static QString usage();
};
