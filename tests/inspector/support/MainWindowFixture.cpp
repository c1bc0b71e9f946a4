/*
 * Gives each main window test the same static state and takes it away again. SetUp begins with the
 * temporary home, then installs the layout, window levels and a fixed screen before it resets the
 * frame, scan and mailbox values. TearDown closes the window first and leaves the temporary home
 * until last.
 */
#include "inspector/support/MainWindowFixture.h"

#include "filesystem/SelectionMailbox.h"
#include "foundation/globalrunning.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowModul.h"

void MainWindowTest::SetUp()
{
    TempHomeTest::SetUp();
    AreaLayoutModel::install(&m_layout);
    WindowLevels::install(&m_levels);
    WindowModul::EscreenSource = [] { return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}}; };
    Masse::eW1X = Masse::eW1Y = Masse::eW1W = Masse::ew1h = 0;
    // SetUp leaves the period itself alone and only notes it, so TearDown can undo whatever the
    // test writes there.
    m_savedPeriod = ZelmoGlobals::XXEAutoscanPeriod;
    StringKonstanten::Estartupfertig = false;
    globalrunning::EdialogLock = 0;
    ZelmoGlobals::XXAutoScan = false;
    ZelmoGlobals::XXCurrCreator = QStringLiteral("MACS");
    ZelmoGlobals::XXcurrAppName.clear();
    ZelmoGlobals::XXNonAutoscanCreators.clear();
    SelectionMailbox::shared().clear();
    ItemDisplay::changeTimer.reset();
}

void MainWindowTest::TearDown()
{
    // The window goes while the layout, levels and screen source it was made with are still
    // installed.
    delete existingList();
    ItemDisplay::changeTimer.reset();
    ItemSet::shared().setRules(nullptr);
    ZelmoGlobals::XXAutoScan = false;
    ZelmoGlobals::XXEAutoscanPeriod = m_savedPeriod;
    ZelmoGlobals::XXCurrCreator = QStringLiteral("MACS");
    ZelmoGlobals::XXNonAutoscanCreators.clear();
    SelectionMailbox::shared().clear();
    WindowModul::EscreenSource = {};
    WindowLevels::install(nullptr);
    TempHomeTest::TearDown();
}
