// The privileged helper run directly, as CI runs the tests: as root.

#include "processes/setperm/SetPermRules.h"
#include "processes/support/OwnershipWitness.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kHelper = PENDRIMORY_SETPERM;

class SetPermHelperTest : public TempHomeTest {
protected:
    QByteArray path(const QByteArray& relative) const
    {
        // Only the work folder is cleaned. The relative part is appended as raw bytes, so a name
        // such as "twin\n" or "--" reaches the file system exactly as the test wrote it.
        return QFile::encodeName(QDir::cleanPath(workPath(QString()))) + '/' + relative;
    }

    QByteArray file(const QByteArray& relative, mode_t mode = 0644) const
    {
        const QByteArray at = path(relative);
        const int fd = ::open(at.constData(), O_CREAT | O_WRONLY | O_TRUNC, mode);
        EXPECT_GE(fd, 0) << at.constData();
        if (fd >= 0)
            ::close(fd);
        // open() lets the umask take bits away from the mode: under a umask of 077, 0644 would
        // come out as 0600. The chmod makes the starting mode exact, which the comparisons with
        // "644" and "600" rely on.
        EXPECT_EQ(::chmod(at.constData(), mode), 0);
        return at;
    }

    QByteArray folder(const QByteArray& relative, mode_t mode = 0755) const
    {
        const QByteArray at = path(relative);
        EXPECT_EQ(::mkdir(at.constData(), mode), 0) << at.constData();
        // As for files, mkdir is subject to the umask, so the mode is set again explicitly.
        EXPECT_EQ(::chmod(at.constData(), mode), 0);
        return at;
    }

    QByteArray link(const QByteArray& relative, const QByteArray& target) const
    {
        const QByteArray at = path(relative);
        // The target is stored as given; the tests pass absolute paths, so the link resolves the
        // same from whichever folder holds it.
        EXPECT_EQ(::symlink(target.constData(), at.constData()), 0);
        return at;
    }

    static int helper(const QList<QByteArray>& arguments, QByteArray* output = nullptr)
    {
        return OwnershipWitness::run(kHelper, arguments, output);
    }
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper, and the test body would carry on without root.
#define SKIP_UNLESS_ROOT()                                                                  \
    if (::geteuid() != 0)                                                                  \
        GTEST_SKIP() << "changes owners: runs as root (as CI does)";

}

// Owner, group and mode reach every item of a tree; a link is changed itself (chown) or passed
// over (chmod), and what it points at, a file or a folder outside, stays as it was.
TEST_F(SetPermHelperTest, RecursiveChangesStayInsideTheTreeAndNeverFollowLinks)
{
    SKIP_UNLESS_ROOT();
    const QByteArray outside = folder("outside");
    const QByteArray outsideFile = file("outside/kept", 0640);
    const QByteArray tree = folder("tree");
    const QByteArray inner = file("tree/inner");
    const QByteArray sub = folder("tree/sub", 0700);
    const QByteArray deep = file("tree/sub/deep", 0600);
    // One link leads to a file and one to a folder, both outside the tree, so following either
    // kind would show up in the outside items.
    const QByteArray toFile = link("tree/sub/to-file", outsideFile);
    const QByteArray toFolder = link("tree/to-folder", outside);
    const QList<QByteArray> outsidePaths{outside, outsideFile};
    const QList<QByteArray> before = OwnershipWitness::lstat(outsidePaths);

    // The rows share one tree and run in order, each starting from what the one before left. The
    // group-only row expects owner 65534 because the first row set it, and the last row finds 750
    // on the inner items from the row above. The links show 777 throughout, which is the mode
    // Linux gives a link itself.
    const struct {
        const char* name;
        QList<QByteArray> arguments;
        QList<QByteArray> expected;   // tree, inner, sub, deep, to-file, to-folder
    } cases[] = {
        {"owner and group by id",
         {"chown", "--recursive", "65534", "65534", "--", tree},
         {"65534 65534 755", "65534 65534 644", "65534 65534 700", "65534 65534 600", "65534 65534 777",
          "65534 65534 777"}},
        {"group only, owner kept",
         {"chown", "--recursive", "-", "0", "--", tree},
         {"65534 0 755", "65534 0 644", "65534 0 700", "65534 0 600", "65534 0 777", "65534 0 777"}},
        {"owner by the shown name of root",
         {"chown", "--recursive", "system", "-", "--", tree},
         {"0 0 755", "0 0 644", "0 0 700", "0 0 600", "0 0 777", "0 0 777"}},
        // The mode as asked, files too: a 750 folder's files become executable.
        {"mode",
         {"chmod", "--recursive", "750", "--", tree},
         {"0 0 750", "0 0 750", "0 0 750", "0 0 750", "0 0 777", "0 0 777"}},
        {"mode of the top only",
         {"chmod", "701", "--", tree},
         {"0 0 701", "0 0 750", "0 0 750", "0 0 750", "0 0 777", "0 0 777"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray output;
        EXPECT_EQ(helper(c.arguments, &output), 0) << output.constData();
        // Success is silent; text is printed for failures alone.
        EXPECT_EQ(output, QByteArray());
        EXPECT_EQ(OwnershipWitness::lstat({tree, inner, sub, deep, toFile, toFolder}), c.expected);
        EXPECT_EQ(OwnershipWitness::lstat(outsidePaths), before) << "behind a link";
    }
}

// The walk holds a descriptor for each folder it is inside: a tree deeper than the soft limit
// on open files the helper was started with is still changed whole.
TEST_F(SetPermHelperTest, ATreeDeeperThanTheSoftDescriptorLimitIsChangedWhole)
{
    // The path gets 64 levels below "deep", twice the limit, so one open descriptor per level
    // cannot fit in 32.
    constexpr int kSoftLimit = 32;
    QByteArray relative = "deep";
    const QByteArray top = folder(relative);
    for (int level = 0; level < kSoftLimit * 2; ++level)
        relative += "/d";
    ASSERT_EQ(QDir().mkpath(QFile::decodeName(path(relative))), true);
    const QByteArray bottom = file(relative + "/bottom", 0600);
    QByteArray output;
    // prlimit sets the limit and then becomes the helper. The colon with nothing after it, as in
    // "--nofile=32:", changes the soft limit alone and leaves the hard one as it was.
    EXPECT_EQ(OwnershipWitness::run("/usr/bin/prlimit", {"--nofile=" + QByteArray::number(kSoftLimit) + ':', kHelper,
                                                         "chmod", "--recursive", "750", "--", top},
                                    &output),
              0)
        << output.constData();
    // A mode change leaves the owner alone, so the test's own ids are expected. That lets this
    // test run without root too.
    const QByteArray changed = QByteArray::number(::getuid()) + ' ' + QByteArray::number(::getgid()) + " 750";
    EXPECT_EQ(OwnershipWitness::lstat({top, path(relative), bottom}).join('\n').toStdString(),
              QByteArrayList(3, changed).join('\n').toStdString());
}

// Names a shell would read as commands, options or two lines are one argument each and change
// only their own file; nothing runs.
TEST_F(SetPermHelperTest, HostileNamesChangeOnlyTheirOwnFile)
{
    SKIP_UNLESS_ROOT();
    folder("h");
    // "twin\n" comes before "twin" on purpose: if the line feed were lost on the way, the turn of
    // the first would change the second, which is still expected to be "0 0 644" at that point.
    const QList<QByteArray> names{";touch PWNED", "$(id)", "-rf", "--", "twin\n", "twin", "`touch PWNED`"};
    QList<QByteArray> paths;
    for (const QByteArray& name : names)
        paths << file("h/" + name);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(names[i].constData());
        QByteArray output;
        EXPECT_EQ(helper({"chown", "65534", "-", "--", paths[i]}, &output), 0) << output.constData();
        EXPECT_EQ(helper({"chmod", "600", "--", paths[i]}, &output), 0) << output.constData();
        // Every file is read again after each turn, not just the one changed. At i = 2 the first
        // three must show "65534 0 600" and the other four their starting state.
        const QList<QByteArray> now = OwnershipWitness::lstat(paths);
        // The lines are matched to names by position, so the count has to be right before now[j]
        // is used; lstat gives an empty list when python3 fails.
        ASSERT_EQ(now.size(), paths.size());
        for (qsizetype j = 0; j < paths.size(); ++j)
            EXPECT_EQ(now[j], j <= i ? QByteArray("65534 0 600") : QByteArray("0 0 644")) << names[j].constData();
    }
    // As many entries as names means that no command left a file in the folder and that none of
    // the items was removed.
    EXPECT_EQ(QDir(QFile::decodeName(path("h"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), names.size());
    // A relative "touch PWNED" creates its file in the working directory, not beside the item, so
    // that is looked at as well.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/PWNED")));
}

// A failure is one line naming the errno and the item; the others are still changed, and a
// line feed in a name cannot forge a second failure line.
TEST_F(SetPermHelperTest, FailuresAreReportedOneLineEachAndTheRestIsChanged)
{
    const QByteArray kept = file("kept");
    // Printed raw, this one name would end its own line early and add a second one that reads as a
    // failure on /etc/passwd.
    const QByteArray forged = path("gone\nERR EPERM /etc/passwd");
    QByteArray output;
    // Status 1 says that some items failed; the file that exists must have been changed all the
    // same.
    EXPECT_EQ(helper({"chmod", "604", "--", kept, forged, path("missing")}, &output), 1);
    // Only the mode field is compared, so the result doesn't depend on who runs the test. value()
    // gives an empty text instead of reading past the end if lstat returned nothing.
    EXPECT_EQ(OwnershipWitness::lstat({kept}).value(0).split(' ').value(2), QByteArray("604"));
    QList<QByteArray> lines = output.split('\n');
    // Two failures, each ended by a line feed, split into three pieces, the last one empty.
    ASSERT_EQ(lines.size(), 3) << output.constData();
    EXPECT_EQ(lines[2], QByteArray());
    SetPermRules::Failure failure;
    // Parsing has to undo whatever the helper did to the line feed: the path that comes back must
    // equal the forged name byte for byte.
    ASSERT_TRUE(SetPermRules::parseFailureLine(lines[0].toStdString(), failure));
    EXPECT_EQ(failure.error, ENOENT);
    EXPECT_EQ(QByteArray::fromStdString(failure.path), forged);
    EXPECT_EQ(lines[1], "ERR ENOENT " + path("missing"));
}

// Arguments outside the two fixed forms are refused whole with status 2, and nothing changes.
TEST_F(SetPermHelperTest, RefusesEverythingButTheTwoFormsWithStatusTwo)
{
    // The target exists and could be changed, so a refusal can come only from the arguments.
    const QByteArray target = file("target");
    const QList<QByteArray> before = OwnershipWitness::lstat({target});
    const QByteArray relative = "target";
    // 4294967295 is the id -1 in 32 bits, which chown() takes as "leave as it is", so it can't be
    // let through as an owner. In the row with a relative path after an absolute one the first
    // path is good; it must stay unchanged too, which shows that all paths are checked before the
    // first change.
    const struct {
        const char* name;
        QList<QByteArray> arguments;
    } cases[] = {
        {"no arguments", {}},
        {"another command", {"rm", "--", target}},
        {"four digits", {"chmod", "4755", "--", target}},
        {"two digits", {"chmod", "75", "--", target}},
        {"a digit that is not octal", {"chmod", "758", "--", target}},
        {"a symbolic mode", {"chmod", "u+x", "--", target}},
        {"a signed mode", {"chmod", "+75", "--", target}},
        {"an unknown user", {"chown", "no-such-user-here", "-", "--", target}},
        {"an unknown group", {"chown", "-", "no-such-group-here", "--", target}},
        {"an id too large", {"chown", "4294967295", "-", "--", target}},
        {"nothing to change", {"chown", "-", "-", "--", target}},
        {"a relative path", {"chmod", "600", "--", relative}},
        {"a relative path after an absolute one", {"chmod", "600", "--", target, relative}},
        {"an empty path", {"chmod", "600", "--", ""}},
        {"no --", {"chmod", "600", target}},
        {"no path", {"chmod", "600", "--"}},
        {"an option in the wrong place", {"chmod", "600", "--recursive", "--", target}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Status 2 is kept apart from 1, which means that the arguments were accepted but an item
        // failed.
        EXPECT_EQ(helper(c.arguments), 2);
        EXPECT_EQ(OwnershipWitness::lstat({target}), before);
    }
}
