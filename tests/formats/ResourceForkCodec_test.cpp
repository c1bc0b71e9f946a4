/*
 * Checks a codec that holds a resource fork as a list of resources, edits it and converts it to
 * and from bytes. Small forks cover lookup, editing and exact round trips. Damaged forks are made
 * by patching single fields of a good one, and forks with shared bodies or names are built by
 * hand, because the codec itself writes a copy for each resource. A long random run then compares
 * the model with its decoded bytes near the limits of the layout.
 */
#include "formats/ResourceForkCodec.h"

#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

using Resource = ResourceForkCodec::Resource;

// The second "STR " is added after the "icns" on purpose, so that tests can see it listed with its
// own type. The set also covers a named and an unnamed resource, a negative id, non-zero
// attributes and an empty body.
ResourceForkCodec twoTypes()
{
    ResourceForkCodec fork;
    EXPECT_EQ(fork.add({"STR ", 128, "greeting", true, 0, "hello"}), 0);
    EXPECT_EQ(fork.add({"icns", -16455, {}, false, 0x20, QByteArray(40, '\x07')}), 0);
    EXPECT_EQ(fork.add({"STR ", 129, {}, false, 0, ""}), 0);
    return fork;
}

// Expects encoding to succeed, so it suits only forks that fit the layout.
QByteArray encoded(const ResourceForkCodec& fork)
{
    QByteArray bytes;
    EXPECT_EQ(fork.encode(bytes), 0);
    return bytes;
}

// A fork whose references all point at one body (and, given a name, at one name): legal on
// disk, but every resource gets its own copy when written back.
QByteArray sharedFork(int references, qsizetype bodySize, const QByteArray& name = {})
{
    QByteArray data;
    // A body is stored behind its four-byte length; all references use data offset 0, which is
    // this length.
    ByteWriter(data).u32(static_cast<std::uint32_t>(bodySize)).bytes(QByteArray(bodySize, 'b'));
    QByteArray lists;
    ByteWriter list(lists);
    // Both counts are stored less one, so 0 here means one type. The reference list starts 10
    // bytes into the type list, after the two-byte count and the single eight-byte type entry.
    list.u16(0).bytes("PICT").u16(static_cast<std::uint16_t>(references - 1)).u16(2 + 8);
    // Each reference takes 12 bytes: id, name offset, attributes, a 24-bit data offset and four
    // zero bytes. A name offset of 0xFFFF means no name; 0 points at the one shared name.
    for (int i = 0; i < references; ++i)
        list.i16(static_cast<std::int16_t>(i + 1)).u16(name.isEmpty() ? 0xFFFF : 0).u8(0).u24(0).u32(0);
    QByteArray names;
    if (!name.isEmpty())
        ByteWriter(names).pascalString(name);
    QByteArray map(16, '\0');
    // The type list starts at 28, counted from the start of the map: 16 zero bytes, then 4 + 2 +
    // 2, then the two offsets of two bytes each. The names follow directly after the lists.
    ByteWriter(map).u32(0).u16(0).u16(0).u16(28).u16(static_cast<std::uint16_t>(28 + lists.size())).bytes(lists).bytes(names);
    QByteArray fork;
    // The header is four 32-bit numbers, data offset, map offset, data length and map length; 240
    // zeros fill it up to the data at 256.
    ByteWriter(fork)
        .u32(256)
        .u32(static_cast<std::uint32_t>(256 + data.size()))
        .u32(static_cast<std::uint32_t>(data.size()))
        .u32(static_cast<std::uint32_t>(map.size()))
        .zeros(240)
        .bytes(data)
        .bytes(map);
    return fork;
}

QByteArray withU32(QByteArray bytes, qsizetype at, std::uint32_t v)
{
    // Writes big-endian and replaces exactly four bytes, so nothing behind the patched field
    // moves.
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    bytes.replace(at, 4, QByteArray(b, 4));
    return bytes;
}

QByteArray withU16(QByteArray bytes, qsizetype at, std::uint16_t v)
{
    const char b[2] = {char(v >> 8), char(v)};
    bytes.replace(at, 2, QByteArray(b, 2));
    return bytes;
}

}

TEST(ResourceForkCodec, KeepsTypesTogetherAndFindsByIdOrName)
{
    const ResourceForkCodec fork = twoTypes();
    EXPECT_EQ(fork.types(), (QList<QByteArray>{"STR ", "icns"}));
    EXPECT_EQ(fork.count("STR "), 2);
    EXPECT_EQ(fork.count("PICT"), 0);
    EXPECT_EQ(fork.at("STR ", 1)->id, 129);          // added later, listed with its type
    EXPECT_EQ(fork.byId("icns", -16455)->attributes, 0x20);
    EXPECT_EQ(fork.byName("STR ", "greeting")->data, "hello");
    EXPECT_EQ(fork.byName("STR ", ""), nullptr);       // a resource without a name has none
    EXPECT_EQ(fork.at("STR ", 2), nullptr);
}

// Encoding the decoded fork must give identical bytes, not just equal resources. A fork without
// resources is written as no bytes at all, and no bytes read back as a valid empty fork.
TEST(ResourceForkCodec, RoundTripsThroughItsBytes)
{
    const ResourceForkCodec fork = twoTypes();
    const QByteArray bytes = encoded(fork);
    ResourceForkCodec decoded;
    ASSERT_EQ(ResourceForkCodec::decode(bytes, decoded), 0);
    EXPECT_EQ(decoded.resources(), fork.resources());
    EXPECT_EQ(encoded(decoded), bytes);
    EXPECT_EQ(bytes.left(4), QByteArray("\x00\x00\x01\x00", 4));   // data at 256, as the Mac writes
    ResourceForkCodec empty;
    EXPECT_TRUE(encoded(empty).isEmpty());
    EXPECT_EQ(ResourceForkCodec::decode({}, empty), 0);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ResourceForkCodec, AddReplaceAndRemoveAnswerWithResultCodes)
{
    // Adding refuses a type and id pair that is already present, and a type that is not four
    // characters long. Replacing needs an existing pair, and removing twice fails the second time.
    ResourceForkCodec fork = twoTypes();
    EXPECT_EQ(fork.add({"STR ", 128, {}, false, 0, "again"}), ResultCodes::kAddResourceFailed);
    EXPECT_EQ(fork.add({"STR", 1, {}, false, 0, ""}), ResultCodes::kParamErr);
    EXPECT_EQ(fork.replace({"STR ", 128, "renamed", true, 0, "bye"}), 0);
    EXPECT_EQ(fork.byId("STR ", 128)->data, "bye");
    EXPECT_EQ(fork.replace({"STR ", 999, {}, false, 0, ""}), ResultCodes::kResourceNotFound);
    EXPECT_EQ(fork.remove("icns", -16455), 0);
    EXPECT_EQ(fork.remove("icns", -16455), ResultCodes::kResourceNotFound);
    EXPECT_EQ(fork.types(), QList<QByteArray>{"STR "});
    // Data offsets have 24 bits: a fork holds less than 16 MB.
    EXPECT_EQ(fork.add({"BIG ", 1, {}, false, 0, QByteArray(0xFFFFFF, 'x')}), ResultCodes::kAddResourceFailed);
    EXPECT_EQ(fork.count("BIG "), 0);
}

TEST(ResourceForkCodec, RejectsDamagedForksWithoutReadingPastThem)
{
    const QByteArray good = encoded(twoTypes());
    // Bytes 4 to 7 of the header hold the map offset, from which the patch positions below are
    // counted.
    const qsizetype map = static_cast<qsizetype>(std::uint8_t(good[4])) << 24 | std::uint8_t(good[5]) << 16
        | std::uint8_t(good[6]) << 8 | std::uint8_t(good[7]);
    const qsizetype typeList = map + 28;
    // Skips the type count and the two eight-byte type entries to reach the first reference, that
    // of "greeting". It has a name, so its name offset can be spoiled at +2; its data offset is
    // part of the four bytes at +4.
    const qsizetype firstRef = typeList + 2 + 2 * 8;
    // Each patched row changes one field and leaves the rest valid, so that the check for that
    // field has to catch it. The first body's length sits at 256, where the data begins.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut inside the header", good.left(10)},
        {"cut inside the map", good.left(good.size() - 3)},
        {"data length past the end", withU32(good, 8, 0xFFFFFFFF)},
        {"map offset past the end", withU32(good, 4, 0x7FFFFFFF)},
        {"map too short", withU32(good, 12, 20)},
        {"type list past the map", withU16(good, map + 24, 0xFFF0)},
        {"type count past the map", withU16(good, typeList, 0x7FFF)},
        {"reference list past the map", withU16(good, typeList + 2 + 6, 0xFFF0)},
        {"resource count past the map", withU16(good, typeList + 2 + 4, 0x7FFF)},
        {"data offset past the data", withU32(good, firstRef + 4, 0x00FFFFFF)},
        {"data length past the data", withU32(good, 256, 0x7FFFFFFF)},
        {"name offset past the map", withU16(good, firstRef + 2, 0x7FFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceForkCodec decoded;
        const int code = ResourceForkCodec::decode(c.bytes, decoded);   // ASan catches over-reads
        EXPECT_TRUE(code == ResultCodes::kDamagedFork || code == ResultCodes::kBadResourceMap) << code;
        // A failed decode must not leave the resources it had read before it met the damage.
        EXPECT_TRUE(decoded.isEmpty());
    }
}

TEST(ResourceForkCodec, RefusesToWriteAForkItsOffsetsCannotHold)
{
    // Decoding succeeds because the shared parts are small on disk; writing them out per resource
    // does not fit. Seventeen bodies of 1,048,576 + 4 bytes pass the 16,777,216 that 24-bit
    // offsets reach, and so do sixteen, at 16,777,280. Three hundred names of 256 bytes with their
    // length byte make 76,800, past a 16-bit name offset, and 299 still make 76,544.
    const struct {
        const char* name;
        QByteArray fork;
    } cases[] = {
        {"one 1 MB body behind 17 resources", sharedFork(17, 1 << 20)},
        {"one 255-byte name behind 300 resources", sharedFork(300, 4, QByteArray(255, 'n'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceForkCodec fork;
        ASSERT_EQ(ResourceForkCodec::decode(c.fork, fork), 0);
        // The filler text shows that a refused encode leaves the caller's buffer alone.
        QByteArray out = "untouched";
        EXPECT_EQ(fork.encode(out), ResultCodes::kAddResourceFailed);
        EXPECT_EQ(out, "untouched");
        // Removing one still leaves too much: refused, nothing removed.
        const qsizetype before = fork.resources().size();
        EXPECT_EQ(fork.remove("PICT", 1), ResultCodes::kAddResourceFailed);
        EXPECT_EQ(fork.resources().size(), before);
        EXPECT_EQ(fork.add({"STR ", 1, {}, false, 0, "x"}), ResultCodes::kAddResourceFailed);
    }
}

// Whatever the codec accepts, right up to the layout's limits, it writes so that it reads back
// the same; forks well past the few kilobytes the fuzzer tries.
TEST(ResourceForkCodec, WhatItAcceptsReadsBackTheSame)
{
    // The fixed seed repeats the same operations on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(22);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const QList<QByteArray> types = {"PICT", "STR ", "icns", QByteArray("\xC4TYP", 4), "pnot"};
    // Names average about 128 bytes in the first case, so some 500 of them use up the 16-bit name
    // offsets. Most of its 6000 operations therefore meet a fork that is nearly full.
    const struct {
        const char* name;
        int maxBody;
        int maxName;
        int operations;
    } cases[] = {
        {"many small named resources", 16, 255, 6000},
        {"thousands without names", 8, 0, 7000},
        {"bodies up to 512 KB", 512 << 10, 40, 80},
        {"mixed", 4096, 255, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceForkCodec fork;
        for (int i = 0; i < c.operations; ++i) {
            const QByteArray type = types[pick(0, int(types.size()) - 1)];
            const auto id = static_cast<std::int16_t>(pick(-32768, 32767));
            // Bytes run from 1 to 255, so names are not limited to ASCII. An empty name is passed
            // as no name at all.
            QByteArray name(pick(0, c.maxName), '\0');
            for (char& ch : name)
                ch = static_cast<char>(pick(1, 255));
            const ResourceForkCodec::Resource resource{type, id, name, !name.isEmpty(), std::uint8_t(pick(0, 255)),
                                                       QByteArray(pick(0, c.maxBody), char(pick(0, 255)))};
            const int action = pick(0, 9);
            // With no resource of this type the index is 0 and the lookup gives null; the
            // operation then becomes an add.
            const ResourceForkCodec::Resource* old = fork.at(type, pick(0, std::max(fork.count(type) - 1, 0)));
            if (action == 0 && old) {
                EXPECT_EQ(fork.remove(old->type, old->id), 0);
            } else if (action == 1 && old) {
                ResourceForkCodec::Resource changed = resource;
                // Takes over an existing id, so the replace can fail only for lack of room, not
                // because the resource is unknown.
                changed.id = old->id;
                const int code = fork.replace(changed);
                EXPECT_TRUE(code == 0 || code == ResultCodes::kAddResourceFailed) << code;
            } else {
                const int code = fork.add(resource);
                // A refusal is expected here: the random id may be taken already, or the fork may
                // have no room left.
                EXPECT_TRUE(code == 0 || code == ResultCodes::kAddResourceFailed) << code;
            }
        }
        QByteArray bytes;
        // Must succeed whatever was refused before, since each refused change has to leave the
        // fork in a state that can be written.
        ASSERT_EQ(fork.encode(bytes), 0);
        ResourceForkCodec decoded;
        ASSERT_EQ(ResourceForkCodec::decode(bytes, decoded), 0);
        EXPECT_EQ(decoded, fork);
        for (const QByteArray& type : fork.types()) {
            for (int i = 0; i < fork.count(type); ++i) {
                // Walks by position but looks up by id in the decoded fork, so both ways of access
                // must agree.
                const ResourceForkCodec::Resource* resource = fork.at(type, i);
                EXPECT_EQ(decoded.byId(type, resource->id)->data, resource->data);
            }
        }
        EXPECT_EQ(encoded(decoded), bytes);
    }
}
