// One table of damaged inputs run against every parser of stored layouts: each must answer its
// damage code - never success - and must not read outside the bytes (the tests run under ASan
// and UBSan, and every input sits in a heap block of exactly its size).
#include "formats/AppleDouble.h"
#include "formats/CatalogRecord.h"
#include "formats/ElfBuildId.h"
#include "formats/ExifReader.h"
#include "formats/EpsDocument.h"
#include "formats/GifInfo.h"
#include "formats/PngDensity.h"
#include "formats/JpegSpecial.h"
#include "formats/IconFamily.h"
#include "formats/PropertyListDictionary.h"
#include "formats/IptcRecord.h"
#include "formats/JpegIptc.h"
#include "formats/JpegSegments.h"
#include "formats/MacPaintImage.h"
#include "formats/PcxImage.h"
#include "formats/PermissionSets.h"
#include "formats/PhotoshopImage.h"
#include "formats/PhotoshopResources.h"
#include "formats/PickListText.h"
#include "formats/PictImage.h"
#include "formats/PnotRecord.h"
#include "formats/PropertyListString.h"
#include "formats/QuickTimeImage.h"
#include "formats/QuickTimeMovieAtom.h"
#include "formats/QuickTimeMovieHeader.h"
#include "formats/QuickTimeUserData.h"
#include "formats/QuickTimeUserDataList.h"
#include "formats/ResourceForkCodec.h"
#include "formats/ResultCodes.h"
#include "formats/SgiImage.h"
#include "formats/StyledTextRuns.h"
#include "formats/TembryPhotoshopClass.h"
#include "formats/TiffIptc.h"
#include "formats/VersRecord.h"

#include "formats/support/TiffBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A small byte builder of its own, so the layouts are not the parsers' reading of them.
class Bytes {
public:
    Bytes& u8(quint64 v) { return put(v, 1); }
    Bytes& u16(quint64 v) { return put(v, 2); }
    Bytes& u24(quint64 v) { return put(v, 3); }
    Bytes& u32(quint64 v) { return put(v, 4); }
    Bytes& u64(quint64 v) { return put(v, 8); }
    Bytes& raw(const QByteArray& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    Bytes& fill(qsizetype count, char c = '\0')
    {
        m_bytes += QByteArray(count, c);
        return *this;
    }
    qsizetype size() const { return m_bytes.size(); }
    // Lets a finished chain be returned as a QByteArray or passed to raw() of an outer builder,
    // which is how the nested layouts below are put together from the inside out.
    operator QByteArray() const { return m_bytes; }

private:
    // Appends the low width bytes of v, the most significant first, so u24(0x123456) gives 12 34
    // 56. Bits above the width are dropped without notice, so a size that has to fit a field is up
    // to the caller.
    Bytes& put(quint64 v, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            m_bytes += char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    QByteArray m_bytes;
};

// bytes with a big-endian value of width bytes written at at.
QByteArray patched(QByteArray bytes, qsizetype at, quint64 value, int width)
{
    // The array comes in by value, so a sample stays whole for the next row and two calls can be
    // nested to change two fields. The bytes from at to at + width must already be there, since a
    // patch is meant to keep the length. With value 13 and width 4 they become 00 00 00 0D.
    for (int i = 0; i < width; ++i)
        bytes[at + i] = char((value >> (8 * (width - 1 - i))) & 0xFF);
    return bytes;
}

constexpr quint64 kAllOnes32 = 0xFFFFFFFF;

// --- The valid samples and where their fields sit ----------------------------------------

// Finder info (entry 9) at 50, then the resource fork (entry 2) of four bytes at 82.
constexpr qsizetype kSidecarCountAt = 24;
// The head takes 4 + 4 + 16 + 2 = 26 bytes and an entry 12 (id, offset, length). The second entry
// therefore starts at 38, with its offset field at 42 and its length field at 46.
constexpr qsizetype kSidecarForkOffsetAt = 26 + 12 + 4;
constexpr qsizetype kSidecarForkLengthAt = 26 + 12 + 8;
// The fork ends with the last byte, 82 + 4 = 86. Any shorter cut thus loses bytes that an entry
// names, or part of the table itself, and has to be damage.
QByteArray sidecar()
{
    return Bytes()
        .u32(0x00051607).u32(0x00020000).raw("Mac OS X        ").u16(2)
        .u32(9).u32(50).u32(32)
        .u32(2).u32(82).u32(4)
        .raw(QByteArray("TEXTttxt").leftJustified(32, '\0'))
        .raw("fork");
}

// Data at 256 (one resource: "hello"), the map at 265: type list at 28, names at 50.
constexpr qsizetype kForkMapAt = 265;
// The list opens with a two-byte count, so the first type entry follows at + 2. That entry takes 8
// bytes (type, count, offset of its references), which puts the first reference at + 10, the very
// offset the entry states.
constexpr qsizetype kForkTypeListAt = kForkMapAt + 28;
constexpr qsizetype kForkTypeEntryAt = kForkTypeListAt + 2;
constexpr qsizetype kForkReferenceAt = kForkTypeListAt + 10;
QByteArray resourceFork()
{
    const QByteArray data = Bytes().u32(5).raw("hello");
    // Both counts in the type list are stored as one less than the number meant, so the zeros
    // stand for one type and one resource. The names start at 28 + 10 + 12 = 50, after the list
    // and its single 12-byte reference.
    const QByteArray map = Bytes()
        .fill(16).u32(0).u16(0).u16(0).u16(28).u16(50)     // header copy, next map, ref, attributes, lists
        .u16(0).raw("STR ").u16(0).u16(10)                 // one type of one resource
        .u16(128).u16(0).u8(0).u24(0).u32(0)               // id, name offset, attributes, data offset
        .u8(5).raw("greet");
    // The 16 header bytes and 240 of filling reach 256, where the data starts. The data is a
    // four-byte length and five letters, 9 bytes, and so the map begins at 265 as kForkMapAt says.
    return Bytes().u32(256).u32(256 + data.size()).u32(data.size()).u32(map.size()).fill(240).raw(data).raw(map);
}

// Each length counts its own 8-byte header too. One element of 64 bytes gives an element length of
// 72 and a family length of 80. The family length field sits at 4 and that of the first element at
// 12, which the table below relies on.
QByteArray iconFamilyOf(int elements, qsizetype dataSize)
{
    Bytes b;
    b.raw("icns").u32(8 + elements * (8 + dataSize));
    for (int i = 0; i < elements; ++i)
        b.raw("ics#").u32(8 + dataSize).fill(dataSize, '\xFF');
    return b;
}

// One object after the magic, the offset table (offset size 1), the trailer.
QByteArray propertyList(const QByteArray& object)
{
    Bytes b;
    b.raw("bplist00").raw(object);
    const qsizetype tableAt = b.size();
    // The first byte is the offset table, saying that object 0 starts at 8, right after the magic.
    // The trailer is the last 32 bytes: the object count lies 24 bytes before the end, the top
    // object 16 and the position of the table 8.
    return b.u8(8).fill(6).u8(1).u8(1).u64(1).u64(0).u64(tableAt);
}
// In the marker 0x57 the high half says ASCII string and the low half gives its length, the 7
// letters of "comment".
QByteArray commentList() { return propertyList(Bytes().u8(0x57).raw("comment")); }

QByteArray catalogRecord()
{
    // 2 + 2 + 4 + 4 + 132 = 144 bytes, exactly one record, so a single byte less is already too
    // short.
    return Bytes().u16(0x0010).u16(0xFF9C).u32(2).u32(1234).fill(132, '\x01');
}

QByteArray stylRun(quint32 start, int face)
{
    // A run takes 20 bytes: the start, line height, ascent, font, face with a filling byte, size
    // and three colour parts. Two runs after the two-byte count make 42 bytes, with the first
    // start at 2.
    return Bytes().u32(start).u16(12).u16(10).u16(3).u8(face).u8(0).u16(12).u16(0xFFFF).u16(0).u16(0);
}
QByteArray styl() { return Bytes().u16(2).raw(stylRun(0, 0)).raw(stylRun(5, 1)); }

// Version 1.2.3 released, region 3, the short and the long text.
constexpr qsizetype kVersShortLengthAt = 6;
QByteArray vers()
{
    return Bytes().u8(0x01).u8(0x23).u8(0x80).u8(0).u16(3).u8(5).raw("1.2.3").u8(12).raw("Tool \xA9 1.2.3");
}

// A dictionary of one string: objects 0 (the dictionary), 1 (key "K"), 2 (value "V").
constexpr qsizetype kDictionaryAt = 8;
QByteArray infoDictionary()
{
    Bytes b;
    // 0xD1 is a dictionary of one pair, followed by the numbers of its key and its value object.
    // With the dictionary at 8, the key lands at 11 and the value at 13, and these are the three
    // entries of the offset table at 15.
    b.raw("bplist00").u8(0xD1).u8(1).u8(2).u8(0x51).raw("K").u8(0x51).raw("V");
    const qsizetype tableAt = b.size();
    return b.u8(8).u8(11).u8(13).fill(6).u8(1).u8(1).u64(3).u64(0).u64(tableAt);
}
QByteArray infoDictionaryXml()
{
    // The second value is an integer. As the sample must decode without an error, a value that is
    // no string may not count as damage.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>K</key><string>V</string>"
           "<key>N</key><integer>5</integer></dict></plist>";
}

// A 64-bit little-endian ELF header, one PT_NOTE program header at 64 and the note at 120.
constexpr qsizetype kElfProgramOffsetAt = 32;
constexpr qsizetype kElfEntrySizeAt = 54;
constexpr qsizetype kElfCountAt = 56;
constexpr qsizetype kElfNoteSizeAt = 64 + 32;
// The ELF header takes 64 bytes and the one program header 56, so the note starts at 120. Its
// three words, "GNU" with the closing zero and 20 bytes of id make 36, the number in both size
// fields. The file ends there, at 156.
constexpr qsizetype kElfNoteAt = 120;
// Bytes writes big-endian only, so fields of the little-endian formats are made here and added
// with raw(). littleEndian(62, 2) gives 3E 00.
QByteArray littleEndian(quint64 v, int width)
{
    QByteArray out;
    for (int i = 0; i < width; ++i)
        out += char((v >> (8 * i)) & 0xFF);
    return out;
}
QByteArray elfFile()
{
    const auto le = littleEndian;
    return Bytes()
        .raw("\x7f" "ELF").u8(2).u8(1).u8(1).fill(9)
        .raw(le(3, 2)).raw(le(62, 2)).raw(le(1, 4)).raw(le(0, 8))     // type, machine, version, entry
        .raw(le(64, 8)).raw(le(0, 8)).raw(le(0, 4)).raw(le(64, 2))     // program and section headers, flags, size
        .raw(le(56, 2)).raw(le(1, 2)).raw(le(64, 2)).raw(le(0, 2)).raw(le(0, 2))
        .raw(le(4, 4)).raw(le(4, 4)).raw(le(kElfNoteAt, 8)).fill(16)   // PT_NOTE, flags, offset, addresses
        .raw(le(36, 8)).raw(le(36, 8)).raw(le(4, 8))                    // sizes, alignment
        .raw(le(4, 4)).raw(le(20, 4)).raw(le(3, 4)).raw(QByteArray("GNU", 4)).fill(20, '\x5a');
}
QByteArray elfPatched(QByteArray bytes, qsizetype at, quint64 value, int width)
{
    // Replaces as many bytes as it puts in, so the fields behind the patched one keep their
    // places.
    bytes.replace(at, width, littleEndian(value, width));
    return bytes;
}

// One dataset of 7 bytes; the Photoshop block of it (12 bytes, no pad); a JPEG whose one
// segment is an APP13 of 4 bytes; a movie whose user data holds one text.
QByteArray iptcRecord() { return Bytes().u8(0x1C).u8(2).u8(105).u16(7).raw("Harbour"); }
constexpr qsizetype kPhotoshopSizeAt = 8;
QByteArray photoshopResources()
{
    // Signature, id and an empty padded name take 4 + 2 + 2 bytes, which puts the size field at 8
    // and the dataset at 12. The whole block is 24 bytes, and the samples that wrap it count on
    // that.
    return Bytes().raw("8BIM").u16(0x0404).u16(0).u32(iptcRecord().size()).raw(iptcRecord());
}
// A segment's length counts its own two bytes, so 6 stands for the four letters. The field is at
// 4, after the two markers.
QByteArray jpegSegments() { return Bytes().u16(0xFFD8).u16(0xFFED).u16(6).raw("abcd").u16(0xFFDA); }
constexpr qsizetype kMovieUserDataAt = 8;
constexpr qsizetype kMovieItemAt = 16;
constexpr qsizetype kMovieTextLengthAt = 24;
QByteArray quickTimeMovie()
{
    // The item is 8 bytes of header, 4 of text length and language, and 7 of text, 19 in all.
    // Every atom in the chain opens with 8 bytes of size and type, so the user data is at 8, the
    // item at 16 and the text length at 24.
    const QByteArray item = Bytes().u32(8 + 4 + 7).u32(0xA96E616D).u16(7).u16(0).raw("Harbour");
    const QByteArray udta = Bytes().u32(8 + item.size()).raw("udta").raw(item);
    return Bytes().u32(8 + udta.size()).raw("moov").raw(udta);
}

// A JPEG whose one segment is an APP13 holding the Photoshop block of the dataset above.
constexpr qsizetype kJpegIptcSegmentLengthAt = 4;
// The segment data starts at 6, behind two markers and the length. The 14 bytes of signature, its
// closing zero included, come before the block, so the block's size is at 6 + 14 + 8 = 28. The
// dataset's length is at 35, three bytes into a dataset that follows the 12-byte block header.
constexpr qsizetype kJpegIptcBlockSizeAt = 6 + 14 + kPhotoshopSizeAt;
constexpr qsizetype kJpegIptcDatasetLengthAt = 6 + 14 + 12 + 3;
QByteArray jpegWithIptc()
{
    const QByteArray data = QByteArray("Photoshop 3.0\0", 14) + photoshopResources();
    return Bytes().u16(0xFFD8).u16(0xFFED).u16(2 + data.size()).raw(data).u16(0xFFDA);
}

// A Photoshop file cut after its image resources: the header, no colour-mode data, the
// section of the one block above.
constexpr qsizetype kPsdSectionModeLengthAt = 26;
constexpr qsizetype kPsdSectionLengthAt = 30;
constexpr qsizetype kPsdSectionBlockSizeAt = 34 + kPhotoshopSizeAt;
QByteArray photoshopSection()
{
    // The header is 4 + 2 + 6 + 2 + 4 + 4 + 2 + 2 = 26 bytes. The colour-mode length is at 26, the
    // length of the resources at 30 and the first block at 34.
    return Bytes().raw("8BPS").u16(1).fill(6).u16(3).u32(1).u32(1).u16(8).u16(3).u32(0)
        .u32(photoshopResources().size()).raw(photoshopResources());
}

// A big-endian TIFF whose one directory entry, tag 34377, points at the resources right after
// it: every byte is needed, so every cut is damage.
constexpr qsizetype kTiffCountAt = 8;
constexpr qsizetype kTiffEntryCountAt = 8 + 2 + 4;
constexpr qsizetype kTiffValueFieldAt = 8 + 2 + 8;
constexpr qsizetype kTiffValueAt = 8 + 2 + 12;
QByteArray tiffWithIptc()
{
    const QByteArray value = photoshopResources();
    // The entry starts at 10, after the count of directory entries: tag, type, value count at 14,
    // value field at 18. The 24 bytes of the value do not fit the four-byte field, so the field
    // holds their offset, 22. That is straight behind the entry, with no offset of a next
    // directory between.
    return Bytes().raw("MM").u16(42).u32(8).u16(1).u16(34377).u16(7).u32(value.size()).u32(8 + 2 + 12).raw(value);
}

// The user data of a movie as one item in the 64-bit size form, holding one text.
constexpr qsizetype kUserDataListWideSizeAt = 8;
QByteArray userDataList()
{
    // A 32-bit size of 1 says that the real size follows the type as 64 bits, so the header takes
    // 16 bytes. The size counts it: 16 + 4 + 7 = 27.
    return Bytes().u32(1).u32(0xA96E616D).u64(16 + 11).u16(7).u16(0).raw("Harbour");
}

// A 'moov' with a header, one track whose sample table holds a 32-bit and a 64-bit chunk
// offset table of one offset each, and user data; rebuilt with 36 bytes of user data, so it
// grows (or shrinks when its own user data is longer). The 'mdia' takes 68 bytes, the 'stbl' 52.
constexpr qsizetype kMovieAtomTrackAt = 8 + 16;
constexpr qsizetype kMovieAtomMediaAt = kMovieAtomTrackAt + 8;
constexpr qsizetype kMovieAtomInfoAt = kMovieAtomMediaAt + 8;
constexpr qsizetype kMovieAtomTableAt = kMovieAtomInfoAt + 8;
constexpr qsizetype kMovieAtomStcoAt = kMovieAtomTableAt + 8;
constexpr qsizetype kMovieAtomCo64At = kMovieAtomStcoAt + 20;
// The default of 4 makes the rebuilt atom 32 bytes longer, and 100 makes it 64 bytes shorter. A
// row can therefore ask for chunk offsets to move either way.
QByteArray movieAtom(qsizetype userDataSize = 4)
{
    // Inside both offset tables the count is 12 bytes from the start of the atom and the one
    // offset 16. The table below patches them by these distances.
    const QByteArray stco = Bytes().u32(20).raw("stco").u32(0).u32(1).u32(5000);
    const QByteArray co64 = Bytes().u32(24).raw("co64").u32(0).u32(1).u64(6000);
    const QByteArray stbl = Bytes().u32(8 + stco.size() + co64.size()).raw("stbl").raw(stco).raw(co64);
    const QByteArray minf = Bytes().u32(8 + stbl.size()).raw("minf").raw(stbl);
    const QByteArray mdia = Bytes().u32(8 + minf.size()).raw("mdia").raw(minf);
    const QByteArray trak = Bytes().u32(8 + mdia.size()).raw("trak").raw(mdia);
    const QByteArray udta = Bytes().u32(8 + userDataSize).raw("udta").fill(userDataSize);
    const QByteArray body = Bytes().u32(16).raw("mvhd").fill(8).raw(trak).raw(udta);
    return Bytes().u32(8 + body.size()).raw("moov").raw(body);
}

// A version 2 picture of 2 x 2 pixels: a clip region at 40, a long comment at 52, then an
// indexed pixel map of two colours at 60 (its colour table's size at 114, its rows unpacked:
// fewer than 8 bytes each), ended.
constexpr qsizetype kPictFrameAt = 2;
constexpr qsizetype kPictClipSizeAt = 42;
constexpr qsizetype kPictCommentAt = 52;
constexpr qsizetype kPictPixMapAt = 60;
constexpr qsizetype kPictBoundsAt = kPictPixMapAt + 4;
constexpr qsizetype kPictTableSizeAt = kPictPixMapAt + 54;
QByteArray pict()
{
    // Writes top, left, bottom and right of a 2 x 2 rectangle and hands the builder back. An
    // opcode can thus be added in the argument, before the rectangle, and rect(rect(b)) writes two
    // of them.
    const auto rect = [](Bytes& b) -> Bytes& { return b.u16(0).u16(0).u16(2).u16(2); };
    Bytes b;
    b.u16(0);
    rect(b).u16(0x0011).u16(0x02FF).u16(0x0C00).fill(24);
    rect(b.u16(0x0001).u16(10));
    b.u16(0x00A1).u16(100).u16(2).raw("ab");
    rect(b.u16(0x0098).u16(0x8002));
    // The word after the opcode, 0x8002, has its top bit set to mark a pixel map; the rest is the
    // row length of 2 bytes. After the bounds come the sizes and resolutions, here with 8 bits a
    // pixel.
    b.u16(0).u16(0).u32(0).u32(72 << 16).u32(72 << 16).u16(0).u16(8).u16(1).u16(8).u32(0).u32(0).u32(0);
    // The colour table's size is stored as one less than its entries, so 1 stands for two: index 0
    // is red and index 1 is blue.
    b.u32(0).u16(0).u16(1).u16(0).u16(0xFFFF).u16(0).u16(0).u16(1).u16(0).u16(0).u16(0xFFFF);
    // Source and destination rectangle, then the copy mode, then the pixels as indexes into the
    // table: 0 1 in the first row and 1 0 in the second.
    rect(rect(b)).u16(0).u8(0).u8(1).u8(1).u8(0);
    return b.u16(0x00FF);
}

// A Photoshop file of 2 x 1 RGB pixels, packed: the resolution resource, then the row lengths
// (one u16 per channel) at 68 and the rows.
constexpr qsizetype kPsdChannelsAt = 12;
constexpr qsizetype kPsdWidthAt = 18;
constexpr qsizetype kPsdModeLengthAt = 26;
constexpr qsizetype kPsdResourcesLengthAt = 30;
constexpr qsizetype kPsdLayersLengthAt = 62;
constexpr qsizetype kPsdRowLengthsAt = 68;
QByteArray photoshopImage()
{
    // The resolution block makes the resource section 12 + 16 = 28 bytes, so the layer length is
    // at 34 + 28 = 62. The compression word at 66 is followed by three row lengths of 2. In each
    // packed row 0xFF means that the next byte is used twice, which fills the width of 2.
    return Bytes()
        .raw("8BPS").u16(1).fill(6).u16(3).u32(1).u32(2).u16(8).u16(3)
        .u32(0)
        .u32(28).raw("8BIM").u16(0x03ED).u16(0).u32(16).u32(300 << 16).u16(1).u16(1).u32(300 << 16).u16(1).u16(1)
        .u32(0)
        .u16(1).u16(2).u16(2).u16(2)
        .u8(0xFF).u8(0x10).u8(0xFF).u8(0x20).u8(0xFF).u8(0x30);
}

// A QuickTime image file: the description of 2 x 1 raw 24-bit pixels, then their data.
constexpr qsizetype kQtifDescriptionAt = 8;
constexpr qsizetype kQtifDataAt = 8 + 86;
QByteArray quickTimeImage()
{
    // The description counts its own size field in its 86 bytes. From its start, the width is at
    // 32, the height at 34 and the data size at 44; the last is 6, for two pixels of three bytes.
    // The data atom follows at 8 + 86 = 94.
    return Bytes()
        .u32(8 + 86).raw("idsc")
        .u32(86).raw("raw ").fill(8).u16(0).u16(0).raw("appl").u32(0).u32(0).u16(2).u16(1)
        .u32(72 << 16).u32(72 << 16).u32(6).u16(1).fill(32).u16(24).u16(0xFFFF)
        .u32(8 + 6).raw("idat").raw("abcdef");
}

// A PCX of 4 x 2 pixels, 8-bit, coded: a run of four, then four literals, then the palette.
// No byte but the palette's marker is 0x0C, so a cut never finds one where it belongs.
constexpr qsizetype kPcxBytesPerLineAt = 66;
constexpr qsizetype kPcxDataAt = 128;
QByteArray pcxImage()
{
    const auto le = littleEndian;
    // The corners 0, 0 and 3, 1 are inclusive and so give 4 x 2 pixels. In the data 0xC4 is a run,
    // its low six bits the count 4 and the next byte the colour. Smaller bytes such as 1 to 4
    // stand for themselves.
    return Bytes()
        .u8(0x0A).u8(5).u8(1).u8(8).raw(le(0, 2)).raw(le(0, 2)).raw(le(3, 2)).raw(le(1, 2))
        .raw(le(72, 2)).raw(le(72, 2)).fill(48).u8(0).u8(1).raw(le(4, 2)).raw(le(1, 2)).fill(58)
        .u8(0xC4).u8(5).u8(1).u8(2).u8(3).u8(4)
        .u8(0x0C).fill(768, '\x20');
}

// An SGI picture of 2 x 2 grey pixels, run coded: the row offset and length tables, then a
// run row and a literal row.
constexpr qsizetype kSgiOffsetsAt = 512;
constexpr qsizetype kSgiLengthsAt = 520;
constexpr qsizetype kSgiRowsAt = 528;
QByteArray sgiImage()
{
    // Two offsets and two lengths of four bytes each follow the 512-byte header, so the rows start
    // at 528. In a row the low seven bits are a count. With the top bit set, as in 0x82, that many
    // literals follow; without it, as in 0x02, the next byte is repeated. A zero ends the row.
    return Bytes()
        .u16(474).u8(1).u8(1).u16(2).u16(2).u16(2).u16(1).fill(512 - 12)
        .u32(kSgiRowsAt).u32(kSgiRowsAt + 3).u32(3).u32(4)
        .u8(0x02).u8(7).u8(0)
        .u8(0x82).u8(1).u8(2).u8(0);
}

// A MacPaint document whose 720 rows are each one run of 72 white bytes.
QByteArray macPaintImage()
{
    Bytes b;
    b.u32(2).fill(508);
    for (int y = 0; y < 720; ++y)
        b.u8(257 - 72).u8(0);
    return b;
}

// A DOS EPS file: the header, eight bytes of PostScript, four of TIFF preview.
constexpr qsizetype kEpsPostScriptAt = 4;
constexpr qsizetype kEpsTiffLengthAt = 24;
QByteArray dosEps()
{
    const auto le = littleEndian;
    // The header is 30 bytes and ends in a checksum of 0xFFFF. The PostScript follows at 30 and
    // the preview at 38. The preview ends the file at 42, so a cut anywhere loses something the
    // header names.
    return Bytes().raw("\xC5\xD0\xD3\xC6").raw(le(30, 4)).raw(le(8, 4)).raw(le(0, 4)).raw(le(0, 4))
        .raw(le(38, 4)).raw(le(4, 4)).raw(le(0xFFFF, 2)).raw("%!PS-EPS").raw(QByteArray("II*\0", 4));
}
// An EPSI preview of 8 x 2 one-bit pixels ending at its last hex digit.
QByteArray epsiText()
{
    // The four numbers are width, height, depth and the count of text lines. Eight one-bit pixels
    // are one byte, so each line holds two hex digits. With no newline after the last digit, even
    // a cut of one byte reaches the pixels.
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 8 2\n%%BeginPreview: 8 2 1 2\n% 80\n% 01";
}

// A GIF of two frames of a 4 x 2 screen, the second drawn with a local table.
QByteArray gifFile()
{
    // The 0x80 in the screen's flags announces a global table of two colours, the six letters
    // after it. The second frame below sets the same bit for its own table. A reader has to step
    // over both to find the block that follows.
    QByteArray b("GIF89a\x04\x00\x02\x00\x80\x00\x00" "abcdef", 19);
    b += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    b += QByteArray("\x2C\x00\x00\x00\x00\x04\x00\x02\x00\x00\x02\x02\x4C\x01\x00", 15);
    b += QByteArray("\x2C\x00\x00\x00\x00\x04\x00\x02\x00\x80" "ABCDEF" "\x02\x01\x00\x00", 20);
    return b + ";";
}

// A PNG's chunks up to its density: the header of a 2 x 1 picture, then pHYs at 300 dpi. The
// CRCs are not read.
constexpr qsizetype kPngHeaderLengthAt = 8;
constexpr qsizetype kPngDensityLengthAt = 8 + 25;
QByteArray pngHead()
{
    // The header chunk takes 25 bytes: length, type, 13 of data and the check value. With the 8 of
    // the signature, the density chunk starts at 33. Its 0x2E23 is 11811 pixels per metre, and
    // 11811 * 0.0254 gives 300 per inch.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray("\x00\x00\x00\x0DIHDR\x00\x00\x00\x02\x00\x00\x00\x01\x08\x02\x00\x00\x00"
                                                     "CRC!", 25)
        + QByteArray("\x00\x00\x00\x09pHYs\x00\x00\x2E\x23\x00\x00\x2E\x23\x01" "CRC!", 21);
}

// A JPEG's segments up to its scan: JFIF at 72 dpi, a frame of 8 x 4 grey.
QByteArray jpegHead()
{
    // The first segment ends at 20. The frame after it has length 11 and states 4 lines before 8
    // samples. The closing scan marker stands alone, with no length or data.
    return QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x01\x00\x48\x00\x48\x00\x00"
                      "\xFF\xC0\x00\x0B\x08\x00\x04\x00\x08\x01\x01\x11\x00\xFF\xDA", 35);
}

// --- The parsers --------------------------------------------------------------------------

// A camera's EXIF block, big-endian: directory 0 at 8 with Make (at an offset) and the EXIF
// pointer, the EXIF directory with ExposureTime; the values last, the rational at the end.
constexpr qsizetype kExifMakeCountAt = 8 + 2 + 4;
constexpr qsizetype kExifPointerValueAt = 8 + 2 + 12 + 8;
QByteArray exifBlock()
{
    TiffBuilder b(false);
    // An entry takes 12 bytes, so the second one starts at 22 and its value field is at 30.
    // "Maker" with its closing zero is 6 bytes, too long for a value field, which is why it is
    // kept at an offset.
    b.directory({b.ascii(271, "Maker"), TiffBuilder::pointer(34665, 1)}).directory({b.rational(33434, 1, 125)});
    return b.bytes();
}

// What one run of a parser came to. Each parser has its own idea of an untouched or emptied
// output, so its adapter judges that itself and the test needs only these two values.
struct Answer {
    int code = 0;
    bool nothingKept = true;    // the caller's value holds nothing of the damaged bytes
};

// A movie whose header follows its user data: version 0, time scale 600, poster at 900.
constexpr qsizetype kMovieHeaderAt = 8 + 12;
QByteArray movieWithHeader()
{
    const QByteArray udta = Bytes().u32(12).raw("udta").fill(4);
    // The user data takes 12 bytes, so this atom starts at 20. It counts 108 bytes, its own header
    // included; the time scale is 20 bytes into it and the poster time 88, far enough apart for a
    // short header to hold the first without the second.
    const QByteArray mvhd = Bytes().u32(108).raw("mvhd").u32(0).u32(0).u32(0).u32(600).u32(1800).u32(0x10000).u16(0x100)
                                .fill(10).fill(36).u32(0).u32(0).u32(900).fill(12).u32(2);
    return Bytes().u32(8 + udta.size() + mvhd.size()).raw("moov").raw(udta).raw(mvhd);
}

// The picture decoders' answer: the stale picture the caller holds stays as it was.
template <int (*decode)(QByteArrayView, const ImageBudget&, QImage&)>
Answer pictureAnswer(const QByteArray& bytes)
{
    QImage out(1, 1, QImage::Format_RGB32);
    out.fill(qRgb(1, 2, 3));
    const int code = decode(bytes, ImageBudget::ofBytes(64 * 1024 * 1024), out);
    return Answer{code, out.size() == QSize(1, 1) && out.pixel(0, 0) == qRgb(1, 2, 3)};
}

// Describes one parser to the table. The sample must decode without an error, or its damaged
// copies prove nothing.
struct Parser {
    std::string name;
    // A plain function pointer, so the lambdas below may not capture anything; the bytes are all
    // they get.
    Answer (*decode)(const QByteArray& bytes);
    QByteArray sample;
    // The header cut row takes one byte less than this, so it must be at least 1. Where it is 1,
    // that cut has no bytes and is judged by emptyIsNothing like the empty row.
    qsizetype headerSize;                  // bytes before the first length or offset is known
    // Any one of these codes is accepted for any damaged input of the parser. The rows do not say
    // which of them they expect.
    std::vector<int> damageCodes;
    bool emptyIsNothing = false;           // no bytes at all is a valid "none"
    bool cutsAreWhole = false;             // text rows: every cut is still whole text
};

const std::vector<Parser>& parsers()
{
    // Built once, on the first call, and kept. References into it, such as those parserNamed()
    // returns, therefore stay valid.
    static const std::vector<Parser> all = {
        {"AppleDouble",
         [](const QByteArray& b) {
             AppleDouble out;
             // The output gets a value before the call. An answer equal to a fresh object then
             // shows that decode() cleared it, which an output that was empty from the start could
             // not show. Most adapters below do the same.
             out.setResourceFork("stale");
             const int code = AppleDouble::decode(b, out);
             return Answer{code, out == AppleDouble()};
         },
         sidecar(), 26, {ResultCodes::kDamagedFork}},
        // No bytes is a fork without resources (documented: a file without a fork).
        {"ResourceForkCodec",
         [](const QByteArray& b) {
             ResourceForkCodec out;
             out.add({"stal", 1, {}, false, 0, "e"});
             const int code = ResourceForkCodec::decode(b, out);
             return Answer{code, out.isEmpty()};
         },
         resourceFork(), 16, {ResultCodes::kDamagedFork, ResultCodes::kBadResourceMap}, true},
        {"IconFamily",
         [](const QByteArray& b) {
             IconFamily out;
             out.setElement("stal", "e");
             const int code = IconFamily::decode(b, out);
             return Answer{code, out.elements().isEmpty()};
         },
         iconFamilyOf(1, 64), 8, {ResultCodes::kDamagedFork}},
        {"PropertyListString",
         [](const QByteArray& b) {
             // Here damage must leave the caller's text as it was, the opposite of the parsers
             // that empty their output.
             QString text = "stale";
             const int code = PropertyListString::decode(b, text);
             return Answer{code, text == "stale"};
         },
         commentList(), 8, {ResultCodes::kDamagedFork}},
        {"VersRecord",
         [](const QByteArray& b) {
             VersRecord::Fields out;
             out.longVersion = "stale";
             const int code = VersRecord::decode(b, out);
             return Answer{code, out == VersRecord::Fields()};
         },
         vers(), 7, {ResultCodes::kDamagedFork}},
        // A pick list of one entry, one character of four bytes: every shorter cut ends inside
        // it. No bytes are a list without entries.
        {"PickListText",
         [](const QByteArray& b) {
             QString whole = "stale";
             QStringList entries{"stale"};
             const int code = PickListText::decode(b, whole, entries);
             // With damaged bytes both outputs keep their old values. With no bytes the text turns
             // empty, while the entries are still expected to be as they were.
             const QString left = code == 0 && b.isEmpty() ? QString() : QStringLiteral("stale");
             return Answer{code, whole == left && entries == QStringList{"stale"}};
         },
         QByteArray("\xF0\x9F\x93\x8C"), 1, {ResultCodes::kDamagedFork}, true},
        // The short preview record: every longer record begins with one.
        {"PnotRecord",
         [](const QByteArray& b) {
             PnotRecord::Fields out;
             out.smallId = 7;
             const int code = PnotRecord::decode(b, out);
             return Answer{code, out == PnotRecord::Fields()};
         },
         PnotRecord::encode(PnotRecord::Form::Short, 0x01020304), PnotRecord::kShortSize, {ResultCodes::kDamagedFork}},
        {"PropertyListDictionary",
         [](const QByteArray& b) {
             QHash<QString, QString> out{{"stale", "e"}};
             const int code = PropertyListDictionary::decode(b, out);
             return Answer{code, out.isEmpty()};
         },
         infoDictionary(), 8, {ResultCodes::kDamagedFork}},
        {"PropertyListDictionaryXml",
         [](const QByteArray& b) {
             // The same decode() as in the row before, which has to tell the two forms apart by
             // the bytes. A row of its own gives the XML form its own sample, cuts and damage.
             QHash<QString, QString> out{{"stale", "e"}};
             const int code = PropertyListDictionary::decode(b, out);
             return Answer{code, out.isEmpty()};
         },
         infoDictionaryXml(), 45, {ResultCodes::kDamagedFork}},
        {"ElfBuildId",
         [](const QByteArray& b) {
             QByteArray id = "stale";
             const int code = ElfBuildId::decode(QByteArrayView(b), id);
             return Answer{code, id.isEmpty()};
         },
         elfFile(), 64, {ResultCodes::kDamagedFork}},
        {"CatalogRecord",
         [](const QByteArray& b) {
             CatalogRecord out;
             out.setNodeID(7);
             const int code = CatalogRecord::decode(b, out);
             return Answer{code, out == CatalogRecord()};
         },
         catalogRecord(), CatalogRecord::kSize, {ResultCodes::kDamagedFork}},
        // No bytes are a record without datasets.
        {"IptcRecord",
         [](const QByteArray& b) {
             IptcRecord out;
             out.append({2, 5, "stale"});
             const int code = IptcRecord::decode(b, out);
             return Answer{code, out.isEmpty()};
         },
         iptcRecord(), 5, {ResultCodes::kDamagedFork}, true},
        {"PhotoshopResources",
         [](const QByteArray& b) {
             PhotoshopResources out;
             out.append({"8BIM", 1, {}, "stale"});
             const int code = PhotoshopResources::decode(b, out);
             return Answer{code, out.blocks().isEmpty()};
         },
         photoshopResources(), 12, {ResultCodes::kDamagedFork}, true},
        {"JpegSegments",
         [](const QByteArray& b) {
             JpegSegments out;
             const int code = JpegSegments::decode(b, out);
             return Answer{code, out.segments().isEmpty() && out.scan().isEmpty()};
         },
         jpegSegments(), 4, {ResultCodes::kDamagedFork}},
        // No bytes are a file without atoms.
        {"QuickTimeUserData",
         [](const QByteArray& b) {
             QuickTimeUserData out;
             const int code = QuickTimeUserData::decode(b, out);
             return Answer{code, out.texts().isEmpty()};
         },
         quickTimeMovie(), 8, {ResultCodes::kDamagedFork}, true},
        // No bytes are a user data without items.
        {"QuickTimeUserDataList",
         [](const QByteArray& b) {
             QuickTimeUserDataList out;
             out.appendText(0xA96E616D, 0, "stale");
             const int code = QuickTimeUserDataList::decode(b, out);
             // The list is checked from both sides: no items to read, and nothing that a later
             // encode() would write back.
             return Answer{code, out.items().isEmpty() && out.encode().isEmpty()};
         },
         userDataList(), 16, {ResultCodes::kDamagedFork}, true},
        // The movie stood first in its file; its new user data is 32 bytes longer.
        {"QuickTimeMovieAtom",
         [](const QByteArray& b) {
             QByteArray out = "stale";
             const int code = QuickTimeMovieAtom::rebuild(b, b.size(), QByteArray(36, '\0'), out);
             return Answer{code, out.isEmpty()};
         },
         movieAtom(), 8, {ResultCodes::kDamagedFork, QuickTimeMovieAtom::kChunkOffsetOverflow}},
        {"QuickTimeMovieHeader",
         [](const QByteArray& b) {
             QuickTimeMovieHeader out;
             out.timeScale = 7;
             const int code = QuickTimeMovieHeader::decode(b, out);
             return Answer{code, out.timeScale == 0 && out.posterTime == 0};
         },
         movieWithHeader(), 8, {ResultCodes::kDamagedFork}},
        {"JpegIptc",
         [](const QByteArray& b) {
             IptcRecord out;
             // Starts as true so that damage has to turn it false; the same is done for TiffIptc
             // below.
             bool present = true;
             const int code = JpegIptc::read(b, out, present);
             return Answer{code, out.isEmpty() && !present};
         },
         jpegWithIptc(), 6, {ResultCodes::kDamagedFork}},
        // The section found in the file, then walked block by block.
        {"PhotoshopResourceSection",
         [](const QByteArray& b) {
             QByteArrayView section = "stale";
             TembryDictionary tags;
             const int fileCode = TembryPhotoshopClass::sectionOf(b, section);
             // A failure here ends the run, as there is no section to walk. It must also have
             // emptied the stale view, so that a caller who missed the code has nothing to read.
             // If the section is found, the answer is that of the walk, and the tags must be empty
             // on damage.
             if (fileCode != 0)
                 return Answer{fileCode, section.isEmpty()};
             const int code = TembryPhotoshopClass::GetTagsFromIRB(section, tags);
             return Answer{code, tags.count() == 0};
         },
         photoshopSection(), 34, {ResultCodes::kDamagedFork}},
        // The region reader refuses what lies outside the bytes, so a read past them fails.
        {"TiffIptc",
         [](const QByteArray& b) {
             const TiffIptc::Fetch fetch = [&b](qint64 offset, qint64 length, QByteArray& out) {
                 // The room left is compared as b.size() - offset, which cannot overflow once
                 // offset is known to lie between 0 and the size. A sum of offset and length
                 // could. In a file of 46 bytes, offset 22 leaves room for 24 and a request for
                 // more is refused.
                 if (offset < 0 || length < 0 || offset > b.size() || length > b.size() - offset)
                     return ResultCodes::kIOError;
                 out = b.mid(offset, length);
                 return 0;
             };
             IptcRecord out;
             QByteArray url;
             bool present = true;
             const int code = TiffIptc::read(fetch, b.size(), out, url, present);
             return Answer{code, out.isEmpty() && url.isEmpty() && !present};
         },
         tiffWithIptc(), 8, {ResultCodes::kDamagedFork}},
        // The fork's length from a sidecar's head alone, as a folder-size walk reads it.
        {"AppleDoubleForkLength",
         [](const QByteArray& b) {
             // Starts as 7, a length the sample does not have, so a refusal has to set it to 0.
             // The function gets the first bytes and the full size apart. The size lets it tell
             // that a fork ends past the file without seeing the fork.
             std::uint32_t length = 7;
             const int code = AppleDouble::resourceForkLength(
                 QByteArrayView(b).first(std::min<qsizetype>(b.size(), AppleDouble::kLongestHeader)), b.size(), length);
             return Answer{code, length == 0};
         },
         sidecar(), 26, {ResultCodes::kDamagedFork}},
        {"EpsDocument",
         [](const QByteArray& b) {
             EpsDocument::Parts out;
             const int code = EpsDocument::split(b, out);
             return Answer{code, out.postScript.isNull() && out.tiffPreview.isNull()};
         },
         dosEps(), 30, {ResultCodes::kDamagedFork}},
        // A cut before the preview's line leaves a document without one; a size past what a
        // picture can hold is refused before anything is allocated.
        {"EpsiPreview",
         [](const QByteArray& b) {
             QImage out;
             const int code = EpsDocument::epsiPreview(b, ImageBudget(), out);
             return Answer{code, out.isNull()};
         },
         epsiText(), 45, {ResultCodes::kDamagedFork, ResultCodes::kResourceNotFound, ResultCodes::kOutOfMemory}},
        // What came before the damage is kept, and nothing more: never a frame the bytes lack.
        {"GifInfo",
         [](const QByteArray& b) {
             GifInfo out;
             const int code = GifInfo::read(b, out);
             // The sample has two frames, so a count above that would be made up. A file that is
             // no GIF at all must not leave a width either.
             return Answer{code, out.frames <= 2 && (code != GifInfo::kNotGif || out.width == 0)};
         },
         gifFile(), 13, {ResultCodes::kDamagedFork, GifInfo::kNotGif}},
        // A head cut short never reads as a file that states no density.
        {"PngDensity",
         [](const QByteArray& b) {
             PngDensity out;
             const int code = PngDensity::read(b, out);
             // An answer of 0 counts only with the density the sample states, and a damage code
             // only if found stayed false.
             return Answer{code, code == 0 ? out.perMetre() && out.x == 11811 : !out.found};
         },
         pngHead(), 16, {ResultCodes::kDamagedFork, PngDensity::kNotPng}},
        {"JpegSpecial",
         [](const QByteArray& b) {
             JpegSpecial out;
             const int code = JpegSpecial::read(b, out);
             // Damage after the frame may leave its facts in place, but then they must be the
             // right ones, 4 lines and 8 samples. Half a frame is no valid answer.
             return Answer{code, !out.frame || (out.lines == 4 && out.samples == 8)};
         },
         jpegHead(), 4, {ResultCodes::kDamagedFork, JpegSpecial::kNotJpeg}},
        {"PcxImage",
         [](const QByteArray& b) {
             QImage out;
             const int code = PcxImage::decode(b, ImageBudget(), out);
             return Answer{code, out.isNull()};
         },
         pcxImage(), 128, {ResultCodes::kDamagedFork}},
        {"SgiImage",
         [](const QByteArray& b) {
             QImage out;
             const int code = SgiImage::decode(b, ImageBudget(), out);
             return Answer{code, out.isNull()};
         },
         sgiImage(), 512, {ResultCodes::kDamagedFork}},
        {"MacPaintImage",
         [](const QByteArray& b) {
             QImage out;
             const int code = MacPaintImage::decode(b, ImageBudget(), out);
             return Answer{code, out.isNull()};
         },
         macPaintImage(), 512, {ResultCodes::kDamagedFork}},
        // The runs there whole are kept by design (a cut resource styles what it reaches).
        {"StyledTextRuns",
         [](const QByteArray& b) {
             StyledTextRuns out;
             // The second value is fixed, so for this parser the test checks the code alone.
             return Answer{StyledTextRuns::decode(b, out), true};
         },
         styl(), 2, {ResultCodes::kDamagedFork}},
        // A size beyond the budget is damage too: no file of the declared size is there.
        {"PictImage", pictureAnswer<&PictImage::decode>, pict(), 14,
         {ResultCodes::kDamagedFork, ResultCodes::kOutOfMemory}},
        {"PhotoshopImage", pictureAnswer<&PhotoshopImage::decode>, photoshopImage(), 26,
         {ResultCodes::kDamagedFork, ResultCodes::kOutOfMemory}},
        {"QuickTimeImage", pictureAnswer<&QuickTimeImage::decode>, quickTimeImage(), 8,
         {ResultCodes::kDamagedFork, ResultCodes::kOutOfMemory}},
        // Any cut of the sets is sets; what is no UTF-8 text is damage.
        {"PermissionSets",
         [](const QByteArray& b) {
             QStringList out = {"stale"};
             const int code = PermissionSets::decode(b, out);
             // Success may fill the list, and a damage code must have emptied the stale entry.
             return Answer{code, code == 0 || out.isEmpty()};
         },
         QByteArray("Web\twww\tstaff\t6\t4\t4\t1\tWeb  (O: www)\t\t\r"), 1, {ResultCodes::kDamagedFork}, true, true},
        {"ExifReader",
         [](const QByteArray& b) {
             ExifFacts facts;
             QByteArray irb = "stale";
             const int code = ExifReader::MgetEXIF(b, true, facts, irb);
             // The facts must be unset, while the second output has to keep its old bytes.
             return Answer{code, !facts.SDMake && !facts.SDResolutionunit && !facts.SDExposuretime && irb == "stale"};
         },
         exifBlock(), 8, {ResultCodes::kDamagedFork}},
    };
    return all;
}

// --- The table ----------------------------------------------------------------------------

struct Case {
    // One row of the table and one test. The parser must be a name from parsers(), and the row's
    // text becomes part of the test's name. All the inputs are run within that one test.
    std::string parser;
    std::string row;
    std::vector<QByteArray> inputs;
};

// GoogleTest finds this function through the type of its argument and uses it to show the
// parameter. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.parser << " / " << c.row;
}

const Parser& parserNamed(const std::string& name)
{
    for (const Parser& parser : parsers())
        if (parser.name == name)
            return parser;
    // A misspelt name in the table stops the run here, where otherwise the row would test nothing.
    std::abort();
}

std::vector<Case> table()
{
    std::vector<Case> cases;
    // The damage every layout can meet: too few bytes.
    for (const Parser& p : parsers()) {
        const QByteArray& s = p.sample;
        // This row comes before the check below, as no bytes at all is a question for each parser,
        // even one that takes any cut as whole text.
        cases.push_back({p.name, "empty", {QByteArray()}});
        if (p.cutsAreWhole)
            continue;
        cases.push_back({p.name, "one byte", {s.left(1)}});
        cases.push_back({p.name, "header cut", {s.left(p.headerSize - 1)}});
        cases.push_back({p.name, "truncated by one byte", {s.left(s.size() - 1)}});
        std::vector<QByteArray> cuts;
        // Starts at 1, as the empty input has a row of its own, and stops one byte before the
        // whole sample, which is valid. All cuts share one row, or the MacPaint sample alone would
        // add 1951 tests.
        for (qsizetype n = 1; n < s.size(); ++n)
            cuts.push_back(s.left(n));
        cases.push_back({p.name, "every shorter cut", cuts});
    }

    // Lengths past the end (0xFFFFFFFF), counts far beyond the bytes, offsets pointing
    // backwards or into the structure that holds them.
    const QByteArray ad = sidecar();
    // Both entry points read the same table of entries, so they have to refuse the same damage.
    for (const char* name : {"AppleDouble", "AppleDoubleForkLength"}) {
        cases.push_back({name, "length field past the end", {patched(ad, kSidecarForkLengthAt, kAllOnes32, 4)}});
        cases.push_back({name, "offset past the end", {patched(ad, kSidecarForkOffsetAt, kAllOnes32, 4)}});
        cases.push_back({name, "count huge", {patched(ad, kSidecarCountAt, 0xFFFF, 2)}});
        // Offset 0 is the magic and 26 the first entry. Both lie inside the file, so a check
        // against its end alone would let them pass.
        cases.push_back({name, "offset into the header",
                         {patched(ad, kSidecarForkOffsetAt, 0, 4), patched(ad, kSidecarForkOffsetAt, 26, 4)}});
    }

    const QByteArray rf = resourceFork();
    // Three different lengths: that of the data at 8, of the map at 12, and of the single resource
    // at 256.
    cases.push_back({"ResourceForkCodec", "length field past the end",
                     {patched(rf, 8, kAllOnes32, 4), patched(rf, 12, kAllOnes32, 4), patched(rf, 256, kAllOnes32, 4)}});
    // 0xFFFE stands for 65535 because the counts are stored as one less. 0xFFFF would be the form
    // of an empty list.
    cases.push_back({"ResourceForkCodec", "count huge",
                     {patched(rf, kForkTypeListAt, 0xFFFE, 2), patched(rf, kForkTypeEntryAt + 4, 0xFFFE, 2)}});
    cases.push_back({"ResourceForkCodec", "offset into the header", {patched(rf, 4, 0, 4), patched(rf, 0, 4, 4)}});
    cases.push_back({"ResourceForkCodec", "type list back in the map header", {patched(rf, kForkMapAt + 24, 0, 2)}});
    // The type list takes 10 bytes from its count on, so references at 2 or 0 would be read out of
    // the list itself.
    cases.push_back({"ResourceForkCodec", "reference list inside the type list",
                     {patched(rf, kForkTypeEntryAt + 6, 2, 2), patched(rf, kForkTypeEntryAt + 6, 0, 2)}});
    cases.push_back({"ResourceForkCodec", "name offset past the map", {patched(rf, kForkReferenceAt + 2, 0x7FFF, 2)}});
    cases.push_back({"ResourceForkCodec", "data offset past the data", {patched(rf, kForkReferenceAt + 5, 0xFFFFFF, 3)}});

    const QByteArray icns = iconFamilyOf(1, 64);
    cases.push_back({"IconFamily", "length field past the end", {patched(icns, 4, kAllOnes32, 4), patched(icns, 12, kAllOnes32, 4)}});
    // The lengths are all right here, 8 + 1025 * 8 = 8208 bytes, so comparing them with the file
    // does not catch this one.
    cases.push_back({"IconFamily", "count huge", {iconFamilyOf(1025, 0)}});
    // An element shorter than its own 8-byte header would point the next step back into itself,
    // and with 0 a walk would stay where it is. The last input does the same to the length of the
    // family.
    cases.push_back({"IconFamily", "element length into itself",
                     {patched(icns, 12, 0, 4), patched(icns, 12, 4, 4), patched(icns, 12, 7, 4), patched(icns, 4, 4, 4)}});

    const QByteArray plist = commentList();
    // The table is a single byte right before the 32-byte trailer.
    const qsizetype tableAt = plist.size() - 32 - 1;
    // The low half F of a marker says that the length follows as an integer; 0x12 opens one of
    // four bytes. The second input moves the offset table itself past the end.
    cases.push_back({"PropertyListString", "length field past the end",
                     {propertyList(Bytes().u8(0x5F).u8(0x12).u32(kAllOnes32).raw("comment")),
                      patched(plist, plist.size() - 8, ~quint64(0), 8)}});
    // 0x13 opens an integer of eight bytes. In the 0x6F string the length counts units of two
    // bytes, so 0x7FFFFFFF of them are 0xFFFFFFFE bytes, more than a signed 32-bit number holds.
    cases.push_back({"PropertyListString", "count huge",
                     {propertyList(Bytes().u8(0x5F).u8(0x13).u64(~quint64(0)).raw("comment")),
                      propertyList(Bytes().u8(0x6F).u8(0x12).u32(0x7FFFFFFF).raw("comment"))}});
    // Object offset 0 is the magic, and its first letter, 0x62, reads as the marker of a two-unit
    // string. The marker alone therefore does not show the damage; the offset has to be checked
    // against where objects can start.
    cases.push_back({"PropertyListString", "offset into itself",
                     {patched(plist, plist.size() - 8, 0, 8), patched(plist, tableAt, quint64(tableAt), 1),
                      patched(plist, tableAt, 0, 1)}});
    cases.push_back({"PropertyListString", "top object past the count", {patched(plist, plist.size() - 16, 5, 8)}});

    const QByteArray v = vers();
    cases.push_back({"VersRecord", "length field past the end",
                     {patched(v, kVersShortLengthAt, 0xFF, 1), patched(v, kVersShortLengthAt + 6, 0xFF, 1)}});

    // In turn: a lead byte whose follower is a line end, an overlong form, an encoded surrogate, a
    // code point past U+10FFFF (F4 90 80 80 is U+110000), and a continuation byte too many after a
    // whole character.
    cases.push_back({"PickListText", "bytes that are no UTF-8",
                     {"Caf\xE9\rb", "a\r\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\r\xF0\x9F\x93\x8C\x8C"}});

    const QByteArray dict = infoDictionary();
    const qsizetype dictTableAt = dict.size() - 32 - 3;
    // 0xDE claims 14 pairs, so 28 references after the marker at 8, while the table already starts
    // at 15. After 0xDF an integer should give the count, but a 0x01 stands there. The last input
    // changes the object count in the trailer.
    cases.push_back({"PropertyListDictionary", "count huge",
                     {patched(dict, kDictionaryAt, 0xDF, 1), patched(dict, kDictionaryAt, 0xDE, 1),
                      patched(dict, dict.size() - 24, ~quint64(0), 8)}});
    // The three objects have the numbers 0 to 2, so 3 is the first that does not exist. It is
    // tried as the key and as the top object.
    cases.push_back({"PropertyListDictionary", "reference past the count",
                     {patched(dict, kDictionaryAt + 1, 3, 1), patched(dict, kDictionaryAt + 2, 0xFF, 1),
                      patched(dict, dict.size() - 16, 3, 8)}});
    cases.push_back({"PropertyListDictionary", "offset into itself",
                     {patched(dict, dictTableAt + 1, quint64(dictTableAt), 1), patched(dict, dictTableAt, 0, 1),
                      patched(dict, dict.size() - 8, 0, 8)}});
    // 0x10 turns the key into an integer of one byte. The letter after it becomes its value, so
    // all lengths still fit.
    cases.push_back({"PropertyListDictionary", "key that is no string", {patched(dict, kDictionaryAt + 3, 0x10, 1)}});
    cases.push_back({"PropertyListDictionary", "top object no dictionary", {patched(dict, kDictionaryAt, 0xA0, 1)}});
    cases.push_back({"PropertyListDictionaryXml", "a DTD of its own",
                     {"<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"x\">]><plist><dict><key>K</key>"
                      "<string>&e;</string></dict></plist>"}});
    // A list on top, a dictionary outside any plist element, a key with no value and a value with
    // no key. All four are well-formed XML, so it is their structure that has to be refused.
    cases.push_back({"PropertyListDictionaryXml", "top object no dictionary",
                     {"<plist><array><string>V</string></array></plist>", "<dict><key>K</key><string>V</string></dict>",
                      "<plist><dict><key>K</key></dict></plist>", "<plist><dict><string>V</string></dict></plist>"}});

    const QByteArray elf = elfFile();
    // Adding a header's size to the first value would wrap round to a small number. 150 lies
    // inside the file of 156 bytes, but a header of 56 does not fit behind it. The third input
    // moves the note.
    cases.push_back({"ElfBuildId", "offset past the end",
                     {elfPatched(elf, kElfProgramOffsetAt, ~quint64(0), 8), elfPatched(elf, kElfProgramOffsetAt, 150, 8),
                      elfPatched(elf, 64 + 8, 0xFFFFFFF0, 8)}});
    // The name length 0xFFFFFFFD becomes 2^32 when rounded up to a multiple of four, which is 0 in
    // 32 bits. Such a name would seem to take no room at all.
    cases.push_back({"ElfBuildId", "length field past the end",
                     {elfPatched(elf, kElfNoteSizeAt, ~quint64(0), 8), elfPatched(elf, kElfNoteAt + 4, 0xFFFFFFFF, 4),
                      elfPatched(elf, kElfNoteAt, 0xFFFFFFFD, 4)}});
    cases.push_back({"ElfBuildId", "count huge", {elfPatched(elf, kElfCountAt, 0xFFFE, 2)}});
    cases.push_back({"ElfBuildId", "entry size too small", {elfPatched(elf, kElfEntrySizeAt, 8, 2)}});
    cases.push_back({"ElfBuildId", "unknown class or byte order", {patched(elf, 4, 3, 1), patched(elf, 5, 0, 1)}});

    const QByteArray iptc = iptcRecord();
    // With the top bit set, the other 15 bits say how many bytes the real length takes. 0x8004
    // thus reads the letters "Harb" as a length of 0x48617262.
    cases.push_back({"IptcRecord", "length field past the end", {patched(iptc, 3, 0x7FFF, 2), patched(iptc, 3, 0x8004, 2)}});
    cases.push_back({"IptcRecord", "count huge", {patched(iptc, 3, 0x80FF, 2)}});

    const QByteArray psd = photoshopResources();
    // 13 is one byte more than the dataset has, the smallest size that is wrong.
    cases.push_back({"PhotoshopResources", "length field past the end",
                     {patched(psd, kPhotoshopSizeAt, kAllOnes32, 4), patched(psd, kPhotoshopSizeAt, 13, 4)}});
    cases.push_back({"PhotoshopResources", "name past the end", {patched(psd, 6, 0xFF, 1)}});

    const QByteArray jpeg = jpegSegments();
    // With 7 the segment takes one byte too many, the 0xFF of the scan marker, and no marker is
    // left behind it.
    cases.push_back({"JpegSegments", "length field past the end", {patched(jpeg, 4, 0xFFFF, 2), patched(jpeg, 4, 7, 2)}});
    cases.push_back({"JpegSegments", "length into itself", {patched(jpeg, 4, 0, 2), patched(jpeg, 4, 1, 2)}});

    const QByteArray mov = quickTimeMovie();
    cases.push_back({"QuickTimeUserData", "length field past the end",
                     {patched(mov, 0, kAllOnes32, 4), patched(mov, kMovieUserDataAt, kAllOnes32, 4),
                      patched(mov, kMovieItemAt, kAllOnes32, 4), patched(mov, kMovieTextLengthAt, 0xFFFF, 2)}});
    // 7 and 4 are less than an atom's 8-byte header. The item size 0x10 leaves 8 bytes for a text
    // that needs 4 + 7 = 11.
    cases.push_back({"QuickTimeUserData", "length into itself",
                     {patched(mov, 0, 7, 4), patched(mov, kMovieUserDataAt, 4, 4), patched(mov, kMovieItemAt, 0x10, 4)}});
    // A size of 8 in the wide form is less than the 16 bytes its header takes.
    cases.push_back({"QuickTimeUserData", "64-bit size past the end",
                     {Bytes().u32(1).raw("moov").u64(~quint64(0)), Bytes().u32(1).raw("moov").u64(8)}});

    const QByteArray list = userDataList();
    cases.push_back({"QuickTimeUserDataList", "length field past the end",
                     {Bytes().u32(kAllOnes32).raw("\xA9nam").u16(7).u16(0).raw("Harbour"),
                      Bytes().u32(8 + 12).raw("\xA9nam").u16(7).u16(0).raw("Harbour")}});
    // 2^63 turns negative when read as a signed number and would pass a check for too large a
    // size. The last value is only one more than the bytes there are.
    cases.push_back({"QuickTimeUserDataList", "64-bit size past the end",
                     {patched(list, kUserDataListWideSizeAt, ~quint64(0), 8),
                      patched(list, kUserDataListWideSizeAt, quint64(1) << 63, 8),
                      patched(list, kUserDataListWideSizeAt, quint64(list.size()) + 1, 8)}});
    cases.push_back({"QuickTimeUserDataList", "length into itself",
                     {patched(list, kUserDataListWideSizeAt, 8, 8), patched(list, kUserDataListWideSizeAt, 15, 8),
                      Bytes().u32(4).raw("\xA9nam"), Bytes().u32(7).raw("\xA9nam")}});
    // A closing zero is four bytes long, so the three here are neither that nor the header of
    // another item.
    cases.push_back({"QuickTimeUserDataList", "closing zero cut", {QByteArray(list).append(QByteArray(3, '\0'))}});

    const QByteArray moov = movieAtom();
    cases.push_back({"QuickTimeMovieAtom", "length field past the end",
                     {patched(moov, 0, kAllOnes32, 4), patched(moov, kMovieAtomTrackAt, kAllOnes32, 4),
                      patched(moov, kMovieAtomStcoAt, kAllOnes32, 4)}});
    // Each patched atom is the last in its parent, so one byte more reaches past the parent while
    // still ending inside the file, where the user data follows.
    cases.push_back({"QuickTimeMovieAtom", "nested size larger than its parent",
                     {patched(moov, kMovieAtomMediaAt, 68 + 1, 4), patched(moov, kMovieAtomTableAt, 52 + 1, 4),
                      patched(moov, kMovieAtomCo64At, 24 + 1, 4)}});
    // 0x20000001 offsets of eight bytes are 0x100000008 bytes, which is 8 in 32 bits, just the
    // room of the one offset there. The count has to be compared without such a wrap.
    cases.push_back({"QuickTimeMovieAtom", "count huge",
                     {patched(moov, kMovieAtomStcoAt + 12, kAllOnes32, 4), patched(moov, kMovieAtomStcoAt + 12, 2, 4),
                      patched(moov, kMovieAtomCo64At + 12, 0x20000001, 4)}});
    // An atom of 12 bytes has its header and version but ends before its count.
    cases.push_back({"QuickTimeMovieAtom", "length into itself",
                     {patched(moov, kMovieAtomTrackAt, 7, 4), patched(moov, kMovieAtomStcoAt, 4, 4),
                      patched(moov, kMovieAtomStcoAt, 12, 4)}});
    cases.push_back({"QuickTimeMovieAtom", "64-bit size past the end",
                     {Bytes().u32(1).raw("moov").u64(~quint64(0)),
                      Bytes().u32(1).raw("moov").u64(32).u32(1).raw("trak").u64(quint64(1) << 63)}});
    // The atom grows by 32 bytes, and 0xFFFFFFF0 + 32 no longer fits a 32-bit offset. The second
    // input tries the first value with the top bit set in the 64-bit table.
    cases.push_back({"QuickTimeMovieAtom", "offset that overflows",
                     {patched(moov, kMovieAtomStcoAt + 16, 0xFFFFFFF0, 4),
                      patched(moov, kMovieAtomCo64At + 16, quint64(1) << 63, 8)}});
    // No file reaches 2^63: such an offset neither moves nor wraps round to a small one.
    cases.push_back({"QuickTimeMovieAtom", "64-bit offset past what a file can hold",
                     {patched(moov, kMovieAtomCo64At + 16, (quint64(1) << 63) - 8, 8),
                      patched(moov, kMovieAtomCo64At + 16, ~quint64(0) - 8, 8),
                      patched(movieAtom(100), kMovieAtomCo64At + 16, quint64(1) << 63, 8),
                      patched(movieAtom(100), kMovieAtomCo64At + 16, ~quint64(0), 8)}});

    const QByteArray header = movieWithHeader();
    cases.push_back({"QuickTimeMovieHeader", "length field past the end",
                     {patched(header, 0, kAllOnes32, 4), patched(header, 8, kAllOnes32, 4),
                      patched(header, kMovieHeaderAt, kAllOnes32, 4)}});
    cases.push_back({"QuickTimeMovieHeader", "length into itself",
                     {patched(header, 8, 4, 4), patched(header, kMovieHeaderAt, 7, 4)}});
    // The movie's header leaves 120 bytes for its two children, 12 and 108. At 121 the first child
    // would swallow the second and still end one byte too late.
    cases.push_back({"QuickTimeMovieHeader", "nested size larger than its parent",
                     {patched(header, 8, 12 + 108 + 1, 4)}});
    // The file, the movie and the header all agree on the shorter size, so no length is wrong. The
    // header of 60 bytes holds the time scale but ends before the poster time at 88.
    cases.push_back({"QuickTimeMovieHeader", "header too short for its fields",
                     {patched(patched(header, 0, 8 + 12 + 60, 4).left(8 + 12 + 60), kMovieHeaderAt, 60, 4)}});

    const QByteArray jpegIptc = jpegWithIptc();
    cases.push_back({"JpegIptc", "length field past the end",
                     {patched(jpegIptc, kJpegIptcSegmentLengthAt, 0xFFFF, 2),
                      patched(jpegIptc, kJpegIptcBlockSizeAt, kAllOnes32, 4),
                      patched(jpegIptc, kJpegIptcDatasetLengthAt, 0x7FFF, 2)}});
    cases.push_back({"JpegIptc", "nested size larger than its parent",
                     {patched(jpegIptc, kJpegIptcBlockSizeAt, iptcRecord().size() + 1, 4),
                      patched(jpegIptc, kJpegIptcDatasetLengthAt, 8, 2)}});
    // The segment holds 16 of the block's 24 bytes and its own length is right. The block still
    // claims 12 bytes of data, of which 4 are there.
    cases.push_back({"JpegIptc", "resource split over two segments, the second missing",
                     {Bytes().u16(0xFFD8).u16(0xFFED).u16(2 + 14 + 16).raw(QByteArray("Photoshop 3.0\0", 14))
                          .raw(photoshopResources().left(16)).u16(0xFFDA)}});

    const QByteArray psdSection = photoshopSection();
    cases.push_back({"PhotoshopResourceSection", "length field past the end",
                     {patched(psdSection, kPsdSectionModeLengthAt, kAllOnes32, 4),
                      patched(psdSection, kPsdSectionLengthAt, kAllOnes32, 4),
                      patched(psdSection, kPsdSectionBlockSizeAt, kAllOnes32, 4)}});
    // A colour-mode length of 1 shifts what follows by one byte. The resource length is then read
    // from 31, as 00 00 18 38, which is 6200 in a file of 58 bytes.
    cases.push_back({"PhotoshopResourceSection", "nested size larger than its parent",
                     {patched(psdSection, kPsdSectionBlockSizeAt, iptcRecord().size() + 1, 4),
                      patched(psdSection, kPsdSectionLengthAt, photoshopResources().size() + 1, 4),
                      patched(psdSection, kPsdSectionModeLengthAt, 1, 4)}});
    const QByteArray tiff = tiffWithIptc();
    cases.push_back({"TiffIptc", "length field past the end",
                     {patched(tiff, kTiffEntryCountAt, kAllOnes32, 4),
                      patched(tiff, kTiffValueAt + kPhotoshopSizeAt, kAllOnes32, 4),
                      patched(tiff, kTiffValueAt + 12 + 3, 0x7FFF, 2)}});
    cases.push_back({"TiffIptc", "offset past the end",
                     {patched(tiff, 4, kAllOnes32, 4), patched(tiff, kTiffValueFieldAt, kAllOnes32, 4)}});
    cases.push_back({"TiffIptc", "count huge", {patched(tiff, kTiffCountAt, 0xFFFF, 2)}});
    // The first directory cannot start within the 8 bytes of the file header, and 7 is the last
    // position inside it.
    cases.push_back({"TiffIptc", "offset into the header", {patched(tiff, 4, 0, 4), patched(tiff, 4, 7, 4)}});
    cases.push_back({"TiffIptc", "0x0404 longer than its section",
                     {patched(tiff, kTiffValueAt + kPhotoshopSizeAt, iptcRecord().size() + 2, 4)}});

    // Text that is not UTF-8: a byte no character starts with, a character cut at the end, an
    // overlong form, an encoded surrogate, a NUL.
    const QByteArray sets = parserNamed("PermissionSets").sample;
    cases.push_back({"PermissionSets", "byte that starts no character",
                     {QByteArray(sets).insert(4, "\xFF"), QByteArray(sets).insert(0, "\x80")}});
    cases.push_back({"PermissionSets", "character cut at the end", {sets + "Caf\xC3", sets + "\xE2\x9C"}});
    cases.push_back({"PermissionSets", "overlong form", {QByteArray(sets).insert(4, "\xC0\xAF")}});
    cases.push_back({"PermissionSets", "encoded surrogate", {QByteArray(sets).insert(4, "\xED\xA0\x80")}});
    cases.push_back({"PermissionSets", "NUL in a cell", {QByteArray(sets).insert(4, '\0')}});

    const QByteArray runs = styl();
    // Three runs need 2 + 3 * 20 = 62 bytes, and there are 42.
    cases.push_back({"StyledTextRuns", "count huge", {patched(runs, 0, 0xFFFF, 2), patched(runs, 0, 3, 2)}});
    // The first run now starts at 9 and the second still at 5.
    cases.push_back({"StyledTextRuns", "start going backwards", {patched(runs, 2, 9, 4)}});

    const QByteArray pi = pict();
    // The clip region and the comment have 16-bit sizes. The last two inputs turn the comment into
    // opcodes with a 32-bit size, so that this way of skipping is tried as well.
    cases.push_back({"PictImage", "length field past the end",
                     {patched(pi, kPictClipSizeAt, 0xFFFF, 2), patched(pi, kPictCommentAt + 4, 0xFFFF, 2),
                      patched(patched(pi, kPictCommentAt, 0x00D0, 2), kPictCommentAt + 2, kAllOnes32, 4),
                      patched(patched(pi, kPictCommentAt, 0x8201, 2), kPictCommentAt + 2, kAllOnes32, 4)}});
    // The region's size counts its own two bytes, so 0 and 1 are too small.
    cases.push_back({"PictImage", "length into itself", {patched(pi, kPictClipSizeAt, 0, 2), patched(pi, kPictClipSizeAt, 1, 2)}});
    cases.push_back({"PictImage", "count huge", {patched(pi, kPictTableSizeAt, 0x7FFE, 2), patched(pi, kPictTableSizeAt, 0xFFFF, 2)}});
    // Coordinates are signed, so 0x8000 is -32768 and a bottom of 0xFFFF is -1, above the top. The
    // last frame is 32767 wide and 32770 high. That is over a thousand million pixels, which at
    // four bytes each overflow 32 bits.
    cases.push_back({"PictImage", "bounds beyond the budget or turned round",
                     {patched(pi, kPictBoundsAt + 4, 0x7FFF, 2), patched(pi, kPictBoundsAt, 0x8000, 2),
                      patched(pi, kPictBoundsAt + 4, 0xFFFF, 2), patched(pi, kPictFrameAt + 4, 0xFFFE, 2),
                      patched(patched(pi, kPictFrameAt, 0x8000, 2), kPictFrameAt + 6, 0x7FFF, 2)}});
    // One byte a row, with the pixel map's mark kept, for two pixels of one byte each.
    cases.push_back({"PictImage", "row bytes too few for the bounds", {patched(pi, kPictPixMapAt + 2, 0x8001, 2)}});

    const QByteArray ps = photoshopImage();
    cases.push_back({"PhotoshopImage", "length field past the end",
                     {patched(ps, kPsdModeLengthAt, kAllOnes32, 4), patched(ps, kPsdResourcesLengthAt, kAllOnes32, 4),
                      patched(ps, kPsdLayersLengthAt, kAllOnes32, 4), patched(ps, kPsdRowLengthsAt, 0xFFFF, 2),
                      patched(ps, kPsdRowLengthsAt + 4, 3, 2)}});
    // 56 channels of one row would need 112 bytes of row lengths, and only 12 bytes follow
    // position 68.
    cases.push_back({"PhotoshopImage", "count huge",
                     {patched(ps, kPsdChannelsAt, 0xFFFF, 2), patched(ps, kPsdChannelsAt, 0, 2),
                      patched(ps, kPsdChannelsAt, 56, 2)}});
    // The second row is cut to its 0xFF, which announces a repeat without the byte to repeat.
    cases.push_back({"PhotoshopImage", "packed row cut short", {patched(ps, kPsdRowLengthsAt + 2, 1, 2)}});
    cases.push_back({"PhotoshopImage", "size beyond the budget or empty",
                     {patched(ps, kPsdWidthAt, 100000, 4), patched(ps, kPsdWidthAt, 0, 4),
                      patched(ps, kPsdWidthAt - 4, kAllOnes32, 4)}});

    const QByteArray qt = quickTimeImage();
    // The data atom holds 6 bytes. An atom size of 15 claims 7 of them, and so does the
    // description with its own size field set to 7.
    cases.push_back({"QuickTimeImage", "length field past the end",
                     {patched(qt, 0, kAllOnes32, 4), patched(qt, kQtifDataAt, 15, 4),
                      patched(qt, kQtifDescriptionAt + 44, 7, 4), patched(qt, kQtifDescriptionAt + 44, kAllOnes32, 4)}});
    cases.push_back({"QuickTimeImage", "length into itself",
                     {patched(qt, 0, 4, 4), patched(qt, kQtifDataAt, 7, 4), patched(qt, kQtifDescriptionAt, 85, 4)}});
    cases.push_back({"QuickTimeImage", "64-bit size past the end", {Bytes().u32(1).raw("idsc").u64(~quint64(0))}});
    // 0x66726565 spells "free", so the atom is still whole and can be stepped over, but the part
    // that is needed is not there.
    cases.push_back({"QuickTimeImage", "description or data missing",
                     {patched(qt, kQtifDataAt + 4, 0x66726565, 4), patched(qt, 4, 0x66726565, 4)}});
    cases.push_back({"QuickTimeImage", "size beyond the budget or empty",
                     {patched(patched(qt, kQtifDescriptionAt + 32, 30000, 2), kQtifDescriptionAt + 34, 30000, 2),
                      patched(qt, kQtifDescriptionAt + 32, 0, 2), patched(qt, kQtifDescriptionAt + 34, 0x8000, 2)}});

    const QByteArray eps = dosEps();
    cases.push_back({"EpsDocument", "offset past the end",
                     {patched(eps, kEpsPostScriptAt, 0xFFFFFFFF, 4), patched(eps, kEpsTiffLengthAt - 4, 0xFFFFFFFF, 4)}});
    // patched() writes big-endian and the fields here are little-endian, so 0x05000000 puts down
    // 05 00 00 00 and means 5, one more than the preview has. The 0x04000000 below is an offset of
    // 4 in the same way.
    cases.push_back({"EpsDocument", "length field past the end",
                     {patched(eps, kEpsPostScriptAt + 4, 0xFFFFFFFF, 4), patched(eps, kEpsTiffLengthAt, 0x05000000, 4)}});
    cases.push_back({"EpsDocument", "offset into the header", {patched(eps, kEpsPostScriptAt, 0x04000000, 4)}});
    cases.push_back({"EpsiPreview", "count huge",
                     {"%!PS-Adobe-3.0 EPSF-3.0\n%%BeginPreview: 2147483647 1 1 1\n% 80",
                      "%!PS-Adobe-3.0 EPSF-3.0\n%%BeginPreview: 1 99999999999 1 1\n% 80"}});

    const QByteArray pcx = pcxImage();
    // Written high byte first, this reads as 3 in the little-endian field, while the picture is 4
    // pixels wide.
    cases.push_back({"PcxImage", "line shorter than the width", {patched(pcx, kPcxBytesPerLineAt, 0x0300, 2)}});
    cases.push_back({"PcxImage", "palette marker missing", {patched(pcx, pcx.size() - 769, 0x0D, 1)}});
    // The byte after the run's head is the marker of the palette. It must not be taken for the
    // colour of the run.
    cases.push_back({"PcxImage", "run cut at the end of the data",
                     {pcx.left(kPcxDataAt) + QByteArray("\xC4") + pcx.right(769)}});

    const QByteArray sgi = sgiImage();
    cases.push_back({"SgiImage", "offset past the end", {patched(sgi, kSgiOffsetsAt, kAllOnes32, 4)}});
    // The second row starts at 531 and has 4 bytes up to the end of the file, so 5 is one too
    // many.
    cases.push_back({"SgiImage", "length field past the end",
                     {patched(sgi, kSgiLengthsAt + 4, kAllOnes32, 4), patched(sgi, kSgiLengthsAt + 4, 5, 4)}});
    // First a run of 3 in a row of 2 pixels. Then the zero that ends the row becomes a run of one
    // more pixel.
    cases.push_back({"SgiImage", "run longer than the row",
                     {patched(sgi, kSgiRowsAt, 0x03, 1), patched(sgi, kSgiRowsAt + 2, 0x01, 1)}});
    // The length of 2 leaves out the closing zero, though the run itself is whole and fills the
    // row.
    cases.push_back({"SgiImage", "row without its end", {patched(sgi, kSgiLengthsAt, 2, 4)}});
    cases.push_back({"SgiImage", "count huge", {patched(patched(sgi, 4, 3, 2), 10, 0xFFFF, 2)}});

    QByteArray macBinary(128, '\0');
    macBinary[1] = 1;
    macBinary.replace(65, 4, "PNTG");
    // The wrapper adds 128 bytes in front. Behind it, 100 bytes end inside the document's own
    // 512-byte header, and 600 leave 88 bytes of rows, enough for 44 of the 720.
    cases.push_back({"MacPaintImage", "MacBinary header over a cut document",
                     {macBinary + macPaintImage().left(100), macBinary + macPaintImage().left(600)}});
    const QByteArray png = pngHead();
    cases.push_back({"PngDensity", "length field past the end",
                     {patched(png, kPngHeaderLengthAt, kAllOnes32, 4), patched(png, kPngDensityLengthAt, kAllOnes32, 4)}});
    // The chunk states 4 bytes, where a density needs two numbers of four bytes and a unit, 9 in
    // all.
    cases.push_back({"PngDensity", "density too short", {patched(png, kPngDensityLengthAt, 4, 4)}});
    const QByteArray exif = exifBlock();
    cases.push_back({"ExifReader", "count 2^32-1", {patched(exif, kExifMakeCountAt, kAllOnes32, 4)}});
    // The pointer leads back to directory 0 at 8, so a reader that just follows pointers would not
    // come to an end.
    cases.push_back({"ExifReader", "directories in a loop",
                     {patched(exif, kExifPointerValueAt, 8, 4)}});
    cases.push_back({"ExifReader", "offset past the end",
                     {patched(exif, kExifPointerValueAt, kAllOnes32, 4), patched(exif, 4, kAllOnes32, 4)}});
    return cases;
}

class DamagedInput : public testing::TestWithParam<Case> {};

TEST_P(DamagedInput, AnswersTheDamageCode)
{
    const Case& c = GetParam();
    const Parser& parser = parserNamed(c.parser);
    for (const QByteArray& input : c.inputs) {
        // Many inputs share one test, so a failure has to say which one it was. The text gives the
        // size and the first 48 bytes as hex.
        SCOPED_TRACE(testing::Message() << input.size() << " bytes: " << input.toHex().left(96).constData());
        // Exactly the input's bytes on the heap: one byte read past them is an ASan report.
        const auto buffer = std::make_unique<char[]>(std::size_t(std::max<qsizetype>(input.size(), 1)));
        std::memcpy(buffer.get(), input.constData(), std::size_t(input.size()));
        // fromRawData() neither copies nor adds a closing zero. A usual QByteArray has that zero
        // after its data, and a read one byte too far would land on it unseen. The buffer must
        // outlive this object, and both live for one turn of the loop.
        const QByteArray exact = QByteArray::fromRawData(buffer.get(), input.size());
        const Answer answer = parser.decode(exact);
        // Parsers that take no bytes as a valid "none" have to answer 0 here. For the others the
        // empty input is damage like any other.
        if (input.isEmpty() && parser.emptyIsNothing) {
            EXPECT_EQ(answer.code, 0);
        } else {
            EXPECT_NE(std::find(parser.damageCodes.cbegin(), parser.damageCodes.cend(), answer.code),
                      parser.damageCodes.cend())
                << "answered " << answer.code;
        }
        // Asked after success on an empty input too, so an adapter has to accept what its parser
        // leaves behind then.
        EXPECT_TRUE(answer.nothingKept);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryParser, DamagedInput, testing::ValuesIn(table()),
                         [](const testing::TestParamInfo<Case>& info) {
                             // A test name may hold only letters, digits and underscores, and must
                             // be unique in the suite. Two rows of one parser that differ only in
                             // other characters would get the same name and clash.
                             std::string name = info.param.parser + "_" + info.param.row;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

TEST(DamagedInputs, EverySampleIsWholeAndTheTableCoversEveryParser)
{
    for (const Parser& parser : parsers()) {
        SCOPED_TRACE(parser.name);
        // If a sample were damaged from the start, the rows made from it would pass for the wrong
        // reason.
        EXPECT_EQ(parser.decode(parser.sample).code, 0);
        const std::vector<Case> cases = table();
        const auto rows = std::count_if(cases.cbegin(), cases.cend(), [&](const Case& c) { return c.parser == parser.name; });
        // The loop in table() alone gives a parser five rows. Only one with cutsAreWhole gets just
        // the empty row there and reaches five through rows written by hand, as PermissionSets
        // does with five of its own.
        EXPECT_GE(rows, 5);
    }
}

}
