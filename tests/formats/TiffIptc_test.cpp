/*
 * Builds small TIFF files in memory and checks what TiffIptc::read makes of them: the record, the
 * URL beside it, whether a record was present, and the result code. dataset() and resources()
 * encode a tag's value, tiff() lays the entries out behind a header, and readTiff() serves the
 * bytes through a callback that notes the regions fetched, so outcome and file access can be
 * judged together. Several damage cases change bytes of a good file at fixed places and so depend
 * on the exact layout tiff() writes.
 */
#include "formats/TiffIptc.h"

#include "formats/ByteWriter.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"

#include <QList>

#include <gtest/gtest.h>

#include <optional>

namespace {

// One dataset of record 2. Behind the five-byte header of marker, record, number and two-byte
// length, "Harbour at dawn" makes 5 + 15 = 20 bytes.
QByteArray dataset(int number, const QByteArray& value)
{
    IptcRecord record;
    record.append({2, std::uint8_t(number), value});
    return record.encode();
}

QByteArray resources(const QList<std::pair<std::uint16_t, QByteArray>>& blocks)
{
    PhotoshopResources out;
    for (const auto& [id, data] : blocks)
        out.append({"8BIM", id, {}, data});
    return out.encode();
}

// A TIFF in either byte order: header, a first directory of the given entries at 8, each
// value longer than four bytes after it, then some image bytes no reader of IPTC needs.
struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    QByteArray value;
    std::optional<std::uint32_t> offset{};  // a value field of its own instead of the value's place
};

QByteArray tiff(ByteOrder order, const QList<Entry>& entries, qsizetype imageBytes = 64)
{
    QByteArray out;
    ByteWriter w(out, order);
    w.bytes(order == ByteOrder::LittleEndian ? "II" : "MM").u16(42).u32(8);
    w.u16(std::uint16_t(entries.size()));
    // Header, entry count, twelve bytes an entry and the next directory's offset: with one entry
    // the first long value lies at 8 + 2 + 12 + 4 = 26.
    std::uint32_t valueAt = 8 + 2 + 12 * std::uint32_t(entries.size()) + 4;
    QByteArray values;
    for (const Entry& e : entries) {
        // The count field is in units of the type: 20 bytes stored as LONG (4) are counted as 5.
        // Types other than 3 and 4 are counted in bytes, and a test that wants another count
        // overwrites the field.
        const int unit = e.type == 3 ? 2 : e.type == 4 ? 4 : 1;
        w.u16(e.tag).u16(e.type).u32(std::uint32_t(e.value.size() / unit));
        // The value still sets the count, but its bytes are not written and valueAt does not move,
        // so the entries after it keep their right places.
        if (e.offset) {
            w.u32(*e.offset);
        } else if (e.value.size() <= 4) {
            w.bytes(e.value).zeros(4 - e.value.size());
        } else {
            w.u32(valueAt);
            values += e.value;
            valueAt += std::uint32_t(e.value.size());
        }
    }
    w.u32(0).bytes(values).zeros(imageBytes);
    return out;
}

struct Read {
    int code = 0;
    IptcRecord record;
    QByteArray url;
    bool present = false;
    QList<std::pair<qint64, qint64>> regions;  // what was fetched
};

Read readTiff(const QByteArray& file)
{
    Read r;
    // Regions fill up while read() runs. The length is compared with what is left after offset,
    // because offset + length could overflow for values taken from a damaged file.
    const TiffIptc::Fetch fetch = [&](qint64 offset, qint64 length, QByteArray& out) {
        r.regions.append({offset, length});
        EXPECT_TRUE(offset >= 0 && length >= 0 && offset <= file.size() && length <= file.size() - offset);
        out = file.mid(offset, length);
        return 0;
    };
    r.code = TiffIptc::read(fetch, file.size(), r.record, r.url, r.present);
    return r;
}

const QByteArray kHeadline = dataset(105, "Harbour at dawn");
const QByteArray kOtherHeadline = dataset(105, "From the tag");

TEST(TiffIptc, FindsTheRecordInEitherTagInBothByteOrders)
{
    const QByteArray url = "http://example.org/pic";
    // In the extended-length case 0x8002 stands where a length would: the high bit marks the
    // extended form and the rest says that the real length takes the next 2 bytes, here 0x0003 for
    // "xyz". Taken as a plain length it would run past the tag and the headline would be missed.
    const struct {
        const char* name;
        QList<Entry> entries;
        QByteArray headline;
        QByteArray url;
    } cases[] = {
        {"33723 alone, as undefined bytes", {{TiffIptc::kIptcTag, 7, kHeadline}}, "Harbour at dawn", ""},
        {"33723 as LONGs, as some writers store it", {{TiffIptc::kIptcTag, 4, kHeadline}},
         "Harbour at dawn", ""},
        {"34377's 0x0404 wins over 33723",
         {{TiffIptc::kIptcTag, 7, kOtherHeadline},
          {TiffIptc::kPhotoshopTag, 1, resources({{0x0404, kHeadline}, {0x040B, url}})}},
         "Harbour at dawn", url},
        {"34377 holding only a URL: the record of 33723",
         {{TiffIptc::kIptcTag, 7, kHeadline}, {TiffIptc::kPhotoshopTag, 1, resources({{0x040B, url}, {0x0425, "digest"}})}},
         "Harbour at dawn", url},
        {"tags out of order", {{TiffIptc::kPhotoshopTag, 1, resources({{0x040B, url}})}, {256, 3, QByteArray("\x00\x08", 2)}, {TiffIptc::kIptcTag, 7, kHeadline}},
         "Harbour at dawn", url},
        // An unknown extended-length dataset is passed over; the one after it counts.
        {"an extended-length dataset before the headline",
         {{TiffIptc::kIptcTag, 7,
           QByteArray("\x1c\x02\xc8\x80\x02\x00\x03xyz", 10) + QByteArray("\x1c\x01\x5a\x00\x03\x1b\x25\x47", 8)
               + kHeadline}},
         "Harbour at dawn", ""},
    };
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (order == ByteOrder::LittleEndian ? " (II)" : " (MM)"));
            const QByteArray file = tiff(order, c.entries, 4096);
            const Read r = readTiff(file);
            ASSERT_EQ(r.code, 0);
            EXPECT_TRUE(r.present);
            // A list of exactly one: where both tags hold a headline, the losing one must not be
            // merged in.
            EXPECT_EQ(r.record.values(2, 105), QList<QByteArray>{c.headline});
            EXPECT_EQ(r.url, c.url);
            // Header, count, entries and the tags' values: never the image bytes after them.
            for (const auto& [offset, length] : r.regions)
                EXPECT_LE(offset + length, file.size() - 4096);
        }
    }
}

TEST(TiffIptc, NoRecordIsNotDamage)
{
    // The entry of type 99 points far past the end, so result 0 also shows that an unknown type is
    // passed over before its value is looked for. The URL of 34377 is handed out even without a
    // record.
    const struct {
        const char* name;
        QList<Entry> entries;
        QByteArray url;
    } cases[] = {
        {"no entries", {}, ""},
        {"other tags only", {{256, 3, QByteArray("\x00\x08", 2)}, {270, 2, "a description"}}, ""},
        {"34377 without 0x0404 and no 33723", {{TiffIptc::kPhotoshopTag, 1, resources({{0x040B, "http://x"}})}}, "http://x"},
        {"an IPTC tag of a type TIFF does not define", {{TiffIptc::kIptcTag, 99, kHeadline, 0xFFFFFFFFu}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = readTiff(tiff(ByteOrder::BigEndian, c.entries));
        EXPECT_EQ(r.code, 0);
        EXPECT_FALSE(r.present);
        EXPECT_TRUE(r.record.isEmpty());
        EXPECT_EQ(r.url, c.url);
    }
}

// A value of four bytes or less stands in the entry itself: its "offset" is the value.
TEST(TiffIptc, AValueThatFitsTheEntryIsReadFromIt)
{
    const QByteArray tiny("\x1c\x02\x0a\x00\x00", 5);   // one byte too long to fit: an offset
    const QByteArray fits = QByteArray("\x1c\x02\x0a\x00", 4);  // cut record: read from the entry, damaged
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        SCOPED_TRACE(order == ByteOrder::LittleEndian ? "II" : "MM");
        // A tag with a count of zero is still there: present is true though the record is empty.
        const Read empty = readTiff(tiff(order, {{TiffIptc::kIptcTag, 7, QByteArray()}}));
        EXPECT_EQ(empty.code, 0);
        EXPECT_TRUE(empty.present);
        EXPECT_TRUE(empty.record.isEmpty());
        const Read cut = readTiff(tiff(order, {{TiffIptc::kIptcTag, 7, fits}}));
        EXPECT_EQ(cut.code, ResultCodes::kDamagedFork);
        const Read longer = readTiff(tiff(order, {{TiffIptc::kIptcTag, 7, tiny}}));
        EXPECT_EQ(longer.code, 0);
        // The five bytes are a whole dataset 2:10 of length zero, which gives one empty value, not
        // an empty list.
        EXPECT_EQ(longer.record.values(2, 10), QList<QByteArray>{QByteArray()});
        // Four zero bytes in the entry are padding, an empty record; taken as an offset they
        // would point at the header, which is no record.
        const Read zeros = readTiff(tiff(order, {{TiffIptc::kIptcTag, 7, QByteArray(4, '\0')}}));
        EXPECT_EQ(zeros.code, 0);
        EXPECT_TRUE(zeros.present);
        EXPECT_TRUE(zeros.record.isEmpty());
        // Header, entry count and entries; a fourth region would be a fetch for the value.
        EXPECT_EQ(zeros.regions.size(), 3);
    }
}

TEST(TiffIptc, DamageIsToldAndNothingIsKept)
{
    const QByteArray url = "http://example.org";
    const QByteArray good = tiff(ByteOrder::BigEndian, {{TiffIptc::kIptcTag, 7, kHeadline}});
    QByteArray pastEnd = kHeadline;
    pastEnd[4] = char(pastEnd[4] + 1);   // the dataset claims one byte more than the tag holds
    QByteArray overLong = resources({{0x0404, kHeadline}, {0x040B, url}});
    // A block's length stands at bytes 8 to 11, behind signature, id and the empty padded name. It
    // now claims 20 + 40 = 60, while 50 bytes follow: the headline's 20, the next block's header
    // of 12 and the URL's 18.
    overLong[11] = char(overLong[11] + 40);   // 0x0404 declares more than its section holds
    QByteArray farDirectory = good;
    // Byte 7 is the lowest of the big-endian directory offset, which now says 240 in a file of 26
    // + 20 + 64 = 110 bytes.
    farDirectory[7] = char(0xF0);
    // Where a good 33723 stands beside the cut 0x0404, the damage wins and there is no falling
    // back. good.size() - 64 - 1 is 45, one less than the 46 bytes of the same file without image
    // bytes, so the value loses its last byte. A count byte of 0xFF makes 0xFF01 = 65281 entries.
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"dataset length past the end of the tag", tiff(ByteOrder::BigEndian, {{TiffIptc::kIptcTag, 7, pastEnd}})},
        {"0x0404 block cut by its section", tiff(ByteOrder::BigEndian, {{TiffIptc::kPhotoshopTag, 1, overLong}})},
        {"0x0404 cut, beside a good 33723",
         tiff(ByteOrder::LittleEndian, {{TiffIptc::kIptcTag, 7, kHeadline}, {TiffIptc::kPhotoshopTag, 1, overLong}})},
        {"value offset past the end", tiff(ByteOrder::BigEndian, {{TiffIptc::kIptcTag, 7, kHeadline, 0xFFFFFFF0u}})},
        {"value running over the end", tiff(ByteOrder::BigEndian, {{TiffIptc::kIptcTag, 7, kHeadline}}, 0).left(good.size() - 64 - 1)},
        {"count times size past 32 bits",
         [] {
             // The count lies four bytes into the entry at 10. 0xFFFFFFFF rationals of 8 bytes
             // would need 0x7FFFFFFF8 bytes, which does not fit 32 bits.
             QByteArray f = tiff(ByteOrder::BigEndian, {{TiffIptc::kIptcTag, 5, QByteArray(16, 'x')}});
             f.replace(8 + 2 + 4, 4, QByteArray("\xff\xff\xff\xff", 4));
             return f;
         }()},
        {"directory past the end", farDirectory},
        {"directory inside the header", [&] { QByteArray f = good; f[7] = 4; return f; }()},
        {"more entries than the file holds", [&] { QByteArray f = good; f[8] = char(0xFF); return f; }()},
        {"header cut", good.left(7)},
        {"no TIFF", QByteArray("MM\x00\x2b\x00\x00\x00\x08", 8) + good.mid(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = readTiff(c.file);
        EXPECT_EQ(r.code, ResultCodes::kDamagedFork);
        EXPECT_FALSE(r.present);
        EXPECT_TRUE(r.record.isEmpty());
        EXPECT_TRUE(r.url.isEmpty());
    }
}

TEST(TiffIptc, AFailedFetchIsPassedOn)
{
    const QByteArray file = tiff(ByteOrder::LittleEndian, {{TiffIptc::kIptcTag, 7, kHeadline}});
    // One entry with a long value takes four fetches: header, count, entries and value. They fail
    // in turn, and had read() made fewer, the last index would fail nothing and give no kIOError.
    for (const int failing : {0, 1, 2, 3}) {
        SCOPED_TRACE(failing);
        int call = 0;
        const TiffIptc::Fetch fetch = [&](qint64 offset, qint64 length, QByteArray& out) {
            if (call++ == failing)
                return ResultCodes::kIOError;
            out = file.mid(offset, length);
            return 0;
        };
        IptcRecord record;
        QByteArray url;
        // Starts as true so that the check below shows read() cleared it.
        bool present = true;
        EXPECT_EQ(TiffIptc::read(fetch, file.size(), record, url, present), ResultCodes::kIOError);
        EXPECT_FALSE(present);
        EXPECT_TRUE(record.isEmpty());
    }
}

}
