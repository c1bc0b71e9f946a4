#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <cstdint>

// A classic resource fork from bytes to resources and back.
//   header: data offset, map offset, data length, map length (u32 each); 240 bytes kept as read
//   data:   per resource a u32 length and its bytes
//   map:    header copy[16], next map[4], file ref[2], attributes u16, type list offset u16,
//           name list offset u16 (both from the map's start)
//   type list: count - 1, then per type: code[4], resources - 1, reference list offset (from
//           the type list)
//   reference: id i16, name offset u16 (0xFFFF none), attributes u8, data offset u24, handle[4]
//   name list: Pascal strings
// Damaged forks are refused with a result code; no length taken from the bytes is trusted, and
// no offset that points back into the header, the map header or the type list.
class ResourceForkCodec {
public:
    struct Resource {
        QByteArray type;            // four bytes
        std::int16_t id = 0;
        QByteArray name;            // Mac Roman bytes
        bool hasName = false;
        std::uint8_t attributes = 0;
        QByteArray data;
        friend bool operator==(const Resource&, const Resource&) = default;
    };

    // 0 (an empty byte array is an empty fork), or kBadResourceMap / kDamagedFork.
    static int decode(const QByteArray& bytes, ResourceForkCodec& out);
    // 0, or kAddResourceFailed (out untouched) when the layout cannot hold the fork: a fork
    // read with one body shared by many resources may be too big to write back.
    // An empty fork encodes to no bytes at all.
    int encode(QByteArray& out) const;

    bool isEmpty() const { return m_count == 0; }
    // Types in the order they were read or first added.
    QList<QByteArray> types() const;
    int count(const QByteArray& type) const;
    const Resource* at(const QByteArray& type, int index) const;      // index from 0
    const Resource* byId(const QByteArray& type, std::int16_t id) const;
    const Resource* byName(const QByteArray& type, const QByteArray& name) const;
    // Grouped by type, in the order of types().
    const QList<Resource>& resources() const;

    // 0; kAddResourceFailed when the type and id are taken or the layout could not hold it
    // (16 MB of data, 64 KB of map); kParamErr for a type that is not 4 bytes.
    int add(const Resource& resource);
    // 0, or kResourceNotFound; kAddResourceFailed when the result would not fit.
    int replace(const Resource& resource);
    // 0, or kResourceNotFound; kAddResourceFailed (nothing removed) when even the smaller
    // fork cannot be written.
    int remove(const QByteArray& type, std::int16_t id);

    friend bool operator==(const ResourceForkCodec& a, const ResourceForkCodec& b);

private:
    // The resources of one type, in map order, and where each id stands among them.
    struct Group {
        QByteArray type;
        QList<Resource> resources;
        QHash<std::int16_t, qsizetype> indexOfId;
    };
    // What the layout's offsets must hold, kept as resources come and go.
    struct Totals {
        qsizetype data = 0;         // lengths and bodies
        qsizetype names = 0;        // Pascal strings
        qsizetype resources = 0;
        qsizetype types = 0;
        bool fits() const;
    };
    static Totals totalsOf(const Resource& resource, int sign);
    const Group* groupOf(const QByteArray& type) const;
    void append(const Resource& resource);

    QList<Group> m_groups;
    QHash<QByteArray, qsizetype> m_groupIndex;
    Totals m_totals;
    qsizetype m_count = 0;
    mutable QList<Resource> m_flat;          // resources(), made when asked for
    mutable bool m_flatValid = true;
    QByteArray m_reserved = QByteArray(240, '\0');      // the system's and the application's header bytes
    std::uint16_t m_attributes = 0;
};
