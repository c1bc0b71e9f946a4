/*
 * Checks the permissions around TempFile: making one must not disturb the umask other threads see,
 * and a committed file has the mode the umask gives or the one set on it. The tests work on files
 * in the temporary home, and the fixture restores the umask, which belongs to the whole process.
 */
#include "platform/TempFile.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TempFileTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // umask() returns the old mask only while setting a new one, so this saves and sets at
        // once; the 0644 expected of the probe depends on 022.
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
    std::thread maker([&] {
        for (int i = 0; i < 5000; ++i)
            TempFile temp(target);
        done = true;
    });
    int unmasked = 0;
    while (!done) {
        // O_EXCL and the unlink below make a new file each round, so its mode shows the mask of
        // that moment: 0644 under 022, 0666 if it were cleared.
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        struct stat info {};
        ::fstat(fd, &info);
        ::close(fd);
        ::unlink(probe.constData());
        if ((info.st_mode & 0777) != 0644)
            ++unmasked;
    }
    maker.join();
    EXPECT_EQ(unmasked, 0);
}

TEST_F(TempFileTest, TheFinishedFileGetsTheUmaskOrTheModeAskedFor)
{
    const struct {
        const char* name;
        mode_t mask;
        int mode;               // -1: not set
        // 0666 less the mask: 022 leaves 0644, 077 leaves 0600. A mode that was set is not masked.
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
