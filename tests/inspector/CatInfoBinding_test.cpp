/*
 * Tests when the catalog-info view inside the main window is filled, shown and restyled. The
 * fixture makes a window on a fixed screen with known settings; a test puts files into the
 * window's item set, asks ItemDisplay to show them and reads the size cell of the view.
 * Masse::EinfolistboxType chooses between info list (0) and catalog view (1). Much of this state
 * is static, so the fixture sets it before the window is made and clears part of it after the
 * window is gone.
 */
#include "inspector/CatInfoBinding.h"

#include "foundation/globalrunning.h"
#include "infolist/InfoListbox.h"
#include "infolist/catinfoListbox.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/CatInfoControls.h"
#include "inspector/History.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/SavedWindowSettings.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/WindowLevels.h"
#include "infolist/InfoListboxModul.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "windows/WindowModul.h"
#include "windows/support/RecordingWindowShell.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The main window with the catalog-info view its maker makes, the info area inside it.
class CatInfoBindingTest : public TempHomeTest {
protected:
    // Screen, stored window frame and history are set before list() makes the window, so that it
    // starts from them. The item set is emptied afterwards, as it is reached through the window.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        WindowLevels::install(&m_levels);
        // One fixed screen of 1600 by 1000, its upper 24 px outside the usable area, so that the
        // result does not depend on the real display.
        WindowModul::EscreenSource = [] { return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}}; };
        Masse::eW1X = Masse::eW1Y = Masse::eW1W = Masse::ew1h = 0;
        Masse::EAutoplay = 0;
        Masse::EinfolistboxType = 0;
        StringKonstanten::Estartupfertig = false;
        globalrunning::EdialogLock = 0;
        ZelmoGlobals::XXAutoScan = false;
        ZelmoGlobals::XXgroupinfo = false;
        History::install(&m_history);
        ItemDisplay::changeTimer.reset();
        AreaLayoutModel::current().setEzu3(1);
        m_window = list();
        m_window->myXZelmoArr()->null();
        m_window->myXZelmoArr()->setGroupinfo(false);
    }

    // The window goes first, while the levels, the history and the screen source it was made with
    // are still in place. The change timer and the set's rules are shared state and are cleared so
    // that the next test does not meet them.
    void TearDown() override
    {
        delete existingList();
        Masse::EinfolistboxType = 0;
        ItemDisplay::changeTimer.reset();
        ItemSet::shared().setRules(nullptr);
        WindowModul::EscreenSource = {};
        WindowLevels::install(nullptr);
        TempHomeTest::TearDown();
    }

    FolderItem file(const QString& name, const QByteArray& contents)
    {
        const QString path = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(path, contents));
        return FolderItem::fromPath(path);
    }

    // Declared first, so it is built before SetUp() changes any setting and destroyed after the
    // other members.
    SavedWindowSettings m_saved;
    History m_history;
    FakeWindowLevels m_levels;
    FakeTimerClock m_clock;
    RecordingWindowShell m_shell;
    CatInfoControls m_controls;
    class list* m_window = nullptr;
};

}

TEST_F(CatInfoBindingTest, TheMainWindowsViewShowsTheShownItemOnlyWhileTheCatalogViewIsChosen)
{
    const FolderItem three = file(QStringLiteral("three.txt"), "abc");
    const FolderItem five = file(QStringLiteral("five.txt"), "abcde");
    const FolderItem seven = file(QStringLiteral("seven.txt"), "abcdefg");
    catinfoListbox* view = catinfoOf(m_window->Cati());
    ASSERT_NE(view, nullptr);
    XZelmoArray& set = *m_window->myXZelmoArr();
    // The row found under the key "v" holds the size in bytes in column 2. The three files differ
    // in length (3, 5 and 7), so the cell tells which one filled the view.
    const int logicalSize = view->rowOf(QStringLiteral("v"));

    // The order matters: each round starts from what the last one left in the view. The "5" of the
    // second round must survive the group display, and the "7" of the fourth must survive the
    // return to the info list.
    const struct {
        const char* name;
        int listType;
        QList<FolderItem> items;
        bool group;
        QString size;   // on the view afterwards
    } cases[] = {
        {"the info list chosen: the view is not filled", 0, {three}, false, ""},
        {"the catalog view chosen", 1, {five}, false, "5"},
        {"a group display keeps the last item's record", 1, {three, seven}, true, "5"},
        {"the next item", 1, {seven}, false, "7"},
        {"back to the info list: the view keeps it", 0, {three}, false, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::EinfolistboxType = c.listType;
        set.setGroupinfo(c.group);
        set.fill(c.items);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
        EXPECT_EQ(view->Cell(logicalSize, 2), c.size);
    }

    // "Catalog Info" from the info list's menu shows the view in the list's place, filled.
    set.setGroupinfo(false);
    set.fill({three});
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
    // The view was left at "7" by the rounds above, so the "3" expected below shows that it was
    // filled anew and not just uncovered.
    PreviewDisplay::infolistboxshowcatinfo();
    EXPECT_FALSE(view->isHidden());
    EXPECT_TRUE(m_window->t1()->isHidden());
    EXPECT_EQ(view->Cell(logicalSize, 2), QStringLiteral("3"));
    PreviewDisplay::infolistboxshowstandardinfo();
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(m_window->t1()->isHidden());
}

// The catalog view in the main window takes the info lists' text size and row height when the
// font setting changes, with nothing else called.
TEST_F(CatInfoBindingTest, TheMainWindowsCatalogViewFollowsTheInfoFont)
{
    catinfoListbox* view = catinfoOf(m_window->Cati());
    ASSERT_NE(view, nullptr);
    const int savedFont = Masse::EinfoFontsize;
    const int savedHeight = InfoListboxModul::EEinfoRowHeight2;
    Masse::EinfoFontsize = 2;
    InfoListboxModul::EEinfoRowHeight2 = 39;
    // The two values above were plain assignments, so this write is the one call that can tell the
    // view to take them over.
    SettingsModel::shared().write(Masse::Stored::EinfoFontsize, 1);
    EXPECT_EQ(view->DefaultRowHeight(), 39);
    EXPECT_EQ(view->font().pixelSize(), Masse::esystemfontsizeS);
    // Both are static and would reach later tests. The checks above are EXPECTs, which let the
    // test run on to this point even when they fail.
    Masse::EinfoFontsize = savedFont;
    InfoListboxModul::EEinfoRowHeight2 = savedHeight;
}
