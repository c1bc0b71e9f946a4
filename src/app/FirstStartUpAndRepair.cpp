/*
 * Gives the settings usable values at start-up, in two layers. On a first start a fixed set of
 * defaults is written straight into the global settings of several modules; after that, on first
 * and later starts alike, a short repair pass replaces values the program cannot work with. The
 * stored preferences have to be read before this runs, since otherwise reading them would
 * overwrite the repairs.
 */
#include "app/FirstStartUpAndRepair.h"

#include "app/Vers.h"
#include "commands/JPEGModul.h"
#include "foundation/globalrunning.h"
#include "hex/HexEditorModul.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "metadata/Lan_IPTCproModul.h"
#include "preview/PPictureClassGlobals.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/Win.h"

namespace {

constexpr const char* kFloatingTitles[] = {
    "Pendrimory", "Preview", "Info", "Comment", "History", "Path", "Field properties",
    "VantryWindow preferences",
};

// Plain assignments that overwrite whatever the settings held, which is why the caller limits this
// to the first start.
void applyFirstStartValues(int regionCode)
{
    // The titles are appended, not assigned, so a second call in the same process would list each
    // of them twice.
    for (const char* title : kFloatingTitles)
        Win::WinFloatingWindowsNames.append(QString::fromLatin1(title));

    Masse::EshowAlwaysOriginalPDF = true;
    Masse::EslideshowTimerPeriod = 2;
    Masse::EInfoShowLInes = 1;
    Masse::EuseSmoothResize = true;
    Masse::EshowPDFimmediately = true;
    Masse::Ezoomcorner = 1;
    Masse::ZoomcornerMark = 0;
    Masse::Eusedarkercolorincol0 = false;
    InfoListboxModul::EEinforowcount = 1;
    // F1 to F3 without modifiers: their key codes and the names shown for them.
    Masse::ESH1s = QStringLiteral("F1");
    // Kept as decimal text, not as a number. The name beside it, here "F1", is what MenuEnabling
    // shows in the menu caption.
    Masse::ESH1 = QStringLiteral("122");
    Masse::ESH1u = true;
    Masse::ESH2s = QStringLiteral("F2");
    Masse::ESH2 = QStringLiteral("120");
    Masse::ESH2u = true;
    Masse::ESH3s = QStringLiteral("F3");
    Masse::ESH3 = QStringLiteral("99");
    Masse::ESH3u = true;
    ZelmoGlobals::XXgetSelAfterZoom = true;
    ZelmoGlobals::XXusedarkHeaders = true;
    Masse::Emoviemakeicon = false;
    Masse::Epdfmakeicon = false;
    Masse::EshowHandinDock = 1;
    Masse::XXzoomonFinderhide = false;
    Masse::Emoviepreviewframe = 1.0;
    Masse::Epdfpreviewpage = 1;
    Masse::Eiptccuttaglen = false;
    Masse::EmakePreview = 1;
    Masse::EMakemoviepreviews = true;
    Masse::EMakepdfpreviews = false;
    Masse::Ejpegpreviewquality = 512;
    Masse::Emakebigpreview = true;
    Masse::Emakesmallpreview = true;
    Masse::EPreviewSize = 512;
    Masse::Estore384preview = true;
    Masse::EstoreIconalways = true;
    PPictureClassGlobals::EmaxOriginalsize = 3072;
    Masse::ESizeIch = 48;
    Masse::EuseCSforCMYK = false;
    Masse::EuseCSforRGB = false;
    Masse::Esharpenthumb = false;
    PPictureClassGlobals::ELupeFactor = 2.0;
    PPictureClassGlobals::ELupeFromOriginal = false;
    // Nothing is written for region 0, so the measurement keeps the value it already had.
    if (regionCode != 0)                                    // region 0 keeps inches
        Masse::Emeasurement = 1;
    Masse::EiconizeMet = 1;
    Masse::ESlideshowHideWins = true;
    Masse::ESlideshowCanvasSize = 50;
    Masse::EslideshowShowName = true;
    Masse::ESlideshowShowControl = true;
    Masse::ESlideshowautostart = true;
    JPEGModul::EJPEGCopyOption = 2;
    JPEGModul::EJPEGOptimizeCoding = false;
    JPEGModul::EJPEGProgressive = false;
    JPEGModul::EJPEGTrim = true;
    JPEGModul::EJPEGmakePreview = 2;
    // A string of fifty "0" characters, one position per flag.
    InfoListboxModul::EEIptcpropertyStringBatch = QString(50, QLatin1Char('0'));
    HexEditorModul::EHexShowValues1 = true;
    HexEditorModul::EHexShowHelper1 = true;
    HexEditorModul::EHexshowvalues2 = true;
    HexEditorModul::EHexshowhelper2 = true;
    Masse::Eshowtextworks1 = true;
    Masse::Eshowtextworks2 = true;
    Masse::XXUseBigMainHead = true;
    ZelmoGlobals::XXgroupinfo = true;
    AreaLayoutModel::current().setEzu2(AreaLayout::kInside);
    AreaLayoutModel::current().setEzu3(AreaLayout::kInside);
    Masse::Einfoleft = false;
    Masse::Edocktype = 0;
    Masse::ETransich = 20;
    Masse::Enoasksuffix = true;
    Masse::Ehideanker = 1;
    Masse::Eplaymoviesimmediately = true;
}

void repairEveryStart()
{
    if (!(PPictureClassGlobals::ELupeFactor > 0.0))         // also catches NaN
        PPictureClassGlobals::ELupeFactor = 2.0;
    // Set without a condition, so a value read from the preferences does not survive the start.
    Masse::eb1h = 135;
    // Only an exact 0 is replaced; a size such as 512, or a -1 from an earlier repair, stays.
    if (Masse::EPreviewSize == 0)
        Masse::EPreviewSize = -1;
    // Negative values and 0 to 99 become 500, not the nearest limit: 50 turns into 500, while 100
    // is kept.
    if (ZelmoGlobals::XXEAutoscanPeriod < 100)
        ZelmoGlobals::XXEAutoscanPeriod = 500;
    if (ZelmoGlobals::XXHistMax == 0)
        ZelmoGlobals::XXHistMax = 10;
    if (Lan_IPTCproModul::EiptcSeparator.isEmpty())
        Lan_IPTCproModul::EiptcSeparator = QStringLiteral(", ");
    // A stored 0 is turned back to 1 here, so that choice lasts no longer than the running
    // session.
    if (Masse::EAskBeforeDelete == 0)
        Masse::EAskBeforeDelete = 1;
    ZelmoGlobals::XXAutoScan = true;                        // every start follows the selection
    if (Masse::Emagscale == 0)
        Masse::Emagscale = 20;
}

}

void FirstStartUpAndRepair()
{
    FirstStartUpAndRepair(Vers(1).RegionCode);
}

void FirstStartUpAndRepair(int regionCode)
{
    if (globalrunning::ISfirststartup)
        applyFirstStartValues(regionCode);
    // Runs after the defaults because it also fills settings they leave alone, such as the history
    // maximum, the IPTC separator and the magnifier scale.
    repairEveryStart();
}
