#include "formats/ResultCodes.h"
#include "items/TreeSize.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <thread>

class TreeSizeTest : public TempHomeTest {
protected:
    bool tree(int files)
    {
        for (int i = 0; i < files; ++i) {
            if (!Fixtures::writeFile(workPath(QStringLiteral("tree/f%1").arg(i)), QByteArray(i % 5, 'a')))
                return false;
        }
        return true;
    }
    QByteArray root() const { return QFile::encodeName(workPath(QStringLiteral("tree"))); }
};

TEST_F(TreeSizeTest, CancelStopsAtTheFirstEntryAndTheDeadlineOnTime)
{
    ASSERT_TRUE(tree(600));
    std::atomic<bool> cancel{true};
    TreeSize cancelled;
    EXPECT_EQ(TreeSizeWalker(cancel).add(root(), cancelled), 0);
    EXPECT_EQ(cancelled.items, 0u);

    cancel = false;
    TreeSizeWalker late(cancel);
    late.setDeadline(std::chrono::steady_clock::now() - std::chrono::seconds(1));
    TreeSize timedOut;
    EXPECT_EQ(late.add(root(), timedOut), TreeSizeWalker::kTimedOut);
    EXPECT_LT(timedOut.items, 600u);

    TreeSize whole;
    EXPECT_EQ(TreeSizeWalker(cancel).add(root(), whole), 0);
    EXPECT_EQ(whole.items, 601u);
    EXPECT_EQ(whole.logicalData, 600u / 5 * (0 + 1 + 2 + 3 + 4));
}

TEST_F(TreeSizeTest, MissingItemIsAnErrorNotAnEmptyTree)
{
    const std::atomic<bool> cancel{false};
    TreeSize sizes;
    EXPECT_EQ(TreeSizeWalker(cancel).add(root(), sizes), ResultCodes::kFileNotFound);
    EXPECT_EQ(TreeSizeWalker(cancel).add({}, sizes), ResultCodes::kParamErr);
}

// /dev holds other mounts (its pts and shm folders): they are counted, not entered, as find
// -xdev lists them.
TEST_F(TreeSizeTest, OtherMountsAreNotEntered)
{
    const auto found = Fixtures::runTool(QStringLiteral("find"), {QStringLiteral("/dev"), QStringLiteral("-xdev")});
    const auto all = Fixtures::runTool(QStringLiteral("find"), {QStringLiteral("/dev")});
    if (found.exitCode != 0 || found.out.count('\n') == all.out.count('\n'))
        GTEST_SKIP() << "no mount below /dev to walk past";
    const std::atomic<bool> cancel{false};
    TreeSize sizes;
    ASSERT_EQ(TreeSizeWalker(cancel).add("/dev", sizes), 0);
    EXPECT_EQ(sizes.items, static_cast<std::uint64_t>(found.out.count('\n')));
}

// Sidecars written by python's struct in the layouts found in the wild, more of them than the
// walk hands its readers at once, in several folders: their fork lengths all add up, as python
// sums them, and stopping a walk while reads are queued ends it cleanly.
TEST_F(TreeSizeTest, SidecarForksAddUpAsPythonWroteThem)
{
    static const QString script = QStringLiteral(
        "import os,struct,sys\n"
        "root=sys.argv[1]; items=1; fork=0; blocks=0\n"
        "def head(v,n): return struct.pack('>II16sH',0x00051607,v,b'Mac OS X        ',n)\n"
        "for d in range(3):\n"
        "  folder=os.path.join(root,'d%d'%d); os.makedirs(folder); items+=1\n"
        "  for i in range(50):\n"
        "    name=os.path.join(folder,'f%d'%i); open(name,'wb').write(b'x'*i); items+=1\n"
        "    n=(i*97+d*13)%600\n"
        "    if i%5==0:\n"
        "      b=head(0x00010000,3)+struct.pack('>9I',4,62,3,2,65,n,8,65+n,16)+b'abc'+b'r'*n+bytes(16)\n"
        "    elif i%7==0:\n"
        "      b=head(0x00020000,1)+struct.pack('>3I',9,38,32)+bytes(32); n=0\n"
        "    else:\n"
        "      b=head(0x00020000,2)+struct.pack('>6I',9,50,32,2,82,n)+bytes(32)+b'r'*n\n"
        "    side=os.path.join(folder,'._f%d'%i); open(side,'wb').write(b)\n"
        "    fork+=n; blocks+=os.lstat(side).st_blocks*512\n"
        "open(os.path.join(root,'._orphan'),'wb').write(head(0x00020000,0)); items+=1\n"
        "print(items,fork,blocks)\n");
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("tree"))));
    const auto made = Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, QFile::decodeName(root())});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QList<QByteArray> expected = made.out.trimmed().split(' ');
    ASSERT_EQ(expected.size(), 3);

    std::atomic<bool> cancel{false};
    TreeSize sizes;
    ASSERT_EQ(TreeSizeWalker(cancel).add(root(), sizes), 0);
    EXPECT_EQ(sizes.items, expected[0].toULongLong());
    EXPECT_EQ(sizes.logicalResource, expected[1].toULongLong());
    EXPECT_EQ(sizes.physicalResource, expected[2].toULongLong());
    EXPECT_EQ(sizes.unreadable, 0u);

    // Cancelled from another thread, as the list cancels a count, at any point of the walk.
    for (const int delayUs : {0, 200, 2000}) {
        SCOPED_TRACE(delayUs);
        cancel = false;
        TreeSize partial;
        int result = -1;
        std::thread walk([&] { result = TreeSizeWalker(cancel).add(root(), partial); });
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        cancel = true;
        walk.join();
        EXPECT_EQ(result, 0);
        EXPECT_LE(partial.logicalResource, sizes.logicalResource);
    }
}

// What python's lstat sees of a tree with links in it: a link to a folder (full of files) and a
// link to a file count as links, never as what they point at; a file with two names inside
// counts once, and its sidecar's two names once; a "._" file with no item beside it, and a
// folder's own sidecar one level down, count as what they are.
TEST_F(TreeSizeTest, LinksCountAsThemselvesAndEachFileOnce)
{
    static const QString script = QStringLiteral(
        "import os,struct,sys\n"
        "root,outside=sys.argv[1],sys.argv[2]\n"
        "os.makedirs(os.path.join(outside,'many'))\n"
        "for i in range(40): open(os.path.join(outside,'many','f%d'%i),'wb').write(b'o'*5000)\n"
        "sub=os.path.join(root,'sub'); os.makedirs(sub)\n"
        "open(os.path.join(root,'plain'),'wb').write(b'p'*3000)\n"
        "os.link(os.path.join(root,'plain'),os.path.join(sub,'second name'))\n"
        "os.symlink(os.path.join(outside,'many'),os.path.join(root,'to folder'))\n"
        "os.symlink(os.path.join(outside,'many','f0'),os.path.join(sub,'to file'))\n"
        "open(os.path.join(root,'._orphan'),'wb').write(b'z'*700)\n"
        "n=123\n"
        "side=struct.pack('>II16sH',0x00051607,0x00020000,b'Mac OS X        ',1)+struct.pack('>3I',2,38,n)+b'r'*n\n"
        "open(os.path.join(root,'._sub'),'wb').write(side)\n"
        "open(os.path.join(root,'._plain'),'wb').write(side)\n"
        "os.link(os.path.join(root,'._plain'),os.path.join(sub,'._second name'))\n"
        "items=0; data=0; blocks=0; seen=set()\n"
        "for folder,dirs,files in os.walk(root):\n"
        "  for name in dirs+files:\n"
        "    p=os.path.join(folder,name); s=os.lstat(p)\n"
        "    if name.startswith('._') and os.path.lexists(os.path.join(folder,name[2:])):\n"
        "      if (s.st_ino) not in seen: seen.add(s.st_ino); fork_blocks=s.st_blocks*512\n"
        "      continue\n"
        "    items+=1\n"
        "    if os.path.isdir(p) and not os.path.islink(p): continue\n"
        "    if s.st_nlink>1 and s.st_ino in seen: continue\n"
        "    seen.add(s.st_ino); data+=s.st_size; blocks+=s.st_blocks*512\n"
        "print(items+1,data,blocks,2*n,fork_blocks*2)\n");
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("tree"))));
    const auto made = Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, QFile::decodeName(root()),
                                                                    workPath(QStringLiteral("outside"))});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QList<QByteArray> expected = made.out.trimmed().split(' ');
    ASSERT_EQ(expected.size(), 5);

    const std::atomic<bool> cancel{false};
    TreeSize sizes;
    ASSERT_EQ(TreeSizeWalker(cancel).add(root(), sizes), 0);
    EXPECT_EQ(sizes.items, expected[0].toULongLong());
    EXPECT_EQ(sizes.logicalData, expected[1].toULongLong());
    EXPECT_EQ(sizes.physicalData, expected[2].toULongLong());
    // The two sidecars ("._sub" and "._plain" with its second name) hold a 123-byte fork each.
    EXPECT_EQ(sizes.logicalResource, expected[3].toULongLong());
    EXPECT_EQ(sizes.physicalResource, expected[4].toULongLong());
    EXPECT_EQ(sizes.unreadable, 0u);
}
