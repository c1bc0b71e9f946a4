/*
 * Drives TempFile against a real folder and checks what stays on disk: the mode of the finished
 * file, the record kept in the journal, and what remains after a commit, an abandoned write or a
 * kill. Two kinds of process-wide state are involved, the umask and the journal path set through
 * TempFile::setJournal, so the fixtures set them before a test body runs and put them back
 * afterwards. Tests that need a process to die or possibly hang fork a child, and the parent
 * judges the result from its exit status and the files left behind.
 */
#include "items/TempFile.h"

#include "formats/ResultCodes.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/VolumeTrouble.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

class TempFileTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // One call both sets the mask and returns the previous one, which TearDown restores. The
        // mask belongs to the whole process, so a test that changes it would otherwise affect
        // later ones.
        m_savedMask = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(m_savedMask);
        TempHomeTest::TearDown();
    }

private:
    mode_t m_savedMask = 022;
};

// Files other threads make while temporary files come and go keep the process umask.
TEST_F(TempFileTest, OtherThreadsNeverSeeTheUmaskCleared)
{
    const QByteArray target = QFile::encodeName(workPath("target"));
    const QByteArray probe = QFile::encodeName(workPath("probe"));
    std::atomic<bool> done = false;
    // Each pass makes a TempFile and destroys it uncommitted, so creation and cleanup keep
    // overlapping with the probe loop below.
    std::thread maker([&] {
        for (int i = 0; i < 5000; ++i)
            TempFile temp(target);
        done = true;
    });
    int unmasked = 0;
    while (!done) {
        // O_EXCL together with the unlink below makes every pass create a new file, so its mode
        // reflects the umask at that moment and not an earlier pass.
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        struct stat info {};
        ::fstat(fd, &info);
        ::close(fd);
        ::unlink(probe.constData());
        // 0666 with mask 022 gives 0644; a file made while the mask was cleared would show 0666.
        if ((info.st_mode & 0777) != 0644)
            ++unmasked;
    }
    maker.join();
    EXPECT_EQ(unmasked, 0);
}

TEST_F(TempFileTest, TheFinishedFileGetsTheUmaskOrTheModeAskedFor)
{
    // Without setMode the result is 0666 less the mask: 022 gives 0644, 077 gives 0600. A mode
    // asked for is not masked: 0755 under 077 stays 0755, not 0700.
    const struct {
        const char* name;
        mode_t mask;
        int mode;               // -1: not set
        unsigned expected;
    } cases[] = {
        {"usual mask", 022, -1, 0644},
        {"private mask", 077, -1, 0600},
        {"mode asked for", 077, 0755, 0755},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::umask(c.mask);
        const QByteArray target = QFile::encodeName(workPath(c.name));
        TempFile temp(target);
        ASSERT_EQ(temp.write("bytes"), 0);
        if (c.mode >= 0)
            temp.setMode(static_cast<unsigned>(c.mode));
        ASSERT_EQ(temp.commit(), 0);
        struct stat info {};
        ASSERT_EQ(::stat(target.constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.expected);
    }
}

// Once the program has a journal, every temporary file is recorded there before it has its
// name and forgotten once committed or removed; one left by a kill is what the next start's
// sweep removes, and the file it was to replace keeps its data.
class TempFileJournalTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_journal = QFile::encodeName(workPath(QStringLiteral("journal")));
        TempFile::setJournal(m_journal);
    }
    void TearDown() override
    {
        // The journal setting is static and outlives the fixture, so it is replaced before the
        // work folder it points into is torn down.
        TempFile::setJournal({});
        TempHomeTest::TearDown();
    }

    QStringList temporaryFiles() const
    {
        // The names start with a dot, so without QDir::Hidden the list would be empty and the
        // checks for leftovers would prove nothing.
        return QDir(workPath(QString())).entryList({QStringLiteral(".pendrimory-*")}, QDir::Files | QDir::Hidden);
    }

    QByteArray m_journal;
};

TEST_F(TempFileJournalTest, EveryTemporaryFileIsRecordedWhileItExists)
{
    const QByteArray target = QFile::encodeName(workPath(QStringLiteral("labels")));
    for (const bool committed : {true, false}) {
        // The inner block ends the TempFile's life before the last two checks, so the pass without
        // a commit tests what the destructor cleans up.
        SCOPED_TRACE(committed ? "committed" : "given up");
        {
            TempFile temp(target);
            ASSERT_EQ(temp.status(), 0);
            ASSERT_EQ(temp.write("data"), 0);
            struct stat status {};
            ASSERT_EQ(::lstat(temp.path().constData(), &status), 0);
            const QList<TemporaryFileJournal::Entry> entries = TemporaryFileJournal(m_journal).entries();
            ASSERT_EQ(entries.size(), 1);
            EXPECT_EQ(entries[0].path, temp.path());
            EXPECT_EQ(entries[0].inode, status.st_ino);
            EXPECT_EQ(entries[0].device, status.st_dev);
            if (committed) {
                ASSERT_EQ(temp.commit(), 0);
            }
        }
        EXPECT_TRUE(TemporaryFileJournal(m_journal).entries().isEmpty());
        EXPECT_EQ(temporaryFiles(), QStringList());
    }
}

TEST_F(TempFileJournalTest, WhatAKillLeftIsRemovedByTheNextStart)
{
    const QString target = workPath(QStringLiteral("big.mov"));
    ASSERT_TRUE(Fixtures::writeFile(target, "old data"));
    const struct {
        const char* name;
        bool written;
    } stages[] = {{"killed once the file is made", false}, {"killed once the data are written", true}};
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        // SIGKILL cannot be caught and runs no destructors, so the child's file and its record
        // both stay behind. The second stage first writes 1 << 20 (1048576) bytes.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TempFile temp(QFile::encodeName(target));
            if (stage.written)
                temp.write(QByteArray(1 << 20, 'n'));
            ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Guards against an empty success: the sweep below must have exactly one file to remove.
        ASSERT_EQ(temporaryFiles().size(), 1) << "nothing left for the sweep";

        EXPECT_EQ(TemporaryFileJournal(m_journal).sweep(), 1);
        EXPECT_EQ(temporaryFiles(), QStringList());
        EXPECT_EQ(Fixtures::readFile(target), QByteArray("old data"));
        EXPECT_TRUE(TemporaryFileJournal(m_journal).entries().isEmpty());
    }
}

// The sweep removes a leftover its folder's .hidden list names, and so rewrites that list
// through a temporary file while it holds the journal: that file is not recorded, or the sweep
// would wait for itself. Swept in a child, so that a hang ends the child and not the test program.
TEST_F(TempFileJournalTest, ASweepThatRewritesAHiddenListNeverWaitsForItself)
{
    const QString leftover = workPath(QStringLiteral("JPEGTEMP-7"));
    ASSERT_TRUE(Fixtures::writeFile(leftover, "temporary"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral(".hidden")), "JPEGTEMP-7\nother\n"));
    const QByteArray leftoverPath = QFile::encodeName(leftover);
    // The first argument is the name to record, the second the file whose identity goes with it;
    // here they are the same file.
    ASSERT_EQ(TemporaryFileJournal(m_journal).recordFileAt(leftoverPath, leftoverPath), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(TemporaryFileJournal(m_journal).sweep() == 1 ? 0 : 1);
    // A pidfd becomes readable when its process ends, which lets poll wait with a time limit;
    // waitpid has none.
    const int watch = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    ASSERT_GE(watch, 0);
    pollfd ended = {watch, POLLIN, 0};
    const int ready = ::poll(&ended, 1, 30000);
    ::close(watch);
    // After 30 seconds without an end the child is killed, so the waitpid below returns and reaps
    // it before any assertion can leave the test.
    if (ready != 1)
        ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(ready, 1) << "the sweep never ended";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(Fixtures::readFile(workPath(QStringLiteral(".hidden"))), QByteArray("other\n"));
    EXPECT_EQ(temporaryFiles(), QStringList());
}

// A temporary file that cannot be recorded is not made, and says why: a full support folder or
// a read-only one, though the file's own folder has room.
TEST_F(TempFileTest, ATemporaryFileThatCannotBeRecordedSaysWhy)
{
    const QString support = workPath(QStringLiteral("support"));
    ASSERT_TRUE(QDir().mkpath(support));
    const QByteArray target = QFile::encodeName(workPath(QStringLiteral("caption.jpg")));
    const struct {
        const char* name;
        VolumeTrouble::Trouble trouble;
        int status;
    } cases[] = {
        {"support folder full", VolumeTrouble::Trouble::full, ResultCodes::kDiskFull},
        {"support folder read-only", VolumeTrouble::Trouble::readOnly, ResultCodes::kWriteProtected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VolumeTrouble::Outcome outcome = VolumeTrouble::run(
            support, c.trouble, [] {},
            [&] {
                TempFile::setJournal(QFile::encodeName(support + QStringLiteral("/journal")));
                const TempFile temp(target);
                // Looked up while temp is still alive, so a 0 means the file was not there at all,
                // not that the destructor had removed it. The answer reads as the status, a space,
                // then 0 or 1.
                return QByteArray::number(temp.status()) + ' ' + QByteArray::number(QFile::exists(temp.path()));
            });
        if (!outcome.ran)
            GTEST_SKIP() << qPrintable(outcome.why);
        EXPECT_EQ(outcome.answer, QByteArray::number(c.status) + " 0");
    }
    // The support folder is a directory and so not listed; any file, hidden ones included, would
    // be a leftover.
    EXPECT_EQ(QDir(workPath(QString())).entryList(QDir::Files | QDir::Hidden), QStringList());
}
