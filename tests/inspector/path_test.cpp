/*
 * Tests the path window against a fake launcher and a fake file manager, so that opening a row is
 * recorded and not carried out. The fixture swaps in the fakes and a fixed machine name, and
 * undoes both after each test. One test follows an item from display through row opening to its
 * deletion; the other checks how the Masse::ezupath flag decides whether a display sent through
 * the history takes effect.
 */
#include "inspector/path.h"

#include "controls/Listbox.h"
#include "inspector/History.h"
#include "inspector/support/DisplayFixture.h"
#include "inspector/support/NavigationSettings.h"
#include "desktop/FakeFileManager.h"
#include "desktop/FakeLauncher.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class PathWindowTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Launcher::install(&m_launcher);
        FileManager::install(&m_fileManager);
        // Masse::EMachineName is global, so the old value is kept for TearDown; "Desk" gives row 0
        // a known text on any machine.
        m_machine = Masse::EMachineName;
        Masse::EMachineName = QStringLiteral("Desk");
    }
    void TearDown() override
    {
        // The window goes first, while the fakes, the history and the item set it was used with
        // still exist.
        delete path::existing();
        Launcher::install(nullptr);
        FileManager::install(nullptr);
        Masse::EMachineName = m_machine;
        DisplayTest::TearDown();
    }

    NavigationSettings m_settings;
    FakeLauncher m_launcher;
    FakeFileManager m_fileManager;
    QString m_machine;
};

}

TEST_F(PathWindowTest, ListsTheComputerThenEveryLevelDownToTheItemAndOpensThem)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("Documents/Report"), "r"));
    const FolderItem report = FolderItem::fromPath(workPath("Documents/Report"));
    m_set->setF(report);
    path* window = path::instance();
    EXPECT_EQ(Masse::ezupath, 1);
    EXPECT_EQ(window->bbb()->ColumnWidths(), "100%,0%,0%");

    // The computer, then from the volume down: as many rows as levels, the item last.
    QStringList expected{"Desk"};
    // Walks upward from the item; inserting at index 1 pushes the deeper levels down, so Desk,
    // Report becomes Desk, Documents, Report.
    for (FolderItem level = report; !level.isNil(); level = level.Parent())
        expected.insert(1, level.DisplayName());
    QStringList shown;
    for (int row = 0; row < window->bbb()->ListCount(); ++row)
        shown << window->bbb()->Cell(row, 0);
    EXPECT_EQ(shown, expected);
    const int last = window->bbb()->ListCount() - 1;
    // Stops the test on a short list, since shown.at(last - 1) and the rows opened below rely on
    // it.
    ASSERT_GE(last, 3);
    EXPECT_EQ(shown.at(last - 1), "Documents");

    const struct {
        const char* name;
        int row;
        QStringList opened;
        QStringList folderWindows;
    } cases[] = {
        {"the item itself", last, {workPath("Documents/Report")}, {}},
        {"its folder", last - 1, {QDir(workPath("Documents")).absolutePath()}, {}},
        {"the computer: a new file-manager window", 0, {}, {QDir::homePath()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_launcher.opened.clear();
        m_fileManager.calls.clear();
        window->openRow(c.row);
        EXPECT_EQ(m_launcher.opened, c.opened);
        QStringList folders;
        for (const FakeFileManager::Call& call : m_fileManager.calls) {
            if (call.method == QLatin1String("ShowFolders"))
                folders << call.paths;
        }
        EXPECT_EQ(folders, c.folderWindows);
    }

    // Gone from disk: a beep, nothing opened; the next display empties the list.
    ASSERT_TRUE(QFile::remove(workPath("Documents/Report")));
    m_launcher.opened.clear();
    // This row is the Documents folder, which is still on disk; the missing item alone must keep
    // it from opening. The beep count of 1 also covers the loop above, as nothing since SetUp has
    // reset it.
    window->openRow(last - 1);
    EXPECT_EQ(m_beep.count, 1);
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    m_history->Mpath(report);
    EXPECT_EQ(window->bbb()->ListCount(), 0);
}

TEST_F(PathWindowTest, ClosedWindowIgnoresDisplaysAndOpensOnTheCurrentItem)
{
    const FolderItem first = file(QStringLiteral("first"));
    const FolderItem second = file(QStringLiteral("second"));
    Masse::ezupath = 1;
    m_history->Mpath(first);
    Masse::ezupath = 0;
    m_history->Mpath(second);
    EXPECT_EQ(m_history->EPathcurrf(), first) << "a closed window's item stays";

    m_set->setF(second);
    // Zero sizes must be replaced by 100 and 200 when the window opens.
    Masse::ew8W = 0;
    Masse::ew8h = 0;
    path* window = path::instance();
    EXPECT_EQ(window->bbb()->Cell(window->bbb()->ListCount() - 1, 0), "second");
    EXPECT_EQ(Masse::ew8W, 100);
    EXPECT_EQ(Masse::ew8h, 200);
    window->resize(400, 300);
    EXPECT_EQ(window->bbb()->ColumnWidths(), "100%,0%,0%");
}
