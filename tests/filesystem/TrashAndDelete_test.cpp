#include "filesystem/TrashAndDelete.h"

#include "formats/ResultCodes.h"
#include "foundation/MacErrors.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeKeyTracker.h"
#include "items/FakeTrash.h"
#include "items/FreedesktopTrash.h"
#include "items/MacMetadata.h"
#include "multimedia/SystemBeep.h"

#include "filesystem/support/Questions.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QStringList>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

class TrashAndDeleteTest : public TempHomeTest {
protected:
    FolderItem item(const QString& relative) const { return FolderItem::fromPath(workPath(relative)); }

    void write(const QString& relative, const QByteArray& bytes) const
    {
        ASSERT_TRUE(Fixtures::writeFile(workPath(relative), bytes));
    }

    QString sha(const QString& relative) const
    {
        // The tool prints the digest followed by the file name; the first 64 characters are the
        // hexadecimal digest alone.
        return QString::fromLatin1(Fixtures::runTool("sha256sum", {workPath(relative)}).out.left(64));
    }

    CountingBeep beep;
    RecordingAlertPresenter alerts;
    FakeKeyTracker keys;
};

}

TEST_F(TrashAndDeleteTest, DeletingATreeNeverFollowsItsLinks)
{
    write("outside/precious.raw", "precious");
    write("outside/sub/more.raw", "more");
    write("tree/own.txt", "own");
    write("tree/deep/er.txt", "er");
    // One link leads to a folder and one to a file, at different depths. A delete that descended
    // through the first would empty "outside", which the digests taken before and after would
    // show.
    ASSERT_TRUE(QFile::link(workPath("outside"), workPath("tree/deep/to outside")));
    ASSERT_TRUE(QFile::link(workPath("outside/precious.raw"), workPath("tree/to precious")));
    const QString before = sha("outside/precious.raw") + sha("outside/sub/more.raw");

    FolderItem failed;
    EXPECT_EQ(FolderitemExt::FSDeleteDirectory(item("tree"), failed, false, false), 0);
    EXPECT_TRUE(failed.isNil());
    EXPECT_FALSE(QFileInfo::exists(workPath("tree")));
    EXPECT_EQ(sha("outside/precious.raw") + sha("outside/sub/more.raw"), before);

    // A link given itself goes, and what it points to stays.
    ASSERT_TRUE(QFile::link(workPath("outside"), workPath("alias")));
    EXPECT_EQ(FolderitemExt::FSDeleteDirectory(item("alias"), failed, false, false), 0);
    // Asks about the link itself. QFileInfo::exists() follows links, so it would report on the
    // folder behind the alias instead.
    EXPECT_FALSE(QFileInfo(workPath("alias")).isSymLink());
    EXPECT_EQ(sha("outside/precious.raw") + sha("outside/sub/more.raw"), before);
}

TEST_F(TrashAndDeleteTest, ADeleteStopsAtALockedFileAndNamesIt)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        write(QStringLiteral("folder/") + name, name);
    ASSERT_EQ(item("folder/b.txt").setLocked(true), 0);

    FolderItem failed;
    // With the third argument false a locked file ends the job, and the item that stopped it comes
    // back in failed. The same call with true, further down, gets through the lock.
    EXPECT_EQ(FolderitemExt::FSDeleteDirectory(item("folder"), failed, false, false), ResultCodes::kFileLocked);
    EXPECT_EQ(failed, item("folder/b.txt"));
    // Last child first: c went, b stopped it, a stays.
    EXPECT_FALSE(QFileInfo::exists(workPath("folder/c.txt")));
    EXPECT_TRUE(QFileInfo::exists(workPath("folder/b.txt")));
    EXPECT_TRUE(QFileInfo::exists(workPath("folder/a.txt")));

    EXPECT_EQ(FolderitemExt::FSDeleteDirectory(item("folder"), failed, true, false), 0);
    EXPECT_FALSE(QFileInfo::exists(workPath("folder")));
    // Locking and unlocking must not leave a sidecar for the folder beside the place where it was.
    EXPECT_FALSE(QFileInfo::exists(workPath("._folder")));
}

TEST_F(TrashAndDeleteTest, DeletingATreeTakesItsBookkeepingAlong)
{
    write("box/tree/a.txt", "a");
    write("box/tree/sub/b.txt", "b");
    write("box/tree/sub/c.txt", "c");
    // A sidecar without a partner has no item whose deletion would take it along, yet it must not
    // keep the folder from being removed.
    write("box/tree/._orphan", "no item's sidecar");
    write("box/tree/sub/.hidden", "b.txt\nc.txt\n");
    write("box/other", "stays");
    write("box/.hidden", "other\ntree\nsomething gone\n");
    ASSERT_EQ(item("box/tree/sub/b.txt").setComment(QStringLiteral("note")), 0);
    ASSERT_EQ(item("box/tree").setComment(QStringLiteral("folder note")), 0);
    // Makes sure that setting a comment really wrote a sidecar; otherwise the checks after the
    // delete would prove nothing about sidecars.
    ASSERT_TRUE(QFileInfo::exists(workPath("box/tree/sub/._b.txt")));

    FolderItem failed;
    EXPECT_EQ(FolderitemExt::FSDeleteDirectory(item("box/tree"), failed, false, false), 0);
    EXPECT_TRUE(failed.isNil());
    // Nothing of the tree is left, its sidecar included, and the list beside it lost one line.
    EXPECT_EQ(QDir(workPath("box")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".hidden", "other"}));
    // Only the line "tree" is taken out. "something gone" stays although no such file exists, so
    // the list is edited for the deleted item and not rebuilt from the folder.
    EXPECT_EQ(Fixtures::readFile(workPath("box/.hidden")), "other\nsomething gone\n");
}

TEST_F(TrashAndDeleteTest, CancelMissingAndVolumes)
{
    write("keep/x.txt", "x");
    // Control with the period key held down counts as a cancel: the call returns -1 before the
    // only file in the folder is removed.
    keys.setModifiers(Qt::ControlModifier);
    keys.press(Qt::Key_Period);
    FolderItem failed;
    EXPECT_EQ(FolderitemExt::FSDeleteDirectory(item("keep"), failed, false, false), -1);
    EXPECT_TRUE(QFileInfo::exists(workPath("keep/x.txt")));
    // Released so that the calls below run to their own results instead of ending as cancelled.
    keys.release(Qt::Key_Period);

    EXPECT_EQ(FolderitemExt::FSDeleteDirectory(item("none"), failed, false, false), ResultCodes::kFileNotFound);
    const FolderItem root = FolderItem::fromPath("/");
    // The root is passed over with result 0, even with unlocking asked for, and the check on /proc
    // confirms it is still there. A missing item, by contrast, is reported as not found.
    EXPECT_EQ(FolderitemExt::FSDeleteDirectory(root, failed, true, false), 0);
    EXPECT_EQ(FolderitemExt::FFSpDelete(root, true), 0);
    EXPECT_EQ(FolderitemExt::FSLock(root), 0);
    EXPECT_EQ(FolderitemExt::FSUnLock(root), 0);
    EXPECT_TRUE(QFileInfo::exists("/proc"));
    EXPECT_EQ(FolderitemExt::FSLock(item("none")), ResultCodes::kFileNotFound);
}

TEST_F(TrashAndDeleteTest, TrashFailuresAskItemByItem)
{
    struct Row {
        const char* name;
        QList<int> results;     // what the Trash answers for the three items
        // Button numbers counted from 1, used up one per question. With the captions Delete, Stop,
        // Continue, a 3 therefore means Continue, while with Continue, Stop it is 1.
        QList<int> answers;
        // Whether the Option key, given as Qt::AltModifier, is held during the call. It decides
        // whether Delete may remove a locked item.
        bool optionAtDelete;
        int expected;
        int asked;              // items offered to the Trash
        QList<QStringList> captions;
        QStringList remaining;  // items still in place
    };
    // The rows expect the two-button question after -45 and after a failed delete, and the
    // three-button one after -36 and -120, where deleting directly is offered as a way out.
    const QStringList cc{"Continue", "Stop"};
    const QStringList dsc{"Delete", "Stop", "Continue"};
    // In the fifth row the Trash refuses item 3 with -120 and the answer 1 picks Delete. Item 3 is
    // locked, so that fails and a second question follows, whose answer 1 is Continue; the result
    // is 0 and the three files remain. In the last row Option is held, so the same Delete removes
    // item 3 and no second question comes.
    const Row rows[] = {
        {"locked second item, Continue", {0, -45, 0}, {1}, false, 0, 3, {cc}, {"1", "2", "3"}},
        {"locked second item, Stop", {0, -45, 0}, {2}, false, FolderitemExt::kUserCanceled, 2, {cc}, {"1", "2", "3"}},
        {"Trash unusable, Continue", {-36, 0, 0}, {3}, false, 0, 3, {dsc}, {"1", "2", "3"}},
        {"Trash unusable, Delete", {-36, 0, 0}, {1}, false, 0, 3, {dsc}, {"2", "3"}},
        {"Delete of a locked item fails without Option", {0, 0, -120}, {1, 1}, false, 0, 3, {dsc, cc}, {"1", "2", "3"}},
        {"Delete with Option unlocks it first", {0, 0, -120}, {1}, true, 0, 3, {dsc}, {"1", "2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = workPath(row.name);
        // The list starts with a nil item, which puts file "1" at index 1, and ends with a missing
        // file and the root. None of these three may reach the Trash, as asked never exceeds 3.
        QList<FolderItem> items{FolderItem()};
        for (const char* name : {"1", "2", "3"}) {
            ASSERT_TRUE(Fixtures::writeFile(folder + '/' + name, name));
            items << FolderItem::fromPath(folder + '/' + name);
        }
        items << FolderItem::fromPath(folder + "/missing") << FolderItem::fromPath("/");
        // Index 3 is file "3", because of the nil item in front. It is locked in every row, but
        // that matters only where it is to be deleted directly.
        ASSERT_EQ(items[3].setLocked(true), 0);
        // Built anew for each row so that the count of offered items starts at zero. It moves
        // nothing: files it accepts with 0 are still expected in their folder.
        FakeTrash trash;
        trash.results = row.results;
        alerts.alerts.clear();
        alerts.answers = row.answers;
        keys.setModifiers(row.optionAtDelete ? Qt::AltModifier : Qt::NoModifier);

        EXPECT_EQ(FolderitemExt::MMoveToTrash(items, 0), row.expected);
        EXPECT_EQ(trash.asked.size(), row.asked);
        EXPECT_EQ(questionCaptions(alerts), row.captions);
        // Finds the first refusal; the loop ends because every row has a nonzero result. For {0,
        // -45, 0} it stops at 1, and the item concerned is items[2], one further because of the
        // leading nil item.
        qsizetype failedIndex = 0;
        while (row.results[failedIndex] == 0)
            ++failedIndex;
        EXPECT_EQ(questionTexts(alerts).value(0),
                  MacErrors::MreturnTextForErrNumber(row.results[failedIndex], 5, items[failedIndex + 1]));
        QStringList remaining;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            remaining << name;
        EXPECT_EQ(remaining, row.remaining);
        // One beep goes with each question, so the row with a failed delete expects two. The
        // counter belongs to the fixture and has to be set back for the next row.
        EXPECT_EQ(beep.count, questionTexts(alerts).size());
        beep.count = 0;
    }
}

TEST_F(TrashAndDeleteTest, TheRealTrashTakesItemsWithTheirSidecars)
{
    write("shoot/a.jpg", "a picture");
    // Setting a type gives the picture a sidecar. Reading the type back from the trashed file
    // shows that the sidecar moved along and still belongs to it.
    ASSERT_EQ(item("shoot/a.jpg").setMacType("JPEG"), 0);
    EXPECT_EQ(FolderitemExt::MMoveToTrash({item("shoot/a.jpg")}, 0), 0);
    EXPECT_TRUE(questionTexts(alerts).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(workPath("shoot/a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(workPath("shoot/._a.jpg")));
    const QString trashed = QFile::decodeName(FreedesktopTrash::homeTrashPath()) + "/files/a.jpg";
    EXPECT_EQ(Fixtures::readFile(trashed), "a picture");
    EXPECT_EQ(FolderItem::fromPath(trashed).MacType(), "JPEG");
}

TEST_F(TrashAndDeleteTest, EmptyingTheResourceForkClearsOnlyTheCustomIconFlag)
{
    write("icon.png", "png");
    const FolderItem file = item("icon.png");
    ASSERT_EQ(file.setResourceForkBytes(QByteArray(300, '\0')), 0);
    // Other bits are set next to the custom icon flag, so that clearing the whole flag word, or
    // losing the invisible flag, would be noticed.
    const std::uint16_t flags = MacMetadata::kCustomIconFlag | 0x000C | MacMetadata::kInvisibleFlag;
    ASSERT_EQ(file.setFinderFlags(flags), 0);
    EXPECT_EQ(FolderitemExt::MdeleteResourceFork(file), 0);
    EXPECT_EQ(file.ResourceForkLength(), 0);
    EXPECT_EQ(file.finderFlags(), flags & ~MacMetadata::kCustomIconFlag);
    // The file's own data must survive the removal of its resource fork.
    EXPECT_EQ(Fixtures::readFile(workPath("icon.png")), "png");
    EXPECT_EQ(FolderitemExt::MdeleteResourceFork(item("none")), ResultCodes::kFileNotFound);
}

namespace {

// The Escape key goes down at the nth look the job takes at it.
class EscapeAtLook : public FakeKeyTracker {
public:
    explicit EscapeAtLook(int look) : m_look(look) {}
    bool isKeyDown(int qtKey) const override
    {
        // The comparison comes first, so looks at other keys are not counted. Because of the >=,
        // Escape stays down from the chosen look onwards: with 4, looks 1 to 3 go to the base
        // class and look 4 and later ones report it pressed.
        if (qtKey == Qt::Key_Escape && ++m_looks >= m_look)
            return true;
        return FakeKeyTracker::isKeyDown(qtKey);
    }

private:
    const int m_look;
    // Mutable because isKeyDown() is const but has to count its calls.
    mutable int m_looks = 0;
};

}

// A tree of many folders is emptied on several threads at once. Whatever stops it (a locked
// file, the Escape key) leaves every item either gone or whole, nothing outside touched, and
// the hidden lists true to what is left; unlocking, it all goes with its bookkeeping.
TEST_F(TrashAndDeleteTest, ATreeOfManyFoldersGoesWholeOrStopsClean)
{
    // Lies two levels below the deleted folder, so the lock is met inside a subfolder and not
    // among the top folder's own files.
    const QString lockedFile = QStringLiteral("box/top/f5/sub/locked.txt");
    const auto makeTree = [&] {
        // Each case starts from a newly written tree, since the one before may have removed part
        // of it.
        QDir(workPath("box")).removeRecursively();
        write("outside/precious.raw", "precious");
        write("box/.hidden", "top\n");
        QByteArray hiddenFolders;
        for (int f = 0; f < 8; ++f) {
            const QString folder = QStringLiteral("box/top/f%1/").arg(f);
            // The number makes each file's content its own: file 3 of folder f5 holds "content
            // 503". leftWhole() computes the same text, so truncated or mixed-up files show.
            for (int i = 0; i < 12; ++i)
                write(folder + QStringLiteral("file%1.txt").arg(i), QByteArray("content ") + QByteArray::number(f * 100 + i));
            write(folder + "sub/deep.txt", "deep");
            write(folder + "sub/.hidden", "deep.txt\n");
            ASSERT_EQ(item(folder + "file3.txt").setComment(QStringLiteral("note")), 0);
            ASSERT_TRUE(QFile::link(workPath("outside"), workPath(folder + "to outside")));
            // Only even folders are listed, which makes the list "f0", "f2", "f4", "f6" and then
            // "own1.txt". Folders deleted side by side thus have lines to remove from one shared
            // file.
            if (f % 2 == 0)
                hiddenFolders += "f" + QByteArray::number(f) + '\n';
        }
        for (int i = 0; i < 5; ++i)
            write(QStringLiteral("box/top/own%1.txt").arg(i), "own");
        write("box/top/.hidden", hiddenFolders + "own1.txt\n");
        write(lockedFile, "locked");
        ASSERT_EQ(item(lockedFile).setLocked(true), 0);
        ASSERT_EQ(item("box/top").setComment(QStringLiteral("top note")), 0);
    };
    // Every file left holds what it was written with, and each hidden list names only what is
    // there, every folder of the even ones still there among them.
    const auto leftWhole = [&] {
        for (int f = 0; f < 8; ++f) {
            for (int i = 0; i < 12; ++i) {
                const QString path = workPath(QStringLiteral("box/top/f%1/file%2.txt").arg(f).arg(i));
                // A missing file is fine here, as a stopped job may have removed it; one that is
                // present must be complete.
                if (QFileInfo::exists(path)) {
                    EXPECT_EQ(Fixtures::readFile(path), QByteArray("content ") + QByteArray::number(f * 100 + i));
                }
            }
        }
        const QByteArray listed = Fixtures::readFile(workPath("box/top/.hidden"));
        for (int f = 0; f < 8; f += 2) {
            if (QFileInfo::exists(workPath(QStringLiteral("box/top/f%1").arg(f)))) {
                // A folder that is still there must have kept its line, or it would turn visible.
                // Including the line break in the search makes it match to the end of the line.
                EXPECT_TRUE(listed.contains("f" + QByteArray::number(f) + '\n')) << f;
            }
        }
        EXPECT_EQ(Fixtures::readFile(workPath("outside/precious.raw")), "precious");
    };

    const struct {
        const char* name;
        int escapeAtLook;   // 0: never
        // True in the Escape case during emptying, so the locked file cannot be what stops the job
        // and -1 has to come from the key.
        bool unlock;
        int result;
    } cases[] = {
        {"a locked file stops it", 0, false, ResultCodes::kFileLocked},
        {"Escape at the start", 1, false, -1},
        {"Escape while the folders are emptied", 4, true, -1},
        {"unlocked, all of it", 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeTree();
        // Lives only around the call: it is created for the rows that use Escape and reset right
        // after, so the key does not stay down for the following row.
        std::optional<EscapeAtLook> escape;
        if (c.escapeAtLook > 0)
            escape.emplace(c.escapeAtLook);
        FolderItem failed;
        EXPECT_EQ(FolderitemExt::FSDeleteDirectory(item("box/top"), failed, c.unlock, false), c.result);
        escape.reset();
        if (c.result == 0) {
            EXPECT_TRUE(failed.isNil());
            // Here even "box/.hidden" is gone: "top" was its only line, and a list with nothing
            // left in it is removed as well.
            EXPECT_EQ(QDir(workPath("box")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
            EXPECT_EQ(Fixtures::readFile(workPath("outside/precious.raw")), "precious");
            continue;
        }
        // A stopped job leaves the top folder in place, and its sidecar with the comment must stay
        // with it.
        EXPECT_TRUE(QFileInfo(workPath("box/top")).isDir());
        EXPECT_TRUE(QFileInfo::exists(workPath("box/._top")));
        leftWhole();
        if (c.result == ResultCodes::kFileLocked) {
            EXPECT_EQ(failed, item(lockedFile));
            EXPECT_EQ(Fixtures::readFile(workPath(lockedFile)), "locked");
            EXPECT_TRUE(item(lockedFile).Locked());
        }
        if (c.escapeAtLook == 1) {
            // Nothing went before the first look.
            EXPECT_EQ(QDir(workPath("box/top/f0")).entryList(QDir::Files).size(), 12);
            // The five own files are own0 to own4. Hidden entries are not listed without
            // QDir::Hidden, and links to folders do not count as files, so sidecars, lists and
            // links do not disturb the counts.
            EXPECT_EQ(QDir(workPath("box/top")).entryList(QDir::Files).size(), 5);
        }
    }
}
