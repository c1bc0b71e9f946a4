/*
 * Checks the conversions between items and their other forms: shell-escaped paths, FSRef blocks of
 * 80 bytes, FSSpec blocks of 70 bytes and catalog records. Most tests make real files in the work
 * folder, convert an item, and then either convert it back or let another program judge the
 * result, bash for the paths and python3 for the catalog record. The rest cover identity, type
 * codes and modification times. References to folders depend on order: a folder is found by volume
 * and ID after a reference to something in it has been made.
 */
#include "filesystem/FolderitemExt2.h"

#include "filesystem/FolderitemExt.h"
#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Adds a way to create a small file and get its item in one step.
class FolderitemExt2Test : public TempHomeTest {
protected:
    FolderItem make(const QString& relative) const
    {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns an item.
        EXPECT_TRUE(Fixtures::writeFile(workPath(relative), "x"));
        return FolderItem::fromPath(workPath(relative));
    }
};

TEST_F(FolderitemExt2Test, ShellPathsReadBackExactlyInBash)
{
    // Byte arrays with a given length keep control and non-UTF-8 bytes intact. The literal
    // "bad\xff\xfe" "byte" is split because b is a hex digit and would be read as part of the
    // escape; its length is 3 + 2 + 4 = 9.
    const struct {
        const char* name;
        QByteArray fileName;
    } cases[] = {
        {"space and brackets", "My File (1).txt"},
        {"dash and underscore", "a-b_c"},
        {"quotes and dollar", "it's \"$HOME\" `x`;&|<>*?[]{}!#~=%^,@+"},
        {"line break", "two\nlines"},
        {"tab and escape", QByteArray("t\tab\x1b[0m", 8)},
        {"accents", "Fotos März – Café"},
        {"not UTF-8", QByteArray("bad\xff\xfe" "byte", 9)},
        {"backslash", "back\\slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is put together as bytes and opened with the system call, since a name that is
        // not UTF-8 might not survive a trip through QString.
        const QByteArray path = QFile::encodeName(QDir(workPath("")).absolutePath()) + "/" + c.fileName;
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
        const FolderItem item = FolderItem::fromNativePath(path);
        ASSERT_TRUE(item.Exists());
        const QString escaped = FolderitemExt2::FolderitemToUnixPath(item);
        EXPECT_FALSE(escaped.contains(QLatin1Char('\n')));
        // printf %s adds no line end, so the output can be compared byte for byte. A space left
        // unescaped would split the path into several arguments, which printf joins without the
        // space, and the comparison would fail.
        const Fixtures::ToolResult result = Fixtures::runTool("bash", {"-c", "printf %s " + escaped});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        EXPECT_EQ(result.out, path);
    }
}

TEST_F(FolderitemExt2Test, ShellPathsEscapeAllButLettersDigitsSlashAndDot)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Users/me")));
    const FolderItem item = make("Users/me/My File (1).txt");
    // The work folder's own path may hold characters that need escaping, so the prefix comes from
    // the same function and only the last part is spelled out.
    const QString prefix = FolderitemExt2::FolderitemToUnixPath(FolderItem::fromPath(workPath("Users/me")));
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(item), prefix + "/My\\ File\\ \\(1\\).txt");
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(make("a-b_c")).section('/', -1), "a\\-b\\_c");
    // A backslash before a line break would make bash drop both, so the break is written as
    // $'\x0a' instead.
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(make("two\nlines")).section('/', -1), "two$'\\x0a'lines");
    // Nil and missing items give an empty string, so a caller has to check for that before
    // building a command from it.
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(FolderItem()), "");
    EXPECT_EQ(FolderitemExt2::FolderitemToUnixPath(FolderItem::fromPath(workPath("gone"))), "");
}

TEST_F(FolderitemExt2Test, ComparesItemsByIdentity)
{
    const FolderItem file = make("Folder/file.txt");
    const FolderItem folder = FolderItem::fromPath(workPath("Folder"));
    const FolderItem again = FolderItem::fromPath(workPath("Folder/./file.txt"));
    // A hard link gives the same object a second name in the same folder, which separates the two
    // comparisons below: FSZCompareFSRefs goes by the object, FSSameItem also by the name.
    ASSERT_EQ(::link(QFile::encodeName(workPath("Folder/file.txt")).constData(),
                     QFile::encodeName(workPath("Folder/hard link")).constData()), 0);
    const FolderItem hardLink = folder.TrueChild("hard link");
    const FolderItem volume = FolderItem::Volume(0);
    const FolderItem deleted = make("deleted");
    ASSERT_EQ(deleted.Delete(), 0);
    EXPECT_EQ(FolderitemExt2::FSZCompareFSRefs(file, again), 0);
    EXPECT_EQ(FolderitemExt2::FSZCompareFSRefs(file, hardLink), 0);          // one object, two names
    EXPECT_NE(FolderitemExt2::FSZCompareFSRefs(file, folder), 0);
    EXPECT_EQ(FolderitemExt2::FSZCompareFSRefs(volume, volume), 0);
    EXPECT_NE(FolderitemExt2::FSZCompareFSRefs(volume, volume.TrueChild("tmp")), 0);
    // A missing item gives an error code, so a nonzero result does not always mean two different
    // items.
    EXPECT_EQ(FolderitemExt2::FSZCompareFSRefs(file, deleted), ResultCodes::kFileNotFound);
    EXPECT_TRUE(FolderitemExt2::FSSameItem(file, again));
    EXPECT_FALSE(FolderitemExt2::FSSameItem(file, hardLink));                // another name
    EXPECT_FALSE(FolderitemExt2::FSExists(FolderItem()));
    EXPECT_FALSE(FolderitemExt2::FSExists(deleted));
    EXPECT_TRUE(FolderitemExt2::IsFmyParent(file, folder));
    // Any folder above counts, not just the direct one: the work folder is two levels up from
    // file.txt.
    EXPECT_TRUE(FolderitemExt2::IsFmyParent(file, FolderItem::fromPath(workPath(""))));
    EXPECT_FALSE(FolderitemExt2::IsFmyParent(folder, file));
    EXPECT_FALSE(FolderitemExt2::IsFmyParent(file, FolderItem()));
}

TEST_F(FolderitemExt2Test, UsableTypeCodes)
{
    // Four question marks and a code starting with the byte 0x01 read back as empty, while one
    // starting with 0x0d is kept whole.
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {{"TEXT", "TEXT"}, {"????", ""}, {"", ""}, {"\x01" "abc", ""}, {"\x0d" "abc", "\x0d" "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const FolderItem item = make("typed");
        ASSERT_EQ(item.setMacType(QString::fromLatin1(c.code)), 0);
        ASSERT_EQ(item.setMacCreator(QString::fromLatin1(c.code)), 0);
        EXPECT_EQ(FolderitemExt2::validMacType(item), QString::fromLatin1(c.expected));
        EXPECT_EQ(FolderitemExt2::validMacCreator(item), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(FolderitemExt2::validMacType(FolderItem()), "");
    EXPECT_TRUE(FolderitemExt2::FScheckedTrueitem(FolderItem(), "x").isNil());
    // The child only has to be nameable: this test has not created an x in the work folder.
    EXPECT_EQ(FolderitemExt2::FScheckedTrueitem(FolderItem::fromPath(workPath("")), "x").Name(), "x");
}

TEST_F(FolderitemExt2Test, ItemsComeBackFromTheirReferences)
{
    const QString longName = QString::fromUtf8("Ein sehr langer Name für die Bilder vom Sommerurlaub an der Küste 2024.jpg");
    // Each row is a name that a classic name field cannot hold as it is, or one that could be
    // misread on the way back. The long name has 74 characters where a Str63 takes 63, and
    // x#1F.txt looks like a shortened name although it is a real one.
    const struct {
        const char* name;
        QString relative;
        bool folder;
    } cases[] = {
        {"plain", "plain.txt", false},
        {"Mac Roman accents", QString::fromUtf8("Fotos/März – Café.jpg"), false},
        {"beyond Mac Roman", QString::fromUtf8("写真/夏の海 ☃.png"), false},
        {"longer than a Str63", "deep/er/" + longName, false},
        {"colon in the name", "a:b/c:d.txt", false},
        {"hash like a short name", "x#1F.txt", false},
        {"folder", QString::fromUtf8("Ordner ü"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FolderItem item;
        if (c.folder) {
            ASSERT_TRUE(Fixtures::makeFolder(workPath(c.relative)));
            item = FolderItem::fromPath(workPath(c.relative));
        } else {
            item = make(c.relative);
        }
        MemoryBlock ref;
        ASSERT_EQ(FolderitemExt2::FSZFolderitemToFSRef(item, ref), 0);
        EXPECT_EQ(ref.Size(), 80);
        FolderItem back;
        ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSRef(ref, back), 0);
        EXPECT_EQ(back, item);
        MemoryBlock location;
        ASSERT_EQ(FolderitemExt::FolderitemToFSSpec(item, location), 0);
        // The 70 bytes are 2 for the volume number, 4 for the folder ID and 64 for the name, a
        // length byte at 6 and up to 63 characters.
        ASSERT_EQ(location.Size(), 70);
        EXPECT_EQ(location.Int16Value(0), item.MacVRefNum());
        // The field has 32 bits, so the folder ID is compared after the same narrowing.
        EXPECT_EQ(location.Int32Value(2), static_cast<std::int32_t>(item.MacDirID()));
        EXPECT_LE(location.Byte(6), 63);
        FolderItem fromSpec;
        ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSSpec(location, fromSpec), 0);
        // Even a name that had to be shortened must lead back to the very same item.
        EXPECT_EQ(fromSpec, item);
    }
}

TEST_F(FolderitemExt2Test, ClassicNamesAreMacRomanOrCarryTheNodeID)
{
    const FolderItem cafe = make(QString::fromUtf8("Café.txt"));
    MemoryBlock location;
    ASSERT_EQ(FolderitemExt::FolderitemToFSSpec(cafe, location), 0);
    // One byte per character: é is 0x8E in Mac Roman, not the two bytes of UTF-8.
    EXPECT_EQ(location.PString(6), QByteArray("Caf\x8E.txt"));
    const FolderItem snow = make(QString::fromUtf8("Schnee ☃ im Tal.jpeg"));
    ASSERT_EQ(FolderitemExt::FolderitemToFSSpec(snow, location), 0);
    const QByteArray id = QByteArray::number(static_cast<quint64>(snow.nodeID()), 16).toUpper();
    // The snowman has no place in Mac Roman, so the text before it is kept, followed by #, the
    // node ID in upper-case hex and the extension. With a node ID of 31 the name would be "Schnee
    // #1F.jpeg".
    EXPECT_EQ(location.PString(6), "Schnee #" + id + ".jpeg");
    EXPECT_EQ(FolderitemExt::FolderitemToFSSpec(FolderItem::fromPath(workPath("gone")), location), ResultCodes::kFileNotFound);
}

TEST_F(FolderitemExt2Test, ReferencesFollowRenamesAndReportWhatIsGone)
{
    const FolderItem item = make("Shoot/frame 1.nef");
    // Taken before the rename, so finding the item afterwards shows that the reference does not
    // depend on the old name.
    const MemoryBlock ref = FolderitemExt2::FSXFolderitemToFSRef(item);
    ASSERT_FALSE(ref.isNil());
    FolderItem renamed;
    ASSERT_EQ(item.renameTo("frame 001.nef", &renamed), 0);
    FolderItem back;
    ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSRef(ref, back), 0);
    EXPECT_EQ(back, renamed);
    ASSERT_EQ(renamed.Delete(), 0);
    EXPECT_EQ(FolderitemExt2::GetFolderitemFromFSRef(ref, back), ResultCodes::kFileNotFound);
    // The X form has no result code to return; a nil block is its sign of failure.
    EXPECT_TRUE(FolderitemExt2::FSXFolderitemToFSRef(renamed).isNil());
    MemoryBlock none;
    EXPECT_EQ(FolderitemExt2::FSZFolderitemToFSRef(FolderItem(), none), ResultCodes::kFileNotFound);
    EXPECT_TRUE(none.isNil());
    // An FSSpec naming a folder nobody made a reference for.
    MemoryBlock location(70);
    // The volume number is a real one, so the error must come from the folder ID.
    location.setInt16Value(0, static_cast<std::int16_t>(item.MacVRefNum()));
    location.setInt32Value(2, 0x7FFFFFF0);
    location.setPString(6, "x");
    EXPECT_EQ(FolderitemExt2::GetFolderitemFromFSSpec(location, back), ResultCodes::kDirNotFound);
    // The right size is not enough: a block that was not filled as a reference is refused as a bad
    // parameter, not reported as a missing file.
    MemoryBlock notOurs(80);
    EXPECT_EQ(FolderitemExt2::GetFolderitemFromFSRef(notOurs, back), ResultCodes::kParamErr);
}

TEST_F(FolderitemExt2Test, LengthBytesRunningPastTheBlockAreRefused)
{
    const FolderItem item = make("Shoot/frame 2.nef");
    MemoryBlock ref = FolderitemExt2::FSXFolderitemToFSRef(item);
    ASSERT_FALSE(ref.isNil());
    MemoryBlock location;
    ASSERT_EQ(FolderitemExt::FolderitemToFSSpec(item, location), 0);
    FolderItem back;
    // Both blocks are read once unchanged, so the refusals below can only come from the altered
    // byte.
    ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSSpec(location, back), 0);
    ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSRef(ref, back), 0);

    // The name of an FSSpec (a Str63 at 6 of 70 bytes) claiming 200 bytes; the hint of an
    // FSRef (at 24 of 80 bytes) claiming 255. Read "as far as there is", they named another item.
    location.setByte(6, 200);
    // With 200 characters after the length byte the name would end at 6 + 1 + 200 = 207, far past
    // the 70 bytes of the block.
    EXPECT_EQ(FolderitemExt2::GetFolderitemFromFSSpec(location, back), ResultCodes::kParamErr);
    ref.setByte(6, 255);
    EXPECT_EQ(FolderitemExt2::GetFolderitemFromFSRef(ref, back), ResultCodes::kParamErr);
}

TEST_F(FolderitemExt2Test, FolderReferencesByVolumeAndID)
{
    const FolderItem file = make("Album/cover.jpg");
    const FolderItem album = FolderItem::fromPath(workPath("Album"));
    // Without this call the lookup by ID below could fail, since an ID nobody has seen gives a nil
    // block, as the last line of this test shows.
    ASSERT_FALSE(FolderitemExt2::FSXFolderitemToFSRef(file).isNil());   // the folder is seen
    FolderItem back;
    ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSRef(FolderitemExt2::FSXGetFSRef(album.MacVRefNum(), album.nodeID()), back), 0);
    EXPECT_EQ(back, album);
    // Climbs to the top of the volume, to have something to compare the answer for ID 2 with.
    FolderItem root = album;
    while (!root.isVolume())
        root = root.Parent();
    // ID 2 stands for the root of the volume, whatever node ID that folder has on disk.
    ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSRef(FolderitemExt2::FSXGetFSRef(album.MacVRefNum(), 2), back), 0);
    EXPECT_EQ(back, root);
    ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSRef(FolderitemExt2::FSXFolderitemToFSRef(root), back), 0);
    EXPECT_EQ(back, root);
    EXPECT_TRUE(FolderitemExt2::FSXGetFSRef(album.MacVRefNum(), 0x7FFFFFF1).isNil());
}

// The record read back by python3 with the published offsets agrees with os.stat.
TEST_F(FolderitemExt2Test, CatalogRecordsCarryThePublishedFields)
{
    const FolderItem item = make(QString::fromUtf8("Bilder/Strand à Nice.jpg"));
    // 5000 is not a multiple of 512, so the logical size and the size in blocks cannot be equal
    // and a mix-up of the two fields would show.
    ASSERT_TRUE(Fixtures::writeFile(workPath(QString::fromUtf8("Bilder/Strand à Nice.jpg")), QByteArray(5000, 'j')));
    ASSERT_EQ(item.setMacType("JPEG"), 0);
    ASSERT_EQ(item.setMacCreator("8BIM"), 0);
    // 0x0100 | (4 << 1) is 0x0108, the value the script expects in the flags field.
    ASSERT_EQ(item.setFinderFlags(0x0100 | (4 << 1)), 0);
    const MemoryBlock ref = FolderitemExt2::FSXFolderitemToFSRef(item);
    // The caller provides the blocks and their sizes. 512 bytes for the name are a 2-byte count
    // and room for 255 UTF-16 units.
    MemoryBlock catInfo(144), name(512), location(70), parentRef(80);
    ASSERT_EQ(FolderitemExt2::FSGetCatalogInfo(ref, 0x0003FFFF, catInfo, name, location, parentRef), 0);
    const QString recordPath = workPath("record.bin");
    ASSERT_TRUE(Fixtures::writeFile(recordPath, catInfo.bytes()));
    // Reads the record as big-endian and prints 1 or 0 for each comparison, so a failure shows
    // which field is off. Node IDs are compared by their low 32 bits, and times as Unix seconds
    // plus 2082844800, the distance from 1904 to 1970.
    const char* program = R"(
import os, struct, sys
r = open(sys.argv[1], 'rb').read()
s = os.lstat(sys.argv[2]); p = os.stat(os.path.dirname(sys.argv[2]))
node_flags, = struct.unpack_from('>H', r, 0)
parent, node = struct.unpack_from('>II', r, 4)
mtime = struct.unpack_from('>HIH', r, 24); atime = struct.unpack_from('>HIH', r, 40)
uid, gid = struct.unpack_from('>II', r, 56); mode, = struct.unpack_from('>H', r, 66)
ftype, creator, flags = struct.unpack_from('>4s4sH', r, 72)
logical, physical = struct.unpack_from('>QQ', r, 104)
ok = [parent == p.st_ino & 0xFFFFFFFF, node == s.st_ino & 0xFFFFFFFF, mtime[1] == int(s.st_mtime) + 2082844800,
      atime[1] == int(s.st_atime) + 2082844800, uid == s.st_uid, gid == s.st_gid, mode == s.st_mode & 0xFFFF,
      ftype == b'JPEG', creator == b'8BIM', flags == 0x0108, logical == s.st_size, physical == s.st_blocks * 512,
      node_flags & 0x10 == 0]
print(' '.join('1' if x else '0' for x in ok))
)";
    const Fixtures::ToolResult result = Fixtures::runTool("python3", {"-c", program, recordPath, item.path()});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(result.out.trimmed(), "1 1 1 1 1 1 1 1 1 1 1 1 1");
    // The Unicode name, and the parent's reference leads to the folder.
    const int length = name.UInt16Value(0);
    QString unicode;
    // Unit i lies at 2 + 2 * i, after the count: for the 17 characters of this name the last one
    // is at 34.
    for (int i = 0; i < length; ++i)
        unicode += QChar(name.UInt16Value(2 + 2 * i));
    EXPECT_EQ(unicode, QString::fromUtf8("Strand à Nice.jpg"));
    FolderItem parent;
    ASSERT_EQ(FolderitemExt2::GetFolderitemFromFSRef(parentRef, parent), 0);
    EXPECT_EQ(parent, item.Parent());
    MemoryBlock nilBlock;
    EXPECT_EQ(FolderitemExt2::FSGetCatalogInfo(ref, 0, catInfo, nilBlock, location, parentRef), -77777);
}

TEST_F(FolderitemExt2Test, ChangedSinceAMoment)
{
    const FolderItem item = make("edit.psd");
    const QByteArray path = QFile::encodeName(item.path());
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Sets the modification time to a whole second and leaves the access time as it is. The call
    // itself moves the change time to now, and that cannot be set back, which the row about
    // attributes relies on.
    const auto setMtime = [&](qint64 unixSeconds) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(unixSeconds), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    };
    const Date since = Date::fromUnixSeconds(now - 1000);
    // A file counts as modified only if its time is strictly after since and not in the future:
    // now - 1000 gives 0, now - 999 gives -2, and now + 5000 gives 0 again.
    const struct {
        const char* name;
        qint64 mtime;
        bool withAttributes;
        int expected;
    } cases[] = {
        {"equal to since", now - 1000, false, 0},
        {"a second later", now - 999, false, -2},
        {"in the future", now + 5000, false, 0},
        {"older, attributes not asked", now - 5000, false, 0},
        {"older, but the attributes changed", now - 5000, true, -2},   // ctime is now
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMtime(c.mtime);
        EXPECT_EQ(FolderitemExt2::FSisFileModifiedsince(item, since, c.withAttributes), c.expected);
    }
    // -1 means the question cannot be answered, for want of a date or of the file, and must not be
    // read as unchanged.
    EXPECT_EQ(FolderitemExt2::FSisFileModifiedsince(item, std::nullopt, false), -1);
    EXPECT_EQ(FolderitemExt2::FSisFileModifiedsince(FolderItem::fromPath(workPath("gone")), since, false), -1);
    const FolderItem other = make("other.psd");
    setMtime(now - 999);
    // The two lists must agree in length and item by item. A mismatch gives -1 even though item
    // did change after since; only matching lists get as far as -2.
    EXPECT_EQ(FolderitemExt2::FSisAFileModifiedSince({}, {}, since, false), 0);
    EXPECT_EQ(FolderitemExt2::FSisAFileModifiedSince({item}, {item, other}, since, false), -1);
    EXPECT_EQ(FolderitemExt2::FSisAFileModifiedSince({other, item}, {item, item}, since, false), -1);
    EXPECT_EQ(FolderitemExt2::FSisAFileModifiedSince({other, item}, {other, item}, since, false), -2);
    // The date lies 100 seconds ahead, so a file written a moment ago is older than it and counts
    // as unchanged.
    EXPECT_EQ(FolderitemExt2::FSisAFileModifiedSince({other}, {other}, Date::fromUnixSeconds(now + 100), false), 0);
    EXPECT_EQ(FolderitemExt2::FSisAFileModifiedSince({other}, {other}, std::nullopt, false), -1);
}
