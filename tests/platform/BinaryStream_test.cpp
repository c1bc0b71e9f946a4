/*
 * Checks the byte order, end of file, result codes and growth of BinaryStream, on real files and
 * in memory. Reads and writes move one position in the stream, so each expected value depends on
 * the calls before it. A stream from create() shows its bytes under the final name only once
 * Close() has run.
 */
#include "platform/BinaryStream.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

class BinaryStreamTest : public TempHomeTest {};

TEST_F(BinaryStreamTest, ReadsBigEndianUnlessToldOtherwise)
{
    const QString path = workPath("numbers");
    ASSERT_TRUE(Fixtures::writeFile(path, QByteArray("\x12\x34\x56\x78\x9A\xBC\xDE\xF0\x01", 9)));
    auto stream = BinaryStream::open(QFile::encodeName(path), BinaryStream::Mode::Read);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Length(), 9);
    EXPECT_EQ(stream->ReadUInt16(), 0x1234);
    // The switch applies from the next read on and leaves the position alone: the bytes 56 78 now
    // give 0x7856.
    stream->LittleEndian = true;
    EXPECT_EQ(stream->ReadUInt16(), 0x7856);
    stream->LittleEndian = false;
    EXPECT_EQ(stream->ReadUInt32(), 0x9ABCDEF0u);
    EXPECT_FALSE(stream->EndOfFile());
    EXPECT_EQ(stream->ReadUInt16(), 0);                // only one byte left
    EXPECT_TRUE(stream->EndOfFile());
    EXPECT_EQ(stream->Write("x"), ResultCodes::kWrongPermission);
}

TEST_F(BinaryStreamTest, ACreatedFileAppearsWholeAtClose)
{
    const QString path = workPath("picture.jpg");
    ASSERT_TRUE(Fixtures::writeFile(path, "old contents"));
    {
        auto stream = BinaryStream::create(QFile::encodeName(path));
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->Write("new"), 0);
        EXPECT_EQ(stream->WriteUInt32(0x01020304), 0);
        EXPECT_EQ(Fixtures::readFile(path), "old contents");    // not yet in place
        EXPECT_EQ(stream->Close(), 0);
    }
    EXPECT_EQ(Fixtures::readFile(path), QByteArray("new\x01\x02\x03\x04", 7));
    // Hidden files are listed too, so a temporary file left beside the picture would fail here.
    EXPECT_EQ(QDir(workPath("")).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.jpg"});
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
    // error starts at 0, so a code can only come from the failed open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int error = 0;
        EXPECT_FALSE(BinaryStream::open(QFile::encodeName(c.path), BinaryStream::Mode::Read, &error));
        EXPECT_EQ(error, c.code);
    }
    int error = 0;
    EXPECT_FALSE(BinaryStream::create(QFile::encodeName(workPath("none/file")), &error));
    EXPECT_EQ(error, ResultCodes::kFileNotFound);
}

TEST_F(BinaryStreamTest, MemoryStreamsGrowAsTheyAreWritten)
{
    auto stream = BinaryStream::inMemory();
    // The position may lie past the end: the write at 2 fills the two skipped bytes with zeros,
    // and reading four bytes from 0 gives 0x0000ABCD.
    stream->setPosition(2);
    EXPECT_EQ(stream->WriteUInt16(0xABCD), 0);
    EXPECT_EQ(stream->memory(), QByteArray("\0\0\xAB\xCD", 4));
    stream->setPosition(0);
    EXPECT_EQ(stream->ReadUInt32(), 0xABCDu);
}
