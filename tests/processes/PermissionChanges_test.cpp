/*
 * Runs PermissionChanges against real files and checks the outcome through OwnershipWitness, which
 * reads owner, group and mode back separately. Plain changes are called directly, or through
 * asNobody in a forked child that has dropped root, so that kernel refusals show up even when the
 * suite runs as root. Privileged changes meet a FakePrivilegedLauncher, which records each command
 * line and supplies the answer to the request; it is never passed in, so it has to be constructed
 * before the call it serves. The closing tests compare the revoke command and the account tables
 * with what python3 scripts report.
 */
#include "processes/PermissionChanges.h"

#include "processes/AccountTables.h"
#include "processes/FakePrivilegedLauncher.h"
#include "processes/support/OwnershipWitness.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class PermissionChangesTest : public TempHomeTest {
protected:
    QByteArray path(const QByteArray& relative) const
    {
        // cleanPath drops a trailing slash if there is one, so the join gives a single '/'. Paths
        // stay native bytes, as the system calls and the recorded command lines need them.
        return QFile::encodeName(QDir::cleanPath(workPath(QString()))) + '/' + relative;
    }

    // Creates the file and sets 0644 explicitly, since the umask would otherwise decide the
    // starting mode that later checks compare with. EXPECT is used because ASSERT cannot appear in
    // a function that returns a value.
    QByteArray file(const QByteArray& relative) const
    {
        const QByteArray at = path(relative);
        EXPECT_TRUE(Fixtures::writeFile(QFile::decodeName(at), "x"));
        EXPECT_EQ(::chmod(at.constData(), 0644), 0);
        return at;
    }

    // Keeps the order of the paths, so entry i of a results list belongs to path i.
    static QList<FolderItem> items(const QList<QByteArray>& paths)
    {
        QList<FolderItem> list;
        for (const QByteArray& at : paths)
            list << FolderItem::fromNativePath(at);
        return list;
    }

    // The built helper, and a stand-in for the installed polkit action.
    PermissionChanges::Helper helper() const
    {
        const QByteArray action = path("action.policy");
        EXPECT_TRUE(Fixtures::writeFile(QFile::decodeName(action), "<policyconfig/>"));
        return {PENDRIMORY_SETPERM, action};
    }

    // The witness gives one "uid gid mode" string per path, for example "1000 1000 644", so field
    // 2 is the octal mode. value() turns a missing entry into an empty string, which fails the
    // comparison instead of crashing.
    static QByteArray modeOf(const QByteArray& at) { return OwnershipWitness::lstat({at}).value(0).split(' ').value(2); }
};

// Runs change in a child that has given up root for uid and gid 65534; its two results.
QList<int> asNobody(const std::function<QList<int>()>& change)
{
    // The child has its own copy of memory, so its results can reach the parent only through the
    // pipe.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Both stay 1 if dropping root fails, so that failure is not read as the success code 0.
        int results[2] = {1, 1};
        // The order matters: clearing the supplementary groups and changing the gid need root,
        // which setuid gives up for good. Groups left in place could still grant access that the
        // test expects to be refused.
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
            const QList<int> got = change();
            results[0] = got.value(0, 1);
            results[1] = got.value(1, 1);
        }
        // _exit skips destructors and exit handlers copied from the parent, so the child neither
        // removes the caller's scratch folder nor flushes the test output a second time.
        const ssize_t written = ::write(pipeEnds[1], results, sizeof results);
        ::_exit(written == sizeof results ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    int results[2] = {1, 1};
    // Blocks until the child writes or ends. The parent's own write end must be closed first, or a
    // child that died early would leave this read waiting forever.
    const ssize_t got = ::read(pipeEnds[0], results, sizeof results);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A short read means there was no complete answer; the empty list then cannot equal an
    // expected pair.
    if (got != sizeof results)
        return {};
    return {results[0], results[1]};
}

}

// A plain change of someone else's item is refused with the code that asks for administrator
// rights; an item the user cannot reach gives its own code, and neither item changes.
TEST_F(PermissionChangesTest, PlainChangesOfAnotherUsersItemsAreNotPermitted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to drop to another user";
    QTemporaryDir scratch(QStringLiteral("/tmp/setperm-test-XXXXXX"));
    ASSERT_TRUE(scratch.isValid());
    const QByteArray root = QFile::encodeName(scratch.path());
    // QTemporaryDir makes its folder private to its owner. Without this, uid 65534 could not enter
    // it and the three cases would be refused alike.
    ASSERT_EQ(::chmod(root.constData(), 0755), 0);
    const QByteArray open = root + "/open";
    const QByteArray closed = root + "/closed";
    // Mode 0700 under root's ownership stops the other user from looking anything up inside, which
    // is a different failure from reaching a file and not owning it.
    ASSERT_EQ(::mkdir(closed.constData(), 0700), 0);
    const QByteArray reachable = open + "-file";
    const QByteArray hidden = closed + "/file";
    for (const QByteArray& at : {reachable, hidden})
        ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(at), "x"));
    ASSERT_EQ(::chmod(reachable.constData(), 0644), 0);
    ASSERT_EQ(::chmod(hidden.constData(), 0644), 0);
    // Taken before the attempts and compared at the end, so a change that was made but reported as
    // refused would still be noticed.
    const QList<QByteArray> before = OwnershipWitness::lstat({reachable, hidden});

    const struct {
        const char* name;
        QByteArray at;
        int expected;
    } cases[] = {
        {"root's file", reachable, PermissionChanges::kNotPermitted},
        {"behind a folder of root's", hidden, PermissionChanges::kPermissionDenied},
        {"missing", root + "/none", -43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = FolderItem::fromNativePath(c.at);
        // Both calls run in the same child, and the owner change is tried even after the mode
        // change failed, so each case yields two codes that must agree.
        const QList<int> results = asNobody([&item] {
            return QList<int>{PermissionChanges::setMode(item, 0600, false),
                              PermissionChanges::setOwner(item, QStringLiteral("65534"), QString(), false)};
        });
        EXPECT_EQ(results, (QList<int>{c.expected, c.expected}));
    }
    EXPECT_EQ(OwnershipWitness::lstat({reachable, hidden}), before);
}

// The user's own plain changes: the mode asked for, a link never followed, bad input refused.
TEST_F(PermissionChangesTest, PlainChangesOfOwnItems)
{
    const QByteArray target = file("target");
    const QByteArray pointing = path("pointing");
    ASSERT_EQ(::symlink(target.constData(), pointing.constData()), 0);
    const FolderItem item = FolderItem::fromNativePath(target);
    EXPECT_EQ(PermissionChanges::setMode(item, 0750, false), 0);
    EXPECT_EQ(modeOf(target), "750");
    // The link is refused instead of resolved, and the target's mode is read again below to prove
    // nothing passed through it.
    EXPECT_EQ(PermissionChanges::setMode(FolderItem::fromNativePath(pointing), 0700, false),
              PermissionChanges::kNotSupported);
    EXPECT_EQ(modeOf(target), "750") << "through the link";
    // 01750 has a bit beyond the nine read, write and execute bits; it is refused whole, not
    // trimmed to 0750, though the target already has that mode.
    EXPECT_EQ(PermissionChanges::setMode(item, 01750, false), -50);
    EXPECT_EQ(PermissionChanges::setMode(FolderItem(), 0700, false), -43);
    EXPECT_EQ(PermissionChanges::setOwner(item, QStringLiteral("no-such-user-here"), QString(), false), -50);
    const QByteArray own = QByteArray::number(::getuid()) + ' ' + QByteArray::number(::getgid());
    // Giving a file the owner and group it already has needs no extra rights, so this succeeds for
    // an ordinary user. Ids are accepted as decimal strings.
    EXPECT_EQ(PermissionChanges::setOwner(item, QString::number(::getuid()), QString::number(::getgid()), false), 0);
    EXPECT_EQ(OwnershipWitness::lstat({target}).value(0), own + " 750");
}

// A user's recursive mode change: every folder is listed before its own mode changes, so a mode
// without the read right still reaches everything below; a folder the user cannot list is
// changed and reported; a fifo is changed, never opened; a link is passed over.
TEST_F(PermissionChangesTest, PlainRecursiveModeChangesOfOwnTrees)
{
    const bool root = ::geteuid() == 0;
    // As root the tree is given to the account the change runs as, which reads no more than its rights.
    const QByteArray owner = root ? QByteArray("65534 65534") : QByteArray::number(::getuid()) + ' ' + QByteArray::number(::getgid());
    // Rows are created in this order, so a folder must come before its contents. "tree/closed" has
    // 0300: its owner can create and reach "inner" by name but cannot list the folder, so the
    // recursion never finds "inner".
    const struct {
        const char* name;
        char kind;   // d folder, f file, p fifo, l link to "outside"
        mode_t mode;
    } layout[] = {
        {"outside", 'f', 0644},
        {"tree", 'd', 0755},
        {"tree/file", 'f', 0644},
        {"tree/fifo", 'p', 0644},
        {"tree/link", 'l', 0},
        {"tree/closed", 'd', 0300},
        {"tree/closed/inner", 'f', 0644},
        {"tree/sub", 'd', 0755},
        {"tree/sub/deep", 'f', 0644},
    };
    const struct {
        const char* name;
        unsigned mode;
        int expected;
        // In the 0750 case "tree/closed" becomes 750 while "inner" keeps 644, and the denial is
        // reported. The link shows 777, the mode Linux gives symbolic links, and "outside" keeps
        // 644 because the link is not followed.
        QByteArrayList modes;   // per layout row
    } cases[] = {
        {"750", 0750, PermissionChanges::kPermissionDenied,
         {"644", "750", "750", "750", "777", "750", "644", "750", "750"}},
        {"300, no read right", 0300, PermissionChanges::kPermissionDenied,
         {"644", "300", "300", "300", "777", "300", "644", "300", "300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh tree, since the previous run has changed the modes.
        QTemporaryDir scratch(QStringLiteral("/tmp/setperm-test-XXXXXX"));
        ASSERT_TRUE(scratch.isValid());
        const QByteArray base = QFile::encodeName(scratch.path());
        ASSERT_EQ(::chmod(base.constData(), 0755), 0);
        QByteArrayList paths;
        QByteArrayList expected;
        for (qsizetype i = 0; i < qsizetype(std::size(layout)); ++i) {
            const auto& row = layout[i];
            const QByteArray at = base + '/' + row.name;
            switch (row.kind) {
            case 'd': ASSERT_EQ(::mkdir(at.constData(), row.mode), 0); break;
            case 'f': ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(at), "x")); break;
            case 'p': ASSERT_EQ(::mkfifo(at.constData(), row.mode), 0); break;
            default: ASSERT_EQ(::symlink((base + "/outside").constData(), at.constData()), 0); break;
            }
            // mkdir and mkfifo are subject to the umask, so the exact mode is set here. Links are
            // skipped because chmod would follow them and alter "outside".
            if (row.kind != 'l')
                ASSERT_EQ(::chmod(at.constData(), row.mode), 0);
            // lchown changes the link itself; chown would act on its target.
            if (root)
                ASSERT_EQ(::lchown(at.constData(), 65534, 65534), 0);
            paths << at;
            expected << QByteArray(row.name) + ": " + owner + ' ' + c.modes.value(i);
        }

        const FolderItem item = FolderItem::fromNativePath(base + "/tree");
        // The 0 only fills the second place of the pair that asNobody sends back.
        const auto change = [&item, &c] { return QList<int>{PermissionChanges::setMode(item, c.mode, true), 0}; };
        EXPECT_EQ((root ? asNobody(change) : change()).value(0), c.expected);
        // Works without root too: both tested modes keep the owner's search right on folders,
        // which is enough to lstat a known path.
        QByteArrayList found = OwnershipWitness::lstat(paths);
        // The row name in front makes a mismatch in the joined text point to its item.
        for (qsizetype i = 0; i < found.size() && i < qsizetype(std::size(layout)); ++i)
            found[i] = layout[i].name + QByteArray(": ") + found[i];
        EXPECT_EQ(found.join('\n').toStdString(), expected.join('\n').toStdString());
        // Listable again, so the scratch folder can go.
        for (qsizetype i = 0; i < qsizetype(std::size(layout)); ++i) {
            // Parents come first in the layout, so each folder is reachable again before its
            // subfolders are handled.
            if (layout[i].kind == 'd')
                ::chmod(paths[i].constData(), 0700);
        }
    }
}

// With administrator rights the helper runs once for all items, so the user is asked once;
// a dismissed or refused request and each item's failure come back as their codes.
TEST_F(PermissionChangesTest, PrivilegedChangesAskOnceAndReportEachItem)
{
    const QByteArray one = file("one");
    // This name ends in a line feed and does not exist, while "twin" does. If the line feed were
    // lost on the way, the change would land on "twin", whose mode is checked at the end.
    const QByteArray twinMissing = path("twin\n");
    const QByteArray lead = file("-lead");
    file("twin");
    // expected is the overall code and results has one code per item. With the middle of three
    // missing, results are {0, -43, 0} and the call returns -43; a dismissed or denied request
    // repeats its code for each item.
    const struct {
        const char* name;
        QList<QByteArray> paths;
        int authorization;
        int expected;
        QList<int> results;
    } cases[] = {
        {"one item", {one}, 0, 0, {0}},
        {"one item dismissed", {one}, PrivilegedLauncher::kCanceled, PrivilegedLauncher::kCanceled,
         {PrivilegedLauncher::kCanceled}},
        {"one item denied", {one}, PrivilegedLauncher::kDenied, PrivilegedLauncher::kDenied, {PrivilegedLauncher::kDenied}},
        {"one item failing", {twinMissing}, 0, -43, {-43}},
        {"three items, the middle failing", {one, twinMissing, lead}, 0, -43, {0, -43, 0}},
        {"three items dismissed", {one, twinMissing, lead}, PrivilegedLauncher::kCanceled, PrivilegedLauncher::kCanceled,
         {PrivilegedLauncher::kCanceled, PrivilegedLauncher::kCanceled, PrivilegedLauncher::kCanceled}},
        {"three items denied", {one, lead, one}, PrivilegedLauncher::kDenied, PrivilegedLauncher::kDenied,
         {PrivilegedLauncher::kDenied, PrivilegedLauncher::kDenied, PrivilegedLauncher::kDenied}},
    };
    const PermissionChanges::Helper tool = helper();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrivilegedLauncher fake;
        fake.authorizationResult = c.authorization;
        QList<int> results;
        EXPECT_EQ(PermissionChanges::setModeWithAuth(items(c.paths), 0600, false, results, tool), c.expected);
        EXPECT_EQ(results, c.results);
        ASSERT_EQ(fake.launched.size(), 1) << "one prompt";
        // The mode travels as octal text without a leading zero, 0600 as "600", and "--" separates
        // the options from the paths.
        EXPECT_EQ(fake.launched[0], (QList<QByteArray>{tool.program, "chmod", "600", "--"} + c.paths));

        // Cleared so that the count below covers the owner change alone.
        fake.launched.clear();
        // The empty owner becomes "-" on the command line while the group is sent as a number.
        EXPECT_EQ(PermissionChanges::setOwnerWithAuth(items(c.paths), QString(), QString::number(::getgid()), true,
                                                      results, tool),
                  c.expected);
        EXPECT_EQ(results, c.results);
        ASSERT_EQ(fake.launched.size(), 1) << "one prompt";
        EXPECT_EQ(fake.launched[0],
                  (QList<QByteArray>{tool.program, "chown", "--recursive", "-", QByteArray::number(::getgid()), "--"} +
                   c.paths));
    }
    EXPECT_EQ(modeOf(one), "600");
    // "-lead" is changed only by the case whose middle item fails, so this also proves that the
    // helper carries on after a failure.
    EXPECT_EQ(modeOf(lead), "600");
    EXPECT_EQ(modeOf(path("twin")), "644") << "beside the failing name with a line feed";
}

// Without pkexec, the helper or its polkit action nobody is asked, and the answer says so.
TEST_F(PermissionChangesTest, PrivilegedChangesAreUnavailableWithoutTheirPieces)
{
    const QByteArray target = file("target");
    const PermissionChanges::Helper tool = helper();
    // A missing helper or action is noticed before anything is launched, hence 0 launches. A
    // launcher that cannot start is tried once, and its -43 is turned into kUnavailable.
    const struct {
        const char* name;
        PermissionChanges::Helper helper;
        int startResult;
        qsizetype launches;
    } cases[] = {
        {"no helper", {path("no-helper"), tool.action}, 0, 0},
        {"no polkit action", {tool.program, path("no-action")}, 0, 0},
        {"no pkexec", tool, -43, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrivilegedLauncher fake;
        fake.startResult = c.startResult;
        QList<int> results;
        // The same item is given twice and still gets two results, one per entry.
        EXPECT_EQ(PermissionChanges::setModeWithAuth(items({target, target}), 0600, false, results, c.helper),
                  PermissionChanges::kUnavailable);
        EXPECT_EQ(results, (QList<int>{PermissionChanges::kUnavailable, PermissionChanges::kUnavailable}));
        EXPECT_EQ(fake.launched.size(), c.launches);
    }
    EXPECT_EQ(modeOf(target), "644");
}

// The lock forgets the kept rights through pkcheck, with that one argument.
TEST_F(PermissionChangesTest, RevokingRunsPkcheck)
{
    // The script writes its arguments, joined by '|', to a file named after itself, so a second
    // argument would show up as an extra '|'.
    const QByteArray standIn = path("pkcheck");
    ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(standIn),
                                    "#!/usr/bin/python3\nimport sys\nopen(sys.argv[0] + '.args', 'w').write('|'.join(sys.argv[1:]))\n"));
    ASSERT_EQ(::chmod(standIn.constData(), 0755), 0);
    EXPECT_EQ(PermissionChanges::revokeAuthorization(standIn), 0);
    // Read straight after the call, so revokeAuthorization has to return after the command has
    // finished, not merely started it.
    EXPECT_EQ(Fixtures::readFile(QFile::decodeName(standIn + ".args")), "--revoke-temp");
    EXPECT_EQ(PermissionChanges::revokeAuthorization(path("no-pkcheck")), PermissionChanges::kUnavailable);
}

// The account tables in the order of the account files, which python3 reads as well.
TEST_F(PermissionChangesTest, AccountTablesFollowTheAccountFiles)
{
    QByteArray expected;
    ASSERT_EQ(OwnershipWitness::run("/usr/bin/python3",
                                    {"-c",
                                     "import grp, os, pwd\n"
                                     "print(' '.join('%d:%s' % (u.pw_uid, 'system' if u.pw_name == 'root' else u.pw_name) for u in pwd.getpwall()))\n"
                                     "print(' '.join('%d:%s' % (g.gr_gid, g.gr_name) for g in grp.getgrall()))\n"
                                     "me = pwd.getpwuid(os.getuid())\n"
                                     "print(os.getuid(), me.pw_name, os.getgid(), ' '.join(str(g) for g in os.getgrouplist(me.pw_name, os.getgid())))\n"},
                                    &expected),
              0);
    // Builds the same "id:name" words as the script; comparing whole strings checks order as well
    // as content.
    const auto listed = [](const QList<AccountTables::Account>& accounts) {
        QStringList words;
        for (const AccountTables::Account& account : accounts)
            words << QString::number(account.id) + QLatin1Char(':') + account.name;
        return words.join(QLatin1Char(' '));
    };
    const AccountTables::CurrentUser user = AccountTables::currentUser();
    QStringList groups;
    for (const unsigned gid : user.groupIDs)
        groups << QString::number(gid);
    const QStringList lines = QString::fromUtf8(expected).split(QLatin1Char('\n'));
    // The last print ends in a line feed, so the split gives a further empty entry after the three
    // lines.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(listed(AccountTables::users()), lines[0]);
    EXPECT_EQ(listed(AccountTables::groups()), lines[1]);
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(user.uid).arg(user.name).arg(user.gid).arg(groups.join(QLatin1Char(' '))),
              lines[2]);
    // The two lists run in parallel, one name for each group id.
    EXPECT_EQ(user.groupNames.size(), user.groupIDs.size());
    // Each id is wrapped in its own pair of '#', so neighbouring ids meet in "##".
    EXPECT_EQ(AccountTables::groupsIDAll({20, 80}), QStringLiteral("#20##80#"));
}
