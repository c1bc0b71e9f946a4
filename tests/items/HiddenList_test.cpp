#include "items/HiddenList.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HiddenListTest : public TempHomeTest {
protected:
    QByteArray folder() const { return QFile::encodeName(workPath("folder")); }
    QString listPath() const { return workPath("folder/.hidden"); }
    void writeList(const QByteArray& text) const { ASSERT_TRUE(Fixtures::writeFile(listPath(), text)); }

    struct stat listStat() const
    {
        struct stat info {};
        ::stat(QFile::encodeName(listPath()).constData(), &info);
        return info;
    }
};

// Rewrites the list where it is, keeping its size and its modification time: only the change
// time tells that it is another text.
void rewriteInPlace(const QString& path, const QByteArray& text)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);
    const int fd = ::open(native.constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, text.constData(), static_cast<size_t>(text.size()), 0), text.size());
    ::close(fd);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
}

}

TEST_F(HiddenListTest, EveryChangeMadeOutsideIsSeen)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> change;
        bool aHidden;
        bool bHidden;
    } cases[] = {
        {"rewritten in place, same size and time", [](const QString& p) { rewriteInPlace(p, "b\nx\n"); }, false, true},
        {"replaced by another file", [](const QString& p) {
             ASSERT_TRUE(Fixtures::writeFile(p + ".new", "x\nb\n"));
             ASSERT_EQ(::rename(QFile::encodeName(p + ".new").constData(), QFile::encodeName(p).constData()), 0);
         }, false, true},
        {"grown", [](const QString& p) {
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("b\n");
         }, true, true},
        {"removed", [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeList("a\nx\n");
        ASSERT_TRUE(HiddenList::contains(folder(), "a"));
        ASSERT_FALSE(HiddenList::contains(folder(), "b"));
        c.change(listPath());
        EXPECT_EQ(HiddenList::contains(folder(), "a"), c.aHidden);
        EXPECT_EQ(HiddenList::contains(folder(), "b"), c.bHidden);
        EXPECT_EQ(HiddenList::names(folder()).contains("b"), c.bHidden);
    }
}

TEST_F(HiddenListTest, ABatchWritesEachListOnceAtItsEnd)
{
    writeList("keep\na\nb\nkeep\n");
    ASSERT_TRUE(Fixtures::makeFolder(workPath("doomed")));
    ASSERT_TRUE(Fixtures::writeFile(workPath("doomed/.hidden"), "old\n"));
    const QByteArray doomed = QFile::encodeName(workPath("doomed"));
    const ino_t inode = listStat().st_ino;
    {
        HiddenList::Batch batch;
        EXPECT_EQ(HiddenList::set(folder(), "a", false), 0);
        EXPECT_EQ(HiddenList::set(folder(), "c", true), 0);
        EXPECT_EQ(HiddenList::set(folder(), "b", false), 0);
        EXPECT_EQ(HiddenList::set(folder(), "b", true), 0);
        {
            HiddenList::Batch inner;
            EXPECT_EQ(HiddenList::set(folder(), "d", true), 0);
        }
        EXPECT_EQ(HiddenList::set(doomed, "new", true), 0);
        // Asked inside the batch, the lists answer what they will be.
        EXPECT_FALSE(HiddenList::contains(folder(), "a"));
        EXPECT_TRUE(HiddenList::contains(folder(), "d"));
        // Nothing written yet, not even by the inner batch.
        EXPECT_EQ(Fixtures::readFile(listPath()), "keep\na\nb\nkeep\n");
        EXPECT_EQ(listStat().st_ino, inode);
        // A folder that goes in the batch gets no list made again.
        ASSERT_TRUE(QDir(workPath("doomed")).removeRecursively());
    }
    // Lines as they stood, new names after them; a name taken out and put back keeps its line.
    EXPECT_EQ(Fixtures::readFile(listPath()), "keep\nb\nkeep\nc\nd\n");
    EXPECT_FALSE(QFile::exists(workPath("doomed")));

    {
        HiddenList::Batch batch;
        for (const char* name : {"keep", "b", "c", "d"})
            EXPECT_EQ(HiddenList::set(folder(), name, false), 0);
        EXPECT_EQ(batch.commit(), 0);
        // An emptied list is removed, as outside a batch.
        EXPECT_FALSE(QFile::exists(listPath()));
    }
}
