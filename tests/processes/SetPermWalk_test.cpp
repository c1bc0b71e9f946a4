// A recursive owner or mode change while someone who can write a folder of the selection swaps
// parts of it for symbolic links: the privileged helper (run directly, as CI runs the tests: as
// root) and the plain change in this process walk the same way.

#include "processes/PermissionChanges.h"
#include "processes/support/OwnershipWitness.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFilesPerFolder = 50;
constexpr int kRunsPerSwap = 20;

struct WalkChange {
    const char* name;
    std::function<void(const QByteArray& top)> change;
};

class SetPermWalkTest : public TempHomeTest {
protected:
    QByteArray path(const QByteArray& relative) const
    {
        return QFile::encodeName(QDir::cleanPath(workPath(QString()))) + '/' + relative;
    }

    void folderOfFiles(const QByteArray& at, int count) const
    {
        ASSERT_EQ(::mkdir(at.constData(), 0750), 0) << at.constData();
        ASSERT_EQ(::chmod(at.constData(), 0750), 0);
        for (int i = 0; i < count; ++i) {
            const QByteArray file = at + "/f" + QByteArray::number(i);
            const int fd = ::open(file.constData(), O_CREAT | O_WRONLY | O_EXCL | O_CLOEXEC, 0640);
            ASSERT_GE(fd, 0) << file.constData();
            ::close(fd);
            ASSERT_EQ(::chmod(file.constData(), 0640), 0);
        }
    }

    static QList<QByteArray> itemsOf(const QByteArray& folder)
    {
        QList<QByteArray> items{folder};
        for (int i = 0; i < kFilesPerFolder; ++i)
            items << folder + "/f" + QByteArray::number(i);
        return items;
    }

    // Per change and per swapped item, a fresh tree (a file and a subfolder of files) beside a
    // folder standing for one the user may not touch; the item and a link to the outside folder
    // change places over and over while the change runs kRunsPerSwap times.
    void expectNothingOutsideChanges(const WalkChange (&rows)[2]) const
    {
        const char* const swappedItems[] = {"tree/sub", "tree"};
        int at = 0;
        for (const WalkChange& row : rows) {
            for (const char* swappedItem : swappedItems) {
                SCOPED_TRACE(std::string(row.name) + ", swapped: " + swappedItem);
                const QByteArray base = path("case" + QByteArray::number(at++));
                ASSERT_EQ(::mkdir(base.constData(), 0755), 0);
                const QByteArray outside = base + "/outside";
                folderOfFiles(outside, kFilesPerFolder);
                const QByteArray tree = base + "/tree";
                folderOfFiles(tree, 1);
                folderOfFiles(tree + "/sub", kFilesPerFolder);
                const QList<QByteArray> outsideItems = itemsOf(outside);
                const QList<QByteArray> before = OwnershipWitness::lstat(outsideItems);
                ASSERT_EQ(before.size(), outsideItems.size());

                // One exchange puts the link in the item's place, the next puts the item back.
                const QByteArray swapped = base + '/' + swappedItem;
                const QByteArray link = swapped + ".link";
                ASSERT_EQ(::symlink(outside.constData(), link.constData()), 0);
                std::atomic<bool> stop = false;
                std::atomic<bool> ended = false;
                std::atomic<int> swaps = 0;
                std::thread swapper([&] {
                    const auto exchange = [&] {
                        return ::renameat2(AT_FDCWD, swapped.constData(), AT_FDCWD, link.constData(),
                                           RENAME_EXCHANGE) == 0;
                    };
                    while (!stop && exchange() && exchange())
                        ++swaps;
                    ended = true;
                });
                while (swaps == 0 && !ended)
                    std::this_thread::yield();
                for (int run = 0; run < kRunsPerSwap; ++run)
                    row.change(tree);
                stop = true;
                swapper.join();
                EXPECT_GT(swaps, 0);
                struct stat put {};
                EXPECT_TRUE(::lstat(swapped.constData(), &put) == 0 && S_ISDIR(put.st_mode)) << "the item was put back";

                const QList<QByteArray> after = OwnershipWitness::lstat(outsideItems);
                ASSERT_EQ(after.size(), outsideItems.size());
                QByteArrayList changed;
                for (qsizetype i = 0; i < outsideItems.size(); ++i) {
                    if (after[i] != before[i])
                        changed << outsideItems[i].mid(base.size() + 1) + ": " + before[i] + " -> " + after[i];
                }
                EXPECT_TRUE(changed.isEmpty()) << changed.size() << " of " << outsideItems.size()
                                               << " outside items changed in " << kRunsPerSwap << " runs:\n"
                                               << changed.join('\n').constData();
            }
        }
    }

    static void helper(const QList<QByteArray>& arguments)
    {
        // Failures are expected while items vanish and come back; only what happened outside counts.
        OwnershipWitness::run(PENDRIMORY_SETPERM, arguments);
    }
};

}

TEST_F(SetPermWalkTest, ASwappedLinkNeverTakesAModeChangeOutside)
{
    const WalkChange rows[] = {
        {"helper", [](const QByteArray& top) { helper({"chmod", "--recursive", "777", "--", top}); }},
        {"plain",
         [](const QByteArray& top) { PermissionChanges::setMode(FolderItem::fromNativePath(top), 0777, true); }},
    };
    expectNothingOutsideChanges(rows);
}

TEST_F(SetPermWalkTest, ASwappedLinkNeverTakesAnOwnerChangeOutside)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "gives items away: runs as root (as CI does)";
    const WalkChange rows[] = {
        {"helper", [](const QByteArray& top) { helper({"chown", "--recursive", "65534", "65534", "--", top}); }},
        {"plain",
         [](const QByteArray& top) {
             PermissionChanges::setOwner(FolderItem::fromNativePath(top), QStringLiteral("65534"),
                                         QStringLiteral("65534"), true);
         }},
    };
    expectNothingOutsideChanges(rows);
}
