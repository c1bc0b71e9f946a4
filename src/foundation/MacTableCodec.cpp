/*
 * Builds a reverse map from text to bytes once, at construction, and converts in both directions
 * from then on. Decoding searches the table itself by width and byte value, while encoding looks
 * up ever shorter pieces of text in the map. Both walk their input from the left and put a
 * substitute where nothing matches, so neither reports failure. The two shared codecs are built on
 * first use.
 */
#include "foundation/MacTableCodec.h"

#include <algorithm>

using MacEncodingTables::Entry;

// Only a reference to the table is kept, so the table must outlive the codec.
MacTableCodec::MacTableCodec(const MacEncodingTables::Table& table)
    : m_table(table)
{
    for (std::size_t i = 0; i < table.count; ++i) {
        const Entry& entry = table.entries[i];
        const QString text = QString::fromUtf16(table.pool + entry.offset, entry.length);
        QByteArray bytes;
        if (entry.width == 2)
            bytes.append(static_cast<char>(entry.bytes >> 8));
        bytes.append(static_cast<char>(entry.bytes & 0xFF));
        // When several byte codes stand for the same text, the first entry in table order is the
        // one encode writes.
        if (!m_bytesOfText.contains(text))
            m_bytesOfText.insert(text, bytes);
        m_longestText = std::max<int>(m_longestText, entry.length);
    }
}

// The binary search needs the entries sorted by width first, then by byte value; an entry out of
// order could be missed.
const Entry* MacTableCodec::find(int width, int bytes) const
{
    const Entry* begin = m_table.entries;
    const Entry* end = m_table.entries + m_table.count;
    const Entry* found = std::lower_bound(begin, end, std::make_pair(width, bytes),
                                          [](const Entry& entry, const std::pair<int, int>& key) {
                                              return std::make_pair(int(entry.width), int(entry.bytes)) < key;
                                          });
    if (found == end || found->width != width || found->bytes != bytes)
        return nullptr;
    return found;
}

QString MacTableCodec::decode(QByteArrayView bytes) const
{
    QString text;
    text.reserve(bytes.size());
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const int first = static_cast<unsigned char>(bytes[pos]);
        const Entry* entry = find(1, first);
        int used = 1;
        // A pair is tried only when the single byte has no entry and a second byte is left. Bytes
        // 0x82 0xA0 are looked up as 0x82, then as 0x82A0.
        if (entry == nullptr && bytes.size() - pos >= 2) {
            entry = find(2, (first << 8) | static_cast<unsigned char>(bytes[pos + 1]));
            used = 2;
        }
        if (entry == nullptr) {
            text.append(QChar::ReplacementCharacter);
            // Only one byte is passed over, so the second byte of a failed pair gets its own try.
            ++pos;
            continue;
        }
        text.append(QStringView(m_table.pool + entry->offset, entry->length));
        pos += used;
    }
    return text;
}

QByteArray MacTableCodec::encode(QStringView text) const
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        bool matched = false;
        // Longest first: a Thai tone mark with its position variant is one byte.
        for (qsizetype length = std::min<qsizetype>(m_longestText, text.size() - pos); length > 0; --length) {
            const auto found = m_bytesOfText.constFind(text.mid(pos, length).toString());
            if (found != m_bytesOfText.constEnd()) {
                bytes.append(*found);
                pos += length;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        bytes.append('?');
        // A surrogate pair is skipped as one character and gives one "?", not two.
        pos += (text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()) ? 2 : 1;
    }
    return bytes;
}

const MacTableCodec& MacTableCodec::macThai()
{
    static const MacTableCodec codec(MacEncodingTables::kMacThai);
    return codec;
}

const MacTableCodec& MacTableCodec::macJapanese()
{
    static const MacTableCodec codec(MacEncodingTables::kMacJapanese);
    return codec;
}
