/*
 * Tests how TreeSizeWalker adds up the items and data bytes of a folder tree in a TreeSize, and
 * how a walk ends early, fails or stays on one mount. Most tests walk a tree below the temporary
 * home; the mount test takes its expected count from find.
 */
#include "formats/ResultCodes.h"
#include "platform/TreeSize.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

class TreeSizeTest : public TempHomeTest {
protected:
    bool tree(int files)
    {
        // File i holds i % 5 bytes, so five files in a row add 0 + 1 + 2 + 3 + 4 = 10 bytes and
        // 600 files add 1200.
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
    // A cancelled walk returns 0 just as a finished one does, so the result alone does not tell
    // them apart.
    EXPECT_EQ(TreeSizeWalker(cancel).add(root(), cancelled), 0);
    EXPECT_EQ(cancelled.items, 0u);

    cancel = false;
    TreeSizeWalker late(cancel);
    // This deadline has passed before the walk begins; some entries may still be counted, just not
    // the whole tree.
    late.setDeadline(std::chrono::steady_clock::now() - std::chrono::seconds(1));
    TreeSize timedOut;
    EXPECT_EQ(late.add(root(), timedOut), TreeSizeWalker::kTimedOut);
    EXPECT_LT(timedOut.items, 600u);

    TreeSize whole;
    EXPECT_EQ(TreeSizeWalker(cancel).add(root(), whole), 0);
    // The 600 files and the root folder itself.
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
    // find prints one line per item, its starting folder included, which matches how items counts.
    EXPECT_EQ(sizes.items, static_cast<std::uint64_t>(found.out.count('\n')));
}
