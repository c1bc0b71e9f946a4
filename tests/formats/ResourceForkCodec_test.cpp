#include "formats/ResourceForkCodec.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

using Resource = ResourceForkCodec::Resource;

ResourceForkCodec twoTypes()
{
    ResourceForkCodec fork;
    EXPECT_EQ(fork.add({"STR ", 128, "greeting", true, 0, "hello"}), 0);
    EXPECT_EQ(fork.add({"icns", -16455, {}, false, 0x20, QByteArray(40, '\x07')}), 0);
    EXPECT_EQ(fork.add({"STR ", 129, {}, false, 0, ""}), 0);
    return fork;
}

QByteArray withU32(QByteArray bytes, qsizetype at, std::uint32_t v)
{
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

TEST(ResourceForkCodec, RoundTripsThroughItsBytes)
{
    const ResourceForkCodec fork = twoTypes();
    const QByteArray bytes = fork.encode();
    ResourceForkCodec decoded;
    ASSERT_EQ(ResourceForkCodec::decode(bytes, decoded), 0);
    EXPECT_EQ(decoded.resources(), fork.resources());
    EXPECT_EQ(decoded.encode(), bytes);
    EXPECT_EQ(bytes.left(4), QByteArray("\x00\x00\x01\x00", 4));   // data at 256, as the Mac writes
    ResourceForkCodec empty;
    EXPECT_TRUE(empty.encode().isEmpty());
    EXPECT_EQ(ResourceForkCodec::decode({}, empty), 0);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ResourceForkCodec, AddReplaceAndRemoveAnswerWithResultCodes)
{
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
    const QByteArray good = twoTypes().encode();
    const qsizetype map = static_cast<qsizetype>(std::uint8_t(good[4])) << 24 | std::uint8_t(good[5]) << 16
        | std::uint8_t(good[6]) << 8 | std::uint8_t(good[7]);
    const qsizetype typeList = map + 28;
    const qsizetype firstRef = typeList + 2 + 2 * 8;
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
        EXPECT_TRUE(decoded.isEmpty());
    }
}
