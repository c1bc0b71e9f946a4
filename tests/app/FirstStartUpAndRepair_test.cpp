/*
 * Checks that FirstStartUpAndRepair leaves usable settings behind: a first start fills in the
 * starting values, with the region deciding the unit of lengths, and a later start replaces just
 * the values it cannot use. Which path runs depends on ISfirststartup, raised before the call. The
 * settings are static variables shared by the whole process, so the table tests call
 * resetStoredSettings at the top of each round. The first test reads most values back from the
 * encoded preferences, the others straight from the variables.
 */
#include "app/FirstStartUpAndRepair.h"

#include "foundation/globalrunning.h"
#include "metadata/Lan_IPTCproModul.h"
#include "prefs/PrefsDataFork.h"
#include "prefs/support/SettingsTest.h"
#include "preview/PPictureClassGlobals.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/Win.h"

#include <QJsonArray>
#include <QJsonValue>

#include <gtest/gtest.h>

#include <functional>

using FirstStartUpAndRepairTest = SettingsTest;

TEST_F(FirstStartUpAndRepairTest, FirstStartFileHoldsTheFirstStartValues)
{
    globalrunning::ISfirststartup = true;
    FirstStartUpAndRepair(0);
    const QList<QJsonArray> read = decodeWithScript({PrefsDataFork::encode()});
    ASSERT_EQ(read.size(), 1);
    const QJsonArray& values = read.first();
    // The count is checked before the table is used, because QJsonArray::at gives an undefined
    // value past the end, and a shifted stream would otherwise show up as many unrelated failures.
    ASSERT_EQ(values.size(), PrefsDataFork::kValueCount);

    // Value number in the stream, as the outside reader sees it.
    const struct {
        int number;
        QJsonValue expected;
    } cases[] = {
        {3, 135},   {23, 1},    {24, 1},    {28, 1},    {44, 512},  {45, 1},   {97, 20},
        {102, 20},  {111, 1},   {145, 1},   {152, 1},   {197, 1},   {201, 50}, {203, 1},
        {206, 1},   {207, 2},   {209, 1},   {212, 1},   {220, 1},   {221, 1},  {238, "122"},
        {239, "120"}, {240, "99"}, {242, "F1"}, {243, "F2"}, {244, "F3"}, {246, 1}, {247, 1},
        {248, 1},   {250, 0},   {253, 1},   {254, 1},   {255, 10},  {256, 1},  {257, 1},
        {259, 500}, {262, 1},   {263, 1},   {265, 1},   {269, 1},   {285, 1},  {286, 1},
        {289, 512}, {290, 1},   {293, 2},   {296, 1},   {297, 2},   {298, 1},  {299, 1},
        {300, 1},   {301, 1},   {303, 1},   {307, 3072}, {308, 1},  {312, 2},  {315, 1},
        {316, 1},   {317, 1},   {318, 48},  {320, ", "}, {336, QString(50, QLatin1Char('0'))},
        {337, 1},   {342, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Value numbers start at 1 and array positions at 0: the entry {3, 135} is compared with
        // values.at(2).
        EXPECT_EQ(values.at(c.number - 1), c.expected);
    }
    EXPECT_EQ(Win::WinFloatingWindowsNames,
              QStringList({"Pendrimory", "Preview", "Info", "Comment", "History", "Path", "Field properties",
                           "VantryWindow preferences"}));
    EXPECT_TRUE(Masse::EMakemoviepreviews);
    EXPECT_FALSE(Masse::EMakepdfpreviews);
    EXPECT_EQ(Masse::Epdfpreviewpage, 1);
}

TEST_F(FirstStartUpAndRepairTest, UnitOfLengthsFollowsTheRegion)
{
    // Region 0 gives 0, and the other two, one on each side of zero, give 1.
    const struct {
        int region;
        int measurement;
    } cases[] = {{0, 0}, {3, 1}, {-1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        // The last two rounds both expect 1, so without the reset the third could pass on what the
        // second left. The flag is raised after the reset so that the reset cannot undo it.
        resetStoredSettings();
        globalrunning::ISfirststartup = true;
        FirstStartUpAndRepair(c.region);
        EXPECT_EQ(Masse::Emeasurement, c.measurement);
    }
}

// Each case puts one setting into a state, runs a later start and asks whether the outcome is
// right. Most come in pairs around a limit: a period of 99 becomes 500 while 100 stays, a loupe
// factor of 0.0 becomes 2.0 while 0.5 stays, and a history of 0 becomes 10 while 3 stays. The last
// case expects emptiness: a later start must not fill in the window names that a first start sets.
TEST_F(FirstStartUpAndRepairTest, LaterStartsRepairOnlyWhatIsUnusable)
{
    const struct {
        const char* name;
        std::function<void()> set;
        std::function<bool()> holds;
    } cases[] = {
        {"period 99", [] { ZelmoGlobals::XXEAutoscanPeriod = 99; }, [] { return ZelmoGlobals::XXEAutoscanPeriod == 500; }},
        {"period 100", [] { ZelmoGlobals::XXEAutoscanPeriod = 100; }, [] { return ZelmoGlobals::XXEAutoscanPeriod == 100; }},
        {"negative loupe", [] { PPictureClassGlobals::ELupeFactor = -1.5; }, [] { return PPictureClassGlobals::ELupeFactor == 2.0; }},
        {"zero loupe", [] { PPictureClassGlobals::ELupeFactor = 0.0; }, [] { return PPictureClassGlobals::ELupeFactor == 2.0; }},
        {"small loupe", [] { PPictureClassGlobals::ELupeFactor = 0.5; }, [] { return PPictureClassGlobals::ELupeFactor == 0.5; }},
        {"following off", [] { ZelmoGlobals::XXAutoScan = false; }, [] { return ZelmoGlobals::XXAutoScan; }},
        {"top area height", [] { Masse::eb1h = 300; }, [] { return Masse::eb1h == 135; }},
        {"preview size 0", [] { Masse::EPreviewSize = 0; }, [] { return Masse::EPreviewSize == -1; }},
        {"preview size 256", [] { Masse::EPreviewSize = 256; }, [] { return Masse::EPreviewSize == 256; }},
        {"history 0", [] { ZelmoGlobals::XXHistMax = 0; }, [] { return ZelmoGlobals::XXHistMax == 10; }},
        {"history 3", [] { ZelmoGlobals::XXHistMax = 3; }, [] { return ZelmoGlobals::XXHistMax == 3; }},
        {"empty separator", [] { Lan_IPTCproModul::EiptcSeparator.clear(); },
         [] { return Lan_IPTCproModul::EiptcSeparator == QStringLiteral(", "); }},
        {"own separator", [] { Lan_IPTCproModul::EiptcSeparator = QStringLiteral(" ; "); },
         [] { return Lan_IPTCproModul::EiptcSeparator == QStringLiteral(" ; "); }},
        {"ask 0", [] { Masse::EAskBeforeDelete = 0; }, [] { return Masse::EAskBeforeDelete == 1; }},
        {"ask 2", [] { Masse::EAskBeforeDelete = 2; }, [] { return Masse::EAskBeforeDelete == 2; }},
        {"magnifier scale 0", [] { Masse::Emagscale = 0; }, [] { return Masse::Emagscale == 20; }},
        {"no first-start values", [] { Masse::ESH1.clear(); },
         [] { return Masse::ESH1.isEmpty() && Win::WinFloatingWindowsNames.isEmpty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetStoredSettings();
        c.set();
        // ISfirststartup is not raised here, which makes this a later start.
        FirstStartUpAndRepair(1);
        EXPECT_TRUE(c.holds());
    }
}
