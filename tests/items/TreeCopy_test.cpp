/*
 * Builds source trees in the test's work folder, runs TreeCopy::copy on them and judges the result
 * from outside. One test expects success and lets a Python script compare the two trees through
 * lstat; the other plants pipes, expects kParamErr and looks for an empty destination folder. In
 * both, a folder's contents come first and its date or read-only mode afterwards, because adding
 * an entry changes the date and needs write permission.
 */
#include "items/TreeCopy.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TreeCopyTest : public TempHomeTest {
protected:
    // Takes a path relative to the work folder. A failed write marks the test as failed but lets
    // it carry on, unlike the ASSERT checks in the test bodies.
    void make(const QString& relative, const QByteArray& bytes) const
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(relative), bytes));
    }
};

namespace {

// Every difference `cp -a` would not make between two trees, one line each: names, kinds,
// modes, dates to the nanosecond, sizes, contents and link targets.
const char kCompareTrees[] = R"(
import filecmp, os, stat, sys
a, b = sys.argv[1], sys.argv[2]
def walk(root):
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            found[os.path.relpath(path, root)] = path
    found['.'] = root
    return found
left, right = walk(a), walk(b)
for name in sorted(set(left) ^ set(right)):
    print('only in one:', name)
for name in sorted(set(left) & set(right)):
    x, y = os.lstat(left[name]), os.lstat(right[name])
    if stat.S_IFMT(x.st_mode) != stat.S_IFMT(y.st_mode) or stat.S_IMODE(x.st_mode) != stat.S_IMODE(y.st_mode):
        print('mode:', name, oct(x.st_mode), oct(y.st_mode))
    if x.st_mtime_ns != y.st_mtime_ns:
        print('date:', name, x.st_mtime_ns, y.st_mtime_ns)
    if stat.S_ISLNK(x.st_mode):
        if os.readlink(left[name]) != os.readlink(right[name]):
            print('link:', name)
    elif stat.S_ISREG(x.st_mode) and (x.st_size != y.st_size or not filecmp.cmp(left[name], right[name], shallow=False)):
        print('data:', name)
)";

}

TEST_F(TreeCopyTest, ACopiedTreeIsItsSourceItemForItem)
{
    // Enough files in each folder that several copies run at once and the queue fills.
    const QString source = workPath("Shoot");
    for (int folder = 0; folder < 3; ++folder) {
        const QString sub = source + QStringLiteral("/Day %1").arg(folder);
        for (int i = 0; i < 120; ++i) {
            const QString name = sub + QStringLiteral("/img%1.raw").arg(i);
            // Sizes run from empty (i = 0) to just under 70000 bytes and wrap there: i = 70 gives
            // 69790, i = 71 gives 787.
            ASSERT_TRUE(Fixtures::writeFile(name, QByteArray(i * 997 % 70000, char('a' + i % 26))));
            if (i % 3 == 0) {
                ASSERT_TRUE(Fixtures::writeFile(sub + QStringLiteral("/._img%1.raw").arg(i), "sidecar " + QByteArray::number(i)));
            }
            // Access time first, then modification time; the script compares only the second. It
            // must follow the write, which would reset it. For i = 5 it is 1300000005.987654321,
            // so a copy that rounds to microseconds shows up as a difference.
            const struct timespec times[2] = {{1200000000 + i, 123456789}, {1300000000 + i, 987654321}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(name).constData(), times, 0), 0);
            ::chmod(QFile::encodeName(name).constData(), i % 2 ? 0640 : 0755);
        }
    }
    make("Shoot/._loose", "no item of this name");
    make("Shoot/.hidden", "img1.raw\n");
    make("Shoot/Empty/.keep", "");
    make("Shoot/._Empty", "a folder's sidecar");
    // One link resolves inside the tree and the next dangles. The script reads both without
    // following them, and compares the links' own dates as well as their targets.
    ASSERT_EQ(::symlink("Day 0/img1.raw", QFile::encodeName(source + "/Link").constData()), 0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(source + "/Broken").constData()), 0);
    const struct timespec times[2] = {{1000000000, 5}, {1100000000, 7}};
    // Dated only now that their last entries exist, since each new entry would move the folder's
    // date.
    for (const QString& path : {source + "/Day 1", source + "/Empty", source})
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    // A copy that gave this folder its mode before filling it would be refused by the system for
    // an ordinary user.
    ASSERT_EQ(::chmod(QFile::encodeName(source + "/Day 2").constData(), 0555), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(source + "/Day 2").constData(), times, 0), 0);
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Backup")));

    EXPECT_EQ(TreeCopy::copy(QFile::encodeName(source), QFile::encodeName(workPath("Backup/Shoot"))), 0);
    // The script exits with 0 even when it finds differences, so the exit code only proves that it
    // ran; the empty output is the real verdict.
    const Fixtures::ToolResult compared = Fixtures::runTool("python3", {"-c", kCompareTrees, source, workPath("Backup/Shoot")});
    EXPECT_EQ(compared.exitCode, 0) << compared.err.toStdString();
    EXPECT_EQ(compared.out, "");
    // Nothing of the build is left beside the copy.
    EXPECT_EQ(QDir(workPath("Backup")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Shoot"});
    ::chmod(QFile::encodeName(source + "/Day 2").constData(), 0755);
    ::chmod(QFile::encodeName(workPath("Backup/Shoot/Day 2")).constData(), 0755);
}

TEST_F(TreeCopyTest, ATreeCopyThatFailsAnywhereLeavesNothingBehind)
{
    // A pipe has nothing a copy could take: wherever it lies, the copy fails there.
    const struct {
        const char* name;
        QStringList pipes;     // relative to the tree
    } cases[] = {
        {"first item", {"a pipe"}},
        {"among many files", {"Day 1/img50.raw"}},
        {"two at once", {"Day 0/img7.raw", "Day 1/img8.raw"}},
        {"last of a read-only folder", {"Day 2/zz"}},
        {"deep in the last folder", {"Zed/deeper/pipe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own root, so leftovers of one cannot affect the next.
        const QString root = workPath(QString::fromUtf8(c.name));
        const QString source = root + "/Shoot";
        for (int folder = 0; folder < 3; ++folder) {
            for (int i = 0; i < 60; ++i) {
                const QString name = source + QStringLiteral("/Day %1/img%2.raw").arg(folder).arg(i);
                // Leaves the pipe's name free, as mkfifo fails on an existing one. Cutting off the
                // source path and its slash leaves, for example, "Day 1/img50.raw".
                if (!c.pipes.contains(name.mid(source.size() + 1))) {
                    ASSERT_TRUE(Fixtures::writeFile(name, QByteArray(i * 1000, 'x')));
                }
            }
        }
        // Also creates the folders that the last case's pipe needs.
        ASSERT_TRUE(Fixtures::writeFile(source + "/Zed/deeper/file", "file"));
        for (const QString& pipe : c.pipes)
            ASSERT_EQ(::mkfifo(QFile::encodeName(source + '/' + pipe).constData(), 0600), 0);
        // Comes after the pipes, because "Day 2/zz" could not be created in a read-only folder by
        // an ordinary user.
        ASSERT_EQ(::chmod(QFile::encodeName(source + "/Day 2").constData(), 0555), 0);
        ASSERT_TRUE(Fixtures::makeFolder(root + "/Backup"));

        EXPECT_EQ(TreeCopy::copy(QFile::encodeName(source), QFile::encodeName(root + "/Backup/Shoot")), ResultCodes::kParamErr);
        // Hidden entries are listed too, so a partial copy under a dot name would also fail here.
        EXPECT_EQ(QDir(root + "/Backup").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        EXPECT_EQ(Fixtures::readFile(source + "/Day 1/img3.raw"), QByteArray(3000, 'x'));   // the source stays
        ::chmod(QFile::encodeName(source + "/Day 2").constData(), 0755);
    }
}
