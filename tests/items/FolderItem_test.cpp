/*
 * Checks FolderItem, which names a place on disk by volume, containing folder and name, whether or
 * not something exists there. The tests build small trees through make(), reach items by path,
 * child name, index or colon path, and compare both the answers and the files on disk. Two
 * distinctions run through them: a nil item has no place at all while a missing one has a place
 * but no file, and Child() follows links while TrueChild() stays with the link. Sidecars and the
 * .hidden list count as bookkeeping, which is not listed but goes along when files are copied or
 * deleted.
 */
#include "items/FolderItem.h"

#include "formats/ResultCodes.h"
#include "items/TextInputStream.h"
#include "items/TextOutputStream.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

class FolderItemTest : public TempHomeTest {
protected:
    FolderItem work() const { return FolderItem::fromPath(workPath("")); }
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that
    // returns one. After a failed write the caller still gets the item, and the test is marked as
    // failed.
    FolderItem make(const QString& relative, const QByteArray& bytes = "data") const
    {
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
    // Only the nil item comes from a relative path; it is not completed from the current folder.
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
    // MacDirID() names the folder an item lies in, nodeID() the item itself, so a file's first
    // equals its folder's second.
    EXPECT_EQ(file.MacDirID(), folder.nodeID());      // the containing folder's own ID
    EXPECT_NE(folder.MacDirID(), file.MacDirID());
    EXPECT_EQ(file.Parent(), folder);
    // A name that does not exist still has its place.
    const FolderItem missing = folder.TrueChild("Draft.txt");
    // The place of a missing name is known from its folder, so volume and folder ID match those of
    // the file beside it.
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.MacDirID(), file.MacDirID());
    EXPECT_EQ(missing.MacVRefNum(), file.MacVRefNum());
}

TEST_F(FolderItemTest, TheStartupVolumeHasNoParentAndFixedIDs)
{
    const FolderItem root = FolderItem::Volume(0);
    EXPECT_EQ(root.path(), "/");
    EXPECT_TRUE(root.isVolume());
    EXPECT_TRUE(root.Parent().isNil());
    // The root's own ID is 2 and its containing folder's is 1, although Parent() is nil. These are
    // the fixed numbers of the Mac's HFS volumes.
    EXPECT_EQ(root.MacDirID(), 1);
    EXPECT_EQ(root.nodeID(), 2);
    EXPECT_EQ(root.Name(), FolderItem::startupVolumeName());
    // Walking up from anywhere ends at a volume.
    FolderItem item = make("a/b/c");
    int steps = 0;
    // The bound ends the walk even if Parent() never came to nil; the check after the loop then
    // fails instead of the test hanging.
    while (!item.Parent().isNil() && steps < 100) {
        item = item.Parent();
        ++steps;
    }
    EXPECT_TRUE(item.isVolume());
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
    // The item need not exist: its folder ID comes from the root, whose own ID is 2.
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
    // A relative link to a name that does not exist, resolved from the folder the link lies in.
    ASSERT_EQ(::symlink("gone", QFile::encodeName(workPath("Broken alias")).constData()), 0);
    const FolderItem folder = work();
    const FolderItem alias = folder.TrueChild("Photo alias");
    EXPECT_TRUE(alias.Alias());
    EXPECT_EQ(alias.Name(), "Photo alias");
    // The item returned is the photo itself, not the link under another name, so it no longer
    // reports being an alias.
    EXPECT_EQ(folder.Child("Photo alias"), target);
    EXPECT_FALSE(folder.Child("Photo alias").Alias());
    // Following a broken link gives the place it points to, with the name "gone" and no file
    // there. TrueChild() still finds the link, which does exist.
    const FolderItem broken = folder.Child("Broken alias");
    EXPECT_FALSE(broken.isNil());
    EXPECT_FALSE(broken.Exists());
    EXPECT_EQ(broken.Name(), "gone");
    EXPECT_TRUE(folder.TrueChild("Broken alias").Exists());
}

TEST_F(FolderItemTest, ChildrenOfMissingFoldersAndIllegalNamesAreNil)
{
    const FolderItem file = make("file");
    const struct {
        const char* name;
        FolderItem folder;
        QString child;
        // False means only that the name has a place, not that a file is there: "nothing" in an
        // existing folder is missing but not nil.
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
        EXPECT_EQ(c.folder.TrueChild(c.child).isNil(), c.nil);
        EXPECT_EQ(c.folder.Child(c.child).isNil(), c.nil);
    }
}

TEST_F(FolderItemTest, ListsChildrenInNameOrderWithoutBookkeeping)
{
    // The sidecar ._b.txt, the ._orphan without a file of its own and the .hidden list must not be
    // listed, whereas .profile is an ordinary item despite its dot.
    for (const char* name : {"b.txt", "A.txt", "c", "._b.txt", ".hidden", "._orphan", ".profile"})
        make(QString::fromLatin1(name));
    ASSERT_TRUE(Fixtures::makeFolder(workPath("B folder")));
    const FolderItem folder = work();
    QStringList names;
    // Indexes run from 1 to Count(); 0 and Count() + 1 give nil items, as checked below.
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
    // The date is read with stat() as well, so an error made alike in setting and reading it back
    // cannot cancel itself out.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mtime, unixSeconds);
    EXPECT_EQ(file.ModificationDate()->unixSeconds(), unixSeconds);
    ASSERT_TRUE(file.CreationDate().has_value());
    // A missing item has no date at all instead of some neutral value.
    EXPECT_FALSE(work().TrueChild("missing").ModificationDate().has_value());
}

TEST_F(FolderItemTest, DeleteRemovesTheItemAndItsSidecar)
{
    const FolderItem file = make("Folder/file");
    make("Folder/._file", "sidecar");
    make("Folder/.hidden", "file\n");
    // The folder still holds a real file, so it is refused as busy and nothing in it may go. With
    // only .hidden left, the same call succeeds further down.
    EXPECT_EQ(FolderItem::fromPath(workPath("Folder")).Delete(), ResultCodes::kFileBusy);
    EXPECT_EQ(file.Delete(), 0);
    EXPECT_FALSE(file.Exists());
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
    EXPECT_EQ(target.CreateAsFolder(), ResultCodes::kDuplicateName);
    const FolderItem file = make("Photos/p1.jpg", "jpeg bytes");
    make("Photos/._p1.jpg", "sidecar bytes");
    make("Photos/sub/p2.jpg", "more bytes");
    // Mode and date are set to values a freshly written copy would hardly have by itself, so
    // finding them on the copy shows that they were carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(file.path()).constData(), 0640), 0);
    ASSERT_EQ(file.setModificationDate(Date::fromUnixSeconds(1500000000)), 0);

    // The argument is the folder to copy into; the copy keeps the name of the original, and its
    // sidecar comes along.
    EXPECT_EQ(file.CopyFileTo(target), 0);
    const FolderItem copy = target.TrueChild("p1.jpg");
    EXPECT_EQ(Fixtures::readFile(copy.path()), "jpeg bytes");
    EXPECT_EQ(Fixtures::readFile(workPath("Copies/._p1.jpg")), "sidecar bytes");
    EXPECT_EQ(copy.ModificationDate()->unixSeconds(), 1500000000);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(copy.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Never replaces.
    make("Copies/p1.jpg", "changed");
    // The copy was altered just before, so an overwrite would show as "jpeg bytes" in the next
    // check.
    EXPECT_EQ(file.CopyFileTo(target), ResultCodes::kDuplicateName);
    EXPECT_EQ(Fixtures::readFile(copy.path()), "changed");
    // A whole folder.
    EXPECT_EQ(FolderItem::fromPath(workPath("Photos")).CopyFileTo(target), 0);
    EXPECT_EQ(Fixtures::readFile(workPath("Copies/Photos/sub/p2.jpg")), "more bytes");
    EXPECT_EQ(Fixtures::readFile(workPath("Copies/Photos/._p1.jpg")), "sidecar bytes");
    // The folder to copy into is not created on the way.
    EXPECT_EQ(file.CopyFileTo(work().TrueChild("missing")), ResultCodes::kDirNotFound);
}

TEST_F(FolderItemTest, TextFilesReadLinesAndAppend)
{
    const FolderItem file = work().TrueChild("log.txt");
    {
        auto out = file.CreateTextFile();
        ASSERT_TRUE(out);
        out->WriteLine(QString::fromUtf8("première"));
        // The last line is left without an ending, so the appended " line" continues it and "third
        // line" is read back as one line. The \r\n before it must leave no \r on "second".
        out->Write("second\r\nthird");
        EXPECT_EQ(out->Close(), 0);
    }
    {
        // This stream is dropped without Close(), yet its text is expected in the file: appending
        // writes to the file in place, unlike creating, where a dropped stream leaves the old
        // contents.
        auto out = file.AppendToTextFile();
        ASSERT_TRUE(out);
        out->WriteLine(" line");
    }
    auto in = file.OpenAsTextFile();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), QString::fromUtf8("première"));
    EXPECT_EQ(in->ReadLine(), "second");
    EXPECT_EQ(in->ReadLine(), "third line");
    EXPECT_TRUE(in->EndOfFile());
    int error = 0;
    EXPECT_FALSE(work().TrueChild("missing").OpenAsTextFile(&error));
    EXPECT_EQ(error, ResultCodes::kFileNotFound);
}

TEST_F(FolderItemTest, ColonPathsFindItemsByName)
{
    // The colon separates the parts of a colon path, so one inside a name is written there as a
    // slash: a:b.txt on disk is a/b.txt in the path.
    make("Dir/a:b.txt", "colon");
    const QString volume = FolderItem::startupVolumeName();
    QString hfs = volume + ':';
    // A folder /x/Dir becomes "Volume:x:Dir:". Without SkipEmptyParts the text before the leading
    // slash would add an empty part.
    for (const QString& part : workPath("Dir").split('/', Qt::SkipEmptyParts))
        hfs += part + ':';
    EXPECT_EQ(FolderItem::GetTrueFolderItem(hfs + "a/b.txt").path(), workPath("Dir/a:b.txt"));
    EXPECT_EQ(FolderItem::GetTrueFolderItem(hfs + "a/b.txt:").path(), workPath("Dir/a:b.txt"));
    // A last part that does not exist still gives a place, but nothing can lie below a missing
    // folder, so "missing:deeper" is nil.
    EXPECT_FALSE(FolderItem::GetTrueFolderItem(hfs + "missing").Exists());
    EXPECT_FALSE(FolderItem::GetTrueFolderItem(hfs + "missing").isNil());
    EXPECT_TRUE(FolderItem::GetTrueFolderItem(hfs + "missing:deeper").isNil());
    EXPECT_TRUE(FolderItem::GetTrueFolderItem("No Such Volume:x").isNil());
    // An empty path stands for the folder of the running program.
    EXPECT_EQ(FolderItem::GetFolderItem("").path(), QCoreApplication::applicationDirPath());
}

TEST_F(FolderItemTest, StandardFoldersFollowTheEnvironment)
{
    // Both folders must come from the home that the test sets up, so that no test touches the real
    // settings of whoever runs it.
    EXPECT_EQ(FolderItem::PreferencesFolder().path(), m_home->configHome());
    EXPECT_TRUE(FolderItem::DesktopFolder().path().startsWith(m_home->home()));
}
