/*
 * Runs FolderItem against real files and links below workPath(). An item is identified by its
 * volume, the ID of its containing folder and its name, so it may stand for a name that does not
 * exist yet; nil stands for a place that cannot exist. Calls that change the disk return 0 or a
 * result code. The later tests copy whole trees: one compares source and copy with a Python
 * script, the other plants pipes to make the copy fail.
 */
#include "platform/FolderItem.h"

#include "formats/ResultCodes.h"
#include "platform/TextInputStream.h"
#include "platform/TextOutputStream.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FolderItemTest : public TempHomeTest {
protected:
    FolderItem work() const { return FolderItem::fromPath(workPath("")); }
    FolderItem make(const QString& relative, const QByteArray& bytes = "data") const
    {
        // ASSERT_TRUE would not compile here, since it returns without a value from a function
        // that must return an item. A failed write is therefore reported, but the test goes on
        // with the item.
        EXPECT_TRUE(Fixtures::writeFile(workPath(relative), bytes));
        return FolderItem::fromPath(workPath(relative));
    }
};

TEST_F(FolderItemTest, NilAnswersEverythingNeutrally)
{
    const FolderItem nil;
    EXPECT_TRUE(nil.isNil());
    EXPECT_FALSE(nil.Exists());
    EXPECT_TRUE(nil.Parent().isNil());
    EXPECT_TRUE(nil.Child("a").isNil());
    EXPECT_EQ(nil.Count(), 0);
    EXPECT_EQ(nil.MacVRefNum(), 0);
    EXPECT_EQ(nil.Delete(), ResultCodes::kFileNotFound);
    EXPECT_FALSE(nil.OpenAsBinaryFile());
    // A relative path is not resolved against the working directory; it gives nil.
    EXPECT_TRUE(FolderItem::fromPath("relative/path").isNil());
}

TEST_F(FolderItemTest, VolumeFolderAndNameIdentifyAnItem)
{
    const FolderItem file = make("Folder/Letter.txt");
    const FolderItem folder = FolderItem::fromPath(workPath("Folder"));
    // The same file reached three ways.
    const FolderItem viaDots = FolderItem::fromPath(workPath("Folder/../Folder/./Letter.txt"));
    const FolderItem viaChild = folder.TrueChild("Letter.txt");
    for (const FolderItem& same : {viaDots, viaChild}) {
        EXPECT_EQ(same.MacVRefNum(), file.MacVRefNum());
        EXPECT_EQ(same.MacDirID(), file.MacDirID());
        EXPECT_EQ(same.Name(), "Letter.txt");
    }
    EXPECT_EQ(file.MacDirID(), folder.nodeID());      // the containing folder's own ID
    // MacDirID() names the folder an item lies in. For the folder that is its parent, for the file
    // it is the folder itself, so the two differ.
    EXPECT_NE(folder.MacDirID(), file.MacDirID());
    EXPECT_EQ(file.Parent(), folder);
    // A name that does not exist still has its place.
    const FolderItem missing = folder.TrueChild("Draft.txt");
    EXPECT_FALSE(missing.Exists());
    // Volume and folder ID come from the containing folder, so a missing file has the same ones as
    // its existing neighbour.
    EXPECT_EQ(missing.MacDirID(), file.MacDirID());
    EXPECT_EQ(missing.MacVRefNum(), file.MacVRefNum());
}

TEST_F(FolderItemTest, TheStartupVolumeHasNoParentAndFixedIDs)
{
    const FolderItem root = FolderItem::Volume(0);
    EXPECT_EQ(root.path(), "/");
    EXPECT_TRUE(root.isVolume());
    EXPECT_TRUE(root.Parent().isNil());
    // The root's own ID is 2, while 1 is given as the folder that holds it. No item stands for 1:
    // Parent() is nil all the same.
    EXPECT_EQ(root.MacDirID(), 1);
    EXPECT_EQ(root.nodeID(), 2);
    EXPECT_EQ(root.Name(), FolderItem::startupVolumeName());
    // Walking up from anywhere ends at a volume.
    FolderItem item = make("a/b/c");
    // The limit ends the loop if a chain of parents never reaches nil; the check for a volume
    // below then fails instead of the test hanging.
    int steps = 0;
    while (!item.Parent().isNil() && steps < 100) {
        item = item.Parent();
        ++steps;
    }
    EXPECT_TRUE(item.isVolume());
    // The walk must end at the volume that holds the file, which need not be the startup volume.
    EXPECT_EQ(item.MacVRefNum(), FolderItem::fromPath(workPath("a/b/c")).MacVRefNum());
    for (int i = 0; i < FolderItem::VolumeCount(); ++i) {
        SCOPED_TRACE(FolderItem::Volume(i).path().toStdString());
        EXPECT_TRUE(FolderItem::Volume(i).isVolume());
        EXPECT_TRUE(FolderItem::Volume(i).Parent().isNil());
    }
}

TEST_F(FolderItemTest, ItemsInAVolumesRootHaveFolderID2)
{
    const FolderItem root = FolderItem::Volume(0);
    // TrueChild() gives an item for a name that does not exist, so the test needs no right to
    // write into the root folder.
    const FolderItem child = root.TrueChild("pendrimory-no-such-item");
    ASSERT_FALSE(child.isNil());
    EXPECT_EQ(child.MacDirID(), 2);
    EXPECT_EQ(child.Parent(), root);
}

TEST_F(FolderItemTest, ChildFollowsAnAliasAndTrueChildNever)
{
    const FolderItem target = make("Originals/Photo.jpg");
    ASSERT_EQ(::symlink(QFile::encodeName(workPath("Originals/Photo.jpg")).constData(),
                        QFile::encodeName(workPath("Photo alias")).constData()), 0);
    // The target is relative and does not exist, so the link itself is there but leads nowhere.
    ASSERT_EQ(::symlink("gone", QFile::encodeName(workPath("Broken alias")).constData()), 0);
    const FolderItem folder = work();
    const FolderItem alias = folder.TrueChild("Photo alias");
    EXPECT_TRUE(alias.Alias());
    EXPECT_EQ(alias.Name(), "Photo alias");
    EXPECT_EQ(folder.Child("Photo alias"), target);
    EXPECT_FALSE(folder.Child("Photo alias").Alias());
    // Child() follows the link even when its target is missing: the result is the place named
    // "gone", not nil and not the alias.
    const FolderItem broken = folder.Child("Broken alias");
    EXPECT_FALSE(broken.isNil());
    EXPECT_FALSE(broken.Exists());
    EXPECT_EQ(broken.Name(), "gone");
    // TrueChild() stays at the link, and the link exists whether or not its target does.
    EXPECT_TRUE(folder.TrueChild("Broken alias").Exists());
}

TEST_F(FolderItemTest, ChildrenOfMissingFoldersAndIllegalNamesAreNil)
{
    const FolderItem file = make("file");
    const struct {
        const char* name;
        FolderItem folder;
        QString child;
        bool nil;
    } cases[] = {
        {"missing name", work(), "nothing", false},
        {"below a missing folder", work().TrueChild("nothing"), "x", true},
        {"below a file", file, "x", true},
        {"empty name", work(), "", true},
        {"parent name", work(), "..", true},
        {"slash", work(), "a/b", true},
        {"colon is a legal name", work(), "a:b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Child() and TrueChild() must agree in each row, since none of the names is a link. A
        // missing name in an existing folder is still a place, but one level below a missing
        // folder or a file there is none.
        EXPECT_EQ(c.folder.TrueChild(c.child).isNil(), c.nil);
        EXPECT_EQ(c.folder.Child(c.child).isNil(), c.nil);
    }
}

TEST_F(FolderItemTest, ListsChildrenInNameOrderWithoutBookkeeping)
{
    // Names starting with "._" are left out, "._orphan" too although no "orphan" lies beside it.
    // ".hidden" is also left out, while ".profile" shows that a leading dot alone does not hide a
    // file.
    for (const char* name : {"b.txt", "A.txt", "c", "._b.txt", ".hidden", "._orphan", ".profile"})
        make(QString::fromLatin1(name));
    ASSERT_TRUE(Fixtures::makeFolder(workPath("B folder")));
    const FolderItem folder = work();
    QStringList names;
    // Items count from 1 to Count(); the indexes 0 and Count() + 1 just outside give nil.
    for (int i = 1; i <= folder.Count(); ++i)
        names.append(folder.TrueItem(i).Name());
    EXPECT_EQ(names, (QStringList{".profile", "A.txt", "B folder", "b.txt", "c"}));
    EXPECT_TRUE(folder.TrueItem(0).isNil());
    EXPECT_TRUE(folder.TrueItem(folder.Count() + 1).isNil());
}

TEST_F(FolderItemTest, LengthsAndDates)
{
    const FolderItem file = make("file", QByteArray(1234, 'x'));
    EXPECT_EQ(file.Length(), 1234);
    EXPECT_EQ(work().Length(), 0);
    const qint64 unixSeconds = 1600000000;
    ASSERT_EQ(file.setModificationDate(Date::fromUnixSeconds(unixSeconds)), 0);
    // The date is read with stat() as well, so a setter and getter that merely agree with each
    // other would not pass.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mtime, unixSeconds);
    EXPECT_EQ(file.ModificationDate()->unixSeconds(), unixSeconds);
    // The creation date depends on when the test runs, so only its presence is checked.
    ASSERT_TRUE(file.CreationDate().has_value());
    // The dates are optional values: a missing item has none, so test for one before reading it.
    EXPECT_FALSE(work().TrueChild("missing").ModificationDate().has_value());
}

TEST_F(FolderItemTest, DeleteRemovesTheItemAndItsSidecar)
{
    const FolderItem file = make("Folder/file");
    make("Folder/._file", "sidecar");
    make("Folder/.hidden", "file\n");
    // "file" is still inside, so the folder refuses to go. The sidecar and ".hidden" would not
    // hold it back, as the second attempt below shows.
    EXPECT_EQ(FolderItem::fromPath(workPath("Folder")).Delete(), ResultCodes::kFileBusy);
    EXPECT_EQ(file.Delete(), 0);
    EXPECT_FALSE(file.Exists());
    // Deleting the file took its "._" sidecar along, though only the file was named.
    EXPECT_FALSE(QFile::exists(workPath("Folder/._file")));
    // Only bookkeeping is left: the folder goes.
    EXPECT_EQ(FolderItem::fromPath(workPath("Folder")).Delete(), 0);
    EXPECT_FALSE(QFile::exists(workPath("Folder")));
    EXPECT_EQ(file.Delete(), ResultCodes::kFileNotFound);
    EXPECT_EQ(FolderItem::Volume(0).Delete(), ResultCodes::kAccessDenied);
}

TEST_F(FolderItemTest, CreateAsFolderAndCopyFileTo)
{
    const FolderItem target = work().TrueChild("Copies");
    EXPECT_EQ(target.CreateAsFolder(), 0);
    EXPECT_TRUE(target.Directory());
    // A folder that is already there counts as an error, not as success.
    EXPECT_EQ(target.CreateAsFolder(), ResultCodes::kDuplicateName);
    const FolderItem file = make("Photos/p1.jpg", "jpeg bytes");
    make("Photos/._p1.jpg", "sidecar bytes");
    make("Photos/sub/p2.jpg", "more bytes");
    // chmod() sets the mode exactly, whatever the umask was when the file was written. The unusual
    // 0640 makes a copy with default rights stand out.
    ASSERT_EQ(::chmod(QFile::encodeName(file.path()).constData(), 0640), 0);
    // The date is set after the contents are written, because writing would change it again.
    ASSERT_EQ(file.setModificationDate(Date::fromUnixSeconds(1500000000)), 0);

    EXPECT_EQ(file.CopyFileTo(target), 0);
    const FolderItem copy = target.TrueChild("p1.jpg");
    EXPECT_EQ(Fixtures::readFile(copy.path()), "jpeg bytes");
    EXPECT_EQ(Fixtures::readFile(workPath("Copies/._p1.jpg")), "sidecar bytes");
    EXPECT_EQ(copy.ModificationDate()->unixSeconds(), 1500000000);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(copy.path()).constData(), &info), 0);
    // The mask removes the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Never replaces.
    make("Copies/p1.jpg", "changed");
    EXPECT_EQ(file.CopyFileTo(target), ResultCodes::kDuplicateName);
    // The existing file was given other contents than the source, so a silent replacement would
    // show.
    EXPECT_EQ(Fixtures::readFile(copy.path()), "changed");
    // A whole folder.
    EXPECT_EQ(FolderItem::fromPath(workPath("Photos")).CopyFileTo(target), 0);
    // The folder itself arrives in the target, with its subfolders and sidecars below it.
    EXPECT_EQ(Fixtures::readFile(workPath("Copies/Photos/sub/p2.jpg")), "more bytes");
    EXPECT_EQ(Fixtures::readFile(workPath("Copies/Photos/._p1.jpg")), "sidecar bytes");
    // The target must exist; the copy does not create it.
    EXPECT_EQ(file.CopyFileTo(work().TrueChild("missing")), ResultCodes::kDirNotFound);
}

TEST_F(FolderItemTest, TextFilesReadLinesAndAppend)
{
    const FolderItem file = work().TrueChild("log.txt");
    {
        auto out = file.CreateTextFile();
        ASSERT_TRUE(out);
        out->WriteLine(QString::fromUtf8("première"));
        // "third" is left without a line end, so that the text appended below continues the same
        // line.
        out->Write("second\r\nthird");
        EXPECT_EQ(out->Close(), 0);
    }
    {
        auto out = file.AppendToTextFile();
        ASSERT_TRUE(out);
        // There is no Close() here: leaving the scope must finish the file before it is opened for
        // reading.
        out->WriteLine(" line");
    }
    auto in = file.OpenAsTextFile();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), QString::fromUtf8("première"));
    // The line was ended by "\r\n", and neither character may remain in the result.
    EXPECT_EQ(in->ReadLine(), "second");
    EXPECT_EQ(in->ReadLine(), "third line");
    // The line end after "third line" does not start another, empty line.
    EXPECT_TRUE(in->EndOfFile());
    int error = 0;
    EXPECT_FALSE(work().TrueChild("missing").OpenAsTextFile(&error));
    EXPECT_EQ(error, ResultCodes::kFileNotFound);
}

TEST_F(FolderItemTest, ColonPathsFindItemsByName)
{
    // A colon separates folders in a colon path, so a colon within a name is written there as a
    // slash: "a/b.txt" finds "a:b.txt" on disk.
    make("Dir/a:b.txt", "colon");
    const QString volume = FolderItem::startupVolumeName();
    QString hfs = volume + ':';
    // Turns the slash path into a colon path below the startup volume: "/tmp/x/Dir" would become
    // the volume name followed by ":tmp:x:Dir:".
    for (const QString& part : workPath("Dir").split('/', Qt::SkipEmptyParts))
        hfs += part + ':';
    EXPECT_EQ(FolderItem::GetTrueFolderItem(hfs + "a/b.txt").path(), workPath("Dir/a:b.txt"));
    // A colon at the end is accepted, even when the item is a file.
    EXPECT_EQ(FolderItem::GetTrueFolderItem(hfs + "a/b.txt:").path(), workPath("Dir/a:b.txt"));
    EXPECT_FALSE(FolderItem::GetTrueFolderItem(hfs + "missing").Exists());
    // Only the last name may be missing. With a further name below the missing one, the result is
    // nil.
    EXPECT_FALSE(FolderItem::GetTrueFolderItem(hfs + "missing").isNil());
    EXPECT_TRUE(FolderItem::GetTrueFolderItem(hfs + "missing:deeper").isNil());
    EXPECT_TRUE(FolderItem::GetTrueFolderItem("No Such Volume:x").isNil());
    EXPECT_EQ(FolderItem::GetFolderItem("").path(), QCoreApplication::applicationDirPath());
}

TEST_F(FolderItemTest, StandardFoldersFollowTheEnvironment)
{
    EXPECT_EQ(FolderItem::PreferencesFolder().path(), m_home->configHome());
    // Only the start of the path is checked, which leaves the desktop folder's own name open.
    EXPECT_TRUE(FolderItem::DesktopFolder().path().startsWith(m_home->home()));
}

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

TEST_F(FolderItemTest, ACopiedTreeIsItsSourceItemForItem)
{
    // Enough files in each folder that several copies run at once and the queue fills.
    const QString source = workPath("Shoot");
    // Three folders of 120 files make 360 files, and each third one has a sidecar, 40 per folder.
    for (int folder = 0; folder < 3; ++folder) {
        const QString sub = source + QStringLiteral("/Day %1").arg(folder);
        for (int i = 0; i < 120; ++i) {
            const QString name = sub + QStringLiteral("/img%1.raw").arg(i);
            // Sizes run from 0 to just under 70000 bytes and wrap: image 70 has 69790 bytes, image
            // 71 has 787. The letter changes with the number, so mixed-up contents are noticed.
            ASSERT_TRUE(Fixtures::writeFile(name, QByteArray(i * 997 % 70000, char('a' + i % 26))));
            if (i % 3 == 0) {
                ASSERT_TRUE(Fixtures::writeFile(sub + QStringLiteral("/._img%1.raw").arg(i), "sidecar " + QByteArray::number(i)));
            }
            // The first entry is the access time, the second the modification time. Only the
            // second is compared, to the nanosecond, so a copy that rounds to seconds fails.
            const struct timespec times[2] = {{1200000000 + i, 123456789}, {1300000000 + i, 987654321}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(name).constData(), times, 0), 0);
            ::chmod(QFile::encodeName(name).constData(), i % 2 ? 0640 : 0755);
        }
    }
    // A sidecar without its item is hidden from listings but must still be copied.
    make("Shoot/._loose", "no item of this name");
    make("Shoot/.hidden", "img1.raw\n");
    make("Shoot/Empty/.keep", "");
    make("Shoot/._Empty", "a folder's sidecar");
    // The comparison reads the link targets, so both links must arrive as links with the same
    // text. Following them would fail on "Broken", which leads nowhere.
    ASSERT_EQ(::symlink("Day 0/img1.raw", QFile::encodeName(source + "/Link").constData()), 0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(source + "/Broken").constData()), 0);
    // Folder dates come last, because creating an entry in a folder changes that folder's date.
    const struct timespec times[2] = {{1000000000, 5}, {1100000000, 7}};
    for (const QString& path : {source + "/Day 1", source + "/Empty", source})
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    // The folder is made read-only once it is full. A copy faces the same order: with mode 0555
    // set first, an ordinary user could not put files into it.
    ASSERT_EQ(::chmod(QFile::encodeName(source + "/Day 2").constData(), 0555), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(source + "/Day 2").constData(), times, 0), 0);
    const FolderItem target = work().TrueChild("Backup");
    ASSERT_EQ(target.CreateAsFolder(), 0);

    EXPECT_EQ(FolderItem::fromPath(source).CopyFileTo(target), 0);
    const Fixtures::ToolResult compared = Fixtures::runTool("python3", {"-c", kCompareTrees, source, workPath("Backup/Shoot")});
    // The script prints differences but does not set an exit code for them. This line catches a
    // script that could not run, whose empty output would otherwise look like a match.
    EXPECT_EQ(compared.exitCode, 0) << compared.err.toStdString();
    EXPECT_EQ(compared.out, "");
    // Nothing of the build is left beside the copy.
    EXPECT_EQ(QDir(workPath("Backup")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Shoot"});
    ::chmod(QFile::encodeName(source + "/Day 2").constData(), 0755);
    ::chmod(QFile::encodeName(workPath("Backup/Shoot/Day 2")).constData(), 0755);
}

TEST_F(FolderItemTest, ATreeCopyThatFailsAnywhereLeavesNothingBehind)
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
        // Each case has its own root, so files and pipes of one case cannot disturb the next.
        const QString root = workPath(QString::fromUtf8(c.name));
        const QString source = root + "/Shoot";
        for (int folder = 0; folder < 3; ++folder) {
            for (int i = 0; i < 60; ++i) {
                const QString name = source + QStringLiteral("/Day %1/img%2.raw").arg(folder).arg(i);
                // The place of a pipe is left free, since mkfifo() fails on a name that exists.
                // mid() cuts off the tree's path and the slash, leaving for example "Day
                // 1/img50.raw".
                if (!c.pipes.contains(name.mid(source.size() + 1))) {
                    ASSERT_TRUE(Fixtures::writeFile(name, QByteArray(i * 1000, 'x')));
                }
            }
        }
        // This file also brings "Zed/deeper" into being, where the last case puts its pipe.
        ASSERT_TRUE(Fixtures::writeFile(source + "/Zed/deeper/file", "file"));
        for (const QString& pipe : c.pipes)
            ASSERT_EQ(::mkfifo(QFile::encodeName(source + '/' + pipe).constData(), 0600), 0);
        // This comes after mkfifo(), because one case puts its pipe into "Day 2", which takes no
        // new entries from an ordinary user once it is read-only.
        ASSERT_EQ(::chmod(QFile::encodeName(source + "/Day 2").constData(), 0555), 0);
        ASSERT_TRUE(Fixtures::makeFolder(root + "/Backup"));

        EXPECT_EQ(FolderItem::fromPath(source).CopyFileTo(FolderItem::fromPath(root + "/Backup")), ResultCodes::kParamErr);
        // Hidden entries count too, so a partly built tree under a temporary name would be found.
        EXPECT_EQ(QDir(root + "/Backup").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        EXPECT_EQ(Fixtures::readFile(source + "/Day 1/img3.raw"), QByteArray(3000, 'x'));   // the source stays
        ::chmod(QFile::encodeName(source + "/Day 2").constData(), 0755);
    }
}
