#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The preview record ('pnot' 0) kept with the stored previews of an image, all big-endian:
//   0  modification date before the previews were written, u32 seconds since 1904
//   4  0 (u16)              6  "PICT"              10  id of the small picture (11111)
// A long record (34 bytes) goes on with the big picture kept as a PICT:
//  12  1 (u16)             14  the same date      18  "PrevPICT"
//  26  id of the big picture (11112)              28  6 zero bytes
// A short record is the first 12 bytes alone, which is the layout other software uses for its
// own preview records (date, version, resource type, resource id).
namespace PnotRecord {

inline constexpr qsizetype kShortSize = 12;
inline constexpr qsizetype kLongSize = 34;
inline constexpr std::uint16_t kSmallId = 11111;
inline constexpr std::uint16_t kBigId = 11112;

enum class Form { Short, Long };

struct Fields {
    std::uint32_t modified = 0;
    std::uint16_t version = 0;
    QByteArray type;                 // the 4 bytes at 6
    std::uint16_t smallId = 0;
    bool hasBig = false;             // the long record's part was there
    std::uint16_t bigVersion = 0;
    std::uint32_t bigModified = 0;
    QByteArray bigType;              // the 8 bytes at 18
    std::uint16_t bigId = 0;

    friend bool operator==(const Fields&, const Fields&) = default;
};

// The 32-bit date count of a 1904-based second count: the count wraps past 2^32 (6 February
// 2040) and before 1904 rather than being clamped, as the Mac's own unsigned dates do.
std::uint32_t dateCount(qint64 secondsSince1904);

// The record of the program's own previews with the given date count.
QByteArray encode(Form form, std::uint32_t modified);
// The record written when the dates are not at hand: every byte zero.
QByteArray zeros(Form form);

// Reads a short record (12 bytes or more), and the long part when 34 bytes or more are there;
// bytes past that are not looked at. 0, or kDamagedFork for fewer than 12 bytes (out is then
// default Fields).
int decode(QByteArrayView bytes, Fields& out);

}
