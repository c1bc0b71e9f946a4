/*
 * Opens the data or resource fork of scratch files through HexFork::open and reads the bytes back
 * through the HexBytes it hands out. The result code and the shared pointer are checked together:
 * 0 is the whole fork, 1 a fork cut at the limit, and other codes come with a null pointer.
 * Fixtures build the files first; the later tests change a file behind an open HexBytes or place
 * data past 32-bit offsets.
 */
#include "hex/HexBytes.h"

#include "formats/AppleDouble.h"
#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <unistd.h>

namespace {

class HexBytesTest : public TempHomeTest {
protected:
    QByteArray counting(int size) const
    {
        // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte
        // 256 is 1792 + 1, which is 1 as a char. A read from the wrong offset or page therefore
        // shows.
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 251);
        return bytes;
    }
    QByteArray pathOf(const QString& name) const { return QFile::encodeName(workPath(name)); }
};

TEST_F(HexBytesTest, LimitsGiveTheLoadResults)
{
    const QByteArray bytes = counting(1000);
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("f.bin")), bytes));
    struct Case {
        qint64 limit;
        int result;
        qint64 size;
    };
    // Zero and negative limits mean no limit. A limit equal to the size is still a whole load, so
    // 1000 gives 0 while 999 gives 1 and 999 bytes.
    const Case cases[] = {
        {-1, 0, 1000}, {0, 0, 1000}, {-5, 0, 1000}, {1000, 0, 1000}, {5000, 0, 1000}, {999, 1, 999}, {1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        std::shared_ptr<HexBytes> out;
        EXPECT_EQ(HexFork::open(pathOf(QStringLiteral("f.bin")), HexFork::Fork::Data, c.limit, out), c.result);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->size(), c.size);
        EXPECT_EQ(out->read(0, c.size + 10), bytes.first(c.size));
    }
}

TEST_F(HexBytesTest, FailuresLeaveNoBytes)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("empty")), {}));
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("folder"))));
    struct Case {
        const char* name;
        HexFork::Fork fork;
        int result;
    };
    // An empty fork answers 0 and still hands out no bytes, so a caller has to test the pointer as
    // well as the code.
    const Case cases[] = {
        {"empty", HexFork::Fork::Data, 0},
        {"folder", HexFork::Fork::Data, HexFork::kIsFolder},
        {"folder", HexFork::Fork::Resource, HexFork::kIsFolder},
        {"missing", HexFork::Fork::Data, ResultCodes::kFileNotFound},
        {"missing", HexFork::Fork::Resource, ResultCodes::kFileNotFound},
        // No sidecar: an empty resource fork.
        {"empty", HexFork::Fork::Resource, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out holding other bytes, to show that open clears the pointer and does not just
        // leave it alone.
        std::shared_ptr<HexBytes> out = std::make_shared<HexBytes>(QByteArray("old"));
        EXPECT_EQ(HexFork::open(pathOf(QString::fromLatin1(c.name)), c.fork, -1, out), c.result);
        EXPECT_FALSE(out);
    }
}

TEST_F(HexBytesTest, UnreadableFileCannotBeOpened)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("locked")), "abc"));
    ASSERT_TRUE(QFile::setPermissions(workPath(QStringLiteral("locked")), QFileDevice::Permissions()));
    std::shared_ptr<HexBytes> out;
    EXPECT_EQ(HexFork::open(pathOf(QStringLiteral("locked")), HexFork::Fork::Data, -1, out), HexFork::kCannotOpen);
    EXPECT_FALSE(out);
}

TEST_F(HexBytesTest, ResourceForkIsTheSidecarsForkEntry)
{
    // Longer than 65536 bytes, so that the 20 bytes read at 65530 lie on both sides of that
    // offset.
    const QByteArray fork = counting(70000);
    AppleDouble sidecar;
    sidecar.setResourceFork(fork);
    sidecar.setFinderInfo(QByteArray("TEXTttxt"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("item")), "data fork"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("._item")), sidecar.encode()));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("other")), "x"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("._other")), "no sidecar at all"));

    std::shared_ptr<HexBytes> out;
    ASSERT_EQ(HexFork::open(pathOf(QStringLiteral("item")), HexFork::Fork::Resource, -1, out), 0);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), fork.size());
    EXPECT_EQ(out->read(0, fork.size()), fork);
    EXPECT_EQ(out->read(65530, 20), fork.mid(65530, 20));   // across a cached page
    // The limit counts bytes of the fork, not of the sidecar file around it.
    EXPECT_EQ(HexFork::open(pathOf(QStringLiteral("item")), HexFork::Fork::Resource, 100, out), 1);
    EXPECT_EQ(out->read(0, 1000), fork.first(100));
    // A sidecar that is there but does not decode is an error, unlike a missing one, which counts
    // as an empty fork.
    EXPECT_EQ(HexFork::open(pathOf(QStringLiteral("other")), HexFork::Fork::Resource, -1, out), HexFork::kCannotOpen);
}

// A file that shrinks under the view reads short, also through pages cached before.
TEST_F(HexBytesTest, ShrunkFileReadsShort)
{
    const QByteArray bytes = counting(300000);
    const QString path = workPath(QStringLiteral("shrinks"));
    ASSERT_TRUE(Fixtures::writeFile(path, bytes));
    std::shared_ptr<HexBytes> out;
    ASSERT_EQ(HexFork::open(pathOf(QStringLiteral("shrinks")), HexFork::Fork::Data, -1, out), 0);
    // This read comes before the cut, so that old bytes are cached and could wrongly be served
    // later.
    EXPECT_EQ(out->read(1000, 100), bytes.mid(1000, 100));
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("1050"), path}).exitCode, 0);
    out->revalidate();
    EXPECT_EQ(out->size(), 300000);       // the logical length stays
    // The file now ends at 1050, so 50 of the 100 bytes asked for at 1000 are left; the direct
    // read at 1040 gets 10.
    EXPECT_EQ(out->read(1000, 100), bytes.mid(1000, 50));
    EXPECT_EQ(out->read(200000, 100), QByteArray());
    char buffer[64];
    EXPECT_EQ(out->readDirect(1040, buffer, 64), 10);
}

// Offsets past 4 GiB in a sparse file, written by python3 at its place.
TEST_F(HexBytesTest, ReadsPastFourGigabytes)
{
    const QString path = workPath(QStringLiteral("sparse"));
    const qint64 at = (qint64(1) << 32) + 123456789;
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("5G"), path}).exitCode, 0);
    // Mode r+b writes in place; wb would cut the 5 GiB file to nothing first.
    const QString script = QStringLiteral("import sys\nf=open(sys.argv[1],'r+b'); f.seek(int(sys.argv[2])); f.write(b'NEEDLE'); f.close()");
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path, QString::number(at)}).exitCode, 0);
    std::shared_ptr<HexBytes> out;
    ASSERT_EQ(HexFork::open(QFile::encodeName(path), HexFork::Fork::Data, -1, out), 0);
    EXPECT_EQ(out->size(), qint64(5) << 30);
    // The two bytes on each side come from the hole and read as zeros; the explicit length keeps
    // them in the expected array.
    EXPECT_EQ(out->read(at - 2, 10), QByteArray("\0\0NEEDLE\0\0", 10));
}

}
