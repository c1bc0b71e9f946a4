#include "items/ItemMoves.h"

#include "formats/ResultCodes.h"
#include "items/FolderItem.h"
#include "items/HiddenList.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/StageKill.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The journal moves record in, for one test.
class JournalInUse {
public:
    explicit JournalInUse(const QByteArray& path) { TemporaryFileJournal::setShared(path); }
    ~JournalInUse() { TemporaryFileJournal::setShared({}); }
    JournalInUse(const JournalInUse&) = delete;
    JournalInUse& operator=(const JournalInUse&) = delete;
};

// A folder's entries, the temporary files of its .hidden rewrites left out (a kill may leave
// one; they are not the move's).
QStringList entriesOf(const QString& folder)
{
    static const QRegularExpression rewrite(QStringLiteral("^\\.pendrimory-[A-Za-z0-9]{6}$"));
    QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    found.removeIf([&](const QString& name) { return rewrite.match(name).hasMatch(); });
    return found;
}

using ItemMovesTest = TempHomeTest;

}

// The road of a case-only change on a case-folding file system: a name of ours first, then the
// new name. Killed just before any one of its changes, the next start's sweep leaves the item
// under its old name or its new one, never the temporary one, with its own sidecar (its bytes
// unchanged) and .hidden line beside it, and no record.
TEST_F(ItemMovesTest, AMoveThroughATemporaryNameKilledAtAnyStageEndsOldOrNew)
{
    const QByteArray journalPath = QFile::encodeName(workPath(QStringLiteral("journal")));
    const JournalInUse journal(journalPath);
    const struct {
        const char* name;
        bool sidecar;
        bool hidden;
    } cases[] = {
        {"the item alone", false, false},
        {"with a sidecar", true, false},
        {"with a sidecar, hidden", true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = workPath(QStringLiteral("case %1").arg(++n));
        const QByteArray folderBytes = QFile::encodeName(folder);
        const QString oldPath = folder + QStringLiteral("/photo.jpg");
        const QString newPath = folder + QStringLiteral("/Photo.JPG");
        const auto prepare = [&] {
            QDir(folder).removeRecursively();
            ASSERT_TRUE(Fixtures::writeFile(oldPath, "the item's data"));
            if (c.sidecar) {
                ASSERT_EQ(FolderItem::fromPath(oldPath).setComment(QStringLiteral("its own comment")), 0);
            }
            if (c.hidden) {
                ASSERT_EQ(HiddenList::set(folderBytes, "photo.jpg", true), 0);
            }
        };
        const auto move = [&] { ItemMoves::moveThroughTemporary(QFile::encodeName(oldPath), QFile::encodeName(newPath)); };
        prepare();
        TemporaryFileJournal(journalPath).entries();   // the lock beside the journal, open before every child
        const QString contents = Fixtures::sha256Of(oldPath);
        const QString sidecarContents = c.sidecar ? Fixtures::sha256Of(folder + QStringLiteral("/._photo.jpg")) : QString();
        const int stages = StageKill::countStages(move);
        ASSERT_GT(stages, 0) << "the move could not be traced";
        ASSERT_TRUE(QFile::exists(newPath)) << "the move did not work";
        for (int stage = 1; stage <= stages; ++stage) {
            SCOPED_TRACE(stage);
            prepare();
            ASSERT_TRUE(StageKill::killAt(stage, move));
            TemporaryFileJournal(journalPath).sweep();

            const bool moved = QFile::exists(newPath);
            ASSERT_NE(moved, QFile::exists(oldPath)) << "one item, under one name";
            const QString name = moved ? QStringLiteral("Photo.JPG") : QStringLiteral("photo.jpg");
            EXPECT_EQ(Fixtures::sha256Of(folder + '/' + name), contents);
            QStringList expected = {name};
            if (c.sidecar) {
                expected << QStringLiteral("._") + name;
                EXPECT_EQ(Fixtures::sha256Of(folder + QStringLiteral("/._") + name), sidecarContents);
            }
            if (c.hidden)
                expected << QStringLiteral(".hidden");
            expected.sort();
            EXPECT_EQ(entriesOf(folder), expected) << "nothing under the temporary name";
            EXPECT_EQ(HiddenList::names(folderBytes), c.hidden ? QSet<QByteArray>{QFile::encodeName(name)} : QSet<QByteArray>{});
            EXPECT_TRUE(TemporaryFileJournal(journalPath).entries().isEmpty());
        }
    }
}

// A new name taken meanwhile: the item comes back from the temporary name to its old one with
// its sidecar, and the taker is left alone.
TEST_F(ItemMovesTest, AMoveThroughATemporaryNameToATakenNameComesBack)
{
    const QString folder = workPath(QStringLiteral("taken"));
    const QString oldPath = folder + QStringLiteral("/a.txt");
    ASSERT_TRUE(Fixtures::writeFile(oldPath, "mine"));
    ASSERT_EQ(FolderItem::fromPath(oldPath).setComment(QStringLiteral("my comment")), 0);
    ASSERT_TRUE(Fixtures::writeFile(folder + QStringLiteral("/b.txt"), "theirs"));

    EXPECT_EQ(ItemMoves::moveThroughTemporary(QFile::encodeName(oldPath), QFile::encodeName(folder + QStringLiteral("/b.txt"))),
              ResultCodes::kDuplicateName);
    EXPECT_EQ(entriesOf(folder), QStringList({QStringLiteral("._a.txt"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(Fixtures::readFile(folder + QStringLiteral("/b.txt")), "theirs");
    EXPECT_EQ(FolderItem::fromPath(oldPath).comment(), QStringLiteral("my comment"));
}
