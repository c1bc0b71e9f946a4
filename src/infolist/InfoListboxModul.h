#pragma once

#include <QString>
#include <QColor>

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
