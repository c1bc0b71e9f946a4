/*
 * Builds small TIFF files, has TembryTiffClass::setMetaData plan the storing of an IPTC record and
 * a URL, and examines the file that plan gives. The method gets old bytes through a fetch callback
 * and answers with a SplicePlan; rewrite() runs it and applied() joins the pieces into the new
 * file. directoryOf() and valueOf() then parse the result, so old and new directories can be
 * compared entry by entry. The new directory goes to the end of the file, followed by the record
 * and the resource section.
 */
#include "formats/TembryTiffClass.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"

#include <QList>

#include <gtest/gtest.h>

#include <map>

// Named: the folder's tests are compiled in batches, beside helpers of the same names.
namespace {
namespace rewriting {

// The values become datasets of record 2 in the order given; a number may repeat, as 25 does
// below.
QByteArray record(const QList<std::pair<int, QByteArray>>& values)
{
    IptcRecord out;
    for (const auto& [number, value] : values)
        out.append({2, std::uint8_t(number), value});
    return out.encode();
}

// The value is raw bytes, written unchanged in either byte order, so 00 28 is a different number
// in each. Kept entries are therefore compared as bytes.
struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    QByteArray value;
};

// A TIFF: header, `before` image bytes, the values (each on an even offset), the first
// directory, then `after` bytes of a later directory's data no rewrite may touch.
QByteArray tiff(ByteOrder order, const QList<Entry>& entries, qsizetype before, qsizetype after)
{
    QByteArray image;
    for (qsizetype i = 0; i < before; ++i)
        image += char(i * 7 + 1);
    QByteArray values;
    QList<std::uint32_t> offsets;
    // Values start after the 8-byte header and an image rounded up to even: 41 image bytes give 8
    // + 41 + 1 = 50.
    const qint64 valuesAt = 8 + before + before % 2;
    for (const Entry& e : entries) {
        // Noted for inline values too, which keeps offsets and entries on the same index.
        offsets << std::uint32_t(valuesAt + values.size());
        if (e.value.size() > 4)
            values += e.value + QByteArray(e.value.size() % 2, '\0');
    }
    QByteArray out;
    ByteWriter w(out, order);
    const std::uint32_t directoryAt = std::uint32_t(valuesAt + values.size());
    w.bytes(order == ByteOrder::LittleEndian ? "II" : "MM").u16(42).u32(directoryAt);
    w.bytes(image).zeros(before % 2).bytes(values);
    w.u16(std::uint16_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The count is in units of the type, not in bytes: two bytes of type 3 count as 1.
        const int unit = e.type == 3 ? 2 : e.type == 4 ? 4 : 1;
        w.u16(e.tag).u16(e.type).u32(std::uint32_t(e.value.size() / unit));
        // Up to four bytes sit in the entry itself, at the front of the field in both byte orders;
        // a longer value leaves its offset there.
        if (e.value.size() <= 4)
            w.bytes(e.value).zeros(4 - e.value.size());
        else
            w.u32(offsets[i]);
    }
    w.u32(0);
    // None of these bytes is zero, so clearing beyond the old directory would show.
    for (qsizetype i = 0; i < after; ++i)
        out += char(0xA0 + i % 50);
    return out;
}

// Reads the old file by region, noting the largest region asked for.
struct CountingFetch {
    const QByteArray* file;
    qint64 largest = 0;
    int operator()(qint64 offset, qint64 length, QByteArray& out)
    {
        largest = qMax(largest, length);
        out = file->mid(offset, length);
        return 0;
    }
};

// A copy piece names a range of the old file; any other piece carries its own bytes. The length
// splicedLength() gives must be the length that results.
QByteArray applied(const QByteArray& old, const SplicePlan& plan)
{
    QByteArray out;
    for (const SplicePiece& piece : plan)
        out += piece.isCopy() ? old.mid(piece.from, piece.length) : piece.bytes;
    EXPECT_EQ(out.size(), splicedLength(plan));
    return out;
}

// out is written on success alone, so a refusal can be checked by its staying as it was.
int rewrite(const QByteArray& old, const QByteArray& iim, const QByteArray& url, QByteArray& out)
{
    CountingFetch fetch{&old};
    SplicePlan plan;
    const int err = TembryTiffClass::setMetaData(std::ref(fetch), old.size(), iim, url, plan);
    if (err == 0)
        out = applied(old, plan);
    return err;
}

// tags keeps the order and any repeats, which the map cannot: there a repeated tag replaces the
// earlier entry.
struct Directory {
    qint64 at = 0;
    QList<std::uint16_t> tags;
    std::map<std::uint16_t, QByteArray> entries;     // the 12 bytes of each
    QByteArray next;
};

Directory directoryOf(const QByteArray& file)
{
    const ByteOrder order = file.startsWith("II") ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    ByteReader in(file, order);
    in.skip(4);
    Directory d;
    d.at = in.u32();
    in.seek(d.at);
    const int count = in.u16();
    for (int i = 0; i < count; ++i) {
        const QByteArray one = in.bytes(12);
        const std::uint16_t tag = ByteReader(one, order).u16();
        d.tags << tag;
        d.entries[tag] = one;
    }
    d.next = in.bytes(4);
    EXPECT_TRUE(in.ok());
    return d;
}

struct Value {
    std::uint16_t type = 0;
    qint64 count = 0;
    qint64 offset = 0;
};

// Splits the 12 bytes into tag, type, count and a last four-byte field. For a value of up to four
// bytes, offset holds the value itself, not a place in the file.
Value valueOf(const QByteArray& entry, ByteOrder order)
{
    ByteReader in(entry, order);
    in.skip(2);
    Value v;
    v.type = in.u16();
    v.count = in.u32();
    v.offset = in.u32();
    return v;
}

const QByteArray kDescription = "A harbour at dawn, seen from the pier";
const QByteArray kForeign = "private maker notes";

// Mixes inline and outside values of even and odd length, in rising tag order. 33723 is there to
// be replaced; 34377 is absent and has to be inserted between 34152 and 34665.
QList<Entry> usualEntries()
{
    return {{256, 3, QByteArray("\x00\x28", 2)},
            {270, 2, kDescription + '\0'},
            {33723, 1, record({{5, "old"}})},
            {34152, 7, QByteArray("\x01\x02\x03\x04\x05\x06", 6)},
            {34665, 4, QByteArray("\x00\x00\x00\x08", 4)},
            {65000, 7, kForeign}};
}

}
}

// The record and URL go into both places; every entry but the two is kept byte for byte, in
// tag order, and the old directory's bytes, now unreferenced, read as zeros. Nothing before
// the directory or after it changes, and both byte orders write their numbers their own way.
TEST(TembryTiffClassTest, RewritesTheFirstDirectoryKeepingEveryOtherEntry)
{
    using namespace rewriting;
    const QByteArray iim = record({{25, "boat"}, {25, "sea"}, {25, "dawn"}, {20, "Travel"}, {105, "Harbour"}});
    // A length of 300 does not fit in one byte, so more than the low byte of the block's size is
    // put to use.
    const QByteArray url = QByteArray(300, 'u');
    for (ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        // One odd and one even image length. The 33 bytes after the directory make the old file's
        // length odd, so the new directory needs a fill byte before it.
        for (qsizetype before : {41, 60}) {
            SCOPED_TRACE(testing::Message() << (order == ByteOrder::LittleEndian ? "II " : "MM ") << before);
            const QByteArray old = tiff(order, usualEntries(), before, 33);
            const Directory was = directoryOf(old);
            QByteArray now;
            ASSERT_EQ(rewrite(old, iim, url, now), 0);
            const Directory d = directoryOf(now);

            EXPECT_EQ(d.at, old.size() + old.size() % 2) << "after the old end, on an even offset";
            // Bytes 4 to 7 hold the directory's offset, the only part ahead of the old directory
            // that may differ.
            EXPECT_EQ(now.left(4), old.left(4));
            // The count, six entries and the link to the next directory: 2 + 72 + 4 = 78 bytes.
            const qint64 wasSize = 2 + 12 * was.tags.size() + 4;
            EXPECT_EQ(now.mid(8, was.at - 8), old.mid(8, was.at - 8));
            EXPECT_EQ(now.mid(was.at, wasSize), QByteArray(wasSize, '\0'));
            EXPECT_EQ(now.mid(was.at + wasSize, old.size() - was.at - wasSize), old.mid(was.at + wasSize));

            EXPECT_EQ(d.tags, (QList<std::uint16_t>{256, 270, 33723, 34152, 34377, 34665, 65000}));
            for (std::uint16_t kept : {256, 270, 34152, 34665, 65000})
                EXPECT_EQ(d.entries.at(kept), was.entries.at(kept)) << kept;
            EXPECT_EQ(d.next, was.next);

            const Value iptc = valueOf(d.entries.at(33723), order);
            EXPECT_EQ(iptc.type, 4);
            // Type 4 counts in fours, so the record is filled up with zeros: 49 bytes would get 3
            // and count as 13. The outer % 4 keeps a multiple of four from getting 4 more.
            EXPECT_EQ(iptc.count * 4, iim.size() + (4 - iim.size() % 4) % 4);
            // Right behind the new directory, whose seven entries make it 2 + 84 + 4 = 90 bytes.
            EXPECT_EQ(iptc.offset, d.at + 2 + 12 * 7 + 4);
            EXPECT_EQ(now.mid(iptc.offset, iim.size()), iim);
            EXPECT_EQ(now.mid(iptc.offset + iim.size(), iptc.count * 4 - iim.size()).count('\0'),
                      iptc.count * 4 - iim.size());
            const Value section = valueOf(d.entries.at(34377), order);
            EXPECT_EQ(section.type, 1);
            EXPECT_EQ(section.offset, iptc.offset + iptc.count * 4);
            EXPECT_EQ(section.offset % 2, 0);
            EXPECT_EQ(section.offset + section.count, now.size());
            PhotoshopResources blocks;
            ASSERT_EQ(PhotoshopResources::decode(now.mid(section.offset, section.count), blocks), 0);
            EXPECT_EQ(blocks.resource(PhotoshopResources::kIptcResource), iim);
            EXPECT_EQ(blocks.resource(PhotoshopResources::kUrlResource), url);

            IptcRecord read;
            QByteArray readUrl;
            bool present = false;
            CountingFetch again{&now};
            ASSERT_EQ(TiffIptc::read(std::ref(again), now.size(), read, readUrl, present), 0);
            IptcRecord wanted;
            ASSERT_EQ(IptcRecord::decode(iim, wanted), 0);
            EXPECT_TRUE(present);
            EXPECT_EQ(read, wanted);
            EXPECT_EQ(readUrl, url);
        }
    }
}

// Saving again takes the place the last save left at the end, so no copies pile up; the
// section's other blocks stay in their order; an empty record or URL takes its block out, and
// a record that empties the section takes tag 34377 out too.
TEST(TembryTiffClassTest, SavingAgainReusesItsPlaceAndEmptyValuesRemoveTheirBlocks)
{
    using namespace rewriting;
    // A block that is neither record nor URL; it keeps tag 34377 in the directory when both values
    // are empty.
    PhotoshopResources other;
    other.append({"8BIM", 1005, {}, QByteArray(16, '\x11')});
    QList<Entry> entries = usualEntries();
    entries << Entry{34377, 1, other.encode()};
    const QByteArray old = tiff(ByteOrder::BigEndian, entries, 50, 20);
    QByteArray first;
    // This caption is longer than those of the later saves, so anything left of it would show
    // behind them.
    ASSERT_EQ(rewrite(old, record({{120, "a long caption to be shortened later"}}), "http://a", first), 0);
    const qint64 place = directoryOf(first).at;

    const struct Case {
        const char* name;
        QByteArray iim;
        QByteArray url;
        QList<std::uint16_t> blocks;
        bool iptcTag;
    } cases[] = {
        {"both", record({{120, "short"}}), "http://b", {1005, 0x0404, 0x040B}, true},
        {"no URL", record({{120, "short"}}), "", {1005, 0x0404}, true},
        {"no record", "", "http://b", {1005, 0x040B}, false},
        {"neither", "", "", {1005}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray second;
        // Each case starts from the first save, not from the case before it.
        ASSERT_EQ(rewrite(first, c.iim, c.url, second), 0);
        const Directory d = directoryOf(second);
        EXPECT_EQ(d.at, place);
        // The header is covered too: the directory keeps its place, so the offset stored there
        // does not change.
        EXPECT_EQ(second.left(place), first.left(place));
        EXPECT_EQ(d.entries.count(33723), c.iptcTag ? 1u : 0u);
        const Value section = valueOf(d.entries.at(34377), ByteOrder::BigEndian);
        EXPECT_EQ(section.offset + section.count, second.size()) << "the old record and section are cut off";
        PhotoshopResources blocks;
        ASSERT_EQ(PhotoshopResources::decode(second.mid(section.offset, section.count), blocks), 0);
        QList<std::uint16_t> ids;
        for (const PhotoshopResources::Block& b : blocks.blocks())
            ids << b.id;
        EXPECT_EQ(ids, c.blocks);
        EXPECT_EQ(blocks.resource(1005), QByteArray(16, '\x11'));
    }

    // Without other blocks an empty record and URL leave neither tag.
    QByteArray bare;
    // The old record under 33723 has to go, and no empty section may be written; 270 shows that
    // other entries stay.
    ASSERT_EQ(rewrite(tiff(ByteOrder::LittleEndian, usualEntries(), 10, 0), "", "", bare), 0);
    const Directory d = directoryOf(bare);
    EXPECT_EQ(d.entries.count(33723) + d.entries.count(34377), 0u);
    EXPECT_EQ(d.entries.count(270), 1u);
}

// A tag given twice keeps its last entry and leaves no gap: the record follows the directory.
TEST(TembryTiffClassTest, ADuplicatedTagKeepsItsLastEntryWithoutAGap)
{
    using namespace rewriting;
    QList<Entry> entries = usualEntries();
    // Goes in right after the first 256, with 0x50 against that one's 0x28.
    entries.insert(1, Entry{256, 3, QByteArray("\x00\x50", 2)});
    const QByteArray old = tiff(ByteOrder::BigEndian, entries, 12, 3);
    QByteArray now;
    const QByteArray iim = record({{105, "odd"}});
    ASSERT_EQ(rewrite(old, iim, "", now), 0);
    const Directory d = directoryOf(now);
    EXPECT_EQ(d.tags.count(256), 1);
    // The value's two bytes lead the four-byte field: 00 50 00 00 reads as 0x00500000, and the
    // shift leaves 0x50.
    EXPECT_EQ(valueOf(d.entries.at(256), ByteOrder::BigEndian).offset >> 16, 0x50);
    // Uses the number of entries written. A place worked out with the dropped duplicate counted in
    // would lie 12 bytes further on.
    EXPECT_EQ(valueOf(d.entries.at(33723), ByteOrder::BigEndian).offset, d.at + 2 + 12 * d.tags.size() + 4);
}

// A file the rewrite cannot place its directory in is refused before anything is planned.
TEST(TembryTiffClassTest, RefusesWhatIsNoUsableTiff)
{
    using namespace rewriting;
    const QByteArray good = tiff(ByteOrder::LittleEndian, usualEntries(), 8, 0);
    // Overwrites bytes without changing the file's length, so a patched file differs from the good
    // one in those bytes alone.
    const auto patched = [&](qsizetype at, QByteArrayView bytes) {
        QByteArray out = good;
        out.replace(at, bytes.size(), bytes.toByteArray());
        return out;
    };
    const qint64 at = directoryOf(good).at;
    // Numbers are little-endian: 2D 01 is 301, and 00 80 is 0x8000, negative as a signed 16-bit
    // count. A count of 32 is neither, but needs 2 + 384 + 4 = 390 bytes where 78 are left.
    const struct Case {
        const char* name;
        QByteArray file;
        int result;
    } cases[] = {
        {"magic 43", patched(2, QByteArray("\x2B\x00", 2)), TembryTiffClass::kNotTiff},
        {"not a TIFF", QByteArray("GIF89a\x01\x00\x01\x00", 10), TembryTiffClass::kNotTiff},
        {"too short", good.left(6), TembryTiffClass::kNotTiff},
        {"no directory", patched(4, QByteArray(4, '\0')), TembryTiffClass::kNoDirectory},
        {"directory past the end", patched(4, QByteArray("\xF0\xFF\x00\x00", 4)), ResultCodes::kDamagedFork},
        {"no entries", patched(at, QByteArray(2, '\0')), TembryTiffClass::kNoEntries},
        {"301 entries", patched(at, QByteArray("\x2D\x01", 2)), TembryTiffClass::kTooManyEntries},
        {"negative count", patched(at, QByteArray("\x00\x80", 2)), TembryTiffClass::kDirectoryUnreadable},
        {"entries past the end", patched(at, QByteArray("\x20\x00", 2)), ResultCodes::kDamagedFork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray out = "untouched";
        EXPECT_EQ(rewrite(c.file, record({{105, "x"}}), "u", out), c.result);
        EXPECT_EQ(out, "untouched");
    }
}

// Only the header, the directory and the old values are read, whatever the file's size: a
// directory followed by 3 GiB of image data is rewritten from regions of a few bytes, and the
// image data are planned as a copy, never read.
TEST(TembryTiffClassTest, ReadsOnlyTheRegionsItRewrites)
{
    using namespace rewriting;
    PhotoshopResources other;
    other.append({"8BIM", 1005, {}, QByteArray(16, '\x11')});
    QList<Entry> entries = usualEntries();
    entries << Entry{34377, 1, other.encode()};
    // With no bytes after it, the directory ends this file, and the callback below makes up the
    // image data behind it.
    const QByteArray small = tiff(ByteOrder::LittleEndian, entries, 0, 0);
    // The cast comes before the shift because 3 << 30 does not fit in an int.
    constexpr qint64 kImage = qint64(3) << 30;
    struct Huge {
        const QByteArray* small;
        qint64 largest = 0;
        qint64 total = 0;
        int operator()(qint64 offset, qint64 length, QByteArray& out)
        {
            largest = qMax(largest, length);
            total += length;
            // Gives real bytes as far as small reaches and filler for the rest of the region, so
            // the 3 GiB never exist in memory.
            out = small->mid(offset, length);
            out += QByteArray(length - out.size(), '\xEE');
            return 0;
        }
    } fetch{&small};
    SplicePlan plan;
    // std::ref keeps the counting in this very object, whose numbers are checked next.
    ASSERT_EQ(TembryTiffClass::setMetaData(std::ref(fetch), small.size() + kImage, record({{105, "x"}}), "u", plan), 0);
    // The largest region may be the old directory, 2 + 12 * 7 + 4 = 90 bytes, or the old section,
    // whichever is longer.
    EXPECT_LE(fetch.largest, qMax<qint64>(2 + 12 * entries.size() + 4, other.encode().size()));
    EXPECT_LE(fetch.total, 1024);
    qint64 copied = 0;
    for (const SplicePiece& piece : plan) {
        if (piece.isCopy())
            copied += piece.length;
        else
            EXPECT_LE(piece.bytes.size(), 1024);
    }
    // Copy pieces may cover bytes of small as well, so the sum can exceed the image's length.
    EXPECT_GE(copied, kImage);
}
