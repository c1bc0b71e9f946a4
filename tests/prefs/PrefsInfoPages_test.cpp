// The main-window and information pages: each control writes its one setting, with its side
// effect, and building the pages writes nothing.
#include "commands/TembrySymbols.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/InfoListbox.h"
#include "infolist/lbp.h"
#include "infolist/list3.h"
#include "inspector/AreaLayoutModel.h"
#include "prefs/support/PrefsPageRig.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"

#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

// Runs the page controls against the global settings, with a snapshot that also covers the info
// row height.
class PrefsInfoPagesTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, as the steps below work on the state it prepares.
        SettingsTest::SetUp();
        // Every area of the editor present, as at start.
        MinfoArrayRedimmer();
        MInfoLIstboxOpen();
        // The row height is a side effect of the font buttons, so it is added to the snapshot by
        // hand. Without it the font cases could not see whether 39 or 42 was set.
        PrefsSnapshot::addRunOnly(QStringLiteral("InfoListboxModul.EEinfoRowHeight2"),
                                  [] { return QString::number(EEinfoRowHeight2); });
    }
    // Handed to every page case as its way back to a common start. The row height is cleared
    // separately, so a 39 or 42 found later comes from the case itself.
    static void reset()
    {
        resetStoredSettings();
        EEinfoRowHeight2 = 0;
    }
    static void standardOrder() { MinfosortTostandard(); }
};

// The full text of the logged question, "confirm " included. The cases compare it literally, so a
// reworded question has to be changed here too.
const QString kRemoveAsk = QStringLiteral("confirm Do you really want to remove all symbols?");
const QString kStandardAsk = QStringLiteral("confirm Do you want to use the standard symbols?");

TEST_F(PrefsInfoPagesTest, MainWindowPageControls)
{
    // Each case gives a name, a preparation, the act on the page, the expected state written
    // directly, and the service calls expected in order. The closing false stands in the cases
    // that expect no change.
    const PageActCase cases[] = {
        {"transparency slider", {}, [](PrefsPageRig& rig) { rig.find<QSlider>(QStringLiteral("Slider2"))->setValue(40); },
         [] { Masse::ETranslist = 40; }, {}},
        {"remove all toolbar items", [] { TembrySymbols().SymbolsToStandard(1); },
         [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("symboleListDelete")); },
         [] { TembrySymbols().SymbolsDeleteAll(1); }, {kRemoveAsk, QStringLiteral("toolbar")}},
        {"remove stopped", [] { TembrySymbols().SymbolsToStandard(1); },
         [](PrefsPageRig& rig) {
             // The answer must be set before the click, because the question is asked during it.
             // With 2 the symbols stay as they are and the question is the only call; the
             // "toolbar" call does not follow.
             rig.services.confirmAnswer = 2;
             clickControl(rig, QStringLiteral("symboleListDelete"));
         },
         {}, {kRemoveAsk}, false},
        {"default toolbar set", [] { TembrySymbols().SymbolsDeleteAll(1); },
         [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("symboleListstandard")); },
         [] { TembrySymbols().SymbolsToStandard(1); }, {kStandardAsk, QStringLiteral("toolbar")}},
        {"default set stopped", [] { TembrySymbols().SymbolsDeleteAll(1); },
         [](PrefsPageRig& rig) {
             // The same refusal for the other button: the emptied row stays empty, so the expected
             // state has no step of its own.
             rig.services.confirmAnswer = 2;
             clickControl(rig, QStringLiteral("symboleListstandard"));
         },
         {}, {kStandardAsk}, false},
    };
    for (const PageActCase& c : cases)
        expectPageCase(&PrefsPages::page1, c, reset);
}

TEST_F(PrefsInfoPagesTest, InformationPageControls)
{
    // Common start for this page: three info rows and the standard area order. The font cases then
    // set the opposite size, so that the click has something to change.
    const auto rows = [] {
        EEinforowcount = 3;
        standardOrder();
    };
    // Up on the first row wraps round to the end. In the standard order Info is first and
    // Permissions last, so the saved result is expected to be just those two sort values
    // exchanged.
    const auto moveFirstUpAndSave = [](PrefsPageRig& rig) {
        rig.find<lbp>(QStringLiteral("glbp"))->setListIndex(0);
        clickControl(rig, QStringLiteral("upbutt"));
        clickControl(rig, QStringLiteral("save"));
    };
    const PageActCase cases[] = {
        {"small font", [rows] { rows(); Masse::EinfoFontsize = 2; },
         [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("infofont(1)")); },
         [] { Masse::EinfoFontsize = 1; EEinfoRowHeight2 = 39; }, {}},
        {"big font", [rows] { rows(); Masse::EinfoFontsize = 1; },
         [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("infofont(0)")); },
         [] { Masse::EinfoFontsize = 2; EEinfoRowHeight2 = 42; }, {}},
        {"show anchors off", [rows] { rows(); Masse::Ehideanker = 1; },
         [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("CheckBox20")); },
         [] { Masse::Ehideanker = 0; }, {}},
        {"show lines on", [rows] { rows(); Masse::EInfoShowLInes = 1; },
         [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("CheckBox16")); },
         [] { Masse::EInfoShowLInes = 2; }, {}},
        {"darker left", rows, [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("CheckBox14")); },
         [] { Masse::Eusedarkercolorincol0 = true; }, {}},
        {"align left", rows, [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("CheckBox19")); },
         [] { Masse::Einfoleft = true; }, {}},
        {"measurement inch", [rows] { rows(); Masse::Emeasurement = 1; },
         [](PrefsPageRig& rig) { chooseRow(rig, QStringLiteral("measurement"), 0); },
         [] { Masse::Emeasurement = 0; }, {}},
        {"up on the first area, saved", rows, moveFirstUpAndSave,
         [] { std::swap(EEsorting[kAreaInfo], EEsorting[kAreaPermissions]); }, {QStringLiteral("save order")}},
        {"moves without save", rows,
         [](PrefsPageRig& rig) {
             // The area in row 2 is moved down and then cancelled, so neither a sort value nor a
             // service call may result.
             rig.find<lbp>(QStringLiteral("glbp"))->setListIndex(2);
             clickControl(rig, QStringLiteral("downbutt"));
             clickControl(rig, QStringLiteral("cancel"));
         },
         {}, {}, false},
        {"standard", [] { EEinforowcount = 3; EEsorting.fill(50); },
         [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("standard")); },
         [] { standardOrder(); }, {}},
    };
    // The cases share global settings and run one after another, which is why each one goes
    // through reset.
    for (const PageActCase& c : cases)
        expectPageCase(&PrefsPages::page3, c, reset);
}

TEST_F(PrefsInfoPagesTest, FontButtonsAndAreaOrderEditor)
{
    // Only 2 is the big font.
    for (const int fontsize : {0, 1, 2, 7}) {
        // Set before the page is built, because the buttons are checked for their state at
        // opening. The index and the value do not match: infofont(0) stands for 2, and infofont(1)
        // for everything else, even the odd 7.
        Masse::EinfoFontsize = fontsize;
        PrefsPageRig rig(&PrefsPages::page3);
        EXPECT_EQ(rig.find<QRadioButton>(QStringLiteral("infofont(0)"))->isChecked(), fontsize == 2) << fontsize;
        EXPECT_EQ(rig.find<QRadioButton>(QStringLiteral("infofont(1)"))->isChecked(), fontsize != 2) << fontsize;
    }

    standardOrder();
    PrefsPageRig rig(&PrefsPages::page3);
    auto order = rig.find<lbp>(QStringLiteral("glbp"));
    auto up = rig.find<QAbstractButton>(QStringLiteral("upbutt"));
    auto down = rig.find<QAbstractButton>(QStringLiteral("downbutt"));
    // Nothing is selected in a fresh page, so there is no row to move and both buttons are off
    // until a row is chosen.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    order->setListIndex(0);
    EXPECT_TRUE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    // From row 0 the area goes to the last row and Permissions, which was last, comes to the top.
    // The selection follows the area, so another click would move the same one.
    up->click();
    EXPECT_EQ(order->Cell(0, 0), QStringLiteral("Permissions"));
    EXPECT_EQ(order->Cell(order->ListCount() - 1, 0), QStringLiteral("Standard Info"));
    EXPECT_EQ(order->Cell(order->ListIndex(), 0), QStringLiteral("Standard Info")) << "the selection moves along";

    // Standard then Back shows the standard order, not the one before Standard.
    EEsorting[kAreaInfo] = 650;
    // The changed sort value above gives the stored order something to be wrong about. If Standard
    // altered only the list, Back would bring that stored order up again and Standard Info would
    // not have to be first.
    rig.find<QAbstractButton>(QStringLiteral("standard"))->click();
    rig.find<QAbstractButton>(QStringLiteral("cancel"))->click();
    EXPECT_EQ(order->Cell(0, 0), QStringLiteral("Standard Info"));
}

// The info area's own window follows the font, lines and transparency the pages write: the
// pages call nothing for it.
TEST_F(PrefsInfoPagesTest, TheInfoWindowFollowsWhatThePagesWrite)
{
    // The layout model is a local object that is installed for the test. It is declared before the
    // window is fetched, and the window is deleted before the model goes out of scope.
    AreaLayoutModel areas;
    areas.install(&areas);
    areas.setEzu3(2);
    list3* window = list3::instance();
    EEinforowcount = 3;
    // The start differs from the first step only in the font: big, fully opaque and right aligned.
    Masse::EinfoFontsize = 2;
    Masse::ETranslist = 0;
    Masse::Einfoleft = false;
    PrefsPageRig information(&PrefsPages::page3);
    PrefsPageRig mainWindow(&PrefsPages::page1);
    const struct {
        const char* name;
        std::function<void()> act;
        int rowHeight;
        double opacity;
        bool rightAligned;
    } steps[] = {
        {"small font", [&] { clickControl(information, QStringLiteral("infofont(1)")); }, 39, 1.0, true},
        {"transparency", [&] { mainWindow.find<QSlider>(QStringLiteral("Slider2"))->setValue(30); }, 39, 0.7, true},
        {"align left", [&] { clickControl(information, QStringLiteral("CheckBox19")); }, 39, 0.7, false},
        {"big font", [&] { clickControl(information, QStringLiteral("infofont(0)")); }, 42, 0.7, false},
    };
    // The steps build on each other, so each row lists all three properties as they stand by then.
    // A slider value of 30 gives 1 - 30 / 100 = 0.7, and that opacity is still expected after the
    // next two clicks.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(window->t1n()->DefaultRowHeight(), step.rowHeight);
        // One step of an 8-bit opacity is 1 / 255, about 0.004, so 0.7 comes back as roughly 0.702
        // and needs the tolerance.
        EXPECT_NEAR(window->windowOpacity(), step.opacity, 0.01);   // kept in 8 bits
        EXPECT_EQ(window->t1n()->labelsRightAligned(), step.rightAligned);
    }
    // Empty call lists show that the window followed the settings without a page asking a service
    // to update it.
    EXPECT_EQ(information.services.calls, QStringList());
    EXPECT_EQ(mainWindow.services.calls, QStringList());
    delete window;
}

TEST_F(PrefsInfoPagesTest, ControlsDoNotOverlap)
{
    // The list of overlaps is compared with an empty one, so a failure names the controls
    // concerned.
    for (auto builder : {&PrefsPages::page1, &PrefsPages::page3}) {
        PrefsPageRig rig(builder);
        EXPECT_EQ(rig.overlaps(), QStringList());
    }
}

} // namespace
