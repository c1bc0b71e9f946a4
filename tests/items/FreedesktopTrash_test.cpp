/*
 * Moves real files in a temporary home into Trash folders and checks what lands on disk: the
 * files, their info entries, folder modes and what is left at the source. The fixture pins the
 * clock, so whole info files can be compared as text, and python supplies the expected quoting
 * independently of the code under test. Cases go through moveToTrash for the home trash, or
 * through volumeTrashPath and then moveInto for a volume. The last test closes the loop by running
 * a python restore over the result and comparing hashes with those taken before the move.
 */
#include "items/FreedesktopTrash.h"

#include "formats/ResultCodes.h"
#include "items/HiddenList.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Permission bits of the path itself: lstat does not follow a link, so a link in a folder's place
// cannot pass with its target's mode. A path that cannot be read gives 0, which fails a comparison
// with 0700.
unsigned modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The percent-encoded form python's own URL quoting gives, and the path it decodes back to.
QByteArray quotedByPython(const QString& path)
{
    // The path is encoded to bytes before quoting, and '/' stays as it is, so "DCIM/img 1.jpg"
    // becomes "DCIM/img%201.jpg".
    const Fixtures::ToolResult run = Fixtures::runTool(
        "python3", {"-c", "import sys, urllib.parse; sys.stdout.write(urllib.parse.quote(sys.argv[1].encode(), safe='/'))", path});
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot stand
    // in a function that returns one.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out;
}

QString unquotedByPython(const QByteArray& value)
{
    // Percent-encoded text is plain ASCII, so Latin-1 carries it over byte for byte; the UTF-8
    // decoding happens in python and again on its output.
    const Fixtures::ToolResult run = Fixtures::runTool(
        "python3", {"-c", "import sys, urllib.parse; sys.stdout.write(urllib.parse.unquote(sys.argv[1]))", QString::fromLatin1(value)});
    return QString::fromUtf8(run.out);
}

class FreedesktopTrashTest : public TempHomeTest {
protected:
    FreedesktopTrash trash;
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A fixed local time makes DeletionDate a constant the tests can spell out.
        trash.clock = [] { return QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)); };
    }
};

}

TEST_F(FreedesktopTrashTest, HomeTrashIsMadeAndGetsTheItemItsSidecarAndItsInfo)
{
    // A data home that does not exist yet: it is made, never replaced by the working folder.
    ASSERT_TRUE(QDir(m_home->dataHome()).removeRecursively());
    // Letters outside ASCII, a space, '%' and '#' each need quoting. A '%' written unquoted would
    // be taken for the start of an escape when the path is decoded.
    const QString name = QString::fromUtf8("Été 100% #1.jpg");
    const QString path = workPath(name);
    ASSERT_TRUE(Fixtures::writeFile(path, "picture bytes"));
    const FolderItem item = FolderItem::fromPath(path);
    ASSERT_EQ(item.setComment("keeper"), 0);
    ASSERT_EQ(item.setVisible(false), 0);
    // sha256sum prints 64 hex digits and then the file name. The name changes with the move, so
    // just the digits are kept.
    const QString before = Fixtures::runTool("sha256sum", {path}).out.left(64);

    ASSERT_EQ(trash.moveToTrash(item), 0);

    const QString home = m_home->dataHome() + "/Trash";
    EXPECT_EQ(QString::fromLocal8Bit(FreedesktopTrash::homeTrashPath()), home);
    for (const QString& folder : {home, home + "/files", home + "/info"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    // The item was hidden before the move; its name must not stay behind in the source folder's
    // list, where it would hide a later file of the same name.
    EXPECT_FALSE(HiddenList::contains(QFile::encodeName(workPath("")), QFile::encodeName(name)));
    const QString trashed = home + "/files/" + name;
    EXPECT_EQ(Fixtures::runTool("sha256sum", {trashed}).out.left(64), before);
    EXPECT_EQ(FolderItem::fromPath(trashed).comment(), "keeper");

    const QByteArray info = Fixtures::readFile(home + "/info/" + name + ".trashinfo");
    const QByteArray expected = "[Trash Info]\nPath=" + quotedByPython(path) + "\nDeletionDate=2026-03-09T14:05:07\n";
    EXPECT_EQ(info, expected);
    const QByteArray value = info.split('\n').value(1).mid(5);
    EXPECT_EQ(unquotedByPython(value), path);
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/Trash"));
}

TEST_F(FreedesktopTrashTest, EqualNamesGetNumberedTrashNames)
{
    // The first move vacates the path, so the second round can write another file there with the
    // same name.
    for (const char* content : {"first", "second"}) {
        ASSERT_TRUE(Fixtures::writeFile(workPath("a.txt"), content));
        ASSERT_EQ(trash.moveToTrash(FolderItem::fromPath(workPath("a.txt"))), 0);
    }
    const QString home = m_home->dataHome() + "/Trash";
    EXPECT_EQ(Fixtures::readFile(home + "/files/a.txt"), "first");
    EXPECT_EQ(Fixtures::readFile(home + "/files/a.txt.2"), "second");
    // The number belongs to the trash name alone: Path still names a.txt, the place a restore must
    // use.
    EXPECT_TRUE(Fixtures::readFile(home + "/info/a.txt.2.trashinfo").contains("Path=" + quotedByPython(workPath("a.txt"))));
}

TEST_F(FreedesktopTrashTest, AnItemReachedThroughALinkedFolderKeepsItsRealPath)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("real/photo.jpg"), "linked"));
    ASSERT_TRUE(QFile::link(workPath("real"), workPath("shortcut")));
    ASSERT_EQ(trash.moveToTrash(FolderItem::fromPath(workPath("shortcut/photo.jpg"))), 0);
    const QString home = m_home->dataHome() + "/Trash";
    EXPECT_EQ(Fixtures::readFile(home + "/files/photo.jpg"), "linked");
    char real[PATH_MAX];
    // The folder is resolved, not the photo, since realpath needs an existing path and the photo
    // has already moved.
    ASSERT_TRUE(::realpath(QFile::encodeName(workPath("real")).constData(), real));
    EXPECT_TRUE(Fixtures::readFile(home + "/info/photo.jpg.trashinfo")
                    .contains("Path=" + quotedByPython(QFile::decodeName(real) + "/photo.jpg") + '\n'));
    EXPECT_TRUE(QFileInfo(workPath("shortcut")).isSymLink());
}

TEST_F(FreedesktopTrashTest, LongNamesStillGetTheirInfoFile)
{
    // The name is 254 bytes long, within the usual limit of 255, but ".trashinfo" adds 10 more.
    // The stored name therefore has to differ, and the test reads it from the folder instead of
    // predicting it.
    const QString name = QString(250, QChar('n')) + ".txt";
    ASSERT_TRUE(Fixtures::writeFile(workPath(name), "long"));
    ASSERT_EQ(trash.moveToTrash(FolderItem::fromPath(workPath(name))), 0);
    const QDir files(m_home->dataHome() + "/Trash/files");
    const QStringList entries = files.entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(Fixtures::readFile(files.filePath(entries[0])), "long");
    EXPECT_TRUE(QFileInfo::exists(m_home->dataHome() + "/Trash/info/" + entries[0] + ".trashinfo"));
}

TEST_F(FreedesktopTrashTest, VolumeTrashKeepsPathsRelativeAndRefusesAPlantedLink)
{
    // Stands in for another volume's top folder.
    const QString top = workPath("volume");
    ASSERT_TRUE(Fixtures::writeFile(top + "/DCIM/img 1.jpg", "card"));
    const QByteArray trashFolder = FreedesktopTrash::volumeTrashPath(QFile::encodeName(top));
    EXPECT_EQ(trashFolder, QFile::encodeName(top) + "/.Trash-" + QByteArray::number(::geteuid()));

    ASSERT_EQ(trash.moveInto(trashFolder, QFile::encodeName(top), FolderItem::fromPath(top + "/DCIM/img 1.jpg")), 0);
    const QString folder = QFile::decodeName(trashFolder);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(Fixtures::readFile(folder + "/files/img 1.jpg"), "card");
    EXPECT_EQ(Fixtures::readFile(folder + "/info/img 1.jpg.trashinfo"),
              "[Trash Info]\nPath=DCIM/img%201.jpg\nDeletionDate=2026-03-09T14:05:07\n");

    // A shared sticky ".Trash" made by the administrator holds one folder per user.
    const QString shared = workPath("shared volume");
    ASSERT_TRUE(Fixtures::writeFile(shared + "/.Trash/readme", "admin"));
    EXPECT_EQ(FreedesktopTrash::volumeTrashPath(QFile::encodeName(shared)),
              QFile::encodeName(shared) + "/.Trash-" + QByteArray::number(::geteuid()));   // not sticky: not shared
    // The sticky bit is the one thing that changes here, and it switches the answer from the
    // folder beside .Trash to the one inside it.
    ASSERT_EQ(::chmod(QFile::encodeName(shared + "/.Trash").constData(), 01777), 0);
    EXPECT_EQ(FreedesktopTrash::volumeTrashPath(QFile::encodeName(shared)),
              QFile::encodeName(shared) + "/.Trash/" + QByteArray::number(::geteuid()));

    // Someone else's link in the trash's place must not receive the file.
    const QString other = workPath("other");
    ASSERT_TRUE(Fixtures::writeFile(other + "/x.txt", "x"));
    ASSERT_TRUE(Fixtures::makeFolder(workPath("elsewhere")));
    ASSERT_TRUE(QFile::link(workPath("elsewhere"), other + "/.Trash-" + QString::number(::geteuid())));
    EXPECT_EQ(trash.moveInto(FreedesktopTrash::volumeTrashPath(QFile::encodeName(other)), QFile::encodeName(other),
                             FolderItem::fromPath(other + "/x.txt")),
              ResultCodes::kAccessDenied);
    EXPECT_EQ(Fixtures::readFile(other + "/x.txt"), "x");
    EXPECT_TRUE(QDir(workPath("elsewhere")).isEmpty());
}

TEST_F(FreedesktopTrashTest, MissingItemsAndVolumesAreRefused)
{
    EXPECT_EQ(trash.moveToTrash(FolderItem()), ResultCodes::kFileNotFound);
    EXPECT_EQ(trash.moveToTrash(FolderItem::fromPath(workPath("none"))), ResultCodes::kFileNotFound);
    // The root folder exists, so it is refused with another code than a missing item.
    EXPECT_EQ(trash.moveToTrash(FolderItem::fromPath("/")), ResultCodes::kAccessDenied);
}

namespace {

// A file manager's restore, as the Trash format describes it: every entry of info/ names the
// place its file in files/ goes back to (relative paths from the trash's top folder).
const char kRestoreAll[] = R"(
import os, sys, urllib.parse
trash, top = sys.argv[1], sys.argv[2]
for entry in sorted(os.listdir(os.path.join(trash, 'info'))):
    lines = open(os.path.join(trash, 'info', entry), encoding='utf-8').read().splitlines()
    path = urllib.parse.unquote_to_bytes([l[5:] for l in lines if l.startswith('Path=')][0])
    if not path.startswith(b'/'):
        path = os.path.join(top.encode(), path)
    os.rename(os.path.join(trash.encode(), b'files', entry[:-len('.trashinfo')].encode()), path)
    os.unlink(os.path.join(trash, 'info', entry))
)";

}

TEST_F(FreedesktopTrashTest, ASidecarIsATrashedItemOfItsOwnThatAnyRestoreBringsBack)
{
    const QString top = workPath("volume");
    const QString home = m_home->dataHome() + "/Trash";
    // The long name has 244 bytes: its info name has 254 and still fits in 255, while the
    // sidecar's, two bytes longer for "._", would need 256. That row thus checks that a sidecar
    // gets a usable info file too.
    const struct {
        const char* name;
        QString item;
        bool onVolume;
    } rows[] = {
        {"home trash", workPath("photo.jpg"), false},
        {"a name cut for the Trash", workPath(QString(240, QChar('n')) + ".jpg"), false},
        {"a volume's trash", top + "/DCIM/img 1.jpg", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Fixtures::writeFile(row.item, "picture bytes"));
        const FolderItem item = FolderItem::fromPath(row.item);
        ASSERT_EQ(item.setComment("keeper"), 0);
        const QString sidecar = QFileInfo(row.item).path() + "/._" + QFileInfo(row.item).fileName();
        const QString before = Fixtures::sha256Of(row.item) + Fixtures::sha256Of(sidecar);
        const QString trashFolder = row.onVolume ? QFile::decodeName(FreedesktopTrash::volumeTrashPath(QFile::encodeName(top)))
                                                 : home;
        ASSERT_EQ(row.onVolume ? trash.moveInto(QFile::encodeName(trashFolder), QFile::encodeName(top), item)
                               : trash.moveToTrash(item),
                  0);
        EXPECT_FALSE(QFileInfo::exists(sidecar));
        // The sidecar's name starts with a dot, so without the Hidden filter it would be missing
        // from the count of two.
        const QStringList files = QDir(trashFolder + "/files").entryList(QDir::Files | QDir::Hidden);
        const QStringList infos = QDir(trashFolder + "/info").entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(files.size(), 2);
        for (const QString& file : files)
            EXPECT_TRUE(infos.contains(file + ".trashinfo")) << file.toStdString();

        // The top folder matters just for relative Path entries, as the volume row writes them;
        // the home trash records absolute paths.
        const Fixtures::ToolResult restore = Fixtures::runTool("python3", {"-c", kRestoreAll, trashFolder, top});
        ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
        EXPECT_EQ(Fixtures::sha256Of(row.item) + Fixtures::sha256Of(sidecar), before);
        EXPECT_EQ(item.comment(), "keeper");
        // The first two rows share the home trash, so a leftover here would upset the next row's
        // count.
        EXPECT_TRUE(QDir(trashFolder + "/files").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        ASSERT_EQ(item.Delete(), 0);
    }
}
