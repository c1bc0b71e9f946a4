#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

// Photoshop image resources (a JPEG's APP13 after its header, a Photoshop file's resource
// section), from bytes to values and back.
//   per block: signature "8BIM" (or another Photoshop signature), id u16, name as a Pascal
//   string padded to even length, size u32, data padded to even length
class PhotoshopResources {
public:
    struct Block {
        QByteArray signature;       // four bytes
        std::uint16_t id = 0;
        QByteArray name;
        QByteArray data;
        friend bool operator==(const Block&, const Block&) = default;
    };

    static constexpr std::uint16_t kIptcResource = 0x0404;
    static constexpr std::uint16_t kUrlResource = 0x040B;
    // What an APP13 segment holding image resources starts with.
    static QByteArrayView jpegHeader() { return QByteArrayView("Photoshop 3.0\0", 14); }

    // 0, or kDamagedFork (out then empty) for a block of an unknown signature, one cut short
    // or a size past the end. Zero bytes after the last block are padding.
    static int decode(QByteArrayView bytes, PhotoshopResources& out);
    QByteArray encode() const;

    const QList<Block>& blocks() const { return m_blocks; }
    void append(const Block& block) { m_blocks.append(block); }
    // The data of the first block of the id; empty, with found false, when there is none.
    QByteArray resource(std::uint16_t id, bool* found = nullptr) const;
    // Replaces the first block of the id (keeping its name) and drops the others; appends a
    // block when there is none.
    void setResource(std::uint16_t id, const QByteArray& data);
    // Drops every block of the id.
    void removeResource(std::uint16_t id);

    friend bool operator==(const PhotoshopResources&, const PhotoshopResources&) = default;

    // Where one block of a section lies, in offsets from the section's start.
    struct Place {
        qsizetype start = 0;            // its signature
        qsizetype dataStart = 0;
        qsizetype dataSize = 0;
        qsizetype end = 0;              // past its fill byte, when one is there
        std::uint16_t id = 0;
        bool imageResource = false;     // signed "8BIM"
    };
    // Walks a section as others write it, block by block by the sizes they declare: bytes that
    // begin no block (a header before the first, a fill byte missing or one too many) are passed
    // one by one, and signatures match in any letter case. 0, or kDamagedFork when a block's
    // header or data reaches past the end; places then holds the whole blocks before it.
    static int walk(QByteArrayView section, QList<Place>& places);

private:
    QList<Block> m_blocks;
};
