/*
 * Collects directories of entries and turns them into TIFF bytes when bytes() is called. Until
 * then directories are known by index, so an entry or a next link may name one that is added
 * later; directoryAt() turns the indexes into offsets. The entry makers encode values in the
 * builder's byte order and add nothing themselves: their result has to be handed to directory() of
 * a builder of the same order.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>

// A TIFF structure built from directories of entries, in either byte order: directories
// follow the header in their order (or start further on), values too long for their entry
// follow the directories. An entry may point at another directory by its index.
class TiffBuilder {
public:
    struct Entry {
        std::uint16_t tag;
        std::uint16_t type;
        std::uint32_t count;
        QByteArray value;          // the value's bytes in the builder's order
        int directory = -1;        // >= 0: a LONG holding that directory's offset
        bool countSet = true;
    };

    // firstAt must be at least 8, the header's length: bytes() writes firstAt - 8 zeros, and that
    // subtraction is unsigned.
    explicit TiffBuilder(bool littleEndian, std::uint32_t firstAt = 8) : m_little(littleEndian), m_firstAt(firstAt) {}

    TiffBuilder& directory(QList<Entry> entries, int next = -1)
    {
        m_directories.append({std::move(entries), next});
        return *this;
    }

    QByteArray u16(std::uint32_t v) const { return number(v, 2); }
    QByteArray u32(std::uint32_t v) const { return number(v, 4); }
    // Bits that do not fit the width are dropped. 0x0102 in two bytes is 02 01 little-endian and
    // 01 02 big-endian.
    QByteArray number(std::uint64_t v, int width) const
    {
        QByteArray out(width, '\0');
        for (int i = 0; i < width; ++i)
            out[m_little ? i : width - 1 - i] = char((v >> (8 * i)) & 0xFF);
        return out;
    }

    Entry shorts(std::uint16_t tag, std::initializer_list<std::uint32_t> values) const
    {
        QByteArray bytes;
        for (std::uint32_t v : values)
            bytes += u16(v);
        return {tag, 3, std::uint32_t(values.size()), bytes};
    }
    Entry longs(std::uint16_t tag, std::initializer_list<std::uint32_t> values) const
    {
        QByteArray bytes;
        for (std::uint32_t v : values)
            bytes += u32(v);
        return {tag, 4, std::uint32_t(values.size()), bytes};
    }
    // A negative number passes the cast as two's complement: -1 is stored as 0xFFFFFFFF.
    Entry rational(std::uint16_t tag, std::int64_t numerator, std::int64_t denominator, bool isSigned = false) const
    {
        return {tag, std::uint16_t(isSigned ? 10 : 5), 1,
                u32(std::uint32_t(numerator)) + u32(std::uint32_t(denominator))};
    }
    // The count includes the closing NUL, so three characters are the longest text that fits in
    // the entry itself.
    Entry ascii(std::uint16_t tag, const QByteArray& text) const
    {
        const QByteArray withNul = text + '\0';
        return {tag, 2, std::uint32_t(withNul.size()), withNul};
    }
    // Count and bytes are taken as given and need not agree.
    Entry raw(std::uint16_t tag, std::uint16_t type, std::uint32_t count, const QByteArray& bytes) const
    {
        return {tag, type, count, bytes};
    }
    static Entry pointer(std::uint16_t tag, int directory) { return {tag, 4, 1, {}, directory}; }

    // Where directory i lies from the header's start.
    std::uint32_t directoryAt(int i) const
    {
        // A directory takes 2 bytes, 12 per entry and 4 more: after one of two entries at 8 the
        // next lies at 8 + 30 = 38. An index equal to the number of directories gives the end of
        // the last, where bytes() starts the data, so what bytes() writes has to match this sum.
        std::uint32_t at = m_firstAt;
        for (int d = 0; d < i; ++d)
            at += 2 + 12 * m_directories[d].entries.size() + 4;
        return at;
    }

    QByteArray bytes() const
    {
        QByteArray out = m_little ? QByteArray("II") : QByteArray("MM");
        out += u16(42) + u32(m_firstAt);
        out.append(QByteArray(m_firstAt - 8, '\0'));
        std::uint32_t dataAt = directoryAt(int(m_directories.size()));
        QByteArray data;
        for (const Directory& d : m_directories) {
            out += u16(std::uint32_t(d.entries.size()));
            for (const Entry& e : d.entries) {
                out += u16(e.tag) + u16(e.directory >= 0 ? 4 : e.type) + u32(e.count);
                if (e.directory >= 0) {
                    out += u32(directoryAt(e.directory));
                } else if (e.value.size() <= 4) {
                    out += e.value + QByteArray(4 - e.value.size(), '\0');
                } else {
                    out += u32(dataAt + std::uint32_t(data.size()));
                    data += e.value;
                    // The filler byte keeps the values at even distances from dataAt: after one of
                    // 7 bytes the next starts 8 further on. The count in the entry is not changed
                    // by it.
                    if (data.size() % 2)
                        data += '\0';
                }
            }
            out += u32(d.next >= 0 ? directoryAt(d.next) : 0);
        }
        return out + data;
    }

private:
    struct Directory {
        QList<Entry> entries;
        int next;
    };
    bool m_little;
    std::uint32_t m_firstAt;
    QList<Directory> m_directories;
};
