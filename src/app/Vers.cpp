/*
 * Packs the program's version into a binary record at compile time and unpacks such records into
 * the texts and numbers of a Vers. Two BCD version bytes, a stage byte, a pre-release byte and a
 * two-byte region come first, then two texts, each behind its length byte. The program's own
 * record and one given by the caller go through the same read, which takes missing bytes as zero.
 */
#include "app/Vers.h"

#include "BuildInfo.h"
#include "formats/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace {

struct Stage {
    std::uint8_t code;
    const char* name;
};
constexpr Stage kStages[] = {
    {0x20, "Development"},
    {0x40, "Alpha"},
    {0x60, "Beta"},
    {0x80, "Released"},
};

constexpr std::uint8_t kReleased = 0x80;
constexpr qsizetype kFixedSize = 6;         // version, stage, pre-release level, region code

// Clamped to 0..9 so that a digit fits its four bits: a minor number of 12 is stored as 9 instead
// of spilling into its neighbour.
constexpr std::uint8_t bcdDigit(int value) { return std::uint8_t(value < 0 ? 0 : value > 9 ? 9 : value); }

// Room for the fixed fields and two texts of at most 255 bytes with their length bytes, so two
// appendText calls cannot overrun it.
struct Record {
    std::array<std::uint8_t, 6 + 2 * 256> bytes{};
    std::size_t size = 0;
};

// A length byte and the text's bytes, cut to 255.
constexpr void appendText(Record& r, std::initializer_list<std::string_view> parts)
{
    std::size_t length = 0;
    for (std::string_view part : parts)
        length += part.size();
    // From here on length counts the bytes still to write, so the cut may fall inside any part.
    length = length > 255 ? 255 : length;
    r.bytes[r.size++] = std::uint8_t(length);
    for (std::string_view part : parts)
        for (char c : part)
            if (length > 0) {
                r.bytes[r.size++] = std::uint8_t(c);
                --length;
            }
}

// A release record: stage "Released", pre-release level 0, region 0; the long version text
// is the program's name and its version.
constexpr Record kOwnRecord = [] {
    Record r;
    const int major = BuildInfo::kVersionMajor > 99 ? 99 : BuildInfo::kVersionMajor;
    // Two decimal digits share the byte: major 12 becomes 0x12, and anything above 99 is stored as
    // 99.
    r.bytes[0] = std::uint8_t((bcdDigit(major / 10) << 4) | bcdDigit(major % 10));
    r.bytes[1] = std::uint8_t((bcdDigit(BuildInfo::kVersionMinor) << 4) | bcdDigit(BuildInfo::kVersionPatch));
    r.bytes[2] = kReleased;
    // Set before the texts, because appendText writes at size.
    r.size = 6;                                             // pre-release level and region stay 0
    appendText(r, {BuildInfo::kVersion});
    appendText(r, {BuildInfo::kProgramName, " ", BuildInfo::kVersion});
    return r;
}();

}

// Any id other than 1 or 2 reads no record, so the fields keep their initial values.
Vers::Vers(int id) : versID(id)
{
    if (id == 1 || id == 2)
        read(ownRecord());
}

Vers::Vers(int id, QByteArrayView record) : versID(id)
{
    read(record);
}

// One digit from each half of the byte: 0x34 gives "3.4".
QString Vers::BCDToString(int value)
{
    return QString::number((value >> 4) & 0x0F) + QLatin1Char('.') + QString::number(value & 0x0F);
}

QByteArray Vers::ownRecord()
{
    // The length is passed explicitly because the record contains zero bytes, which would end a
    // plain C string.
    return QByteArray(reinterpret_cast<const char*>(kOwnRecord.bytes.data()), qsizetype(kOwnRecord.size));
}

void Vers::read(QByteArrayView record)
{
    const auto byteAt = [&](qsizetype at) -> int {
        // The cast keeps bytes from 0x80 up positive where char is signed; a length of 200 would
        // otherwise turn negative.
        return at < record.size() ? std::uint8_t(record[at]) : 0;
    };
    // A length byte may claim more than the record holds: take only what is there.
    const auto textAt = [&](qsizetype at) {
        const qsizetype length = byteAt(at);
        const qsizetype start = at + 1;
        if (start >= record.size())
            return QString();
        const qsizetype available = record.size() - start;
        return QString::fromLatin1(record.sliced(start, length < available ? length : available));
    };

    // The fixed fields, with what the record lacks of them read as zeros.
    QByteArray fixed = record.first(std::min<qsizetype>(record.size(), kFixedSize)).toByteArray();
    fixed.resize(kFixedSize, '\0');
    ByteReader in(fixed);
    const int major = in.u8();
    const int minor = in.u8();
    const int stage = in.u8();
    const int prerelease = in.u8();
    RegionCode = in.i16();
    majRevLevel = BCDToString(major);
    minRevLevel = BCDToString(minor);
    // The bytes enter as plain numbers: 0x02 and 0x34 give 2 * 100 + 52 = 252.
    Fullversnum = major * 100 + minor;
    // A stage code missing from the table leaves this text empty.
    DevStage.clear();
    for (const Stage& s : kStages)
        if (s.code == stage)
            DevStage = QString::fromLatin1(s.name);
    PrereleaseVersionLevel = QString::number(prerelease);
    VersionNumber = textAt(6);
    // The second text follows the first: with a first length of 5, its length byte is at 12. If
    // that lies past the end, the text is empty.
    VersionMessage = textAt(7 + byteAt(6));
}
