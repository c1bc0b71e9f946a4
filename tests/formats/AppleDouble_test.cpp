/*
 * Checks the AppleDouble encoder and decoder byte by byte, by round trips and with damaged input.
 * Small helpers build big-endian fields and patch single ones, so a case differs from a good
 * sidecar in one place only. Damaged input must give kDamagedFork and an empty result. The final
 * test holds the quick fork length, which sees only the start of a file and its total size,
 * against a full decode of the same bytes.
 */
#include "formats/AppleDouble.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

QByteArray u32(std::uint32_t v)
{
    // The most significant byte comes first, and each cast to char keeps the low eight bits:
    // 0x00051607 becomes 00 05 16 07.
    return QByteArray{} + char(v >> 24) + char(v >> 16) + char(v >> 8) + char(v);
}

// Takes the array by value, so the caller's good bytes stay unchanged and can be patched again for
// the next case. It replaces four bytes with four, which keeps later offsets valid.
QByteArray withU32(QByteArray bytes, qsizetype at, std::uint32_t v)
{
    bytes.replace(at, 4, u32(v));
    return bytes;
}

AppleDouble richSidecar()
{
    AppleDouble sidecar;
    // The length is given because the text contains a zero byte, at which a plain literal would be
    // cut off.
    sidecar.setFinderInfo(QByteArray("TEXTttxt\x04\x00", 10));
    sidecar.setAttribute("com.apple.metadata:kMDItemFinderComment", "bplist-bytes");
    sidecar.setAttribute("b.second", QByteArray(5, '\xFF'));
    // An attribute with an empty value, added last although its name sorts first, so both the
    // empty value and the ordering are put to the test.
    sidecar.setAttribute("a.first", "");
    sidecar.setResourceFork(QByteArray(300, 'r'));
    sidecar.addOtherEntry({3, "real name"});
    sidecar.addOtherEntry({8, QByteArray(16, '\x01')});
    return sidecar;
}

}

TEST(AppleDouble, EncodesTheLayoutTheMacWrites)
{
    AppleDouble sidecar;
    sidecar.setFinderInfo("TEXTttxt");
    sidecar.setResourceFork("fork");
    const QByteArray bytes = sidecar.encode();
    EXPECT_EQ(bytes.left(8), QByteArray("\x00\x05\x16\x07\x00\x02\x00\x00", 8));
    EXPECT_EQ(bytes.mid(8, 16), "Mac OS X        ");
    EXPECT_EQ(bytes.mid(24, 2), QByteArray("\x00\x02", 2));
    // Entry 9 at 50 holds the Finder info, the pad and an empty ATTR block; the fork ends the file.
    EXPECT_EQ(bytes.mid(26, 12), u32(9) + u32(50) + u32(70));
    // The 26-byte header and two 12-byte entries end at 50. Entry 9 is 70 bytes long, so the fork
    // starts at 50 + 70 = 120.
    EXPECT_EQ(bytes.mid(38, 12), u32(2) + u32(120) + u32(4));
    EXPECT_EQ(bytes.mid(50, 8), "TEXTttxt");
    // 50 plus 32 bytes of Finder info plus 2 bytes of padding is 84.
    EXPECT_EQ(bytes.mid(84, 4), "ATTR");
    // Without attributes there is no data, so its start coincides with the total size, 120.
    EXPECT_EQ(bytes.mid(92, 12), u32(120) + u32(120) + u32(0));     // total size, data start, data length
    EXPECT_EQ(bytes.mid(120), "fork");
}

TEST(AppleDouble, RoundTripsEverythingItHolds)
{
    const AppleDouble original = richSidecar();
    AppleDouble decoded;
    ASSERT_EQ(AppleDouble::decode(original.encode(), decoded), 0);
    EXPECT_EQ(decoded.finderInfo(), original.finderInfo());
    EXPECT_EQ(decoded.resourceFork(), original.resourceFork());
    EXPECT_EQ(decoded.otherEntries(), original.otherEntries());
    ASSERT_EQ(decoded.attributes().size(), 3);
    // Written in name order, as the Mac writes them.
    EXPECT_EQ(decoded.attributes()[0].name, "a.first");
    EXPECT_EQ(decoded.attribute("b.second")->value, QByteArray(5, '\xFF'));
    // Equal bytes also cover what the checks above do not compare one by one, such as the
    // remaining attribute values.
    EXPECT_EQ(decoded.encode(), original.encode());
    EXPECT_TRUE(AppleDouble().isEmpty());
    EXPECT_FALSE(original.isEmpty());
}

TEST(AppleDouble, ReportsDamageWithoutReadingPastTheEnd)
{
    const QByteArray good = richSidecar().encode();
    AppleDouble plain;
    plain.setAttribute("x.y", "value");
    const QByteArray withAttribute = plain.encode();
    const qsizetype attrEntry = 120;                    // the first attribute entry
    // The first entry has its id at 26, its offset at 30 and its length at 34. An attribute entry
    // holds its data offset at 0, length at 4, name length at 10 and name from 11. "x.y" fills 11
    // to 13, so the NUL that one case overwrites is at 14.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"cut inside the header", good.left(20)},
        {"cut inside the entries", good.left(40)},
        {"cut inside the fork", good.left(good.size() - 1)},
        {"wrong magic", withU32(good, 0, 0x00051600)},
        {"unknown version", withU32(good, 4, 0x00030000)},
        {"entry count past the end", QByteArray(good).replace(24, 2, QByteArray("\xFF\xFF", 2))},
        {"entry offset past the end", withU32(good, 26 + 4, 0xFFFFFFF0)},
        {"entry length past the end", withU32(good, 26 + 8, 0xFFFFFFFF)},
        {"entry id zero", withU32(good, 26, 0)},
        {"attribute count past the end", QByteArray(withAttribute).replace(118, 2, QByteArray("\x7F\xFF", 2))},
        {"attribute offset past the end", withU32(withAttribute, attrEntry, 0xFFFFFFFF)},
        {"attribute length past the end", withU32(withAttribute, attrEntry + 4, 0x7FFFFFFF)},
        {"attribute name too short", QByteArray(withAttribute).replace(attrEntry + 10, 1, "\x01")},
        {"attribute name past the end", QByteArray(withAttribute).replace(attrEntry + 10, 1, "\xFF")},
        {"attribute name without NUL", QByteArray(withAttribute).replace(attrEntry + 14, 1, "z")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppleDouble decoded;
        EXPECT_EQ(AppleDouble::decode(c.bytes, decoded), ResultCodes::kDamagedFork);   // ASan catches over-reads
        // A failed decode must not hand out the parts it had read before it met the damage.
        EXPECT_TRUE(decoded.isEmpty());
    }
}

TEST(AppleDouble, KeepsAFinderInfoTailThatIsNoAttributeBlock)
{
    QByteArray bytes = u32(0x00051607) + u32(0x00010000) + QByteArray(16, '\0') + QByteArray("\x00\x01", 2);
    // One entry, so the data starts at 26 + 12 = 38. Its 40 bytes are the 32 of the Finder info
    // and the 8 of "extended", which does not begin with ATTR and must be carried along as it is.
    bytes += u32(9) + u32(38) + u32(40);
    bytes += QByteArray("APPLabcd") + QByteArray(24, '\0') + "extended";
    AppleDouble decoded;
    ASSERT_EQ(AppleDouble::decode(bytes, decoded), 0);
    EXPECT_EQ(decoded.finderInfo().left(8), "APPLabcd");
    AppleDouble again;
    ASSERT_EQ(AppleDouble::decode(decoded.encode(), again), 0);
    // Compares the second encoding with the first and not with the input, since encoding may lay
    // the file out differently; from then on it must be stable.
    EXPECT_EQ(again.encode(), decoded.encode());
    EXPECT_TRUE(decoded.encode().contains("extended"));
}

TEST(AppleDouble, RefusesAttributeNamesTheLayoutCannotHold)
{
    AppleDouble sidecar;
    EXPECT_FALSE(sidecar.setAttribute("", "v"));
    // Names of 1 to 127 bytes are accepted. With its closing NUL the longest one takes 128 bytes.
    // A NUL inside a name would end it early, so it is refused.
    EXPECT_FALSE(sidecar.setAttribute(QByteArray(128, 'n'), "v"));
    EXPECT_FALSE(sidecar.setAttribute(QByteArray("a\0b", 3), "v"));
    EXPECT_TRUE(sidecar.setAttribute(QByteArray(127, 'n'), "v"));
    AppleDouble decoded;
    ASSERT_EQ(AppleDouble::decode(sidecar.encode(), decoded), 0);
    EXPECT_EQ(decoded.attributes().first().name, QByteArray(127, 'n'));
}

TEST(AppleDouble, ASecondForkOrFinderInfoIsIgnored)
{
    QByteArray bytes = u32(0x00051607) + u32(0x00020000) + QByteArray(16, '\0') + QByteArray("\x00\x04", 2);
    // Four entries of 12 bytes after the 26-byte header put the data at 74.
    const qsizetype data = 26 + 4 * 12;
    bytes += u32(2) + u32(data) + u32(4) + u32(2) + u32(data + 4) + u32(4);
    bytes += u32(9) + u32(data) + u32(8) + u32(9) + u32(data + 4) + u32(4);
    bytes += "firstlast";
    AppleDouble decoded;
    ASSERT_EQ(AppleDouble::decode(bytes, decoded), 0);
    // The entries overlap on purpose. The first fork covers "firs" and the second "tlas"; the
    // first Finder info covers "firstlas" and the second again "tlas". If later entries won, both
    // values would read "tlas".
    EXPECT_EQ(decoded.resourceFork(), "firs");
    EXPECT_EQ(decoded.finderInfo().left(8), "firstlas");
    EXPECT_TRUE(decoded.otherEntries().isEmpty());
    AppleDouble again;
    ASSERT_EQ(AppleDouble::decode(decoded.encode(), again), 0);
    EXPECT_EQ(again.encode(), decoded.encode());
}

// The count reads only the header and entry table: it must find the fork decode finds, and
// call damaged what decode calls damaged there.
TEST(AppleDouble, ForkLengthFromTheHeaderAgreesWithDecode)
{
    const QByteArray rich = richSidecar().encode();
    AppleDouble forkOnly;
    forkOnly.setResourceFork(QByteArray(70000, 'r'));
    QByteArray twoForks = u32(0x00051607) + u32(0x00020000) + QByteArray(16, '\0') + QByteArray("\x00\x02", 2);
    // Two entries end at 26 + 24 = 50, where the first fork "abc" lies; the second is the "d" at
    // 53. The length must be 3, neither 1 nor the sum 4.
    twoForks += u32(2) + u32(50) + u32(3) + u32(2) + u32(53) + u32(1) + "abcd";
    // The layout of RFC 1740 files: a comment and dates before a fork that is not last.
    QByteArray older = u32(0x00051607) + u32(0x00010000) + QByteArray(16, ' ') + QByteArray("\x00\x03", 2);
    // Three entries end at 62. "notes" takes 5 bytes from there, "forked" 6 bytes from 67, and the
    // 16 zero bytes begin at 73.
    older += u32(4) + u32(62) + u32(5) + u32(2) + u32(67) + u32(6) + u32(8) + u32(73) + u32(16);
    older += "notesforked" + QByteArray(16, '\0');
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"the Mac OS X layout", rich},
        {"a long fork", forkOnly.encode()},
        {"no fork", AppleDouble().encode()},
        {"two forks", twoForks},
        {"a fork that is not last", older},
        {"cut inside the entries", rich.left(40)},
        {"cut inside the fork", rich.left(rich.size() - 1)},
        {"unknown version", withU32(rich, 4, 0x00030000)},
        {"entry count past the end", QByteArray(rich).replace(24, 2, QByteArray("\xFF\xFF", 2))},
        {"entry offset past the end", withU32(rich, 26 + 4, 0xFFFFFFF0)},
        {"entry id zero", withU32(rich, 26, 0)},
        {"entry pointing into the table", withU32(rich, 26 + 12 + 4, 30)},
        {"no sidecar", QByteArray(900, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppleDouble decoded;
        const int decodeResult = AppleDouble::decode(c.bytes, decoded);
        // A value no case has as its fork length, so the call must write the output even when it
        // fails; the expected length is then 0.
        std::uint32_t length = 12345;
        // Only the start of the file, as the count reads it; ASan catches reads past it.
        const QByteArray head = c.bytes.left(AppleDouble::kLongestHeader);
        // The full size is passed beside the shortened bytes, because a fork cut off at its end
        // shows only when the entry table is compared with the size of the file.
        EXPECT_EQ(AppleDouble::resourceForkLength(head, c.bytes.size(), length), decodeResult);
        EXPECT_EQ(length, static_cast<std::uint32_t>(decoded.resourceFork().size()));
    }
}
