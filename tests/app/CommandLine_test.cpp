/*
 * Checks how a start's arguments turn into a mode and, where there is one, a message with its
 * event codes, items, switches, sort order and folder. The rows of a table go through one helper
 * into CommandLine::parse, and the returned value is compared field by field, so no state passes
 * from one row to the next. One test covers forms that are understood, one those answered with the
 * usage mode and a reason, and one the places where version and help count as options.
 */
#include "app/CommandLine.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Mode = CommandLine::Mode;

// The start's arguments as the bytes the program is given.
CommandLine parsed(const QStringList& arguments, const QString& workingFolder)
{
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.append(QFile::encodeName(argument));
    // The working folder is encoded the same way as the arguments, since relative names are
    // resolved against it.
    return CommandLine::parse(bytes, QFile::encodeName(workingFolder));
}

TEST(CommandLine, ReadsEachFormOfStart)
{
    const QString cwd = QStringLiteral("/home/ana/Pictures");
    // Rows are filled by position, so two neighbours of the same type, such as floatWindows and
    // activate, can be swapped without a compiler error.
    const struct {
        const char* name;
        QStringList arguments;
        Mode mode;
        // Open expects aevt/odoc, a plain start aevt/rapp and select fndr/sele, while send takes
        // both codes from its arguments untrimmed: "to  " keeps its two blanks.
        QString eventClass, eventId;
        // Items are expected as absolute paths in the order given: with the folder below, "../c
        // d.tif" becomes "/home/ana/c d.tif" and "./e" becomes "/home/ana/Pictures/e".
        QStringList items;
        bool floatWindows, activate;
        // The folder is a local path too: "." gives the working folder and %20 in a file URI a
        // blank. An sftp address leaves it empty, yet the mode stays Select.
        QString sort, folder;
    } cases[] = {
        {"plain start reopens a running copy", {}, Mode::Start, "aevt", "rapp", {}, false, false, {}, {}},
        {"files open, relative ones against the working folder",
         {"a.jpg", "/tmp/b.png", "../c d.tif", "./e"}, Mode::Open, "aevt", "odoc",
         {"/home/ana/Pictures/a.jpg", "/tmp/b.png", "/home/ana/c d.tif", "/home/ana/Pictures/e"},
         false, false, {}, {}},
        {"a file named like an option after --", {"--", "--select"}, Mode::Open, "aevt", "odoc",
         {"/home/ana/Pictures/--select"}, false, false, {}, {}},
        {"a file named --version after --", {"--", "--version"}, Mode::Open, "aevt", "odoc",
         {"/home/ana/Pictures/--version"}, false, false, {}, {}},
        {"a file named --help after -- on select", {"--select", "--", "--help"}, Mode::Select,
         "fndr", "sele", {"/home/ana/Pictures/--help"}, false, false, {}, {}},
        {"only -- is a plain start", {"--"}, Mode::Start, "aevt", "rapp", {}, false, false, {}, {}},
        {"send with switches", {"--send", "Core", "sfss", "--float", "--acti", "/x"}, Mode::Send,
         "Core", "sfss", {"/x"}, true, true, {}, {}},
        {"send keeps codes with blanks", {"--send", "core", "to  "}, Mode::Send, "core", "to  ",
         {}, false, false, {}, {}},
        {"select with sort and folder",
         {"--select", "--sort", "size column-reversed", "--folder", ".", "x", "/y"}, Mode::Select,
         "fndr", "sele", {"/home/ana/Pictures/x", "/y"}, false, false, "size column-reversed",
         "/home/ana/Pictures"},
        {"select names the shown folder by URI",
         {"--select", "--folder", "file:///home/ana/My%20Shots", "a"}, Mode::Select, "fndr", "sele",
         {"/home/ana/Pictures/a"}, false, false, {}, "/home/ana/My Shots"},
        {"a remote folder is no insertion location",
         {"--select", "--folder", "sftp://host/srv"}, Mode::Select, "fndr", "sele", {}, false,
         false, {}, {}},
        {"select with nothing selected", {"--select", "--folder", "/srv"}, Mode::Select, "fndr",
         "sele", {}, false, false, {}, "/srv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = parsed(c.arguments, cwd);
        // A wrong mode ends the whole test here, later rows included, because the message fields
        // below mean little without the right mode. The parser's own reason is printed with the
        // failure.
        ASSERT_EQ(line.mode, c.mode) << line.error.toStdString();
        EXPECT_EQ(line.message.eventClass, c.eventClass);
        EXPECT_EQ(line.message.eventId, c.eventId);
        EXPECT_EQ(line.message.items, c.items);
        EXPECT_EQ(line.message.floatWindows, c.floatWindows);
        EXPECT_EQ(line.message.activate, c.activate);
        EXPECT_EQ(line.message.sortOrder, c.sort);
        EXPECT_EQ(line.message.folder, c.folder);
    }
}

TEST(CommandLine, RefusesWhatItCannotRead)
{
    const struct {
        const char* name;
        QStringList arguments;
        QString error;   // empty: any reason will do
    } cases[] = {
        {"send without id", {"--send", "Core"}, {}},
        {"send with a long class", {"--send", "Cores", "sfss"}, {}},
        {"unknown option", {"--frobnicate", "a"}, "unknown option --frobnicate"},
        {"select switch on send", {"--send", "Core", "sfss", "--sort", "x"}, {}},
        {"send switch on select", {"--select", "--acti"}, {}},
        {"sort without its text", {"--select", "--sort"}, "--sort needs the sort order's name (TEXT)"},
        {"folder without its folder", {"--select", "a", "--folder"}, "--folder needs the shown folder (DIR)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = parsed(c.arguments, QStringLiteral("/"));
        // These are EXPECT checks, so one failing row doesn't keep the later ones from running.
        EXPECT_EQ(line.mode, Mode::Usage);
        EXPECT_FALSE(line.error.isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(line.error, c.error);
        }
    }
}

TEST(CommandLine, VersionAndHelpAnswerWhereAnOptionCanStand)
{
    const struct {
        const char* name;
        QStringList arguments;
        Mode mode;
    } cases[] = {
        {"help alone", {"--help"}, Mode::Help},
        {"help after a file", {"a.jpg", "--help"}, Mode::Help},
        {"help on select", {"--select", "a", "--help"}, Mode::Help},
        {"version after a file", {"a", "--version"}, Mode::Version},
        {"version after --", {"a", "--", "--version"}, Mode::Open},
        {"help after --", {"--", "--help"}, Mode::Open},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the mode is compared. The pair to watch is "a --version", which gives Version, and
        // "a -- --version", which gives Open because whatever follows -- is a file name.
        EXPECT_EQ(parsed(c.arguments, QStringLiteral("/")).mode, c.mode);
    }
    // The usage names every form a user can type.
    const QString usage = CommandLine::usage();
    // The words are listed by hand, so a new option is checked only once it's added here. They're
    // looked for as substrings, which leaves the usage's layout and order free to change.
    for (const char* word : {"--send", "--select", "--sort", "--folder", "--float", "--acti",
                             "--version", "--help", "FILE"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(usage.contains(QLatin1String(word)));
    }
}

}
