/*
 * Checks that Photoshop resource blocks survive a round trip and can be edited, with python3
 * packing the expected bytes independently. Whole block lists are compared, so order, signature,
 * id, name and data all count, and encoding must give the input back byte for byte.
 */
#include "formats/PhotoshopResources.h"

#include "formats/ResultCodes.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using Block = PhotoshopResources::Block;

// Resource blocks packed by python3's struct: names and data padded to even length.
QByteArray packBlocks(const QString& blocksLiteral)
{
    // The name's length byte counts towards the even length, so 'res' takes four bytes unpadded
    // and 'ab' takes three plus a zero. The size field holds the unpadded data length: 'xyz' is
    // written as 3 although four bytes follow.
    const QString program = QStringLiteral(
        "import struct,sys\n"
        "out=b''\n"
        "for sig,rid,name,data in %1:\n"
        "    n=bytes([len(name)])+name\n"
        "    if len(n)%2: n+=b'\\0'\n"
        "    d=data+(b'\\0' if len(data)%2 else b'')\n"
        "    out+=sig+struct.pack('>H',rid)+n+struct.pack('>I',len(data))+d\n"
        "sys.stdout.buffer.write(out)\n").arg(blocksLiteral);
    const Fixtures::ToolResult result = Fixtures::runTool("python3", {"-c", program});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return result.out;
}

TEST(PhotoshopResources, ReadsBlocksPackedByPythonAndWritesTheSameBytes)
{
    const QByteArray bytes =
        packBlocks("[(b'8BIM',0x0404,b'',b'\\x1c\\x02\\x05\\x00\\x03abc'),(b'8BIM',0x03ED,b'res',b'\\x00'*16),"
             "(b'PHUT',0x0BB8,b'odd',b'xyz'),(b'8BIM',0x0425,b'ab',b'')]");
    PhotoshopResources resources;
    ASSERT_EQ(PhotoshopResources::decode(bytes, resources), 0);
    // The explicit 8 keeps the data past its zero byte, where a plain string constructor would
    // stop. The literal is split before abc because those letters are hex digits and would join
    // the \x03 escape.
    const QList<Block> expected{{"8BIM", 0x0404, "", QByteArray("\x1c\x02\x05\x00\x03" "abc", 8)},
                                {"8BIM", 0x03ED, "res", QByteArray(16, '\0')},
                                {"PHUT", 0x0BB8, "odd", "xyz"},
                                {"8BIM", 0x0425, "ab", ""}};
    EXPECT_EQ(resources.blocks(), expected);
    EXPECT_EQ(resources.encode(), bytes);
}

TEST(PhotoshopResources, SettingTheIptcBlockKeepsTheOthersAndItsName)
{
    PhotoshopResources resources;
    resources.append({"8BIM", 0x03ED, "", "res"});
    resources.append({"8BIM", 0x0404, "iptc", "old"});
    resources.append({"8BIM", 0x0404, "", "second"});
    resources.setResource(PhotoshopResources::kIptcResource, "new");
    // The first block with the id takes the new data in place and keeps its name; the second one
    // with that id is dropped.
    const QList<Block> expected{{"8BIM", 0x03ED, "", "res"}, {"8BIM", 0x0404, "iptc", "new"}};
    EXPECT_EQ(resources.blocks(), expected);

    PhotoshopResources none;
    none.setResource(PhotoshopResources::kIptcResource, "added");
    bool found = false;
    EXPECT_EQ(none.resource(PhotoshopResources::kIptcResource, &found), "added");
    EXPECT_TRUE(found);
    EXPECT_EQ(none.blocks().value(0).signature, "8BIM");
}

TEST(PhotoshopResources, AnUnknownSignatureIsDamage)
{
    PhotoshopResources resources;
    // A block left from before shows that a failed decode empties the result instead of keeping
    // old contents.
    resources.append({"8BIM", 1, "", "stale"});
    EXPECT_EQ(PhotoshopResources::decode(packBlocks("[(b'XXXX',0x0404,b'',b'ab')]"), resources), ResultCodes::kDamagedFork);
    EXPECT_TRUE(resources.blocks().isEmpty());
}

}
