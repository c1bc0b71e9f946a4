#pragma once

#include "formats/ByteReader.h"
#include "formats/TembryDictionary.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// Operations on image-resource sections (a Photoshop file's, a JPEG's APP13 payload, a TIFF's
// tag 34377) and on the Photoshop file layout that leads to its section, all from bytes in
// memory. Every size a section or file declares is checked against what is left: a block that
// claims more is damage (ResultCodes::kDamagedFork), never cut and never read past.
//   file: "8BPS", 22 header bytes, colour-mode data after its u32 length, the image-resource
//   section after its u32 length
//   thumbnail (id 1036): format u32 (1 JPEG), width u32, height u32, 8 bytes, JPEG size u32,
//   4 bytes, the JPEG
class TembryPhotoshopClass {
public:
    static constexpr int kSectionEmpty = -810003;
    static constexpr int kNotPhotoshop = -9001;
    static constexpr int kNoThumbnail = -9002;
    static constexpr int kThumbnailNotJpeg = -9098;

    static constexpr std::uint16_t kResolutionResource = 1005;
    static constexpr std::uint16_t kAlphaNamesResource = 1006;
    static constexpr std::uint16_t kThumbnailResource = 1036;
    static constexpr std::uint16_t kClippingPathResource = 2999;

    // Replaces the first "8BIM" block of id (two bytes, high byte first) in section by one with
    // an empty name holding data, or appends one. Found by walking the blocks, so a block whose
    // signature is written in other letters is replaced too and none is added twice. 0; or
    // kDamagedFork (a block reaching past the end) or kParamErr, section unchanged.
    static int addIPTCtoImageResourceBlock(QByteArrayView id, QByteArray& section, QByteArrayView data);

    // Drops every "8BIM" block of id from section (found by walking the blocks); the other
    // blocks keep their bytes and order. 0, or kDamagedFork with section unchanged.
    static int removeImageResourceBlock(QByteArrayView id, QByteArray& section);

    // Keeps the section's "8BIM" 0x0425 block (the MD5 digest of the IPTC record that readers
    // compare with the record to tell a stale copy) true to iim: its data becomes the digest of
    // iim, or the block goes when iim is empty. A section without one gets none. 0, or
    // kDamagedFork with section unchanged.
    static constexpr std::uint16_t kIptcDigestResource = 0x0425;
    static int refreshIptcDigest(QByteArray& section, QByteArrayView iim);

    // The Photoshop file with the IPTC record as block 0x0404 and the URL as 0x040B of its
    // image-resource section, a block dropped when its data is empty (url null: the URL block
    // stays as it is); the section's length follows, every byte before and after the section
    // stays. changed false (out empty) when the section already says so. kNotPhotoshop, or
    // kDamagedFork for a file whose section or blocks do not add up.
    static int withIptc(QByteArrayView file, QByteArrayView record, const QByteArray* url, QByteArray& out,
                        bool& changed);

    // Every "8BIM" block's data by id into a fresh tags (the first of an id wins; keys only,
    // sortI stays empty). 0; kSectionEmpty for an empty section; kDamagedFork, tags empty,
    // when a block reaches past the end.
    static int GetTagsFromIRB(QByteArrayView section, TembryDictionary& tags);

    // From in's position, a section of length bytes holding blocks back to back: the data size
    // of the first "8BIM" block of id, in then standing at its data. 0 when the blocks end or
    // something other than a block follows; kDamagedFork when a block or length reaches past
    // the end.
    static std::int64_t s_Get8BIMResBlock(int id, ByteReader& in, std::int64_t length);

    // The JPEG of a thumbnail block's data. 0; kThumbnailNotJpeg; kDamagedFork when the data is
    // shorter than its fields or its JPEG size. jpeg is only set on 0.
    static int thumbnailJpeg(QByteArrayView data, QByteArray& jpeg);

    // A Photoshop file read by regions. kHeadBytes from its start and its size give where the
    // section's length field lies; those 4 bytes give where the section lies. 0, kNotPhotoshop,
    // or kDamagedFork for a cut header or a length past the end of the file.
    static constexpr std::int64_t kHeadBytes = 30;
    static int sectionLengthAt(QByteArrayView head, std::int64_t fileSize, std::int64_t& lengthAt);
    static int sectionPlace(QByteArrayView lengthField, std::int64_t lengthAt, std::int64_t fileSize,
                            std::int64_t& start, std::int64_t& length);
    // The same on a whole file in memory; section views into file.
    static int sectionOf(QByteArrayView file, QByteArrayView& section);
};
