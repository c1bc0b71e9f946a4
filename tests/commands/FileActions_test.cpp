/*
 * Runs the file commands on real files and judges them by what is left on disk, not only by what
 * they report. A test creates its files, makes them the item set with useItems, queues the answers
 * to the expected alerts and then calls the command, which is finished when it returns. Answer 1
 * is an alert's first caption and 2 its second. Afterwards the test reads the recorded alerts, the
 * shell's log and the files themselves. Locked, pinned, missing and linked items provide the
 * failures, and many tests check that neighbouring files outside the set survive.
 */
#include "commands/FileActions.h"

#include "commands/support/FileCommandFixture.h"
#include "commands/support/InstalledLauncher.h"
#include "commands/support/RecordedAlerts.h"
#include "commands/support/ScopedValue.h"
#include "support/DesktopApplications.h"
#include "filesystem/Labels.h"
#include "filesystem/SFolderitemManager.h"
#include "desktop/FakeUnmounter.h"
#include "settings/Masse.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kAskDelete =
    QStringLiteral("Do you really want to delete the selected items immediately? (hold option to unlock items)");
const QString kNotFound = QStringLiteral("Sorry, the selected file could not be found.");

// Provides a tree that combines the awkward cases: nested items, links leading out of the tree and
// a file that is not in the set.
class FileActionsTest : public FileCommandTest {
protected:

    // A tree the commands work in, and one beside it they must never touch: "keep" holds a
    // file, and the tree links to it and to its folder.
    QList<FolderItem> makeTree()
    {
        file(QStringLiteral("keep/precious.txt"), "not to be lost");
        file(QStringLiteral("keep/deep/also.bin"), QByteArray(70000, '\x5a'));
        const FolderItem a = file(QStringLiteral("tree/a.txt"), "alpha");
        const FolderItem docs = folder(QStringLiteral("tree/docs"));
        file(QStringLiteral("tree/docs/inner.txt"), "inner");
        file(QStringLiteral("tree/docs/sub/leaf.dat"), QByteArray(4096, '\x01'));
        // A command that followed this link instead of treating it as an entry of its own would
        // reach into "keep" and change files outside the set.
        EXPECT_TRUE(QFile::link(workPath(QStringLiteral("keep")), workPath(QStringLiteral("tree/docs/link-to-keep"))));
        EXPECT_TRUE(QFile::link(workPath(QStringLiteral("keep/precious.txt")),
                                workPath(QStringLiteral("tree/docs/link-to-precious"))));
        // This file lies inside docs, which is in the set too and comes before it. By the time its
        // turn comes, a delete or a move has already taken it away with its folder, and that must
        // not count as an error.
        const FolderItem inner = FolderItem::fromPath(workPath(QStringLiteral("tree/docs/inner.txt")));
        const FolderItem b = file(QStringLiteral("tree/b.jpg"), QByteArray(3000, '\xff'));
        file(QStringLiteral("tree/untouched.txt"), "not in the set");
        return {a, docs, inner, b};
    }

    // With 1, Delete asks before it starts; ticking the box in its question changes the value to
    // 2.
    ScopedValue<int> m_ask{Masse::EAskBeforeDelete, 1};
};

}

TEST_F(FileActionsTest, DeleteAsksWithOkAndCancelAndDeletesOnlyWhatWasAskedFor)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("sha256sum")));
    const struct {
        const char* name;
        QList<int> answers;
        bool tick;
        bool gone;
    } cases[] = {
        {"Cancel", {2}, false, false},
        {"Cancel with the box ticked", {2}, true, false},
        {"OK", {1}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with the ticked box leaves 2 behind, so each round sets the value again.
        Masse::EAskBeforeDelete = 1;
        const QList<FolderItem> items = makeTree();
        useItems(items, true);
        // Maps each path, relative to the given folder, to a value for its content. Comparing two
        // maps thus finds lost, added and changed entries alike.
        const QMap<QString, QString> keep = survivors(workPath(QStringLiteral("keep")));
        const QMap<QString, QString> tree = survivors(workPath(QStringLiteral("tree")));
        m_alerts.alerts.clear();
        m_alerts.answers = c.answers;
        // Called while the alert is up, in place of a user ticking the box. It refers to the
        // current case, so it is cleared at the end of the round.
        m_alerts.whileShown = [&c](AlertRequest& request) { request.checkBox = c.tick; };

        FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Delete"));

        ASSERT_EQ(m_alerts.alerts.size(), 1);
        EXPECT_EQ(m_alerts.alerts[0].message, kAskDelete);
        EXPECT_EQ(m_alerts.alerts[0].kind, AlertRequest::Kind::MessageWithCheckBox);
        EXPECT_EQ(m_alerts.alerts[0].captions[0], QStringLiteral("OK"));
        EXPECT_EQ(m_alerts.alerts[0].captions[1], QStringLiteral("Cancel"));
        // The tick counts even when the answer is Cancel: the second case deletes nothing and
        // still ends with 2.
        EXPECT_EQ(Masse::EAskBeforeDelete, c.tick ? 2 : 1);
        EXPECT_EQ(survivors(workPath(QStringLiteral("keep"))), keep) << "nothing outside the set is touched";
        if (!c.gone) {
            EXPECT_EQ(survivors(workPath(QStringLiteral("tree"))), tree);
        } else {
            // Folders are entries of the map as well, so a single remaining key shows that docs
            // went completely, not just the files in it.
            QMap<QString, QString> left;
            left[QStringLiteral("untouched.txt")] = tree[QStringLiteral("untouched.txt")];
            EXPECT_EQ(survivors(workPath(QStringLiteral("tree"))), left);
        }
        m_alerts.whileShown = nullptr;
        // The next round builds the same tree, and QFile::link fails when the name already exists.
        // rm removes the links themselves without following them.
        Fixtures::runTool(QStringLiteral("rm"), {QStringLiteral("-rf"), workPath(QStringLiteral("tree")),
                                                 workPath(QStringLiteral("keep"))});
    }
}

TEST_F(FileActionsTest, DeleteWithOptionAsksNothingAndUnlocksLockedItems)
{
    const FolderItem locked = file(QStringLiteral("locked.txt"), "locked");
    const FolderItem plain = file(QStringLiteral("plain.txt"), "plain");
    const FolderItem other = file(QStringLiteral("other.txt"), "other");
    // setLocked returns 0 on success. If the lock failed, the test would pass without showing that
    // Option unlocks anything.
    ASSERT_EQ(locked.setLocked(true), 0);
    useItems({locked, plain}, true);
    // The modifier must already be down when the command starts, because it is read during the
    // call. It is released straight after so that the checks run without it.
    m_keys.setModifiers(Qt::AltModifier);

    FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Delete"));
    m_keys.setModifiers(Qt::NoModifier);

    EXPECT_TRUE(m_alerts.alerts.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(locked.path()));
    EXPECT_FALSE(QFileInfo::exists(plain.path()));
    EXPECT_TRUE(QFileInfo::exists(other.path()));
}

TEST_F(FileActionsTest, AFailedDeleteOffersContinueAndStopAndStopKeepsTheRest)
{
    const FolderItem first = file(QStringLiteral("1.txt"), "one");
    const FolderItem pinnedFolder = folder(QStringLiteral("pinned"));
    file(QStringLiteral("pinned/held.txt"), "held");
    const FolderItem third = file(QStringLiteral("3.txt"), "three");
    const FolderItem held = FolderItem::fromPath(workPath(QStringLiteral("pinned/held.txt")));
    // The pin makes one file impossible to delete. Where the file system has no such means, the
    // failure cannot be produced and the test is skipped.
    if (!Fixtures::pin(held.path(), true))
        GTEST_SKIP() << "this file system cannot pin a file";
    const QString thirdSum = shaByTool(third.path());
    const struct {
        const char* name;
        // Stop runs first and leaves 3.txt in place; Continue then removes it.
        int answer;
        bool thirdGone;
    } cases[] = {{"Stop", 2, false}, {"Continue", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 1.txt is deleted in every round and has to be written again, with the same content each
        // time so that the checksum taken before the loop stays valid.
        file(QStringLiteral("1.txt"), "one");
        file(QStringLiteral("3.txt"), "three");
        useItems({first, pinnedFolder, third}, true);
        m_alerts.alerts.clear();
        // The first answer confirms the delete question, the second goes to the alert about the
        // pinned file.
        m_alerts.answers = {1, c.answer};

        FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Delete"));

        ASSERT_EQ(m_alerts.alerts.size(), 2);
        // The alert names the file inside the folder that resisted, although only the folder is in
        // the set. Just the beginning is compared, as the text goes on after the comma.
        EXPECT_TRUE(m_alerts.alerts[1].message.startsWith(QStringLiteral("The item 'held.txt' couldn't be deleted, ")))
            << m_alerts.alerts[1].message.toStdString();
        EXPECT_EQ(m_alerts.alerts[1].captions[0], QStringLiteral("Continue"));
        EXPECT_EQ(m_alerts.alerts[1].captions[1], QStringLiteral("Stop"));
        EXPECT_FALSE(QFileInfo::exists(first.path()));
        EXPECT_TRUE(QFileInfo::exists(held.path()));
        EXPECT_EQ(QFileInfo::exists(third.path()), !c.thirdGone);
        if (!c.thirdGone) {
            EXPECT_EQ(shaByTool(third.path()), thirdSum);
        }
    }
    // Unpinned so that the file and its folder can be removed after the test.
    Fixtures::pin(held.path(), false);
}

TEST_F(FileActionsTest, EscapeHeldStopsTheDeleteBeforeAnyItem)
{
    const QList<FolderItem> items{file(QStringLiteral("x.txt"), "x"), file(QStringLiteral("y.txt"), "y")};
    useItems(items, true);
    // OK is queued for the question, so it is the held key that saves the files and not a refusal.
    m_alerts.answers = {1};
    m_keys.press(Qt::Key_Escape);
    FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Delete"));
    m_keys.release(Qt::Key_Escape);
    for (const FolderItem& item : items)
        EXPECT_TRUE(QFileInfo::exists(item.path())) << item.Name().toStdString();
}

TEST_F(FileActionsTest, TrashAndDuplicateKeepEveryByteAndTouchNothingElse)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("sha256sum")));
    const QList<FolderItem> items = makeTree();
    const QMap<QString, QString> keep = survivors(workPath(QStringLiteral("keep")));
    const QMap<QString, QString> tree = survivors(workPath(QStringLiteral("tree")));

    // Duplicate: every original as it was, each copy beside it with the same bytes; the item
    // inside a duplicated folder is copied with its folder only.
    useItems(items, true);
    // The set contains both docs and docs/inner.txt. Copying each by itself would also put a
    // second copy of the inner file inside the original folder.
    FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Duplicate"));
    EXPECT_TRUE(m_alerts.alerts.isEmpty());
    const QMap<QString, QString> duplicated = survivors(workPath(QStringLiteral("tree")));
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        EXPECT_EQ(duplicated.value(it.key()), it.value()) << it.key().toStdString();
    QStringList copies;
    // Collects only new names without a slash, which are the copies directly inside the tree. What
    // lies within the copied folder is covered by the total below.
    for (auto it = duplicated.cbegin(); it != duplicated.cend(); ++it) {
        if (!tree.contains(it.key()) && !it.key().contains(QLatin1Char('/')))
            copies << it.key();
    }
    EXPECT_EQ(copies.size(), 3) << copies.join(QLatin1Char(',')).toStdString();
    // The tree has 9 entries: four at the top, counting docs, and five inside it, namely
    // inner.txt, sub, sub/leaf.dat and the two links. Three copies and five entries within the
    // copied folder make 17. Following the link to "keep", or copying inner.txt separately, would
    // push the total higher.
    EXPECT_EQ(duplicated.size(), tree.size() + 3 + 5) << "a.txt, b.jpg and docs with its five entries";
    EXPECT_EQ(survivors(workPath(QStringLiteral("keep"))), keep);

    // Trash: the set's items move to the Trash whole; the rest stays.
    Masse::EAskBeforeDelete = 1;
    useItems(items, true);
    FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Move to Trash"));
    EXPECT_TRUE(m_alerts.alerts.isEmpty()) << RecordedAlerts::messages(m_alerts).join(QLatin1Char('|')).toStdString();
    // The freedesktop.org Trash layout keeps the items themselves in the "files" folder below the
    // user's data directory.
    const QString trash = m_home->dataHome() + QStringLiteral("/Trash/files");
    const QMap<QString, QString> trashed = survivors(trash);
    EXPECT_EQ(trashed.value(QStringLiteral("a.txt")), tree.value(QStringLiteral("a.txt")));
    EXPECT_EQ(trashed.value(QStringLiteral("b.jpg")), tree.value(QStringLiteral("b.jpg")));
    EXPECT_EQ(trashed.value(QStringLiteral("docs/sub/leaf.dat")), tree.value(QStringLiteral("docs/sub/leaf.dat")));
    // The link's own value must match the one recorded before the move, so a link replaced by
    // something else would show.
    EXPECT_EQ(trashed.value(QStringLiteral("docs/link-to-precious")), tree.value(QStringLiteral("docs/link-to-precious")));
    for (const FolderItem& item : items)
        EXPECT_FALSE(QFileInfo::exists(item.path())) << item.Name().toStdString();
    EXPECT_EQ(survivors(workPath(QStringLiteral("keep"))), keep);
    const QMap<QString, QString> left = survivors(workPath(QStringLiteral("tree")));
    EXPECT_EQ(left.value(QStringLiteral("untouched.txt")), tree.value(QStringLiteral("untouched.txt")));
    // The set still names the originals, so the copies made earlier must not go to the Trash with
    // them.
    for (const QString& copy : copies)
        EXPECT_TRUE(left.contains(copy)) << copy.toStdString();
}

// The file layer refuses one item (a locked folder): it says so once and the others go on.
// "Stop" in one of its questions ends the run; "Continue" goes on with the next item.
TEST_F(FileActionsTest, ARefusedItemLetsTheRunGoOnAndStopEndsIt)
{
    const FolderItem lockedFolder = folder(QStringLiteral("locked"));
    const QList<FolderItem> refused{file(QStringLiteral("locked/l1.txt"), "l1"), file(QStringLiteral("locked/l2.txt"), "l2")};
    const QList<FolderItem> free{file(QStringLiteral("free/f1.txt"), "f1"), file(QStringLiteral("free/f2.txt"), "f2")};
    // Locked only after its files are written, since nothing can be added to the folder from then
    // on.
    ASSERT_EQ(lockedFolder.setLocked(true), 0);
    // Refused and free items alternate, so the run has to carry on after a refusal twice. Two
    // items are refused, yet the message is expected once.
    useItems({refused[0], free[0], refused[1], free[1]}, true);
    FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Duplicate"));
    EXPECT_EQ(RecordedAlerts::messages(m_alerts), QStringList{QStringLiteral("The destination volume is locked")});
    EXPECT_EQ(QDir(workPath(QStringLiteral("locked"))).entryList(QDir::Files), QStringList({"l1.txt", "l2.txt"}));
    EXPECT_EQ(Fixtures::readFile(workPath(QStringLiteral("free/f1 copy.txt"))), QByteArray("f1"));
    EXPECT_EQ(Fixtures::readFile(workPath(QStringLiteral("free/f2 copy.txt"))), QByteArray("f2"));
    // Unlocked again so that the folder can be removed after the test.
    ASSERT_EQ(lockedFolder.setLocked(false), 0);

    const struct {
        const char* name;
        int answer;
        bool goesOn;
    } cases[] = {{"Stop", 2, false}, {"Continue", 1, true}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round works in its own folder, r1/ and then r2/, so copies and leftovers of the
        // first cannot affect the second.
        const QString dir = QStringLiteral("r%1/").arg(++round);
        // Duplicate: a pipe inside the folder cannot be copied, and the layer asks.
        const FolderItem piped = folder(dir + QStringLiteral("piped"));
        // A named pipe has no content that could be copied, which makes the duplicate fail partway
        // through the folder. encodeName turns the path into the bytes the system call expects.
        ASSERT_EQ(::mkfifo(QFile::encodeName(workPath(dir + QStringLiteral("piped/pipe"))).constData(), 0644), 0);
        const FolderItem after = file(dir + QStringLiteral("after.txt"), "after");
        // The failing folder comes first, so whether after.txt gets its copy depends on the answer
        // alone.
        useItems({piped, after}, true);
        m_alerts.alerts.clear();
        m_alerts.answers = {c.answer};
        FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Duplicate"));
        EXPECT_EQ(m_alerts.alerts.size(), 1);
        EXPECT_EQ(QFileInfo::exists(workPath(dir + QStringLiteral("after copy.txt"))), c.goesOn);

        // Trash: a locked item is asked about before the Trash.
        const FolderItem locked = file(dir + QStringLiteral("locked.txt"), "locked");
        const FolderItem next = file(dir + QStringLiteral("next.txt"), "next");
        ASSERT_EQ(locked.setLocked(true), 0);
        useItems({locked, next}, true);
        m_alerts.alerts.clear();
        m_alerts.answers = {c.answer};
        FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Move to Trash"));
        EXPECT_EQ(RecordedAlerts::messages(m_alerts),
                  QStringList{QStringLiteral("The item 'locked.txt can not be moved to the Trash, because it is locked.")});
        // The locked file stays where it is with either answer: Continue passes over it and does
        // not force the move. Only the fate of the next item differs.
        EXPECT_TRUE(QFileInfo::exists(locked.path()));
        EXPECT_EQ(QFileInfo::exists(next.path()), !c.goesOn);
        ASSERT_EQ(locked.setLocked(false), 0);
    }
}

TEST_F(FileActionsTest, WithoutAGroupOnlyTheCurrentItemIsWorkedOn)
{
    const QList<FolderItem> items{file(QStringLiteral("first.txt"), "1"), file(QStringLiteral("second.txt"), "2")};
    useItems(items, false);
    // Positions count from zero, so this selects second.txt. With the group turned off, the first
    // item stays although it is in the set.
    m_items->setcurrTo(1);
    m_alerts.answers = {1};
    FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Delete"));
    EXPECT_TRUE(QFileInfo::exists(items[0].path()));
    EXPECT_FALSE(QFileInfo::exists(items[1].path()));
}

TEST_F(FileActionsTest, WithoutAnItemSetNothingRuns)
{
    const FolderItem item = file(QStringLiteral("lonely.txt"), "x");
    // Takes away what the commands need to reach an item set. They must then end with 0 and
    // without a beep, an alert or a refresh.
    ItemSet::shared().setRules(nullptr);
    // The space at the end of "Open " belongs to the command's name as it is compared.
    for (const char* command : {"Label", "Open ", "Resolve Alias", "Eject Volume"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(FileActions::Mfileexe(QString::fromLatin1(command)), 0);
    }
    FileActions::MfileGetfolderitemsfromWindow(QStringLiteral("Delete"));
    EXPECT_TRUE(QFileInfo::exists(item.path()));
    EXPECT_TRUE(m_alerts.alerts.isEmpty());
    EXPECT_TRUE(m_shell.take().isEmpty());
}

TEST_F(FileActionsTest, ALabelRunSkipsAGoneItemAndSaysSoOnce)
{
    const QList<FolderItem> items{file(QStringLiteral("l1.txt"), "1"), file(QStringLiteral("l2.txt"), "2"),
                                  file(QStringLiteral("l3.txt"), "3")};
    useItems(items, true);
    // Removed after the set is made, so the set still lists a file that no longer exists. It
    // stands in the middle to show that the item after it is labelled too.
    ASSERT_TRUE(QFile::remove(items[1].path()));

    FileActions::MfileCLabel(3);

    EXPECT_EQ(SFolderitemManager::MGetLabel(items[0]), 3);
    EXPECT_EQ(SFolderitemManager::MGetLabel(items[2]), 3);
    EXPECT_EQ(RecordedAlerts::messages(m_alerts), QStringList{kNotFound});
    // The window is refreshed once for the whole run, not after each labelled item.
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("MShowItem(100000)")});
}

TEST_F(FileActionsTest, ResolveAliasOnAPlainFileBeepsWithoutAnAlert)
{
    useItems({file(QStringLiteral("plain.txt"), "x")}, false);
    // The code -2 and the beep are the only signs of failure here; nothing appears on screen.
    EXPECT_EQ(FileActions::Mfileexe(QStringLiteral("Resolve Alias")), -2);
    EXPECT_TRUE(m_alerts.alerts.isEmpty());
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("beep")});
}

TEST_F(FileActionsTest, ResolveAliasMakesTheOriginalsTheItemSet)
{
    const FolderItem one = file(QStringLiteral("orig/one.txt"), "1");
    const FolderItem two = file(QStringLiteral("orig/two.txt"), "2");
    ASSERT_TRUE(QFile::link(one.path(), workPath(QStringLiteral("one alias"))));
    ASSERT_TRUE(QFile::link(two.path(), workPath(QStringLiteral("two alias"))));
    useItems({FolderItem::fromPath(workPath(QStringLiteral("one alias"))),
              FolderItem::fromPath(workPath(QStringLiteral("two alias")))},
             true);
    // Turns off the group that useItems has just set, leaving both aliases in the set but only the
    // second as the current one.
    m_items->setGroupinfo(false);
    m_items->setcurrTo(1);
    // Not a group: only the current alias is resolved.
    EXPECT_EQ(FileActions::Mfileexe(QStringLiteral("Resolve Alias")), 0);
    // The set is replaced, not extended: from two aliases it shrinks to the single original, and
    // the untouched first alias drops out of it.
    EXPECT_EQ(m_items->count(), 1);
    EXPECT_EQ(m_items->currF().path(), two.path());
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("MShowItem(100000)")});
}

TEST_F(FileActionsTest, OpenOffersContinueAndStopWhenAnItemOfSeveralFails)
{
    DesktopApplications desktop(*m_home);
    // Gives text files an application to open them, so o1.txt and o3.txt succeed and the only
    // failure is the one arranged for o2.txt.
    desktop.setDefault(QStringLiteral("Editor"), {QStringLiteral("text/plain")});
    InstalledLauncher launcher;
    launcher.fails = {QStringLiteral("o2.txt")};
    const QList<FolderItem> items{file(QStringLiteral("o1.txt"), "1"), file(QStringLiteral("o2.txt"), "2"),
                                  file(QStringLiteral("o3.txt"), "3")};
    const struct {
        const char* name;
        QList<FolderItem> items;
        int answer;
        QStringList opened;
        QString captions;
    } cases[] = {
        {"Continue", items, 1, {"o1.txt", "o2.txt", "o3.txt"}, "Continue/Stop"},
        {"Stop", items, 2, {"o1.txt", "o2.txt"}, "Continue/Stop"},
        {"one item", {items[1]}, 1, {"o2.txt"}, "OK/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useItems(c.items, true);
        // Forgets the files opened so far but keeps the arranged failure, which every round
        // depends on.
        launcher.clear();
        m_alerts.alerts.clear();
        m_alerts.answers = {c.answer};
        EXPECT_EQ(FileActions::Mfileexe(QStringLiteral("Open ")), 0);
        // The failed file is listed too, because the launcher records attempts. With Stop, the
        // missing o3.txt shows that it was never tried.
        EXPECT_EQ(launcher.openedNames(), c.opened);
        ASSERT_EQ(m_alerts.alerts.size(), 1);
        EXPECT_EQ(m_alerts.alerts[0].message,
                  QStringLiteral("There is no application available to open the item 'o2.txt'."));
        EXPECT_EQ(m_alerts.alerts[0].captions[0] + "/" + m_alerts.alerts[0].captions[1], c.captions);
    }
}

TEST_F(FileActionsTest, OpenHandsAFolderToTheFileManagerWithoutALaunchError)
{
    InstalledLauncher launcher;
    // The launch is made to fail on purpose: for a folder the failure must go unreported, whereas
    // for a file it would raise an alert.
    launcher.fails = {QStringLiteral("a folder")};
    useItems({folder(QStringLiteral("a folder"))}, false);
    EXPECT_EQ(FileActions::Mfileexe(QStringLiteral("Open ")), 0);
    EXPECT_EQ(launcher.openedNames(), QStringList{QStringLiteral("a folder")});
    EXPECT_TRUE(m_alerts.alerts.isEmpty()) << "the file manager's open reports nothing";
}

TEST_F(FileActionsTest, TheStartupVolumeIsNeverUnmounted)
{
    FakeUnmounter unmounter;
    const FolderItem startup = FolderItem::Volume(0);
    ASSERT_FALSE(startup.isNil());
    const FolderItem onIt = FolderItem::fromPath(startup.path() + QStringLiteral("/etc"));
    for (const FolderItem& item : {startup, onIt}) {
        // The second item is meant to be a folder on the startup volume. Where it does not exist
        // or lies on another volume it proves nothing and is passed over.
        if (!item.Exists() || item.MacVRefNum() != startup.MacVRefNum())
            continue;
        SCOPED_TRACE(item.path().toStdString());
        useItems({item}, false);
        m_alerts.alerts.clear();
        m_alerts.answers = {1};
        EXPECT_EQ(FileActions::Mfileexe(QStringLiteral("Eject Volume")), 0);
        EXPECT_EQ(RecordedAlerts::messages(m_alerts), QStringList{QStringLiteral("You can't unmount the startup volume.")});
        // The refusal has to come before the unmounter is asked. The alert alone would not show
        // that, since it could also follow a failed attempt.
        EXPECT_TRUE(unmounter.asked.isEmpty());
    }
}
