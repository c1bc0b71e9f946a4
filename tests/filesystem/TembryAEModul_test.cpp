/*
 * Checks how a selection handed to the shared mailbox comes back out as folder items, a sort
 * column or an insertion location, and what selection requests are sent to the file manager. Each
 * test fills the mailbox with receive() and then calls the module, so data passes through one
 * process-wide object that the fixture empties before and after. Outgoing requests land in a fake
 * file manager, whose recorded calls are compared by method and paths.
 */
#include "filesystem/SelectionMailbox.h"
#include "filesystem/TembryAEModul.h"
#include "desktop/FakeFileManager.h"
#include "items/PathTexts.h"

#include "support/Fixtures.h"
#include "support/NativeNames.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList pathsOf(const QList<FolderItem>& items)
{
    QStringList paths;
    for (const FolderItem& item : items)
        paths.append(item.path());
    return paths;
}

class TembryAEModulTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because workPath() below needs the temporary home it
        // prepares. The mailbox is emptied here too, so a test never starts with a selection left
        // by another one.
        TempHomeTest::SetUp();
        SelectionMailbox::shared().clear();
        FileManager::install(&m_fileManager);
        m_shoot = workPath(QStringLiteral("Shoot"));
        m_picture = m_shoot + QStringLiteral("/IMG_0001.jpg");
        ASSERT_TRUE(Fixtures::writeFile(m_picture, "x"));
    }

    void TearDown() override
    {
        // The fake is a member of this fixture and dies with it, so it is uninstalled before that,
        // leaving no pointer to a dead object behind.
        FileManager::install(nullptr);
        SelectionMailbox::shared().clear();
        TempHomeTest::TearDown();
    }

    FakeFileManager m_fileManager;
    QString m_shoot, m_picture;
};

TEST_F(TembryAEModulTest, SelectionOrInsertionLocation)
{
    // This path is never written to disk: the selection row expects it back anyway, so a received
    // path is not dropped for being missing.
    const QString gone = m_shoot + QStringLiteral("/deleted since.jpg");
    const QString desktop = m_home->home() + QStringLiteral("/Desktop");
    const struct {
        const char* name;
        bool received;
        QStringList selected;
        QString folder;
        bool makeDesktop;
        // The rows expect 0 when selected items were delivered and 2 when a single folder stands
        // in for them: the shown folder, else the Desktop, else the home folder.
        int result;
        QStringList items;
        // True in the rows where a shown folder was received, with or without a selection, and
        // false where the desktop or home is only a fallback.
        bool frontIsInsertion;
    } cases[] = {
        {"nothing received, no Desktop folder: home", false, {}, {}, false, 2,
         {m_home->home()}, false},
        {"nothing received: the desktop", false, {}, {}, true, 2, {desktop}, false},
        {"selection, a gone item kept", true, {m_picture, gone}, m_shoot, true, 0,
         {m_picture, gone}, true},
        {"nothing selected in a shown folder", true, {}, m_shoot, true, 2, {m_shoot}, true},
        {"nothing selected, no folder known", true, {}, {}, true, 2, {desktop}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionMailbox::shared().clear();
        if (c.received)
            SelectionMailbox::shared().receive(c.selected, {}, c.folder);
        // Each row puts the Desktop folder into the state it needs, so the rows do not depend on
        // their order.
        if (c.makeDesktop) {
            ASSERT_TRUE(QDir().mkpath(desktop));
        } else {
            QDir(desktop).removeRecursively();
        }
        QList<FolderItem> items;
        EXPECT_EQ(TembryAEModul::AEGetFinderSelection(items, false), c.result);
        EXPECT_EQ(pathsOf(items), c.items);
        EXPECT_EQ(TembryAEModul::ASisFrontInsL(), c.frontIsInsertion);
    }
}

TEST_F(TembryAEModulTest, FoundItemsFollowWhatTheArrayHeld)
{
    SelectionMailbox::shared().receive({m_picture}, {}, {});
    // The array already holds one item and the second argument is true, so the received picture
    // must be added behind it instead of replacing it.
    QList<FolderItem> items = {FolderItem::fromPath(m_shoot)};
    EXPECT_EQ(TembryAEModul::AEGetFinderSelection(items, true), 0);
    EXPECT_EQ(pathsOf(items), (QStringList{m_shoot, m_picture}));
}

// A name that is no UTF-8 comes as the text that keeps its bytes, and is the item of those
// bytes: selected, and as the shown folder.
TEST_F(TembryAEModulTest, NamesThatAreNoUtf8AreTheItemsOfTheirBytes)
{
    // The bytes f6 and e9 are followed by plain ASCII, and ff can occur nowhere in UTF-8, so
    // neither name decodes. Comparing nativePath() with these bytes shows that nothing was
    // replaced on the way.
    const QByteArray folder = QFile::encodeName(m_shoot) + "/Sh\xf6ts";
    const QByteArray picture = folder + "/caf\xe9 \xff.jpg";
    NativeNames names;
    ASSERT_TRUE(names.folder(folder));
    ASSERT_TRUE(names.file(picture));

    SelectionMailbox::shared().receive({PathTexts::of(picture)}, {}, PathTexts::of(folder));
    QList<FolderItem> items;
    EXPECT_EQ(TembryAEModul::AEGetFinderSelection(items, false), 0);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].nativePath(), picture);
    EXPECT_TRUE(items[0].Exists());

    SelectionMailbox::shared().receive({}, {}, PathTexts::of(folder));
    // Emptied so that the single item checked next can only come from the second call.
    items.clear();
    EXPECT_EQ(TembryAEModul::AEGetFinderSelection(items, false), 2);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].nativePath(), folder);
}

TEST_F(TembryAEModulTest, SortOrderNamesBecomeSortKeys)
{
    // Matching ignores case, as "Size Column-Reversed" gives 4 and 1, but is otherwise exact: the
    // same words with a trailing space fall back to 1 and 0. Unknown and empty orders get that
    // fallback too, and so do "arranged by size" and "arranged by kind", although the column forms
    // of both have keys.
    const struct {
        const char* order;
        int column, direction;
    } cases[] = {
        {"", 1, 0},
        {"name column-normal", 1, 0},
        {"name column-reversed", 1, 1},
        {"creation date column-normal", 2, 0},
        {"creation date column-reversed", 2, 1},
        {"modification date column-normal", 3, 0},
        {"modification date column-reversed", 3, 1},
        {"size column-normal", 4, 0},
        {"Size Column-Reversed", 4, 1},
        {"kind column-normal", 5, 0},
        {"kind column-reversed", 5, 1},
        {"comment column-normal", 7, 0},
        {"comment column-reversed", 7, 1},
        {"not arranged", 1, 0},
        {"arranged by creation date", 2, 0},
        {"arranged by modification date", 3, 0},
        {"arranged by size", 1, 0},
        {"arranged by kind", 1, 0},
        {"label column-normal", 1, 0},
        {"size column-reversed ", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        SelectionMailbox::shared().receive({}, QString::fromUtf8(c.order), {});
        // No row expects -9, so an output the call leaves unwritten fails the comparison.
        int column = -9;
        int direction = -9;
        TembryAEModul::ASGetFinderSorting(column, direction);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(direction, c.direction);
    }
}

TEST_F(TembryAEModulTest, SelectingAndNewWindowsGoToTheFileManager)
{
    // Nil items stand first and in the middle, and the request must carry just the two real paths
    // in their given order.
    TembryAEModul::AESelectinFinderARR({FolderItem(), FolderItem::fromPath(m_picture), FolderItem(),
                                        FolderItem::fromPath(m_shoot)},
                                       2);
    TembryAEModul::AESelectinFinderARR({FolderItem()}, 2);   // an empty list still goes out
    TembryAEModul::AESelectinFinder(FolderItem::fromPath(m_picture), 3);
    TembryAEModul::ASMakeNewFinderwindow();
    ASSERT_EQ(m_fileManager.calls.size(), 4);
    EXPECT_EQ(m_fileManager.calls[0].method, QStringLiteral("ShowItems"));
    EXPECT_EQ(m_fileManager.calls[0].paths, (QStringList{m_picture, m_shoot}));
    EXPECT_TRUE(m_fileManager.calls[1].paths.isEmpty());
    EXPECT_EQ(m_fileManager.calls[2].paths, QStringList{m_picture});
    EXPECT_EQ(m_fileManager.calls[3].method, QStringLiteral("ShowFolders"));
    EXPECT_EQ(m_fileManager.calls[3].paths, QStringList{QDir::homePath()});
}

}
