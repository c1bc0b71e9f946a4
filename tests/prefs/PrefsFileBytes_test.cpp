/*
 * Guards the byte layout of the preferences file against a known file kept with the tests. Two
 * helpers load the global settings with distinctive values, and the one test then writes the file,
 * compares it with the known bytes, resets the settings, reads the file and compares once more by
 * encoding. All of this passes through shared static state, so the order of fill, write, reset and
 * read matters: without the reset the second comparison could pass on leftovers. The values are
 * tied to the known file, so a number changed here needs matching bytes there.
 */
#include "commands/JPEGModul.h"
#include "hex/HexEditorModul.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/catinfomodul.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/XXEnabler.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/MetaDataManager.h"
#include "preview/PPictureClassGlobals.h"
#include "prefs/TembryPrefs.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "settings/PermissionsModul.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "windows/Win.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every value the file keeps, each set by its own name to something other than its zero value
// and other than its neighbours, so a value moved to another place or dropped shows up.
void setEveryStoredValue()
{
    // The numbers carry their own place: an ordinary integer at place n is 131 * n + 7, so 269 is
    // place 2 (262 + 7) and 400 on the next line is place 3. When the files differ, (value - 7) /
    // 131 names the setting a stored number belongs to. The numbers need not make sense as sizes
    // or positions, as the test only stores them and reads them back.
    Masse::eb1layout = 269;
    Masse::eb1h = 400;
    Masse::ew1h = 531;
    Masse::eW1W = 662;
    Masse::eW1X = 793;
    Masse::eW1Y = 924;
    Masse::eb2h = 1055;
    Masse::ew2h = 1186;
    Masse::ew2w = 1317;
    Masse::ew2x = 1448;
    Masse::ew2y = 1579;
    Masse::eb3h = 1710;
    Masse::ew3h = 1841;
    Masse::ew3w = 1972;
    Masse::ew3x = 2103;
    Masse::ew3y = 2234;
    Masse::eb4h = 2365;
    Masse::ew4h = 2496;
    Masse::ew4w = 2627;
    Masse::ew4x = 2758;
    Masse::ew4y = 2889;
    // These three go through the current layout model instead of a static variable, and take 2
    // where the pattern would give 3020, 3151 and 3282. They still use up places 23 to 25, so the
    // next number is 131 * 26 + 7 = 3413.
    AreaLayoutModel::current().setEzu2(2);
    AreaLayoutModel::current().setEzu3(2);
    AreaLayoutModel::current().setEzu4(2);
    Masse::EIconizeTimer = 3413;
    Masse::Eiconize = 3544;
    Masse::EiconizeMet = 3675;
    Masse::ew5h = 3806;
    Masse::ew5w = 3937;
    Masse::ew5x = 4068;
    Masse::ew5y = 4199;
    Masse::ew6h = 4330;
    Masse::ew6w = 4461;
    Masse::ew6x = 4592;
    Masse::ew6y = 4723;
    Masse::Edragvalue = 4854;
    Masse::E_Quarkdrag = 4985;
    // Elements 1 to 3 take places 39 to 41. Element 0 is not set and has no number of its own:
    // EstyledText follows directly with place 42.
    Masse::LH[1] = 5116;
    Masse::LH[2] = 5247;
    Masse::LH[3] = 5378;
    Masse::EstyledText = 5509;
    Masse::EFinderctf = 5640;
    Masse::EPreviewSize = 5771;
    Masse::EmakePreview = 5902;
    Masse::EfirstStart = 6033;
    Masse::EShowTips = 6164;
    Masse::esx = 6295;
    StringKonstanten::Erawtext = 6426;
    Masse::eShowCustomIcons = 6557;
    Masse::EURLdrag = 6688;
    Masse::TSMcheck = 6819;
    Masse::ezupath = 6950;
    Masse::ezuHist = 7081;
    Masse::eW7H = 7212;
    Masse::ew7W = 7343;
    Masse::ew7x = 7474;
    Masse::ew7y = 7605;
    Masse::ew8h = 7736;
    Masse::ew8W = 7867;
    Masse::ew8x = 7998;
    Masse::ew8y = 8129;
    Masse::Edocktype = 8260;
    // The 26 commands at positions 0 to 25 take places 64 to 89, so position i holds 131 * (64 +
    // i) + 7. For position 25 that is 131 * 89 + 7 = 11666.
    CommandButtonRow::current().setCommandAt(0, 8391);
    CommandButtonRow::current().setCommandAt(1, 8522);
    CommandButtonRow::current().setCommandAt(2, 8653);
    CommandButtonRow::current().setCommandAt(3, 8784);
    CommandButtonRow::current().setCommandAt(4, 8915);
    CommandButtonRow::current().setCommandAt(5, 9046);
    CommandButtonRow::current().setCommandAt(6, 9177);
    CommandButtonRow::current().setCommandAt(7, 9308);
    CommandButtonRow::current().setCommandAt(8, 9439);
    CommandButtonRow::current().setCommandAt(9, 9570);
    CommandButtonRow::current().setCommandAt(10, 9701);
    CommandButtonRow::current().setCommandAt(11, 9832);
    CommandButtonRow::current().setCommandAt(12, 9963);
    CommandButtonRow::current().setCommandAt(13, 10094);
    CommandButtonRow::current().setCommandAt(14, 10225);
    CommandButtonRow::current().setCommandAt(15, 10356);
    CommandButtonRow::current().setCommandAt(16, 10487);
    CommandButtonRow::current().setCommandAt(17, 10618);
    CommandButtonRow::current().setCommandAt(18, 10749);
    CommandButtonRow::current().setCommandAt(19, 10880);
    CommandButtonRow::current().setCommandAt(20, 11011);
    CommandButtonRow::current().setCommandAt(21, 11142);
    CommandButtonRow::current().setCommandAt(22, 11273);
    CommandButtonRow::current().setCommandAt(23, 11404);
    CommandButtonRow::current().setCommandAt(24, 11535);
    CommandButtonRow::current().setCommandAt(25, 11666);
    Masse::ESymbolLastitem = 11797;
    Masse::EAppTabName[0] = QStringLiteral("text 91 \u00e9");
    Masse::EAppTabName[1] = QStringLiteral("text 92 \u00e9");
    Masse::EAppTabName[2] = QStringLiteral("text 93 \u00e9");
    Masse::EAppTabName[3] = QStringLiteral("text 94 \u00e9");
    Masse::EAppTabName[4] = QStringLiteral("text 95 \u00e9");
    Masse::EAppTab = 12583;
    Masse::ETransich = 12714;
    Masse::ETranslist = 12845;
    Masse::ew9x = 12976;
    Masse::ew9y = 13107;
    Masse::ezu9 = 13238;
    Masse::Emagscale = 13369;
    Masse::Eappiconsize = 13500;
    Masse::Esearchcontentmax = 13631;
    Masse::EappsAsPackages = 13762;
    Masse::Ezoomshortcut = 13893;
    Masse::EZoomHotKey1 = 14024;
    Masse::EZoomHotKey2 = 14155;
    Masse::EZoomHotKey3 = 14286;
    Masse::EZoomHotKeyCount = 14417;
    Masse::Ezoomcorner = 14548;
    Masse::EzoomcornerE = 14679;
    Masse::ew11h = 14810;
    Masse::ew11w = 14941;
    Masse::ew11x = 15072;
    Masse::ew11y = 15203;
    Masse::EpreviewOverwrite = 15334;
    // A second run of 26 numbers, at places 118 to 143. They share no value with the command row
    // at places 64 to 89, so mixing up the two runs shows.
    Masse::ESymbolArrayMM[0] = 15465;
    Masse::ESymbolArrayMM[1] = 15596;
    Masse::ESymbolArrayMM[2] = 15727;
    Masse::ESymbolArrayMM[3] = 15858;
    Masse::ESymbolArrayMM[4] = 15989;
    Masse::ESymbolArrayMM[5] = 16120;
    Masse::ESymbolArrayMM[6] = 16251;
    Masse::ESymbolArrayMM[7] = 16382;
    Masse::ESymbolArrayMM[8] = 16513;
    Masse::ESymbolArrayMM[9] = 16644;
    Masse::ESymbolArrayMM[10] = 16775;
    Masse::ESymbolArrayMM[11] = 16906;
    Masse::ESymbolArrayMM[12] = 17037;
    Masse::ESymbolArrayMM[13] = 17168;
    Masse::ESymbolArrayMM[14] = 17299;
    Masse::ESymbolArrayMM[15] = 17430;
    Masse::ESymbolArrayMM[16] = 17561;
    Masse::ESymbolArrayMM[17] = 17692;
    Masse::ESymbolArrayMM[18] = 17823;
    Masse::ESymbolArrayMM[19] = 17954;
    Masse::ESymbolArrayMM[20] = 18085;
    Masse::ESymbolArrayMM[21] = 18216;
    Masse::ESymbolArrayMM[22] = 18347;
    Masse::ESymbolArrayMM[23] = 18478;
    Masse::ESymbolArrayMM[24] = 18609;
    Masse::ESymbolArrayMM[25] = 18740;
    Masse::ESymbolLastitemMM = 18871;
    Masse::EAskBeforeDelete = 19002;
    Masse::ZoomcornerMark = 19133;
    Masse::ew10y = 19264;
    Masse::ew10x = 19395;
    Masse::ew10w = 19526;
    Masse::ew10h = 19657;
    Masse::EinfoFontsize = 19788;
    Masse::EInfoShowLInes = 19919;
    Masse::ESheetAutoHide = 20050;
    Masse::elockbottom = 20181;
    Masse::ew30y = 20312;
    Masse::ew30x = 20443;
    Masse::ew30h = 20574;
    Masse::ew30w = 20705;
    Masse::ezu30 = 20836;
    Masse::EAutoplay = 20967;
    Masse::Eshowinvisibles = 21098;
    // Sixteen sort values at places 162 to 177, set by raw position and not by the area constants,
    // since here it is the order in the file that counts.
    InfoListboxModul::EEsorting[0] = 21229;
    InfoListboxModul::EEsorting[1] = 21360;
    InfoListboxModul::EEsorting[2] = 21491;
    InfoListboxModul::EEsorting[3] = 21622;
    InfoListboxModul::EEsorting[4] = 21753;
    InfoListboxModul::EEsorting[5] = 21884;
    InfoListboxModul::EEsorting[6] = 22015;
    InfoListboxModul::EEsorting[7] = 22146;
    InfoListboxModul::EEsorting[8] = 22277;
    InfoListboxModul::EEsorting[9] = 22408;
    InfoListboxModul::EEsorting[10] = 22539;
    InfoListboxModul::EEsorting[11] = 22670;
    InfoListboxModul::EEsorting[12] = 22801;
    InfoListboxModul::EEsorting[13] = 22932;
    InfoListboxModul::EEsorting[14] = 23063;
    InfoListboxModul::EEsorting[15] = 23194;
    Masse::ew15w = 23325;
    Masse::ew15h = 23456;
    Masse::ew16h = 23587;
    Masse::ew16w = 23718;
    Masse::ew16x = 23849;
    Masse::ew16y = 23980;
    Masse::ew17h = 24111;
    Masse::ew17w = 24242;
    Masse::ew17x = 24373;
    Masse::ew17y = 24504;
    Masse::ew18h = 24635;
    Masse::ew18w = 24766;
    Masse::ew18x = 24897;
    Masse::ew18y = 25028;
    Masse::estat16 = 25159;
    Masse::estat17 = 25290;
    Masse::estat18 = 25421;
    Masse::EiconPaletteIconsize = 25552;
    MetaData::iptctextencodingIntFrom = 25683;
    Masse::EshowHandinDock = 25814;
    // A colour at place n has the channels n, 3 * n and 7 * n, each modulo 256. Place 198 gives
    // 198, 594 - 512 = 82 and 1386 - 1280 = 106. The three channels differ, so an exchange of red,
    // green and blue shows.
    Masse::EslideshowBackcolor = QColor(198, 82, 106);
    Masse::ESlideshowFcolor = QColor(199, 85, 113);
    Masse::EslideshowScolor = QColor(200, 88, 120);
    Masse::ESlideshowCanvasSize = 26338;
    Masse::EslideshowScreen = 26469;
    // A flag can differ from its zero value only by being true, so it cannot carry its place. It
    // still counts: these four fill places 203 to 206, and the next number, 27124, is place 207.
    Masse::EslideshowShowName = true;
    Masse::EslideshowTextsize = true;
    Masse::Eslideshowshowcomment = true;
    Masse::ESlideshowShowControl = true;
    Masse::EslideshowTimerPeriod = 27124;
    Masse::EslideshowRepeat = true;
    Masse::ESlideshowHideWins = true;
    Masse::EslideshowPanelX = 27517;
    Masse::EslideshowPanelY = 27648;
    Masse::Ehideanker = 27779;
    Masse::EshowAscii = 27910;
    Masse::EshowHex = 28041;
    // The lengths follow a larger pattern, 1000003 * n + 5, which gives 215000650 for place 215.
    // That needs 28 bits, so a length cut to 16 bits on its way to the file or back no longer
    // matches.
    Masse::ELTextlength = 215000650;
    Masse::ELAsciilength = 216000653;
    Masse::ELHexlength = 217000656;
    Masse::ELRTFlength = 218000659;
    Masse::ELRawlength = 219000662;
    Masse::Eshowtextworks1 = true;
    Masse::Eshowtextworks2 = true;
    Masse::EallowAsciiEditing = true;
    Masse::EallowRawEditing = true;
    Masse::ErtfWarner = true;
    Masse::ELasciishowinvisibles = true;
    Masse::ELrawshowinvisibles = true;
    Masse::ETFCaseSensitive = true;
    Masse::ETFwithinSelection = true;
    Masse::ETFwrapAround = true;
    Masse::EtPrintMarginright = 30137;
    Masse::EtPrintMarginleft = 30268;
    Masse::EtPrintMarginTop = 30399;
    Masse::EtPrintMarginbottom = 30530;
    Masse::Eslideshowtransparency = 30661;
    Masse::ENoAsktype = true;
    Masse::ENoAskcreator = true;
    Masse::ENoAskdate = true;
    Masse::ESH1 = QStringLiteral("text 238 \u00e9");
    Masse::ESH2 = QStringLiteral("text 239 \u00e9");
    Masse::ESH3 = QStringLiteral("text 240 \u00e9");
    Masse::ESH4 = QStringLiteral("text 241 \u00e9");
    Masse::ESH1s = QStringLiteral("text 242 \u00e9");
    Masse::ESH2s = QStringLiteral("text 243 \u00e9");
    Masse::ESH3s = QStringLiteral("text 244 \u00e9");
    Masse::ESH4s = QStringLiteral("text 245 \u00e9");
    Masse::ESH1u = true;
    Masse::ESH2u = true;
    Masse::ESH3u = true;
    Masse::ESH4u = true;
    Masse::Emeasurement = 32757;
    Win::EEmbeddAllWins = true;
    Masse::ezu10 = 33019;
    ZelmoGlobals::XXAutoScan = true;
    // Set for the second time: in this numbering the one flag stands at places 209 and 254. The
    // repeated line changes no value but keeps the count, so XXHistMax lands on 255.
    Masse::ESlideshowHideWins = true;
    ZelmoGlobals::XXHistMax = 33412;
    Masse::XXUseBigMainHead = true;
    ZelmoGlobals::XXgroupinfo = true;
    ZelmoGlobals::XXuseBigButton = true;
    ZelmoGlobals::XXEAutoscanPeriod = 33936;
    Masse::Eusedarkercolorincol0 = true;
    Masse::EuseWinBackForInfo = true;
    ZelmoGlobals::XXusedarkHeaders = true;
    Masse::ESlideshowautostart = true;
    // Place 264 is past 255, so the first channel wraps as well: 264 - 256 = 8, 792 - 768 = 24 and
    // 1848 - 1792 = 56.
    ZelmoGlobals::XXSuffixColor = QColor(8, 24, 56);
    ZelmoGlobals::XXgetSelAfterZoom = true;
    Masse::Einfoleft = true;
    Masse::XXzoomonFinderhide = true;
    Masse::ECustomAppShowPrefered = true;
    Masse::Enoasksuffix = true;
    PermissionsModul::PermisUnlocked = true;
    Masse::EMenuAdvancedMenus = true;
    Masse::XXgetInfoWinSel = true;
    Masse::Enoaskapp = true;
    Masse::ew31h = 36032;
    Masse::ew31w = 36163;
    Masse::ew31x = 36294;
    Masse::ew31y = 36425;
    Masse::ew52x = 36556;
    Masse::ew52y = 36687;
    Masse::EinfolistboxType = 36818;
    catinfomodul::Eshowtype = true;
    catinfomodul::EInfoshowHex = true;
    Masse::EuseJPEGPreviews = true;
    Masse::Emakesmallpreview = true;
    Masse::Emakebigpreview = true;
    Masse::Epdfmakeicon = true;
    Masse::Emoviemakeicon = true;
    Masse::Ejpegpreviewquality = 37866;
    // Place 290 in the large pattern, 290000870 + 5, with .75 added. A double holds this exactly,
    // while floats of this size lie 32 apart, so passing it through a float would change even the
    // whole part.
    Masse::Emoviepreviewframe = 290000875.75;  // written as its whole part
    ZelmoGlobals::XXNonAutoscanCreators = QStringLiteral("text 291 \u00e9");
    XXEnabler::XXEDebugmode = true;
    JPEGModul::EJPEGCopyOption = 38390;
    JPEGModul::EJPEGOptimizeCoding = true;
    JPEGModul::EJPEGProgressive = true;
    JPEGModul::EJPEGTrim = true;
    JPEGModul::EJPEGmakePreview = 38914;
    HexEditorModul::EHexShowValues1 = true;
    HexEditorModul::EHexshowvalues2 = true;
    HexEditorModul::EHexShowHelper1 = true;
    HexEditorModul::EHexshowhelper2 = true;
    Masse::EDonotvolumenameEqualcheck = true;
    Masse::Estore384preview = true;
    Masse::Esharpenthumb = true;
    Masse::EuseCSforCMYK = true;
    Masse::EuseCSforRGB = true;
    PPictureClassGlobals::EmaxOriginalsize = 307000926;
    Masse::EstoreIconalways = true;
    Masse::EpreviewZoom1 = 309000932;
    Masse::EpreviewZoom2 = 310000935;
    Masse::EpreviewZoom3 = 311000938;
    // Place 312 with .75 added, a fraction that binary floating point holds without rounding.
    PPictureClassGlobals::ELupeFactor = 312.75;
    PPictureClassGlobals::ELupeFromOriginal = true;
    Masse::ESlideshowloadOriginalifNecessary = true;
    Masse::EuseSmoothResize = true;
    Masse::EshowPDFimmediately = true;
    Masse::EshowAlwaysOriginalPDF = true;
    Masse::ESizeIch = 41665;
    Masse::Eiptccuttaglen = true;
    Lan_IPTCproModul::EiptcSeparator = QStringLiteral("text 320 \u00e9");
    MetaData::iptctextencodingIntTo = 42058;
    InfoListboxModul::ginfoisopen = true;
    InfoListboxModul::Gspecialisopen = true;
    InfoListboxModul::Gspecial2isopen = true;
    InfoListboxModul::GiptcIsOpen = true;
    InfoListboxModul::GExifisopen = true;
    InfoListboxModul::Gpathisopen = true;
    InfoListboxModul::gpermisopen = true;
    InfoListboxModul::GVolisopen = true;
    Masse::EzuTemp = 43237;
    Masse::ew33h = 43368;
    Masse::ew33w = 43499;
    Masse::ew33x = 43630;
    Masse::ew33y = 43761;
    Masse::Edontshowiptcencodingwarning = true;
    InfoListboxModul::EEIptcpropertyStringBatch = QStringLiteral("text 336 \u00e9");
    Masse::Eplaymoviesimmediately = true;
    Masse::ewQx = 44285;
    Masse::ewQy = 44416;
    Masse::ewQh = 44547;
    Masse::ewQw = 44678;
    // The last number, place 342. A setting newly added to the file needs a line in this function
    // as well as its bytes in the known file, or it is compared only with whatever value it
    // happened to have.
    InfoListboxModul::EEinforowcount = 44809;
}

// Fills the settings that stand outside the numbering: names of standard files, search lists,
// window names and the colour and visibility of each info field.
void setEveryResource()
{
    MetaDataManager::IptcStandardfile = QStringLiteral("iptc standard \u00e9");
    MetaDataManager::QTUDstandardfile = QStringLiteral("quicktime standard");
    InfoListboxModul::QTLcode = 12;
    Masse::EZoomHotkeystring = QStringLiteral("zoom keys");
    // Folders that exist everywhere, as a read drops those that do not.
    Masse::EsearchfolderlistAlias = {QByteArrayLiteral("/"), QByteArrayLiteral("/usr")};
    // Two entries here against one in each of the creator lists, so a dropped entry or an exchange
    // of the type and creator lists shows.
    Masse::Esearchtypes = {QStringLiteral("TEXT"), QStringLiteral("PICT")};
    Masse::Esearchcreators = {QStringLiteral("ttxt")};
    Masse::Esearchcreatorsnames = {QStringLiteral("Editor")};
    Win::WinFloatingWindowsNames = {QStringLiteral("Info"), QStringLiteral("Path")};
    for (int i = 0; i < InfoListboxModul::kInfoFieldCount; ++i) {
        // Each field gets its own colour from its index: field 60 becomes 60, 300 - 256 = 44 and
        // 255 - 60 = 195. The remainders keep every channel within 0 to 255 for any field count.
        InfoListboxModul::EEinfocellColor[std::size_t(i)] = QColor(i % 256, (i * 5) % 256, 255 - i % 256);
        // Cycles through 0, 1 and 2, so field 4 gets 1. Neighbouring fields differ, and a shift by
        // one or two fields shows.
        InfoListboxModul::EEInfovisible[std::size_t(i)] = i % 3;
    }
    Masse::EglobalRenamerString = QStringLiteral("IMG_<n>");
}

// The expected bytes are read from the source tree and are never produced by the code under test,
// which is what lets the comparison catch a change that writing and reading share.
QByteArray knownFile()
{
    return Fixtures::readFile(Fixtures::sourceDir() + QStringLiteral("/tests/prefs/support/every_setting.prefs"));
}

// Gives the index of the first unequal byte, for the failure messages. The search ends with the
// shorter array: "abcd" and "abXd" give 2, while "abc" and "abcde" give 3, the length of the
// shorter one. Equal arrays give their full length.
qsizetype firstDifference(const QByteArray& a, const QByteArray& b)
{
    return std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
}

// Adds nothing to the base fixture and only gives the suite its own name.
class PrefsFileBytesTest : public SettingsTest {};

}

// The file a release wrote with every setting changed is the file this one writes, byte for
// byte, and reading it gives back every value.
TEST_F(PrefsFileBytesTest, EveryChangedSettingWritesTheKnownFileAndReadsItBack)
{
    // Loaded before anything is set or written, and an empty result ends the test at once, as
    // there would be nothing to compare with.
    const QByteArray known = knownFile();
    ASSERT_FALSE(known.isEmpty());
    setEveryStoredValue();
    setEveryResource();

    // A failed write has to stop the test here, or the next line could read a file that does not
    // hold these settings.
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    const QByteArray written = TembryPrefs::readFile();
    // The arrays are compared to a bool so that a failure prints one byte offset and not two whole
    // files. A mismatch does not end the test, so the reading half still runs.
    EXPECT_TRUE(written == known) << "first difference at byte " << firstDifference(written, known);

    // The settings must really leave the known state first. The inequality below proves it; if the
    // reset did nothing, the comparison after the read would pass without the read restoring
    // anything.
    resetStoredSettings();
    ASSERT_NE(TembryPrefs::encodeFile(), known);
    TembryPrefs().AMreadPrefsFile();
    // Encoding the settings again checks them all at once: a value the read dropped or put
    // elsewhere changes the bytes.
    const QByteArray again = TembryPrefs::encodeFile();
    EXPECT_TRUE(again == known) << "first difference at byte " << firstDifference(again, known);
}
