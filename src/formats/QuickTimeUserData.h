#pragma once

#include "formats/QuickTimeAtomTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

// QuickTime atoms and the text items of a movie's user data ('moov' > 'udta'), from bytes to
// values.
//   atom: size u32 (1: a u64 size follows the type; 0: up to the end of its container),
//         type four bytes, contents
//   text item ('©nam' and every type that starts with ©): per text, length u16, region
//         (language) code u16, that many bytes of text
// A 'udta' may end with a u32 0 instead of another atom.
class QuickTimeUserData {
public:
    struct AtomHeader {
        std::uint32_t type = 0;
        qint64 size = 0;            // header included
        int headerSize = 0;         // 8, or 16 with the 64-bit size
    };
    struct Text {
        std::uint32_t type = 0;     // the item's four bytes, '©' as Mac Roman 0xA9
        std::uint16_t region = 0;
        QByteArray bytes;
        friend bool operator==(const Text&, const Text&) = default;
    };

    static constexpr std::uint32_t kMovie = QuickTimeAtomType::kMovie;
    static constexpr std::uint32_t kUserData = QuickTimeAtomType::kUserData;
    static constexpr int kLongestHeader = 16;

    // The header of the atom that starts header (its first bytes, up to kLongestHeader) with
    // available bytes left in its container. 0, or kDamagedFork for a header cut short or a
    // size below the header or past available.
    static int readAtomHeader(QByteArrayView header, qint64 available, AtomHeader& out);

    // The texts of a whole file: 0 also when it holds no user data; kDamagedFork (out then
    // empty) when any atom on the way, at the top or inside the movie, is damaged or cut short.
    static int decode(QByteArrayView file, QuickTimeUserData& out);
    // The same for the contents of a 'moov' atom.
    static int decodeMovie(QByteArrayView movie, QuickTimeUserData& out);

    const QList<Text>& texts() const { return m_texts; }
    // Every text of type in region, joined by separator.
    QByteArray text(std::uint32_t type, std::uint16_t region, QByteArrayView separator) const;
    bool hasText(std::uint32_t type, std::uint16_t region) const;

    friend bool operator==(const QuickTimeUserData&, const QuickTimeUserData&) = default;

private:
    QList<Text> m_texts;
};
