/*
 * Checks how TembryPhotoshopClass edits, walks and searches sections of Photoshop resource blocks,
 * and how it finds the JPEG in a thumbnail and the section in a whole file. Inputs are assembled
 * byte by byte, and tables pair them with the expected result code and bytes. What an output holds
 * after a failure differs by method and is part of the checks: an edited section and a JPEG buffer
 * keep their old content, while the tag dictionary and the found section come back empty.
 */
#include "formats/TembryPhotoshopClass.h"

#include "formats/ResultCodes.h"

#include "support/Fixtures.h"

#include <QMap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One block as the layout says, built here so the tests do not read blocks the way the code
// does: name and data padded to even unless told otherwise.
QByteArray block(std::uint16_t id, const QByteArray& data, const QByteArray& name = {}, const QByteArray& signature = "8BIM",
                 bool fill = true)
{
    // Without a name the length byte and its fill take two bytes, so data start at 4 + 2 + 2 + 4 =
    // 12. The name "nm" takes 1 + 2 + 1, and data start at 14.
    QByteArray out = signature;
    out += char(id >> 8);
    out += char(id & 0xFF);
    out += char(name.size());
    out += name;
    if ((1 + name.size()) % 2 != 0)
        out += '\0';
    const quint32 size = quint32(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((size >> shift) & 0xFF);
    out += data;
    if (fill && data.size() % 2 != 0)
        out += '\0';
    return out;
}

// A block whose size field says declared, followed by the data actually there.
QByteArray blockDeclaring(std::uint16_t id, quint32 declared, const QByteArray& data)
{
    // With no name the size field is at 4 + 2 + 2 = 8; a name would move it away from the fixed
    // indices below. No fill byte is added, so nothing but the given data follows.
    QByteArray out = block(id, data, {}, "8BIM", false);
    out[8] = char(declared >> 24);
    out[9] = char(declared >> 16);
    out[10] = char(declared >> 8);
    out[11] = char(declared);
    return out;
}

// 0x0404 is 1028, the key under which the tag walk reports the block. The edit takes the id as two
// raw bytes, high byte first.
const QByteArray kIptcId("\x04\x04", 2);
// The explicit length takes in the closing zero: 13 characters + 1 = 14.
const QByteArray kHeader("Photoshop 3.0\0", 14);

// addCode is for putting data in, walkCode for reading the tags of the section as it was before.
// They can differ: an empty section accepts a block but has no tags to walk.
struct BlockCase {
    std::string name;
    QByteArray section;
    QByteArray data;                       // put in as 0x0404
    int addCode;
    QByteArray sectionAfter;               // when addCode is 0
    int walkCode;
    QMap<int, QByteArray> tags;            // what the walk of section finds
};

TEST(TembryPhotoshopClass, ReplacesAddsAndWalksBlocks)
{
    const QByteArray resolution = QByteArray::fromHex("0048000000010001004800000001 0001");
    const QByteArray named = block(0x0404, "seven!!", "abc");
    // left(12 + 3) keeps the header and 3 of 7 data bytes. The over-long block declares 256 bytes
    // where 23 are left. An odd block without its fill byte is followed at once by the next
    // signature, at 12 + 3 = 15, and has to be accepted there as well as at 16. The PHUT data
    // contain the bytes 8BIM 04 04, which a plain search for the signature would take for a block.
    const std::vector<BlockCase> cases{
        {"the first block of an empty section", {}, "ABCDE", 0,
         QByteArray::fromHex("3842494d 0404 0000 00000005 4142434445 00"), TembryPhotoshopClass::kSectionEmpty, {}},
        {"a named block replaced in place", block(1005, resolution) + named + block(0x040B, "url"), "NEW", 0,
         block(1005, resolution) + block(0x0404, "NEW") + block(0x040B, "url"), 0,
         {{1005, resolution}, {1028, "seven!!"}, {1035, "url"}}},
        {"two 0x0404 blocks: the first replaced, the second kept", block(0x0404, "first") + block(0x0404, "second"), "new",
         0, block(0x0404, "new") + block(0x0404, "second"), 0, {{1028, "first"}}},
        {"a 14-byte header before the first block", kHeader + block(0x0404, "old") + block(1005, resolution), "new", 0,
         kHeader + block(0x0404, "new") + block(1005, resolution), 0, {{1028, "old"}, {1005, resolution}}},
        {"a block cut 3 bytes into its data", block(1005, resolution) + block(0x0404, "seven!!").left(12 + 3), "new",
         ResultCodes::kDamagedFork, {}, ResultCodes::kDamagedFork, {}},
        {"an over-long 0x0404 is refused, not cut after the new block",
         blockDeclaring(0x0404, 0x100, "seven!!") + block(0x040B, "url"), "new", ResultCodes::kDamagedFork, {},
         ResultCodes::kDamagedFork, {}},
        {"a size of 0xFFFFFFFF", blockDeclaring(1005, 0xFFFFFFFF, "abcd"), "new", ResultCodes::kDamagedFork, {},
         ResultCodes::kDamagedFork, {}},
        {"a signature in small letters is found, not added twice", block(0x0404, "old", {}, "8bim") + block(1005, resolution),
         "new", 0, block(0x0404, "new") + block(1005, resolution), 0, {{1028, "old"}, {1005, resolution}}},
        {"odd data without its fill byte, appended after", block(1005, "odd", {}, "8BIM", false) + block(0x040B, "url"),
         "new", 0, block(1005, "odd", {}, "8BIM", false) + block(0x040B, "url") + block(0x0404, "new"), 0,
         {{1005, "odd"}, {1035, "url"}}},
        {"a last block without its fill byte gets it before the new one", block(1005, "odd", {}, "8BIM", false), "new", 0,
         block(1005, "odd") + block(0x0404, "new"), 0, {{1005, "odd"}}},
        {"empty data writes a block of size 0", block(0x0404, "old"), {}, 0, block(0x0404, {}), 0, {{1028, "old"}}},
        {"two 1005 blocks: the first wins", block(1005, "first") + block(1005, "second"), "x", 0,
         block(1005, "first") + block(1005, "second") + block(0x0404, "x"), 0, {{1005, "first"}}},
        {"other signatures are passed by their size", block(0x0404, "8BIM\x04\x04", {}, "PHUT") + block(1005, "r"), "x",
         0, block(0x0404, "8BIM\x04\x04", {}, "PHUT") + block(1005, "r") + block(0x0404, "x"), 0, {{1005, "r"}}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray section = c.section;
        EXPECT_EQ(TembryPhotoshopClass::addIPTCtoImageResourceBlock(kIptcId, section, c.data), c.addCode);
        // After a failure the section has to be byte for byte what it was; hex makes a difference
        // readable.
        EXPECT_EQ(section.toHex(), (c.addCode == 0 ? c.sectionAfter : c.section).toHex());
        if (c.addCode == 0) {
            TembryDictionary after;
            // The edited section must give the new data under 1028, also where a second 0x0404
            // block stays behind it.
            EXPECT_EQ(TembryPhotoshopClass::GetTagsFromIRB(section, after), 0);
            EXPECT_EQ(after.GetValueAsString(1028), c.data);
        }

        TembryDictionary tags;
        // The count below shows that this earlier entry goes, even when the walk fails. In the cut
        // case the whole 1005 block ahead of the damage is not reported either.
        tags.KIsetValue(1, "stale");
        EXPECT_EQ(TembryPhotoshopClass::GetTagsFromIRB(c.section, tags), c.walkCode);
        EXPECT_EQ(tags.count(), c.tags.size());
        for (auto it = c.tags.cbegin(); it != c.tags.cend(); ++it)
            EXPECT_EQ(tags.GetValueAsString(it.key()), it.value()) << it.key();
        EXPECT_TRUE(tags.sortI.isEmpty());
    }
}

TEST(TembryPhotoshopClass, ReplacementIsReadBackByPython)
{
    if (!Fixtures::hasTool("python3"))
        GTEST_SKIP() << "python3 is missing";
    // The name "nm" has a fill byte, which the edit must step over to reach the old record.
    QByteArray section = kHeader + block(1005, "res", "nm") + block(0x0404, "old record");
    ASSERT_EQ(TembryPhotoshopClass::addIPTCtoImageResourceBlock(kIptcId, section, "new"), 0);
    ASSERT_EQ(TembryPhotoshopClass::addIPTCtoImageResourceBlock(QByteArray("\x04\x0b", 2), section, "http://x"), 0);
    // p is a block's start and q its size field: for "nm" q is p + 7 + 2 + 1 = p + 10. Starting at
    // 14 skips kHeader. The assertion on the signature fails when a size or a fill byte puts the
    // next block elsewhere.
    const QString program = QStringLiteral(
        "import struct,sys\n"
        "b=bytes.fromhex(sys.argv[1]);p=14\n"
        "while p<len(b):\n"
        "    assert b[p:p+4]==b'8BIM'\n"
        "    rid,n=struct.unpack_from('>HB',b,p+4);q=p+7+n+((n+1)%2)\n"
        "    s=struct.unpack_from('>I',b,q)[0]\n"
        "    print(rid,b[q+4:q+4+s].decode())\n"
        "    p=q+4+s+s%2\n");
    // Passed as hex because an argument cannot carry the section's zero bytes.
    const Fixtures::ToolResult result = Fixtures::runTool("python3", {"-c", program, QString::fromLatin1(section.toHex())});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(result.out, "1005 res\n1028 new\n1035 http://x\n");
}

TEST(TembryPhotoshopClass, FindsABlockInBlocksBackToBack)
{
    // 1036 is there twice with different data, so the answer tells which one was found.
    const QByteArray section = block(1005, "abc", "nm") + block(1036, "thumb") + block(1036, "later");
    struct Find {
        std::string name;
        QByteArray section;
        int id;
        std::int64_t answer;
        QByteArray dataThere;
    };
    // Unlike the edit, this search does not step over the 14-byte header: it answers 0, as for an
    // absent id. Where 40 bytes are declared only 21 follow, so the whole 1036 block among them is
    // not reached.
    const std::vector<Find> finds{
        {"the first of its id", section, 1036, 5, "thumb"},
        {"after an odd block and a name", section, 1005, 3, "abc"},
        {"absent", section, 1028, 0, {}},
        {"foreign bytes end the search", kHeader + section, 1036, 0, {}},
        {"signature in small letters", block(1036, "t", {}, "8bim"), 1036, 1, "t"},
        {"a block reaching past the end", blockDeclaring(1005, 40, "abc") + block(1036, "thumb"), 1036,
         ResultCodes::kDamagedFork, {}},
        {"a header cut", block(1036, "thumb").left(9), 1036, ResultCodes::kDamagedFork, {}},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.name);
        ByteReader in(f.section);
        const std::int64_t size = TembryPhotoshopClass::s_Get8BIMResBlock(f.id, in, f.section.size());
        EXPECT_EQ(size, f.answer);
        // The search leaves the reader on the block's first data byte, so the bytes viewed from
        // there are its data.
        if (size > 0)
            EXPECT_EQ(in.view(qsizetype(size)).toByteArray(), f.dataThere);
    }
    // The length given bounds the search: a block beyond it is not read.
    ByteReader in(section);
    // The first block's data end at 14 + 3 = 17, so a limit of 16 cuts them. A limit one past the
    // section's real end is refused below, though the 1036 block is there whole.
    EXPECT_EQ(TembryPhotoshopClass::s_Get8BIMResBlock(1036, in, 16), ResultCodes::kDamagedFork);
    ByteReader whole(section);
    EXPECT_EQ(TembryPhotoshopClass::s_Get8BIMResBlock(1036, whole, section.size() + 1), ResultCodes::kDamagedFork);
}

TEST(TembryPhotoshopClass, ThumbnailDataGivesItsJpeg)
{
    const auto thumbnail = [](quint32 format, quint32 size, const QByteArray& jpeg) {
        QByteArray out;
        // Seven four-byte numbers make 28 bytes before the JPEG, with the size at offset 20. The
        // picture is 4 x 3 pixels of 24 bits: 4 * 3 = 12 bytes a row, 36 in all.
        for (const quint32 v : {format, 4u, 3u, 12u, 36u, size, 0x00180001u})
            for (int shift = 24; shift >= 0; shift -= 8)
                out += char((v >> shift) & 0xFF);
        return out + jpeg;
    };
    const QByteArray jpeg = QByteArray::fromHex("ffd8ffe0ffd9");
    struct Row {
        std::string name;
        QByteArray data;
        int code;
    };
    // left(20) ends just before the size field, and a size of 7 is one more than the 6 bytes
    // there. "tail" lies beyond the size and must not be returned.
    const std::vector<Row> rows{
        {"JPEG", thumbnail(1, 6, jpeg), 0},
        {"JPEG followed by more", thumbnail(1, 6, jpeg + "tail"), 0},
        {"raw pixels", thumbnail(0, 6, jpeg), TembryPhotoshopClass::kThumbnailNotJpeg},
        {"size past the end", thumbnail(1, 7, jpeg), ResultCodes::kDamagedFork},
        {"fields cut", thumbnail(1, 6, jpeg).left(20), ResultCodes::kDamagedFork},
        {"nothing", {}, ResultCodes::kDamagedFork},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray out = "stale";
        EXPECT_EQ(TembryPhotoshopClass::thumbnailJpeg(row.data, out), row.code);
        EXPECT_EQ(out, row.code == 0 ? jpeg : QByteArray("stale"));
    }
}

TEST(TembryPhotoshopClass, FindsTheSectionOfAFile)
{
    const auto file = [](const QByteArray& signature, quint32 modeLength, const QByteArray& mode, quint32 sectionLength,
                         const QByteArray& section) {
        // These are 26 bytes with the signature. The colour-mode length follows at 26, so its data
        // start at 30.
        QByteArray out = signature + QByteArray::fromHex("0001 000000000000 0003 00000010 00000020 0008 0003");
        for (const quint32 v : {modeLength})
            for (int shift = 24; shift >= 0; shift -= 8)
                out += char((v >> shift) & 0xFF);
        out += mode;
        for (int shift = 24; shift >= 0; shift -= 8)
            out += char((sectionLength >> shift) & 0xFF);
        return out + section + QByteArray(8, '\x55');
    };
    const QByteArray section = block(1005, "res");
    struct Row {
        std::string name;
        QByteArray bytes;
        int code;
    };
    // left(29) lacks the last byte of the colour-mode length. The file declaring 12 colour-mode
    // bytes has none, so its 4 length bytes and 8 trailing ones pass for them: 30 + 12 = 42 is the
    // file's end, with no section length left. A section length of size + 8 would just fit; + 9 is
    // one too many.
    const std::vector<Row> rows{
        {"no colour-mode data", file("8BPS", 0, {}, quint32(section.size()), section), 0},
        {"a palette before the section", file("8BPS", 768, QByteArray(768, '\1'), quint32(section.size()), section), 0},
        {"signature in small letters", file("8bps", 0, {}, quint32(section.size()), section), 0},
        {"no Photoshop file", file("8BIM", 0, {}, quint32(section.size()), section), TembryPhotoshopClass::kNotPhotoshop},
        {"header cut", file("8BPS", 0, {}, 0, {}).left(29), ResultCodes::kDamagedFork},
        {"colour-mode length past the end", file("8BPS", 0xFFFFFFFF, {}, 0, {}), ResultCodes::kDamagedFork},
        {"colour-mode data over the length field", file("8BPS", 12, {}, 0, {}).left(30 + 12 + 2), ResultCodes::kDamagedFork},
        {"section length past the end", file("8BPS", 0, {}, 0xFFFFFFFF, section), ResultCodes::kDamagedFork},
        {"section longer than the file by one", file("8BPS", 0, {}, quint32(section.size() + 9), section),
         ResultCodes::kDamagedFork},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArrayView found = "stale";
        EXPECT_EQ(TembryPhotoshopClass::sectionOf(row.bytes, found), row.code);
        EXPECT_EQ(found.toByteArray(), row.code == 0 ? section : QByteArray());
    }
}

}
