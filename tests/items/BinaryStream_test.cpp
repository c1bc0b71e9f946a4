/*
 * Checks BinaryStream on files and on memory buffers, then several other readers and writers of
 * the items code when a named pipe stands where they expect a file. The tests prepare files below
 * the folder that workPath() gives, call the code and look at the disk again, so they compare the
 * bytes left behind as well as the result codes. Writing is checked on both sides of Close():
 * before it the old file must still be readable, after it the new one. Some work runs outside the
 * test's own thread, in a forked child that kills itself and in async tasks whose waiting time has
 * a bound.
 */
#include "items/BinaryStream.h"

#include "formats/ResultCodes.h"
#include "items/DesktopEntry.h"
#include "items/FolderItem.h"
#include "items/HiddenList.h"
#include "items/MacMetadata.h"
#include "items/Sidecar.h"
#include "items/TextInputStream.h"
#include "items/TextOutputStream.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class BinaryStreamTest : public TempHomeTest {};

TEST_F(BinaryStreamTest, ReadsBigEndianUnlessToldOtherwise)
{
    const QString path = workPath("numbers");
    // Nine bytes are two 16-bit numbers, one 32-bit number and one byte over, which the short read
    // at the end needs.
    ASSERT_TRUE(Fixtures::writeFile(path, QByteArray("\x12\x34\x56\x78\x9A\xBC\xDE\xF0\x01", 9)));
    auto stream = BinaryStream::open(QFile::encodeName(path), BinaryStream::Mode::Read);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Length(), 9);
    EXPECT_EQ(stream->ReadUInt16(), 0x1234);
    // The order can change in mid-stream and applies to the reads that follow: the bytes 56 78 now
    // give 0x7856, where big-endian order would give 0x5678.
    stream->LittleEndian = true;
    EXPECT_EQ(stream->ReadUInt16(), 0x7856);
    stream->LittleEndian = false;
    EXPECT_EQ(stream->ReadUInt32(), 0x9ABCDEF0u);
    EXPECT_FALSE(stream->EndOfFile());
    // A number that is cut short reads as 0, not as a value made from the byte that is there, and
    // the stream then counts as ended.
    EXPECT_EQ(stream->ReadUInt16(), 0);                // only one byte left
    EXPECT_TRUE(stream->EndOfFile());
    EXPECT_EQ(stream->Write("x"), ResultCodes::kWrongPermission);
}

TEST_F(BinaryStreamTest, ACreatedFileAppearsWholeAtClose)
{
    const QString path = workPath("picture.jpg");
    // Old contents must be there first, or the test could not tell a late replacement from a file
    // that is merely still missing.
    ASSERT_TRUE(Fixtures::writeFile(path, "old contents"));
    {
        auto stream = BinaryStream::create(QFile::encodeName(path));
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->Write("new"), 0);
        EXPECT_EQ(stream->WriteUInt32(0x01020304), 0);
        EXPECT_EQ(Fixtures::readFile(path), "old contents");    // not yet in place
        EXPECT_EQ(stream->Close(), 0);
    }
    // Three letters and four number bytes, high byte first, make the 7.
    EXPECT_EQ(Fixtures::readFile(path), QByteArray("new\x01\x02\x03\x04", 7));
    // Hidden names are listed too, so a working file left beside the picture would show up here.
    EXPECT_EQ(QDir(workPath("")).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.jpg"});
}

// A writer that leaves without Close() (an early return, an exception) keeps the old file.
TEST_F(BinaryStreamTest, AWriterThatLeavesEarlyLeavesTheOldFile)
{
    const struct {
        const char* name;
        // An ASSERT that fails in one of these functions leaves only that function; the loop below
        // still checks the file and goes on to the next case.
        std::function<void(const FolderItem&)> write;
    } cases[] = {
        {"binary stream dropped",
         [](const FolderItem& file) {
             // The stream is destroyed at the end of this function without Close(), which has to
             // drop the four bytes and not put them in place.
             auto stream = BinaryStream::create(file.nativePath());
             ASSERT_TRUE(stream);
             EXPECT_EQ(stream->Write("half"), 0);
         }},
        {"binary file of an item dropped",
         [](const FolderItem& file) {
             auto stream = file.CreateBinaryFile("TEXT");
             ASSERT_TRUE(stream);
             EXPECT_EQ(stream->Write("half"), 0);
         }},
        {"text file of an item dropped",
         [](const FolderItem& file) {
             auto stream = file.CreateTextFile();
             ASSERT_TRUE(stream);
             EXPECT_EQ(stream->WriteLine("half"), 0);
         }},
        {"writer killed",
         [](const FolderItem& file) {
             // The child ends by SIGKILL, so no destructor runs in it and it never returns into
             // the test program, where it would run the remaining tests a second time.
             const pid_t child = ::fork();
             ASSERT_GE(child, 0);
             if (child == 0) {
                 auto stream = BinaryStream::create(file.nativePath());
                 if (stream)
                     stream->Write("half");
                 ::kill(::getpid(), SIGKILL);
                 ::_exit(0);
             }
             int status = 0;
             // Waiting here makes sure the child is gone before the loop reads the file.
             ASSERT_EQ(::waitpid(child, &status, 0), child);
             // An ordinary exit would mean that the kill did not happen and the case had tested
             // nothing.
             EXPECT_TRUE(WIFSIGNALED(status));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath("settings");
        ASSERT_TRUE(Fixtures::writeFile(path, "old and whole"));
        c.write(FolderItem::fromPath(path));
        EXPECT_EQ(Fixtures::readFile(path), "old and whole");
    }
    // Only the killed writer could not clean up after itself.
    EXPECT_LE(QDir(workPath("")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(BinaryStreamTest, OpeningFailsWithTheResultCode)
{
    const struct {
        const char* name;
        QString path;
        int code;
    } cases[] = {
        {"missing file", workPath("nothing"), ResultCodes::kFileNotFound},
        {"a folder", workPath(""), ResultCodes::kNotAFile},
        {"below a missing folder", workPath("none/file"), ResultCodes::kFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that a code left by the one before cannot pass for this
        // one's.
        int error = 0;
        EXPECT_FALSE(BinaryStream::open(QFile::encodeName(c.path), BinaryStream::Mode::Read, &error));
        EXPECT_EQ(error, c.code);
    }
    int error = 0;
    // Creating a file does not create the folders above it.
    EXPECT_FALSE(BinaryStream::create(QFile::encodeName(workPath("none/file")), &error));
    EXPECT_EQ(error, ResultCodes::kFileNotFound);
}

TEST_F(BinaryStreamTest, MemoryStreamsGrowAsTheyAreWritten)
{
    auto stream = BinaryStream::inMemory();
    // The position may lie beyond the end of an empty buffer. Writing two bytes at 2 makes it four
    // bytes long, with the gap filled by zeros.
    stream->setPosition(2);
    EXPECT_EQ(stream->WriteUInt16(0xABCD), 0);
    // The length has to be given because the text starts with a zero byte, at which a plain C
    // string would end.
    EXPECT_EQ(stream->memory(), QByteArray("\0\0\xAB\xCD", 4));
    stream->setPosition(0);
    EXPECT_EQ(stream->ReadUInt32(), 0xABCDu);
}

TEST_F(BinaryStreamTest, AFifoWhereAFileBelongsAnswersAtOnce)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("Photos/doc.txt"), "text"));
    const QByteArray folder = QFile::encodeName(workPath("Photos"));
    const struct {
        const char* name;
        const char* fifo;                      // below the work folder
        // Readers that return a stream are turned into a number: 0 if one was opened, else the
        // error. A FIFO that is opened after all therefore fails the cases that expect kNotAFile.
        std::function<int()> read;             // the result code the reader answers
        int code;
    } cases[] = {
        {"sidecar", "Photos/._doc.txt",
         [&] {
             MacMetadata metadata;
             return Sidecar::read(folder + "/doc.txt", metadata);
         },
         ResultCodes::kDamagedFork},
        {"hidden-names list", "Photos/.hidden",
         [&] { return HiddenList::contains(folder, "doc.txt") ? 1 : 0; }, 0},
        {"text file of the support folder", "Libs/Menus",
         [&] {
             int error = 0;
             return TextInputStream::open(QFile::encodeName(workPath("Libs/Menus")), &error) ? 0 : error;
         },
         ResultCodes::kNotAFile},
        {"preferences file, read", "Prefs/PendrimoryPrefs2",
         [&] {
             int error = 0;
             return FolderItem::fromPath(workPath("Prefs/PendrimoryPrefs2")).OpenAsBinaryFile(false, &error) ? 0 : error;
         },
         ResultCodes::kNotAFile},
        {"preferences file, read and write", "Prefs/PendrimoryPrefs",
         [&] {
             int error = 0;
             return FolderItem::fromPath(workPath("Prefs/PendrimoryPrefs")).OpenAsBinaryFile(true, &error) ? 0 : error;
         },
         ResultCodes::kNotAFile},
        {"launcher entry", "apps/viewer.desktop",
         [&] {
             DesktopEntry entry;
             return DesktopEntry::read(workPath("apps/viewer.desktop"), entry);
         },
         ResultCodes::kNotAFile},
        {"log appended to", "Logs/ExceptionsLog",
         [&] {
             int error = 0;
             return TextOutputStream::append(QFile::encodeName(workPath("Logs/ExceptionsLog")), &error) ? 0 : error;
         },
         ResultCodes::kNotAFile},
        {"sidecar and hidden list of a copied folder", "Photos/._doc.txt",
         [&] { return FolderItem::fromPath(workPath("Photos")).CopyFileTo(FolderItem::fromPath(workPath("Copies"))); },
         0},
    };
    // CopyFileTo needs a folder that exists; the last case copies into this one.
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Copies")));
    // Collected over all cases, since the last one copies a folder that also holds the .hidden
    // FIFO of an earlier case and could block on either.
    QList<QByteArray> fifos;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray fifo = QFile::encodeName(workPath(c.fifo));
        // Drops the last part of the path: "Photos/._doc.txt" leaves "Photos".
        ASSERT_TRUE(Fixtures::makeFolder(workPath(c.fifo).section(QLatin1Char('/'), 0, -2)));
        ::unlink(fifo.constData());
        // mkfifo fails if the name is taken, and the last case uses the name of the first again,
        // hence the unlink before it.
        ASSERT_EQ(::mkfifo(fifo.constData(), 0755), 0);
        fifos.append(fifo);
        // The async policy forces a thread of its own. A deferred call would run only inside
        // get(), where no time limit applies.
        auto answer = std::async(std::launch::async, c.read);
        // A reader blocked on the FIFO never ends, a slow one on a loaded machine does: the
        // bound only has to tell the two apart.
        if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Records the failure without leaving the test: the destructor of this future waits
            // for its task, so the task has to be released first.
            ADD_FAILURE() << "still waiting on a FIFO";
            // Opening both ends lets a blocked reader or writer go.
            while (answer.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
                for (const QByteArray& path : fifos) {
                    // On Linux, opening a FIFO for both reading and writing does not wait for a
                    // partner. The loop repeats this because a released task may block again on
                    // its next open.
                    if (const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK); fd >= 0)
                        ::close(fd);
                }
            }
        }
        EXPECT_EQ(answer.get(), c.code);
        struct stat info {};
        // The pipe itself must still stand at the name, so a writer that put a regular file in its
        // place fails here.
        EXPECT_EQ(::lstat(fifo.constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
    }
    // The FIFOs must not keep the ordinary file beside them from being copied.
    EXPECT_EQ(Fixtures::readFile(workPath("Copies/Photos/doc.txt")), "text");
}
