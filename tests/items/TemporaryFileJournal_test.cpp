#include "items/TemporaryFileJournal.h"

#include "items/FolderItem.h"
#include "items/HiddenList.h"
#include "items/MacMetadata.h"
#include "items/TempFile.h"
#include "platform/support/AppleDoubleWitness.h"
#include "items/support/RecordingJournal.h"
#include "platform/support/StageKill.h"
#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>

#include <csignal>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

dev_t deviceOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_dev : 0;
}

// A file with a sidecar of its own, for a move to take along.
QString itemWithSidecar(const QString& path)
{
    EXPECT_TRUE(Fixtures::writeFile(path, "item"));
    EXPECT_EQ(FolderItem::fromPath(path).setComment(QStringLiteral("a sidecar to go along")), 0);
    return path;
}

// The journal renames record in, for one test.
class SharedJournal {
public:
    explicit SharedJournal(const QByteArray& path) { TemporaryFileJournal::setShared(path); }
    ~SharedJournal() { TemporaryFileJournal::setShared({}); }
    SharedJournal(const SharedJournal&) = delete;
    SharedJournal& operator=(const SharedJournal&) = delete;
};

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}

using TemporaryFileJournalTest = TempHomeTest;

// Every temporary file records itself and forgets itself again, each a rewrite of the journal:
// one killed at any moment leaves nothing beside the journal once the next start has swept.
TEST_F(TemporaryFileJournalTest, ARewriteKilledAtAnyStageLeavesNothingBesideTheJournal)
{
    const QString support = workPath(QStringLiteral("support"));
    ASSERT_TRUE(QDir().mkpath(support));
    const QByteArray journalPath = QFile::encodeName(support + QStringLiteral("/journal"));
    const RecordingJournal recording(journalPath);
    const QByteArray target = QFile::encodeName(workPath(QStringLiteral("labels")));
    const auto write = [&] {
        TempFile temp(target);
        temp.write("labels");
        temp.commit();
    };
    // Once beforehand: the lock beside the journal is made once, and open before every child.
    write();
    TemporaryFileJournal(journalPath).entries();
    const int stages = StageKill::countStages(write);
    ASSERT_GT(stages, 0) << "the write could not be traced";
    for (int stage = 1; stage <= stages; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(StageKill::killAt(stage, write));
        TemporaryFileJournal(journalPath).sweep();
        EXPECT_EQ(entriesOf(support), QStringList{"journal.lock"});
        EXPECT_EQ(entriesOf(workPath(QString())), (QStringList{"labels", "support"}));
    }
}

// What rewrites of copies of other ages left beside the journal (their temporary files hold
// journal lines and no record names them) goes with the next sweep; what may be another copy's
// file in flight, or anybody's, stays.
TEST_F(TemporaryFileJournalTest, SweepTakesAwayLeftRewritesAndNothingElse)
{
    const QString journalPath = workPath(QStringLiteral("journal"));
    const QString named = workPath(QStringLiteral(".pendrimory-N4med0"));
    const QByteArray lines = "2049 1234 2f746d702f61 77\n2049 1235 2f746d702f62 77\n";
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        bool stays;
    } cases[] = {
        {"an older copy's rewrite", ".pendrimory-aB3xY9", lines, false},
        {"a rewrite cut inside its last line", ".pendrimory-Qq1234", lines + "2049 12", false},
        {"this copy's rewrite", "journal.new", lines, false},
        {"a record names it", ".pendrimory-N4med0", lines, true},
        {"just made, empty", ".pendrimory-empty0", "", true},
        {"somebody's text", ".pendrimory-notes1", "dear diary\n" + lines, true},
        {"not a temporary file's name", ".pendrimory-keep", lines, true},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(Fixtures::writeFile(workPath(QLatin1String(c.file)), c.bytes));
    // Recorded with another inode: its record does not take it, and it takes its record's word.
    TemporaryFileJournal journal(QFile::encodeName(journalPath));
    ASSERT_EQ(journal.record(QFile::encodeName(named), deviceOf(named), inodeOf(named) + 1), 0);

    journal.sweep();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFile::exists(workPath(QLatin1String(c.file))), c.stays);
    }
}

// A start removes the files the journal still names, with their sidecars, but only while they
// are the very files recorded: a name that changed hands, or a folder, stays.
TEST_F(TemporaryFileJournalTest, SweepRemovesOnlyTheRecordedFiles)
{
    TemporaryFileJournal journal(QFile::encodeName(workPath(QStringLiteral("journal"))));
    const QString ours = workPath(QStringLiteral("JPEGTEMP-1"));
    const QString replaced = workPath(QStringLiteral("JPEGTEMP-2"));
    const QString folder = workPath(QStringLiteral("JPEGTEMP-3"));
    const QString odd = workPath(QStringLiteral("JPEGTEMP-\n$(touch x) 'quoted'"));
    const QString gone = workPath(QStringLiteral("JPEGTEMP-4"));
    for (const QString& path : {ours, replaced, odd, gone})
        ASSERT_TRUE(Fixtures::writeFile(path, "temporary"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("._JPEGTEMP-1")), "sidecar"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {ours, replaced, odd, gone})
        ASSERT_EQ(journal.record(QFile::encodeName(path), deviceOf(path), inodeOf(path)), 0);
    ASSERT_EQ(journal.record(QFile::encodeName(folder), deviceOf(folder), inodeOf(folder) + 1), 0);
    // Somebody else's file under a recorded name: one that existed before, so it cannot be
    // given the freed inode.
    const QString other = workPath(QStringLiteral("other"));
    ASSERT_TRUE(Fixtures::writeFile(other, "not ours"));
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(replaced).constData()), 0);
    ASSERT_TRUE(QFile::remove(gone));

    EXPECT_EQ(TemporaryFileJournal(QFile::encodeName(workPath(QStringLiteral("journal")))).sweep(), 2);
    EXPECT_FALSE(QFile::exists(ours));
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("._JPEGTEMP-1"))));
    EXPECT_FALSE(QFile::exists(odd));
    EXPECT_EQ(Fixtures::readFile(replaced), QByteArray("not ours"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(journal.entries().isEmpty());
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("journal"))));
}

// A path recorded with two files (the new one, then the old one an exchange moves there) is
// removed whichever of them is there; forgetting the path drops both.
TEST_F(TemporaryFileJournalTest, APathMayHoldEitherOfItsRecordedFiles)
{
    TemporaryFileJournal journal(QFile::encodeName(workPath(QStringLiteral("journal"))));
    const QString temp = workPath(QStringLiteral("JPEGTEMP-9"));
    const QString item = workPath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(temp, "new"));
    ASSERT_TRUE(Fixtures::writeFile(item, "old"));
    ASSERT_EQ(journal.record(QFile::encodeName(temp), deviceOf(temp), inodeOf(temp)), 0);
    ASSERT_EQ(journal.recordFileAt(QFile::encodeName(temp), QFile::encodeName(item)), 0);
    EXPECT_EQ(journal.entries().size(), 2);
    // The exchange: the old file now lies at the temporary name.
    ASSERT_TRUE(QFile::rename(temp, workPath(QStringLiteral("swap"))));
    ASSERT_TRUE(QFile::rename(item, temp));
    ASSERT_TRUE(QFile::rename(workPath(QStringLiteral("swap")), item));
    EXPECT_EQ(journal.sweep(), 1);
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_EQ(Fixtures::readFile(item), QByteArray("new"));

    ASSERT_TRUE(Fixtures::writeFile(temp, "again"));
    ASSERT_EQ(journal.record(QFile::encodeName(temp), deviceOf(temp), inodeOf(temp)), 0);
    ASSERT_EQ(journal.recordFileAt(QFile::encodeName(temp), QFile::encodeName(item)), 0);
    EXPECT_EQ(journal.forget(QFile::encodeName(temp)), 0);
    EXPECT_TRUE(journal.entries().isEmpty());
    EXPECT_EQ(journal.sweep(), 0);
    EXPECT_TRUE(QFile::exists(temp));
}

// Another copy of the program, still running, may be in the middle of an exchange: a sweep
// leaves its files and records alone, and takes them once it has ended. The other copy is
// python3 holding its owner byte of the lock file; records from before owners were written
// down belong to nobody running.
TEST_F(TemporaryFileJournalTest, SweepLeavesTheFilesOfARunningCopy)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is missing";
    const QString journalPath = workPath(QStringLiteral("journal"));
    QProcess other;
    other.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import fcntl, os, sys\n"
                                "f = open(sys.argv[1], 'a+')\n"
                                "fcntl.lockf(f, fcntl.LOCK_SH, 1, os.getpid(), 0)\n"
                                "print(os.getpid(), flush=True)\n"
                                "sys.stdin.read()\n"),
                 journalPath + QStringLiteral(".lock")});
    ASSERT_TRUE(other.waitForReadyRead(30000));
    const QByteArray otherPid = other.readLine().trimmed();
    ASSERT_FALSE(otherPid.isEmpty());

    const QString running = workPath(QStringLiteral("JPEGTEMP-running"));
    const QString old = workPath(QStringLiteral("JPEGTEMP-old"));
    for (const QString& path : {running, old})
        ASSERT_TRUE(Fixtures::writeFile(path, "temporary"));
    auto line = [](const QString& path) {
        return QByteArray::number(static_cast<qulonglong>(deviceOf(path))) + ' ' +
               QByteArray::number(static_cast<qulonglong>(inodeOf(path))) + ' ' + QFile::encodeName(path).toHex();
    };
    ASSERT_TRUE(Fixtures::writeFile(journalPath, line(running) + ' ' + otherPid + '\n' + line(old) + '\n'));

    TemporaryFileJournal journal(QFile::encodeName(journalPath));
    EXPECT_EQ(journal.sweep(), 1);
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_FALSE(QFile::exists(old));
    ASSERT_EQ(journal.entries().size(), 1);
    EXPECT_EQ(journal.entries()[0].owner, otherPid.toInt());

    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(journal.sweep(), 1);
    EXPECT_FALSE(QFile::exists(running));
    EXPECT_TRUE(journal.entries().isEmpty());
}

// A rename killed just before any one of its changes ends, after the next start's sweep, with
// the item under its old name or its new one, its own sidecar (python reads its comment and
// label) and .hidden line beside it, nothing of it under the other name and no record left.
// A stale sidecar at the new name, from an item long gone, never ends beside the item.
TEST_F(TemporaryFileJournalTest, ARenameKilledAtAnyStageEndsOldOrNewWithItsOwnMetadata)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is missing";
    const QByteArray journalPath = QFile::encodeName(workPath(QStringLiteral("journal")));
    const SharedJournal shared(journalPath);
    constexpr std::uint16_t kLabel = 0x0006;
    const struct {
        const char* name;
        bool sidecar;
        bool hidden;
        bool stale;   // a sidecar at the new name
    } cases[] = {
        {"with a sidecar", true, false, false},
        {"with a sidecar, hidden", true, true, false},
        {"with a sidecar, over a stale one", true, false, true},
        {"hidden, no sidecar, over a stale one", false, true, true},
    };
    const QString witnesses = workPath(QStringLiteral("sidecars read"));
    ASSERT_TRUE(Fixtures::makeFolder(witnesses));
    QStringList keptSidecars;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = workPath(QStringLiteral("case %1").arg(++n));
        const QByteArray folderBytes = QFile::encodeName(folder);
        const QString oldPath = folder + QStringLiteral("/old name.txt");
        const QString newPath = folder + QStringLiteral("/new name.txt");
        const auto sidecarOf = [&](const QString& path) { return folder + QStringLiteral("/._") + QFileInfo(path).fileName(); };
        const auto prepare = [&] {
            QDir(folder).removeRecursively();
            ASSERT_TRUE(Fixtures::writeFile(oldPath, "the item's data"));
            const FolderItem item = FolderItem::fromPath(oldPath);
            if (c.sidecar) {
                ASSERT_EQ(item.setComment(QStringLiteral("its own comment")), 0);
                ASSERT_EQ(item.setFinderFlags(item.finderFlags() | kLabel), 0);
            }
            if (c.hidden) {
                ASSERT_EQ(HiddenList::set(folderBytes, "old name.txt", true), 0);
            }
            if (c.stale) {
                ASSERT_TRUE(Fixtures::writeFile(newPath, "long gone"));
                ASSERT_EQ(FolderItem::fromPath(newPath).setComment(QStringLiteral("somebody else's")), 0);
                ASSERT_TRUE(QFile::remove(newPath));
            }
        };
        const auto rename = [&] { FolderItem::fromPath(oldPath).renameTo(QStringLiteral("new name.txt")); };
        prepare();
        // The lock beside the journal, opened once per process, is open before every child.
        TemporaryFileJournal(journalPath).entries();
        const QString contents = Fixtures::sha256Of(oldPath);
        const int stages = StageKill::countStages(rename);
        ASSERT_GT(stages, 0) << "the rename could not be traced";
        ASSERT_TRUE(QFile::exists(newPath)) << "the rename did not work";
        for (int stage = 1; stage <= stages; ++stage) {
            SCOPED_TRACE(stage);
            prepare();
            ASSERT_TRUE(StageKill::killAt(stage, rename));
            TemporaryFileJournal(journalPath).sweep();

            const bool moved = QFile::exists(newPath);
            ASSERT_NE(moved, QFile::exists(oldPath)) << "one item, under one name";
            const QString here = moved ? newPath : oldPath;
            const QString there = moved ? oldPath : newPath;
            EXPECT_EQ(Fixtures::sha256Of(here), contents);
            if (c.sidecar) {
                // Read by python3 once the stages are done, all in one run.
                const QString kept = witnesses + QStringLiteral("/%1 %2").arg(n).arg(stage);
                EXPECT_TRUE(QFile::copy(sidecarOf(here), kept)) << "the item's sidecar is gone";
                keptSidecars << kept;
            } else {
                EXPECT_FALSE(QFile::exists(sidecarOf(here))) << "a stale sidecar beside the item";
            }
            // A stale sidecar the rename has not reached yet belongs to no item and may stay.
            if (!(c.stale && !moved)) {
                EXPECT_FALSE(QFile::exists(sidecarOf(there)));
            }
            EXPECT_EQ(HiddenList::contains(folderBytes, QFile::encodeName(QFileInfo(here).fileName())), c.hidden);
            EXPECT_FALSE(HiddenList::contains(folderBytes, QFile::encodeName(QFileInfo(there).fileName())));
            EXPECT_TRUE(TemporaryFileJournal(journalPath).entries().isEmpty());
            QStringList expected = {QFileInfo(here).fileName()};
            if (c.sidecar)
                expected << QFileInfo(sidecarOf(here)).fileName();
            if (c.hidden)
                expected << QStringLiteral(".hidden");
            expected.sort();
            // TempFile's own temporaries (".pendrimory-*") are not in the journal yet.
            QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Name);
            found.removeIf([&](const QString& name) {
                return name.startsWith(QStringLiteral(".pendrimory-"))
                    || (c.stale && !moved && name == QFileInfo(sidecarOf(there)).fileName());
            });
            EXPECT_EQ(found, expected);
        }
    }
    const QList<QJsonObject> read = AppleDoubleWitness::read(keptSidecars);
    ASSERT_EQ(read.size(), keptSidecars.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(keptSidecars[i].toStdString());
        EXPECT_EQ(read[i].value(QStringLiteral("comment")).toString(), QStringLiteral("its own comment"));
        EXPECT_EQ(read[i].value(QStringLiteral("flags")).toInt() & MacMetadata::kLabelMask, kLabel);
    }
}

// A FIFO at the journal's path, or a link to one, is no journal: a start reads it without
// waiting for a writer that never comes, finds nothing in it, and records files as before.
// The journal is read in a child, so that a hang ends the child and not the test program.
TEST_F(TemporaryFileJournalTest, AFifoAtTheJournalsPathNeverHoldsTheStart)
{
    const QString fifo = workPath(QStringLiteral("fifo"));
    const struct {
        const char* name;
        QString journal;
    } cases[] = {
        {"a FIFO", fifo},
        {"a link to a FIFO", workPath(QStringLiteral("link"))},
    };
    ASSERT_EQ(::symlink(QFile::encodeName(fifo).constData(), QFile::encodeName(cases[1].journal).constData()), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QByteArray journalPath = QFile::encodeName(c.journal);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TemporaryFileJournal journal(journalPath);
            const bool empty = journal.entries().isEmpty() && journal.sweep() == 0;
            ::_exit(empty ? 0 : 1);
        }
        const int watch = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
        ASSERT_GE(watch, 0);
        pollfd ended = {watch, POLLIN, 0};
        const int ready = ::poll(&ended, 1, 30000);
        ::close(watch);
        if (ready != 1)
            ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(ready, 1) << "reading the journal never ended";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);

        const QString temp = workPath(QStringLiteral("temporary"));
        ASSERT_TRUE(Fixtures::writeFile(temp, "temporary"));
        TemporaryFileJournal journal(journalPath);
        ASSERT_EQ(journal.record(QFile::encodeName(temp), deviceOf(temp), inodeOf(temp)), 0);
        ASSERT_EQ(journal.entries().size(), 1);
        EXPECT_EQ(journal.sweep(), 1);
        EXPECT_FALSE(QFile::exists(temp));
    }
}

// A batch's renames recorded by a step, in one write ahead: killed just before any change of
// the step (its record, each item's renames, its forgetting), the next start's sweep leaves
// each item under its old name or its new one with its own sidecar beside it (its bytes
// unchanged, found by inode), and no record. The step holds a chain, b to c before a to b; it
// looks at its items itself, or takes what the folder's listing saw of them.
TEST_F(TemporaryFileJournalTest, ABatchStepKilledAtAnyStageLeavesEachItemOldOrNewWithItsSidecar)
{
    for (const bool fromListing : {false, true}) {
        SCOPED_TRACE(fromListing ? "the listing's looks" : "the step's own looks");
        const QByteArray journalPath = QFile::encodeName(workPath(QStringLiteral("journal")));
        const SharedJournal shared(journalPath);
        const QString folder = workPath(QStringLiteral("batch"));
        const struct {
            const char* from;
            const char* to;
            bool sidecar;
            bool hidden;
        } moves[] = {
            {"one.txt", "x-one.txt", true, false},
            {"b.txt", "c.txt", true, true},
            {"a.txt", "b.txt", true, false},
            {"plain.txt", "x-plain.txt", false, false},
        };
        const auto pathOf = [&](const char* name) { return folder + '/' + QLatin1String(name); };
        QHash<QString, QString> sidecarSums;   // by the item's data
        const auto prepare = [&] {
            QDir(folder).removeRecursively();
            for (const auto& m : moves) {
                const QString path = pathOf(m.from);
                ASSERT_TRUE(Fixtures::writeFile(path, QByteArray("data of ") + m.from));
                if (m.sidecar) {
                    ASSERT_EQ(FolderItem::fromPath(path).setComment(QStringLiteral("comment of ") + QLatin1String(m.from)), 0);
                    sidecarSums.insert(QLatin1String(m.from), Fixtures::sha256Of(folder + QStringLiteral("/._") + QLatin1String(m.from)));
                }
                if (m.hidden) {
                    ASSERT_EQ(HiddenList::set(QFile::encodeName(folder), m.from, true), 0);
                }
            }
        };
        const auto batch = [&] {
            QHash<QByteArray, FolderItem> listed;
            if (fromListing) {
                for (const FolderItem& item : FolderItem::fromPath(folder).childrenWithSnapshots())
                    listed.insert(item.nativePath(), item);
            }
            TemporaryFileJournal::MoveStep step;
            QList<TemporaryFileJournal::MoveStep::Planned> planned;
            for (const auto& m : moves) {
                const QByteArray from = QFile::encodeName(pathOf(m.from));
                const auto seen = listed.constFind(from);
                planned.append({from, QFile::encodeName(pathOf(m.to)), seen != listed.cend() ? seen->currentSnapshot() : nullptr});
            }
            if (step.record(planned) != 0)
                return;
            for (const auto& m : moves)
                FolderItem::fromPath(pathOf(m.from)).renameTo(QLatin1String(m.to));
        };
        prepare();
        TemporaryFileJournal(journalPath).entries();   // the lock beside the journal, open before every child
        const int stages = StageKill::countStages(batch);
        ASSERT_GT(stages, 0) << "the batch could not be traced";
        for (const auto& m : moves)
            ASSERT_EQ(Fixtures::readFile(pathOf(m.to)), QByteArray("data of ") + m.from) << "the batch did not work";
        for (int stage = 1; stage <= stages; ++stage) {
            SCOPED_TRACE(stage);
            prepare();
            ASSERT_TRUE(StageKill::killAt(stage, batch));
            TemporaryFileJournal(journalPath).sweep();

            QStringList expected;
            QSet<QByteArray> expectedHidden;
            for (const auto& m : moves) {
                SCOPED_TRACE(m.from);
                // Where the item's own bytes are: a chain's names change hands.
                const QByteArray data = QByteArray("data of ") + m.from;
                const bool moved = Fixtures::readFile(pathOf(m.to)) == data;
                const QString here = QLatin1String(moved ? m.to : m.from);
                ASSERT_EQ(Fixtures::readFile(folder + '/' + here), data) << "the item is under its old or its new name";
                expected << here;
                if (m.sidecar) {
                    expected << QStringLiteral("._") + here;
                    EXPECT_EQ(Fixtures::sha256Of(folder + QStringLiteral("/._") + here), sidecarSums.value(QLatin1String(m.from)));
                }
                if (m.hidden)
                    expectedHidden.insert(QFile::encodeName(here));
            }
            if (!expectedHidden.isEmpty())
                expected << QStringLiteral(".hidden");
            expected.sort();
            QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Name);
            found.removeIf([](const QString& name) { return name.startsWith(QStringLiteral(".pendrimory-")); });
            EXPECT_EQ(found, expected);
            EXPECT_EQ(HiddenList::names(QFile::encodeName(folder)), expectedHidden);
            EXPECT_TRUE(TemporaryFileJournal(journalPath).entries().isEmpty());
        }
    }
}

// A step given what the folder's listing saw of an item records the move as the listing saw it
// while the program has written nothing that concerns the item since; one the program's own
// write made stale is looked at again. Each move looks before it renames all the same: an item
// whose sidecar was replaced outside the program since still goes with the sidecar it has now,
// and no record stays behind.
TEST_F(TemporaryFileJournalTest, AStepRecordsWhatTheListingSawWhileItStillHolds)
{
    const QByteArray journalPath = QFile::encodeName(workPath(QStringLiteral("journal")));
    const SharedJournal shared(journalPath);
    const struct {
        const char* name;
        bool writtenByTheProgram;   // else replaced outside the program
        bool recordsTheListedSidecar;
    } cases[] = {
        {"a sidecar replaced outside the program since the listing", false, true},
        {"a comment the program wrote since the listing", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = workPath(QStringLiteral("listed"));
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString item = itemWithSidecar(folder + QStringLiteral("/item.txt"));
        const QString sidecar = folder + QStringLiteral("/._item.txt");
        const ino_t listedSidecar = inodeOf(sidecar);
        const QList<FolderItem> listed = FolderItem::fromPath(folder).childrenWithSnapshots();
        ASSERT_EQ(listed.size(), 1);
        if (c.writtenByTheProgram) {
            ASSERT_EQ(FolderItem::fromPath(item).setComment(QStringLiteral("written since")), 0);
        } else {
            // Another program's write: a new file renamed over the old sidecar.
            ASSERT_TRUE(QFile::copy(sidecar, folder + QStringLiteral("/new sidecar")));
            ASSERT_EQ(std::rename(QFile::encodeName(folder + QStringLiteral("/new sidecar")).constData(),
                                  QFile::encodeName(sidecar).constData()), 0);
        }
        const ino_t sidecarNow = inodeOf(sidecar);
        ASSERT_NE(sidecarNow, listedSidecar);
        const QByteArray sidecarBytes = Fixtures::readFile(sidecar);

        const QByteArray to = QFile::encodeName(folder + QStringLiteral("/x-item.txt"));
        TemporaryFileJournal::MoveStep step;
        ASSERT_EQ(step.record({{listed.first().nativePath(), to, listed.first().currentSnapshot()}}), 0);
        const QList<TemporaryFileJournal::Entry> recorded = TemporaryFileJournal(journalPath).entries();
        ASSERT_EQ(recorded.size(), 1);
        EXPECT_EQ(recorded.first().path, QFile::encodeName(item));
        EXPECT_EQ(recorded.first().target, to);
        EXPECT_EQ(recorded.first().inode, inodeOf(item));
        EXPECT_EQ(recorded.first().device, deviceOf(item));
        EXPECT_EQ(recorded.first().sidecarInode, c.recordsTheListedSidecar ? listedSidecar : sidecarNow);
        EXPECT_FALSE(recorded.first().hidden);

        ASSERT_EQ(FolderItem::fromPath(item).renameTo(QStringLiteral("x-item.txt")), 0);
        EXPECT_EQ(Fixtures::readFile(folder + QStringLiteral("/._x-item.txt")), sidecarBytes);
        step.end();
        EXPECT_EQ(entriesOf(folder), QStringList({QStringLiteral("._x-item.txt"), QStringLiteral("x-item.txt")}));
        EXPECT_TRUE(TemporaryFileJournal(journalPath).entries().isEmpty());
    }
}

// A step's end takes back its own records only: what the journal held before the step stays,
// and so does a record made while the step ran (another copy's or another job's).
TEST_F(TemporaryFileJournalTest, AStepsEndKeepsTheRecordsItDidNotMake)
{
    const QByteArray journalPath = QFile::encodeName(workPath(QStringLiteral("journal")));
    const SharedJournal shared(journalPath);
    const QString item = itemWithSidecar(workPath(QStringLiteral("item.txt")));
    const QString before = workPath(QStringLiteral("before.tmp"));
    const QString during = workPath(QStringLiteral("during.tmp"));
    for (const QString& file : {before, during})
        ASSERT_TRUE(Fixtures::writeFile(file, "temporary"));
    const auto pathsIn = [&] {
        QStringList paths;
        for (const TemporaryFileJournal::Entry& e : TemporaryFileJournal(journalPath).entries())
            paths << QFile::decodeName(e.isMove() ? "move " + e.path : e.path);
        paths.sort();
        return paths;
    };
    const struct {
        const char* name;
        bool recordDuring;
    } cases[] = {{"nothing else written while the step ran", false}, {"a file recorded while the step ran", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QFile::decodeName(journalPath));
        TemporaryFileJournal journal(journalPath);
        ASSERT_EQ(journal.record(QFile::encodeName(before), deviceOf(before), inodeOf(before)), 0);
        TemporaryFileJournal::MoveStep step;
        ASSERT_EQ(step.record({{QFile::encodeName(item), QFile::encodeName(workPath(QStringLiteral("x-item.txt"))), nullptr}}), 0);
        ASSERT_EQ(pathsIn(), QStringList({before, QStringLiteral("move ") + item}));
        if (c.recordDuring)
            ASSERT_EQ(journal.record(QFile::encodeName(during), deviceOf(during), inodeOf(during)), 0);
        step.end();
        EXPECT_EQ(pathsIn(), c.recordDuring ? QStringList({before, during}) : QStringList({before}));
    }
}

// The journal's lines, byte for byte: copies of the program of other ages read the same file.
TEST_F(TemporaryFileJournalTest, LinesKeepTheirFormat)
{
    const QByteArray journalPath = QFile::encodeName(workPath(QStringLiteral("journal")));
    const SharedJournal shared(journalPath);
    const QString item = itemWithSidecar(workPath(QStringLiteral("it\xc3\xa9m.txt")));
    ASSERT_EQ(HiddenList::set(QFile::encodeName(workPath(QString())), QFile::encodeName(QStringLiteral("it\xc3\xa9m.txt")), true), 0);
    const QByteArray from = QFile::encodeName(item);
    const QByteArray to = QFile::encodeName(workPath(QStringLiteral("x.txt")));
    const QByteArray pid = QByteArray::number(::getpid());

    ASSERT_EQ(TemporaryFileJournal(journalPath).record("/tmp/a\xff", 2049, 1234567890123ull), 0);
    EXPECT_EQ(Fixtures::readFile(QFile::decodeName(journalPath)), "2049 1234567890123 2f746d702f61ff " + pid + "\n");

    TemporaryFileJournal::MoveStep step;
    ASSERT_EQ(step.record({{from, to, nullptr}}), 0);
    const QByteArray sidecar = QFile::encodeName(workPath(QStringLiteral("._it\xc3\xa9m.txt")));
    const QByteArray move = "move " + QByteArray::number(quint64(deviceOf(item))) + ' ' + QByteArray::number(quint64(inodeOf(item)))
                            + ' ' + from.toHex() + ' ' + pid + ' ' + to.toHex() + ' '
                            + QByteArray::number(quint64(inodeOf(QFile::decodeName(sidecar)))) + " 1\n";
    EXPECT_EQ(Fixtures::readFile(QFile::decodeName(journalPath)), "2049 1234567890123 2f746d702f61ff " + pid + "\n" + move);
}
