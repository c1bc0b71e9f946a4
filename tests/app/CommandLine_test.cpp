#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Mode = CommandLine::Mode;

TEST(CommandLine, ReadsEachFormOfStart)
{
    const QString cwd = QStringLiteral("/home/ana/Pictures");
    const struct {
        const char* name;
        QStringList arguments;
        Mode mode;
        QString eventClass, eventId;
        QStringList items;
        bool floatWindows, activate;
        QString sort, folder;
    } cases[] = {
        {"plain start reopens a running copy", {}, Mode::Start, "aevt", "rapp", {}, false, false, {}, {}},
        {"files open, relative ones against the working folder",
         {"a.jpg", "/tmp/b.png", "../c d.tif", "./e"}, Mode::Open, "aevt", "odoc",
         {"/home/ana/Pictures/a.jpg", "/tmp/b.png", "/home/ana/c d.tif", "/home/ana/Pictures/e"},
         false, false, {}, {}},
        {"a file named like an option after --", {"--", "--select"}, Mode::Open, "aevt", "odoc",
         {"/home/ana/Pictures/--select"}, false, false, {}, {}},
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
        const CommandLine line = CommandLine::parse(c.arguments, cwd);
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
    } cases[] = {
        {"send without id", {"--send", "Core"}},
        {"send with a long class", {"--send", "Cores", "sfss"}},
        {"unknown option", {"--frobnicate", "a"}},
        {"select switch on send", {"--send", "Core", "sfss", "--sort", "x"}},
        {"send switch on select", {"--select", "--acti"}},
        {"sort without its text", {"--select", "--sort"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = CommandLine::parse(c.arguments, QStringLiteral("/"));
        EXPECT_EQ(line.mode, Mode::Usage);
        EXPECT_FALSE(line.error.isEmpty());
    }
    EXPECT_EQ(CommandLine::parse({"a", "--version"}, QStringLiteral("/")).mode, Mode::Version);
}

}
