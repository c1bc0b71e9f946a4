#pragma once

#include "settings/MetaData.h"

#include "platform/FolderItem.h"

#include <QString>

#include <array>

// The metadata module's text clean-up and the IPTC fields it knows, beside its settings.
namespace MetaData {

// The IPTC fields of the program, in its order: the name each shows and its record-2 dataset.
struct IptcField {
    const char* name;
    int dataset;
};
inline constexpr std::array<IptcField, 20> IPTCbezeichner{{
    {"Headline", 105}, {"Caption", 120}, {"Category", 15}, {"Sup. Category", 20}, {"Writer", 122},
    {"By-Line", 80}, {"By-Line Title", 85}, {"O .Trans. Ref.", 103}, {"Object Name", 5}, {"Credit", 110},
    {"Copyright", 116}, {"Keywords", 25}, {"Instructions", 40}, {"Urgency", 10}, {"City", 90},
    {"Prov./State", 95}, {"Country", 101}, {"Date Created", 55}, {"URL", 130}, {"Source", 115},
}};

// The record-2 dataset of an IPTC field id of the info list (80 onwards); 0 for any other id.
inline int GetIptcTagNumber(int fieldId)
{
    const int index = fieldId - 80;
    return index >= 0 && index < static_cast<int>(IPTCbezeichner.size()) ? IPTCbezeichner[index].dataset : 0;
}

// The text without its trailing control characters (codes below 32); a blank ends the strip.
QString Mchomp(const QString& text);

// The special data the format readers find in the item examined last; empty texts are not
// present. Emptied before each new item.
inline QString SDXresolution, SDYresolution, SDResolutionunit, SDwidth, SDheight, SDorientation;
inline QString SDPages, SDPageNumber, SDPageOrder, SDDataformat, SDDCS, SDEMBedd, SDCreator;
inline QString SDPhotometricInterpretation, SDbitdepth, SDCompression, SDColorProfile, SDalpha, SDClippingpath;
// Document header data.
inline QString SDTitle, SDCreationDate, SDSoftware, SDModel, SDFor, SDHostComputer, SDTargetPrinter;
// Document-structuring comments of the same names.
inline QString SDfilesIncluded, SDDocumentFonts, SDDocumentNeededFonts, SDDocumentSuppliedFonts,
    SDDocumentProcessColors, SDDocumentCustomColors, SDCMYKCustomColor, SDDocumentResources,
    SDDocumentNeededResources, SDDocumentSuppliedResources;
// EXIF.
inline QString SDExifmakerstring, SDExifversion, SDdateTimeOriginal, SDdateTimedigitized, SDExposuretime,
    SDFNumber, SDExposureBias, SDExposureProgramm, SDExposureIndex, SDLensfocalLenght, SDMeteringMode, SDFlash,
    SDBrightness, SDLightsource, SDSubjectDistance, SDSensingMethod, SDISOspeedrating, SDcustomimageprocessing,
    SDExposuremode, SDWhiteBallance, SDdigitalzoomration, SDfocallenghtin35mm, SDsceencapturetype, SDgaincontrol,
    SDcontrast, SDsaturation, SDsharpness, SDsubjectdistancerange;

// 1 while an edit of the shown item's IPTC record waits to be written into the file.
inline int FileHasBeenChanged = 0;
// A click is moving the edit to another IPTC row.
inline bool IPTCunfocusblocker = false;

// Empties every special-data text.
void MclearAllFields();

// The IPTC record of the item read last, as texts by record-2 dataset (0 to 131); a dataset
// that occurs several times holds its occurrences joined by ", ". Emptied before each read.
inline constexpr int kIPTCDataSets = 132;
inline std::array<QString, kIPTCDataSets> IPTCData{};

// Reads the item's IPTC record: a JPEG's from its data, else (or when the data holds none)
// the one kept in its resource fork, each text converted from the IPTC text encoding. 0, -9001
// for a folder, -43 for a nil or missing item, or the code of the failed read; the texts stay
// empty when nothing was found. The record is kept for the writers below.
int MgetIPTC(const FolderItem& item);
// The same record into fields (record-2 texts by dataset, the URL in kURLDataSet) for a merge,
// leaving the record kept for the info list alone. A file without IPTC gives empty texts.
inline constexpr int kURLDataSet = 130;
int MgetIPTC(const FolderItem& item, std::array<QString, kIPTCDataSets>& fields);
// Not a folder, and an image by its type or suffix, or of type "IPTC" or "XTip".
bool isIPTCwritableFile(const FolderItem& item);
// An IPTC-writable file that exists, is not locked, may be written by the user and whose
// record can be written back (JPEG data, or the resource fork of a file that is neither a
// TIFF nor a Photoshop file).
bool ZisIPTCwritingAllowed(const FolderItem& item);
// The longest text of a dataset: with Masse::Eiptccuttaglen the IPTC standard's, else 32000.
int MIPTCCheckLimitText(int dataset);
// Sets one dataset of item's record in memory (reading the record first when the one kept
// belongs to another item); a repeatable dataset takes each part between separators as an
// occurrence. Hands back in value the text as stored. -1, after an alert, when the item may
// not be written.
int ZwriteIPTC(const FolderItem& item, int dataset, QString& value);
// Writes the record kept for item into its file; a failure is shown in an alert and answered.
int ZwriteIPTCdata(const FolderItem& item);

// The record (IIM datasets as bytes) and the URL into the item's resource fork, as 'ANPA'
// 10000, '8BIM' 1028 and '8BIM' 1035 (made when missing; type and creator kept). 0, or the
// code of the failure; -47 when the fork is open or 1028 does not read back equal.
int XwriteIPTCandURLResources(const FolderItem& item, const QByteArray& record, const QByteArray& url);
// The record and the URL into a JPEG's own data, as Photoshop resources 0x0404 and 0x040B
// (an empty text drops its block). The file is replaced whole or not at all. 0, or the code
// of the failure, also for a file whose data cannot take the record here.
int ZwriteIPTCDataSub(const FolderItem& item, const QByteArray& record, const QByteArray& url);
// A text that reads as a date in the system's short form as the IPTC date CCYYMMDD; any
// other text unchanged.
QString mMakeIPTCDate(const QString& text);
// While Masse::Eiptccuttaglen is on: the text without trailing line ends, cut to the
// dataset's standard length. Otherwise unchanged.
QString ZwriteIPTCcutTaglen(int dataset, const QString& text);

}
