#include "infolist/FolderSizeCount.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/SizeTexts.h"
#include "items/MacMetadata.h"
#include "items/Sidecar.h"
#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSignalSpy>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

namespace {

// Root reads every folder: while this lives, the test thread (and the threads it starts) keeps
// to the permission bits, so a folder made unreadable stays so for the count.
class PermissionChecksOn {
public:
    PermissionChecksOn()
    {
        if (::geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~PermissionChecksOn()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    bool holds() const { return ::geteuid() != 0 || m_dropped; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

struct Figures {
    double physData = 0, physRes = 0, logData = 0, logRes = 0;
    qint64 items = 0;
};

// Resource-fork lengths of AppleDouble files as python's struct reads them, one per path (0 for
// a file that is no sidecar); empty when python failed.
QList<qint64> forkLengthWitness(const QStringList& sidecars)
{
    static const QString script = QStringLiteral(
        "import struct,sys\n"
        "for p in sys.argv[1:]:\n"
        "  b=open(p,'rb').read()\n"
        "  n=0\n"
        "  if len(b)>=26 and struct.unpack('>I',b[:4])[0]==0x00051607:\n"
        "    for i in range(struct.unpack('>H',b[24:26])[0]):\n"
        "      e,o,l=struct.unpack('>III',b[26+12*i:38+12*i])\n"
        "      if e==2: n=l\n"
        "  print(n)\n");
    if (sidecars.isEmpty())
        return {};
    const auto result = Fixtures::runTool(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + sidecars);
    QList<qint64> lengths;
    for (const QByteArray& line : result.out.trimmed().split('\n'))
        lengths.append(line.toLongLong());
    return result.exitCode == 0 && lengths.size() == sidecars.size() ? lengths : QList<qint64>{};
}

// What find reports of the tree at root, summed as the count should: every entry an item, a
// file with several names once, "._name" beside an item as that item's resource fork. Entries
// below skip are left out (what find, as root, could still read of an unreadable folder).
Figures witness(const QString& root, const QString& skip = {})
{
    const auto found = Fixtures::runTool(QStringLiteral("find"),
                                         {root, QStringLiteral("-printf"), QStringLiteral("%i %s %b %y %p\\n")});
    struct Entry {
        QByteArray inode;
        double size, blocks;
        char type;
        QString path;
    };
    QList<Entry> entries;
    QSet<QString> paths;
    for (const QByteArray& line : found.out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 5)
            continue;
        const QString path = QString::fromUtf8(line.mid(f[0].size() + f[1].size() + f[2].size() + f[3].size() + 4));
        if (!skip.isEmpty() && path.startsWith(skip + QLatin1Char('/')))
            continue;
        entries.append({f[0], f[1].toDouble(), f[2].toDouble(), f[3].at(0), path});
        paths.insert(path);
    }
    Figures sums;
    QSet<QByteArray> seen;
    QStringList sidecars;
    for (const Entry& e : entries) {
        const QString name = e.path.mid(e.path.lastIndexOf(QLatin1Char('/')) + 1);
        const bool sidecar = e.type == 'f' && name.size() > 2 && name.startsWith(QLatin1String("._"))
            && paths.contains(e.path.left(e.path.size() - name.size()) + name.mid(2));
        if (!sidecar)
            ++sums.items;
        if (e.type == 'd' || seen.contains(e.inode))
            continue;
        seen.insert(e.inode);
        if (sidecar) {
            sums.physRes += e.blocks * 512;
            sidecars.append(e.path);
        } else {
            sums.physData += e.blocks * 512;
            sums.logData += e.size;
        }
    }
    const QList<qint64> forks = forkLengthWitness(sidecars);
    if (forks.size() != sidecars.size())
        sums.logRes = -1;
    for (const qint64 length : forks)
        sums.logRes += static_cast<double>(length);
    return sums;
}

QString textOf(const Figures& f, qint64 unreadable = 0)
{
    return InfoListboxModul::Mmultisizestring(f.physData, f.physRes, f.logData, f.logRes, f.items, unreadable);
}

class FolderSizeCountTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_count = std::make_unique<FolderSizeCount>();
        m_texts = std::make_unique<QSignalSpy>(m_count.get(), &FolderSizeCount::sizeText);
        m_ended = std::make_unique<QSignalSpy>(m_count.get(), &FolderSizeCount::countEnded);
    }
    void TearDown() override
    {
        m_ended.reset();
        m_texts.reset();
        m_count.reset();
        QLocale::setDefault(m_savedLocale);
        TempHomeTest::TearDown();
    }

    static FolderItem item(const QString& path) { return FolderItem::fromPath(path); }

    // Waits on the event loop until every count started has ended.
    bool allEnded()
    {
        while (m_count->runningCounts() > 0) {
            if (!m_ended->wait(20000))
                return false;
        }
        return true;
    }

    QStringList texts() const
    {
        QStringList all;
        for (const QList<QVariant>& args : *m_texts)
            all.append(args.at(0).toString());
        return all;
    }

    // A file with a resource fork of forkLength bytes in its sidecar.
    static bool fileWithFork(const QString& path, const QByteArray& data, int forkLength)
    {
        if (!Fixtures::writeFile(path, data))
            return false;
        MacMetadata metadata;
        metadata.sidecar().setResourceFork(QByteArray(forkLength, 'r'));
        return Sidecar::write(QFile::encodeName(path), metadata) == 0;
    }

    // Many small files, so a count takes long enough to be caught running.
    bool manyFiles(const QString& root, int folders, int filesEach)
    {
        for (int d = 0; d < folders; ++d) {
            const QString folder = root + QStringLiteral("/f%1").arg(d);
            if (!Fixtures::makeFolder(folder))
                return false;
            for (int i = 0; i < filesEach; ++i) {
                if (!Fixtures::writeFile(folder + QStringLiteral("/x%1").arg(i), QByteArray(i % 7, 'a')))
                    return false;
            }
        }
        return true;
    }

    std::unique_ptr<FolderSizeCount> m_count;
    std::unique_ptr<QSignalSpy> m_texts;
    std::unique_ptr<QSignalSpy> m_ended;
    QLocale m_savedLocale;
};

}

TEST_F(FolderSizeCountTest, TreeSumsEqualWhatFindSees)
{
    const QString root = workPath(QStringLiteral("tree"));
    const QByteArray rootPath = QFile::encodeName(root);
    ASSERT_TRUE(Fixtures::makeFolder(root + QStringLiteral("/sub/deeper")));
    ASSERT_TRUE(Fixtures::writeFile(root + QStringLiteral("/plain.txt"), QByteArray(5000, 'p')));
    ASSERT_TRUE(Fixtures::writeFile(root + QStringLiteral("/sub/empty"), {}));
    ASSERT_TRUE(fileWithFork(root + QStringLiteral("/sub/forked"), QByteArray(100, 'd'), 286));
    MacMetadata folderMetadata;     // a folder's own sidecar is its resource fork too
    folderMetadata.sidecar().setResourceFork(QByteArray(50, 'f'));
    ASSERT_EQ(Sidecar::write(rootPath + "/sub/deeper", folderMetadata), 0);
    ASSERT_TRUE(Fixtures::writeFile(root + QStringLiteral("/._orphan"), QByteArray(700, 'o')));   // no item beside: a file
    ASSERT_TRUE(Fixtures::writeFile(root + QStringLiteral("/damaged"), QByteArray(10, 'x')));
    ASSERT_TRUE(Fixtures::writeFile(root + QStringLiteral("/._damaged"), QByteArray(900, 'z')));   // beside it, no sidecar we read
    // Sparse: 64 MB of data, one block on disk.
    const int fd = ::open((rootPath + "/sparse").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "s", 1, (64 << 20) - 1), 1);
    ::close(fd);
    // Two names of one file, in two folders.
    ASSERT_TRUE(Fixtures::writeFile(root + QStringLiteral("/linked"), QByteArray(9000, 'l')));
    ASSERT_EQ(::link((rootPath + "/linked").constData(), (rootPath + "/sub/deeper/linked too").constData()), 0);
    // Links are counted as themselves, never followed: a loop and a link to the folder above.
    ASSERT_EQ(::symlink("loop-b", (rootPath + "/loop-a").constData()), 0);
    ASSERT_EQ(::symlink("loop-a", (rootPath + "/loop-b").constData()), 0);
    ASSERT_EQ(::symlink("..", (rootPath + "/sub/up").constData()), 0);

    const Figures expected = witness(root);
    ASSERT_EQ(expected.logRes, 286.0 + 50);     // the damaged sidecar holds no fork

    m_count->calcSize({item(root)});
    EXPECT_TRUE(m_count->CalcRuns());
    ASSERT_TRUE(allEnded());
    Figures single = expected;
    single.items -= 1;     // a single folder does not count itself
    EXPECT_EQ(texts(), QStringList{textOf(single)});
    EXPECT_FALSE(m_count->CalcRuns());

    // A selection: the folder counts itself, a file counts one, a nil entry nothing, a name
    // outside of a file met inside the folder counts as an item but adds no size, and what lies
    // inside the selected folder, or is selected twice, is counted once, with the folder.
    m_texts->clear();
    const QString outside = workPath(QStringLiteral("outside.bin"));
    ASSERT_TRUE(Fixtures::writeFile(outside, QByteArray(3000, 'q')));
    const QString thirdName = workPath(QStringLiteral("linked elsewhere"));
    ASSERT_EQ(::link((rootPath + "/linked").constData(), QFile::encodeName(thirdName).constData()), 0);
    m_count->calcSize({item(root + QStringLiteral("/plain.txt")), item(root), FolderItem(), item(outside), item(thirdName),
                       item(root + QStringLiteral("/sub")), item(outside)});
    ASSERT_TRUE(allEnded());
    Figures several = expected;
    const Figures lone = witness(outside);
    several.physData += lone.physData;
    several.logData += lone.logData;
    several.items += 2;
    EXPECT_EQ(texts(), QStringList{textOf(several)});
}

TEST_F(FolderSizeCountTest, SingleFileCountsItsForkAndNoItems)
{
    const QString file = workPath(QStringLiteral("forked.txt"));
    ASSERT_TRUE(fileWithFork(file, QByteArray(1500, 'd'), 4000));
    const Figures expected = witness(workPath({}));    // the file and its sidecar are all there is
    m_count->calcSize({item(file)});
    ASSERT_TRUE(allEnded());
    Figures single = expected;
    single.items = 0;
    EXPECT_EQ(texts(), QStringList{textOf(single)});
    EXPECT_EQ(single.logRes, 4000.0);
    // The same figures in the text shown at once for a file.
    EXPECT_TRUE(textOf(single).startsWith(InfoListboxModul::Msizestring(item(file)) + QChar(13)));
}

TEST_F(FolderSizeCountTest, UnreadableFolderIsCountedAsFarAsReadableAndSaysSo)
{
    const QString root = workPath(QStringLiteral("tree"));
    ASSERT_TRUE(Fixtures::writeFile(root + QStringLiteral("/readable"), QByteArray(2000, 'r')));
    ASSERT_TRUE(Fixtures::writeFile(root + QStringLiteral("/closed/inside"), QByteArray(8000, 'c')));
    const QByteArray closed = QFile::encodeName(root + QStringLiteral("/closed"));
    ASSERT_EQ(::chmod(closed.constData(), 0), 0);
    {
        const PermissionChecksOn checks;
        if (!checks.holds()) {
            ::chmod(closed.constData(), 0700);
            GTEST_SKIP() << "root's permission override cannot be switched off here";
        }
        m_count->calcSize({item(root)});
        ASSERT_TRUE(allEnded());
    }
    ::chmod(closed.constData(), 0700);
    Figures expected = witness(root, root + QStringLiteral("/closed"));
    expected.items -= 1;
    EXPECT_EQ(texts(), QStringList{textOf(expected, 1)});
}

TEST_F(FolderSizeCountTest, StopSpotCancelsThenRestarts)
{
    const QString root = workPath(QStringLiteral("tree"));
    ASSERT_TRUE(manyFiles(root, 4, 50));
    m_count->calcSize({item(root)});
    m_count->StopSizeCalc();
    EXPECT_FALSE(m_count->CalcRuns());
    EXPECT_EQ(texts(), QStringList{InfoListboxModul::kCalculatingCanceled});
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(texts(), QStringList{InfoListboxModul::kCalculatingCanceled});   // the cancelled count posted nothing

    m_texts->clear();
    m_count->StopSizeCalc();
    EXPECT_TRUE(m_count->CalcRuns());
    ASSERT_TRUE(allEnded());
    Figures expected = witness(root);
    expected.items -= 1;
    EXPECT_EQ(texts(), (QStringList{InfoListboxModul::kCalculating, textOf(expected)}));

    // Twice in a row on a count that runs: cancelled, then started again; only the second posts.
    m_texts->clear();
    m_count->calcSize({item(root)});
    m_count->StopSizeCalc();
    m_count->StopSizeCalc();
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(texts(), (QStringList{InfoListboxModul::kCalculatingCanceled, InfoListboxModul::kCalculating,
                                    textOf(expected)}));
}

// A big group's count is kept for the stop spot only while the list shows the group: once it
// shows another item, nothing of the group's list stays, not even its room.
TEST_F(FolderSizeCountTest, AnotherItemLetsGoOfTheGroupCounted)
{
    const QString file = workPath(QStringLiteral("one"));
    ASSERT_TRUE(Fixtures::writeFile(file, QByteArray(10, 'a')));
    const QList<FolderItem> group(5000, item(file));
    m_count->calcSize(group);
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(m_count->countedItems().size(), group.size());

    m_count->renewStamp();
    EXPECT_EQ(m_count->countedItems().capacity(), 0);
    m_texts->clear();
    m_count->StopSizeCalc();
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(FolderSizeCountTest, StaleCountNeverPostsIntoTheNextItemsRow)
{
    const QString big = workPath(QStringLiteral("big"));
    ASSERT_TRUE(manyFiles(big, 4, 50));
    const QString small = workPath(QStringLiteral("small"));
    ASSERT_TRUE(Fixtures::writeFile(small + QStringLiteral("/one"), QByteArray(10, 'a')));
    Figures expected = witness(small);
    expected.items -= 1;

    const struct {
        const char* name;
        bool renewOnly;      // the list shows another item without a count of its own in between
    } cases[] = {{"a newer count supersedes", false}, {"the list shows another item first", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_texts->clear();
        m_count->calcSize({item(big)});
        if (c.renewOnly)
            m_count->renewStamp();
        m_count->calcSize({item(small)});
        ASSERT_TRUE(allEnded());
        EXPECT_EQ(texts(), QStringList{textOf(expected)});
    }

    // Another list renewing the shared stamp also keeps this list's count from posting.
    m_texts->clear();
    m_count->calcSize({item(small)});
    ++InfoListboxModul::FolderitemcounterThreadStop;
    ASSERT_TRUE(allEnded());
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(FolderSizeCountTest, ClosingTheListDuringACountIsClean)
{
    const QString root = workPath(QStringLiteral("tree"));
    ASSERT_TRUE(manyFiles(root, 8, 100));
    const QString small = workPath(QStringLiteral("small"));
    ASSERT_TRUE(Fixtures::writeFile(small, QByteArray(10, 'a')));
    const struct {
        const char* name;
        QString path;
    } cases[] = {{"a long walk is cut short", root}, {"a quick count may have queued its result", small}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int received = 0;
        auto count = std::make_unique<FolderSizeCount>();
        QObject::connect(count.get(), &FolderSizeCount::sizeText, [&received] { ++received; });
        count->calcSize({item(c.path)});
        count->calcSize({item(c.path)});     // one superseded count and one wanted: both go with the list
        count.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(received, 0);
    }
}
