#include "items/ItemBytes.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

using ItemBytesTest = TempHomeTest;

namespace {

QByteArray pattern(qint64 size)
{
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 251) & 0xFF);
    return bytes;
}

}

TEST_F(ItemBytesTest, TheHeadIsOneBoundedReadAndTheRestIsReadOnDemand)
{
    const struct {
        const char* name;
        qint64 size;
        qint64 held;       // after the head read
        bool complete;
    } cases[] = {
        {"empty", 0, 0, true},
        {"smaller than the head", 2000, 2000, true},
        {"exactly the head", ItemBytes::kHeadBytes, ItemBytes::kHeadBytes, true},
        {"larger than the head", 3 * ItemBytes::kHeadBytes + 17, ItemBytes::kHeadBytes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QStringLiteral("data.bin"));
        const QByteArray content = pattern(c.size);
        ASSERT_TRUE(Fixtures::writeFile(path, content));
        ItemBytes bytes(QFile::encodeName(path));
        EXPECT_EQ(bytes.error(), 0);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.bytes(), content.left(c.held));
        EXPECT_EQ(bytes.complete(), c.complete);

        // A reader that needs more reads on from where the head stopped, never past the end.
        EXPECT_EQ(bytes.ensure(c.size + 4096), 0);
        EXPECT_EQ(bytes.bytes(), content);
        EXPECT_TRUE(bytes.complete());

        // The decoder's device serves the whole file, seeking back included.
        const std::unique_ptr<QIODevice> device = bytes.device();
        EXPECT_EQ(device->size(), c.size);
        EXPECT_EQ(device->readAll(), content);
        if (c.size > 10) {
            ASSERT_TRUE(device->seek(c.size / 2));
            EXPECT_EQ(device->read(10), content.mid(c.size / 2, 10));
        }
    }
}

// Every read is as long as asked while the file has more, a read across the end of what is
// held too: Qt's PNG reader takes a short read for a whole one and reads on into the same place.
// A picture decoder's device keeps the head alone for other readers; the rest is its own.
TEST_F(ItemBytesTest, TheDeviceReadsPastTheHeadItselfAndKeepsWhatItRead)
{
    const QString path = workPath(QStringLiteral("large.bin"));
    const QByteArray content = pattern(5 * ItemBytes::kHeadBytes + 3);
    ASSERT_TRUE(Fixtures::writeFile(path, content));
    const qint64 all = ItemBytes::kKeptBytes;
    const qint64 head = ItemBytes::kHeadBytes;
    const struct {
        const char* name;
        qint64 first;      // read before the chunks, to shift them against the head's end
        qint64 chunk;
        qint64 keep;       // what the device keeps of what it reads
    } cases[] = {
        {"chunks that end where the head ends", 0, 4096, all},
        {"chunks across the head's end", 41, 8192, all},
        {"chunks longer than the head", 7, 3 * head, all},
        {"a decoder's chunks across the head's end, the head kept", 41, 8192, head},
        {"a decoder's chunks longer than the head, the head kept", 7, 3 * head, head},
        {"a decoder's device keeping two heads", 41, 8192, 2 * head},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemBytes bytes(QFile::encodeName(path));
        const std::unique_ptr<QIODevice> device = bytes.device(nullptr, c.keep);
        QByteArray read = device->read(c.first);
        while (!device->atEnd()) {
            const QByteArray chunk = device->read(c.chunk);
            ASSERT_EQ(chunk.size(), std::min<qint64>(c.chunk, content.size() - read.size()));
            read += chunk;
        }
        EXPECT_EQ(read, content);
        EXPECT_EQ(bytes.bytes(), content.first(std::min<qint64>(c.keep, content.size())));
    }
}

// A region of the file, as a header reader asks for one: from the head where it lies there,
// else read from the file without being kept; one running past the end is refused.
TEST_F(ItemBytesTest, ARegionIsServedFromTheHeadOrReadWhereItLies)
{
    const qint64 size = 3 * ItemBytes::kHeadBytes;
    const QByteArray content = pattern(size);
    const QString path = workPath(QStringLiteral("data.bin"));
    ASSERT_TRUE(Fixtures::writeFile(path, content));
    ItemBytes bytes(QFile::encodeName(path));
    const struct {
        const char* name;
        qint64 offset, length;
        int code;
    } cases[] = {
        {"inside the head", 100, 12, 0},
        {"across the head's end", ItemBytes::kHeadBytes - 4, 8, 0},
        {"near the file's end", size - 12, 12, 0},
        {"past the end", size - 4, 8, ResultCodes::kIOError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray out = "stale";
        EXPECT_EQ(bytes.region(c.offset, c.length, out), c.code);
        EXPECT_EQ(out, c.code == 0 ? content.mid(c.offset, c.length) : QByteArray());
    }
    EXPECT_EQ(bytes.bytes().size(), ItemBytes::kHeadBytes);
}

TEST_F(ItemBytesTest, WhatIsNoPlainFileIsNeverReadAndNeverWaitedFor)
{
    const QString fifo = workPath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString target = workPath(QStringLiteral("target.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(target, "\xFF\xD8\xFF"));
    const QString link = workPath(QStringLiteral("link.jpg"));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    const struct {
        const char* name;
        QString path;
        int error;
        QByteArray bytes;
    } cases[] = {
        {"a FIFO named like a picture", fifo, ResultCodes::kNotAFile, {}},
        {"a folder", m_home->work(), ResultCodes::kNotAFile, {}},
        {"missing", workPath(QStringLiteral("gone.jpg")), ResultCodes::kFileNotFound, {}},
        {"a link is followed", link, 0, QByteArray("\xFF\xD8\xFF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemBytes bytes(QFile::encodeName(c.path));
        EXPECT_EQ(bytes.error(), c.error);
        EXPECT_EQ(bytes.bytes(), c.bytes);
        EXPECT_EQ(bytes.ensure(1 << 20), c.error);
        const std::unique_ptr<QIODevice> device = bytes.device();
        EXPECT_EQ(device->readAll(), c.bytes);
    }
}

// Ended, not failed: a decoder may add a read's -1 to its count.
TEST_F(ItemBytesTest, ACancelledDeviceEndsAtItsNextRead)
{
    const QString path = workPath(QStringLiteral("large.bin"));
    ASSERT_TRUE(Fixtures::writeFile(path, pattern(4 * ItemBytes::kHeadBytes)));
    ItemBytes bytes(QFile::encodeName(path));
    std::atomic<bool> cancelled{false};
    const std::unique_ptr<QIODevice> device = bytes.device(&cancelled);
    EXPECT_EQ(device->read(100).size(), 100);
    cancelled = true;
    char buffer[100];
    EXPECT_EQ(device->read(buffer, sizeof buffer), 0);
    EXPECT_EQ(bytes.bytes().size(), ItemBytes::kHeadBytes);
}

// A decode reads the file as it was opened: what a device read once it serves again unchanged
// whatever happens to the file; a change in place (new bytes over the old, or a truncation)
// makes every read not served from what was read before fail, never mixes new bytes into the
// old picture; a file replaced by a rename is read as it was.
TEST_F(ItemBytesTest, AFileChangedWhileReadIsNeverReadAsAMixOfOldAndNew)
{
    const qint64 head = ItemBytes::kHeadBytes;
    const qint64 size = 4 * head;
    const QByteArray old = pattern(size);
    const QByteArray fresh(size, 'n');
    enum class Change { WrittenOver, Truncated, Replaced, Untouched };
    const struct {
        const char* name;
        Change change;
        bool readPastHead;     // the device read past the head before the change
        bool readsOn;          // what was not read before is still served, as it was
    } cases[] = {
        {"written over in place", Change::WrittenOver, false, false},
        {"truncated", Change::Truncated, false, false},
        {"replaced by a rename", Change::Replaced, false, true},
        {"untouched", Change::Untouched, false, true},
        {"written over after a read past the head", Change::WrittenOver, true, false},
        {"truncated after a read past the head", Change::Truncated, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QStringLiteral("picture.tif"));
        ASSERT_TRUE(Fixtures::writeFile(path, old));
        ItemBytes bytes(QFile::encodeName(path));
        const std::unique_ptr<QIODevice> device = bytes.device(nullptr, head);
        EXPECT_EQ(device->read(100), old.left(100));
        if (c.readPastHead) {
            ASSERT_TRUE(device->seek(3 * head));
            EXPECT_EQ(device->read(100), old.mid(3 * head, 100));
        }
        switch (c.change) {
        case Change::WrittenOver: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(fresh), size);
            break;
        }
        case Change::Truncated:
            ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size / 2), 0);
            break;
        case Change::Replaced: {
            const QString other = workPath(QStringLiteral("new.tif"));
            ASSERT_TRUE(Fixtures::writeFile(other, fresh));
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
            break;
        }
        case Change::Untouched:
            break;
        }
        // What the device read is served as it was, again and again.
        ASSERT_TRUE(device->seek(50));
        EXPECT_EQ(device->read(50), old.mid(50, 50));
        const bool served = c.readsOn || c.readPastHead;
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_TRUE(device->seek(2 * head));
            const QByteArray rest = device->read(head);
            if (served)
                EXPECT_EQ(rest, old.mid(2 * head, head));
            else
                EXPECT_TRUE(rest.isEmpty());
        }
        // A reader reading where it lies meets the change.
        QByteArray region;
        EXPECT_EQ(bytes.region(3 * head, 10, region), c.readsOn ? 0 : ResultCodes::kFileBusy);
        EXPECT_EQ(bytes.ensure(size), c.readsOn ? 0 : ResultCodes::kFileBusy);
        EXPECT_EQ(bytes.bytes(), c.readsOn ? old : old.left(head));
    }
}
