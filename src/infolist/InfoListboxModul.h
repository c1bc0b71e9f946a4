#pragma once

#include "items/FolderItem.h"
#include "multimedia/Picture.h"

#include <QString>
#include <QColor>
#include <QList>

#include <array>
#include <cstdint>

// Info-list state kept between runs: area order, open areas, row colours and rules.
namespace InfoListboxModul {

inline constexpr int kInfoFieldCount = 241;          // info-list field ids 0 to 240

inline std::array<int, 16> EEsorting{};               // info-list area order: the sort base of each of the 16 areas (elements 0 to 15)
inline bool ginfoisopen = false;                      // info list: Info area open
inline bool Gspecialisopen = false;                   // info list: Special area open
inline bool Gspecial2isopen = false;                  // info list: second special area open
inline bool GiptcIsOpen = false;                      // info list: IPTC area open
inline bool GExifisopen = false;                      // info list: EXIF area open
inline bool Gpathisopen = false;                      // info list: Path area open
inline bool gpermisopen = false;                      // info list: Permissions area open
inline bool GVolisopen = false;                       // info list: Volume area open
inline QString EEIptcpropertyStringBatch;             // field rules of IPTC batch writing, 50 characters
inline int EEinforowcount = 0;                        // text lines per info-list row
inline int QTLcode = 0;                               // language code of the QuickTime user-data texts shown
inline bool EEiptcdontwriteResource = false;        // IPTC is never written into the resource fork
inline bool EEIPTCBatchwrite = false;               // IPTC batch writing on
inline int EEinfoRowHeight2 = 0;                    // pixel height of an info-list row
inline std::array<QColor, kInfoFieldCount> EEinfocellColor{};  // row colour per info-list field id
inline std::array<int, kInfoFieldCount> EEInfovisible{};  // per field id: 0 shows the row, anything else hides it
// The folder-size count whose result is wanted. Renewed by every start, finish, cancel and
// refresh; a number that only grows, so two counts started within one clock tick never share it.
inline std::uint64_t FolderitemcounterThreadStop = 0;

}

// The field model: every attribute the info list can show is a field, named by its id, which
// indexes the value array and its parallel arrays. Fields are grouped in areas, each placed in
// the list by its sort base in EEsorting.
namespace InfoListboxModul {

inline int EEinfolen = 240;                                     // last index of the field arrays
inline std::array<QString, kInfoFieldCount> EEinfoBezeichner{}; // the label of each field
inline std::array<QString, kInfoFieldCount> EEinfoBezeichnerStandard{};  // the built-in label
inline std::array<int, kInfoFieldCount> EEinfoIdentifier{};     // IPTC fields: the record-2 dataset
inline std::array<int, kInfoFieldCount> EEInfoCellType{};       // how a value cell behaves (kCell...)

inline int klastvol = 0;                                        // last field of the volume range
inline int klastIPTC = 0;                                       // last IPTC field
inline int klastqtud = 0;                                       // last QuickTime user-data field

// Areas present in the list; all set at start.
inline bool EEspecial1 = false;
inline bool EEspecial2 = false;
inline bool EEpath = false;
inline bool EEExif = false;
inline bool EEperm = false;
inline bool EEiptc = false;
inline bool EEiptc2 = false;
inline bool EEQTUD = false;
inline bool EEQTinfo = false;
inline bool EEPSDinfo = false;
inline bool EEPDFinfo = false;                                  // never set: no PDF area
inline int EEsortcount = 0;                                     // how many of the flags above are set

inline QString currUserDataDisplay;                             // "IPTC", "QTUD" or empty
inline QString EEIptcpropertyString;                            // field rules of the template shown
inline bool EEIptcPropertyisLocal = false;                      // the rules are the group's, not a template's

// Loads the field rules of a metadata template: from the item when it is a template or metadata
// file, or in IPTC batch writing with batch set, from the batch rules.
void MetaTemplateCheck(const FolderItem& item, bool batch);
// Sets one field's rule; the result is MetaStd's.
int MetaTemplateWrite(const FolderItem& item, int fieldId, int rule);

// Cell types of the value cells.
inline constexpr int kCellPlain = 0;
inline constexpr int kCellUserData = 4;       // editable IPTC or QuickTime user-data text
inline constexpr int kCellTypeCreator = 6;
inline constexpr int kCellAttribute = 7;      // label, dates, attribute flags
inline constexpr int kCellSize = 13;

// Area indexes into EEsorting.
enum InfoArea {
    kAreaVolume = 0,
    kAreaInfo = 1,
    kAreaSpecial = 2,
    kAreaIncludes = 3,
    kAreaUserData = 4,
    kAreaExif = 5,
    kAreaPath = 6,
    kAreaQTUD = 7,            // sort keys only, no rows of its own
    kAreaPermissions = 12,
};
inline constexpr std::array<int, 16> kStandardSorting{700, 100, 400, 500, 300, 200, 600, 800,
                                                      900, 1000, 1100, 1200, 1300, 1400, 1500, 1600};

// The header rows of the areas, in the order the list adds them: text, area, field id.
struct InfoHeader {
    const char* text;
    InfoArea area;
    int fieldId;
};
inline constexpr std::array<InfoHeader, 8> kInfoHeaders{{
    {"Volume", kAreaVolume, 0},
    {"Standard", kAreaInfo, 1},
    {"Special", kAreaSpecial, 190},
    {"Includes", kAreaIncludes, 191},
    {"EXIF Data", kAreaExif, 192},
    {"Path", kAreaPath, 70},
    {"Permissions", kAreaPermissions, 43},
    {"IPTC Data", kAreaUserData, 193},
}};

// Sizes the field arrays, sets the built-in labels and applies the stored field names; once at
// start, before the preferences are read.
void MinfoArrayRedimmer();
void MsetStandardBezeichner();
// After the preferences were read: IPTC identifiers, a repaired area order, the area flags.
void MInfoLIstboxOpen();
void MinfosortTostandard();

// The area a field belongs to (-1 for none), and the cell type its row starts with.
int areaOfField(int fieldId);
int standardCellType(int fieldId);

// Field ranges, bounds included.
bool isNstandardinfo(int fieldId);
bool isNSpecial1(int fieldId);
bool isNspecial2(int fieldId);
bool isNPath(int fieldId);
bool isNiptc(int fieldId);
bool isNQTUD(int fieldId);
bool isNExif(int fieldId);
// Type and creator (with its halves 2001 and 2002), label, the dates and the attribute flags.
bool iseditalbeattributefield(int fieldId);

}
