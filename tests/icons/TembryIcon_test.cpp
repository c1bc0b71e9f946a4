/*
 * Checks which member of an icon family is drawn, how it is scaled, centred and masked, and where
 * the family of an item comes from. The composing test builds families from selected elements of
 * one-colour pictures, draws them, saves the results as PNG files and lets python3 read single
 * pixels back, so that Qt does not vouch for its own output. The other tests look at the returned
 * images directly and run without python3.
 */
#include "icons/IconFamilies.h"
#include "icons/IconModule.h"
#include "icons/TembryIcon.h"

#include "filesystem/ItemIcons.h"
#include "items/FolderItem.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImage>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Reads pixels of PNG files the way any other program would: python3's zlib and struct, no Qt.
// Prints "r g b a" for each argument path:x,y.
const char* const kPngPixels =
    "import struct,sys,zlib\n"
    "def rows(path):\n"
    "    data=open(path,'rb').read(); assert data[:8]==b'\\x89PNG\\r\\n\\x1a\\n'\n"
    "    pos,idat=8,b''\n"
    "    while pos<len(data):\n"
    "        n,kind=struct.unpack('>I4s',data[pos:pos+8]); body=data[pos+8:pos+8+n]; pos+=12+n\n"
    "        if kind==b'IHDR': w,h,depth,colour=struct.unpack('>IIBB',body[:10])\n"
    "        if kind==b'IDAT': idat+=body\n"
    "    assert depth==8 and colour in (2,6)\n"
    "    bpp=4 if colour==6 else 3; raw=zlib.decompress(idat); stride=w*bpp; out=[]; prev=bytearray(stride)\n"
    "    for y in range(h):\n"
    "        f=raw[y*(stride+1)]; line=bytearray(raw[y*(stride+1)+1:(y+1)*(stride+1)])\n"
    "        for i in range(stride):\n"
    "            a=line[i-bpp] if i>=bpp else 0; b=prev[i]; c=prev[i-bpp] if i>=bpp else 0\n"
    "            if f==1: line[i]=(line[i]+a)&255\n"
    "            elif f==2: line[i]=(line[i]+b)&255\n"
    "            elif f==3: line[i]=(line[i]+(a+b)//2)&255\n"
    "            elif f==4:\n"
    "                p=a+b-c; pa,pb,pc=abs(p-a),abs(p-b),abs(p-c)\n"
    "                line[i]=(line[i]+(a if pa<=pb and pa<=pc else b if pb<=pc else c))&255\n"
    "        out.append(line); prev=line\n"
    "    return out,bpp\n"
    "read={}\n"
    "for arg in sys.argv[1:]:\n"
    "    path,point=arg.rsplit(':',1); x,y=map(int,point.split(','))\n"
    "    if path not in read: read[path]=rows(path)\n"
    "    r,bpp=read[path]; px=r[y][x*bpp:x*bpp+bpp]\n"
    "    print(px[0],px[1],px[2],px[3] if bpp==4 else 255)\n";

struct Pixel {
    int x;
    int y;
    QRgb argb;     // alpha 0 compares the alpha only
};

// A picture of one colour, its left quarter clear when asked.
QImage solid(QRgb colour, bool clearLeft)
{
    // The clear part is x = 0 to 31, so the edge lies between 31 and 32. Scaled down, the same
    // quarter is 8 columns of a 32-pixel member and 4 of a 16-pixel picture.
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(colour | 0xFF000000);
    if (clearLeft)
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 32; ++x)
                image.setPixel(x, y, 0);
    return image;
}

// The named elements of a family made from the picture, copied into family.
void take(IconFamily& family, const QImage& picture, const QList<QByteArray>& types)
{
    // Copying just the named elements gives families with chosen gaps. A second call with other
    // types can add members in another colour, and the colour drawn then tells which member was
    // chosen.
    const IconFamily made = IconFamily::fromImage(picture);
    for (const QByteArray& type : types)
        family.setElement(type, made.element(type));
}

// These tests hand their pictures to python3; where it is missing, SetUp skips them instead of
// letting them fail.
class TembryIconTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        if (!Fixtures::hasTool(QStringLiteral("python3")))
            GTEST_SKIP() << "python3 is missing";
    }

    // The pictures, saved as PNG files, read back by python3 in one run at their points.
    void expectPixels(const QList<std::pair<QImage, QList<Pixel>>>& pictures)
    {
        // One argument goes out for each point and one line comes back for it. The first three
        // rows of the table below, with 4, 2 and 6 points, account for 12 lines. The arguments
        // also hold "-c" and the script, hence the minus 2 in the check.
        QStringList arguments{QStringLiteral("-c"), QString::fromLatin1(kPngPixels)};
        for (qsizetype n = 0; n < pictures.size(); ++n) {
            const QString path = workPath(QStringLiteral("picture%1.png").arg(n));
            ASSERT_TRUE(pictures[n].first.save(path, "PNG"));
            for (const Pixel& p : pictures[n].second)
                arguments.append(QStringLiteral("%1:%2,%3").arg(path).arg(p.x).arg(p.y));
        }
        const Fixtures::ToolResult read = Fixtures::runTool(QStringLiteral("python3"), arguments);
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        const QList<QByteArray> lines = read.out.trimmed().split('\n');
        ASSERT_EQ(lines.size(), arguments.size() - 2);
        // This index runs on across the pictures, so these loops must visit the points in the
        // order in which the arguments were added.
        qsizetype line = 0;
        for (qsizetype n = 0; n < pictures.size(); ++n) {
            SCOPED_TRACE(n);
            for (const Pixel& p : pictures[n].second) {
                const QList<QByteArray> v = lines[line++].split(' ');
                ASSERT_EQ(v.size(), 4);
                SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x).arg(p.y).toStdString());
                EXPECT_EQ(v[3].toInt(), qAlpha(p.argb));
                // The colour under a fully clear pixel means nothing and is not compared.
                // Elsewhere qRgb gives an alpha of 255, so the expected colour gets the same
                // before the comparison.
                if (qAlpha(p.argb) != 0)
                    EXPECT_EQ(qRgb(v[0].toInt(), v[1].toInt(), v[2].toInt()), (p.argb & 0xFFFFFF) | 0xFF000000);
            }
        }
    }
};
// Members of 8 or 4 bits hold palette indexes, and a colour outside the palette would come back
// changed. Each of these is exact in the members it is used with, so the tests can ask for
// equality.
constexpr QRgb kRed = 0xFFFF0000;      // in the 256-colour cube
constexpr QRgb kGreen = 0xFF00FF00;    // in the 256-colour cube
constexpr QRgb kBlue = 0xFF0000D4;     // in the 16-colour palette
constexpr QRgb kClear = 0;

TEST_F(TembryIconTest, ChoosesTheMemberAndComposesItWithItsMask)
{
    const struct {
        const char* name;
        IconFamily family;
        int size;
        QList<Pixel> pixels;
    } cases[] = {
        {"complete thumbnail", [] {
             // Both members are complete, and red shows that the thumbnail wins over the large
             // one. The edge at x = 31 and 32 shows that it is drawn unscaled.
             IconFamily f;
             take(f, solid(kRed, true), {"it32", "t8mk"});
             take(f, solid(kGreen, false), {"il32", "l8mk"});
             return f;
         }(), 128, {{100, 64, kRed}, {10, 64, kClear}, {31, 0, kClear}, {32, 127, kRed}}},
        {"complete thumbnail scaled down to 16", [] {
             // The thumbnail wins even though the small member has exactly the size asked for.
             // Reduced by 8, its 32 clear columns become 4, so x = 1 is clear and x = 12 is red.
             IconFamily f;
             take(f, solid(kRed, true), {"it32", "t8mk"});
             take(f, solid(kGreen, false), {"is32", "s8mk"});
             return f;
         }(), 16, {{12, 8, kRed}, {1, 8, kClear}}},
        {"thumbnail without mask falls to the large members", [] {
             // Without "t8mk" the thumbnail is passed over. The 32-pixel member is centred, not
             // enlarged: (128 - 32) / 2 = 48, so it covers 48 to 79, and 47 and 80 stay clear.
             IconFamily f;
             take(f, solid(kRed, false), {"it32"});
             take(f, solid(kGreen, false), {"il32", "l8mk"});
             return f;
         }(), 128, {{64, 64, kGreen}, {48, 48, kGreen}, {79, 79, kGreen}, {47, 64, kClear}, {80, 64, kClear},
                    {5, 5, kClear}}},
        {"large members only, drawn at 128 through the 1-bit mask", [] {
             // A 4-bit member has no alpha, so the clear part has to come from "ICN#". It is the
             // first 8 columns of the centred member, x = 48 to 55, which makes x = 50 clear and x
             // = 72 blue.
             IconFamily f;
             take(f, solid(kBlue, true), {"icl4", "ICN#"});
             return f;
         }(), 128, {{72, 64, kBlue}, {50, 64, kClear}, {20, 20, kClear}}},
        {"small 8-bit only", [] {
             // (128 - 16) / 2 = 56, so the small member covers 56 to 71.
             IconFamily f;
             take(f, solid(kRed, false), {"ics8", "s8mk"});
             return f;
         }(), 128, {{64, 64, kRed}, {56, 56, kRed}, {71, 71, kRed}, {55, 64, kClear}, {72, 64, kClear}}},
        {"no mask at all is opaque, not invisible", [] {
             // Without a mask the clear quarter cannot be kept: x = 50 lies in it and comes out
             // opaque white. What is outside 48 to 79 remains clear.
             IconFamily f;
             take(f, solid(kGreen, true), {"icl8"});
             return f;
         }(), 128, {{79, 48, kGreen}, {64, 64, kGreen}, {50, 64, 0xFFFFFFFF}, {47, 47, kClear}, {80, 80, kClear}}},
    };
    // In the order of the table: a failure's trace names the row by its number.
    QList<std::pair<QImage, QList<Pixel>>> pictures;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = TembryIcon().drawicon(c.family, c.size);
        ASSERT_EQ(picture.size(), QSize(c.size, c.size));
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
        pictures.append({picture, c.pixels});
    }
    // One call for all pictures starts python3 once. It stands last because a failed ASSERT in the
    // helper leaves the helper, not this test.
    expectPixels(pictures);
}

TEST(TembryIcon, GivesNoPictureWithoutAMemberItMayChoose)
{
    // The last two families do hold members, but none that is drawn. The test above draws a family
    // of "ics8" and "s8mk", so the second row fails for its depths and not for its small size.
    const struct {
        const char* name;
        QList<QByteArray> types;
    } cases[] = {
        {"empty family", {}},
        {"small 32-bit and 4-bit only", {"is32", "s8mk", "ics4", "ics#"}},
        {"huge members only", {"ih32", "h8mk", "ich8", "ich#"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconFamily family;
        take(family, solid(kRed, false), c.types);
        EXPECT_TRUE(TembryIcon().drawicon(family, 128).isNull());
    }
}

class IconModuleTest : public TempHomeTest {};

TEST_F(IconModuleTest, DrawsIconFilesByTheirSuffixAndItemsByTheirFamily)
{
    IconFamily stored;
    take(stored, solid(kRed, true), {"it32", "t8mk"});
    // The suffix in capitals has to be recognised too.
    const QString capitals = workPath(QStringLiteral("Stored.ICNS"));
    ASSERT_TRUE(Fixtures::writeFile(capitals, stored.encode()));
    const QString notAFamily = workPath(QStringLiteral("broken.icns"));
    // This one has the right suffix but no family inside, so the suffix alone must not lead to a
    // picture.
    ASSERT_TRUE(Fixtures::writeFile(notAFamily, "plain text"));
    const QString plain = workPath(QStringLiteral("plain.txt"));
    ASSERT_TRUE(Fixtures::writeFile(plain, "text"));

    const FolderItem iconFile = FolderItem::fromPath(capitals);
    EXPECT_TRUE(IconFamilies::isIconFile(iconFile));
    EXPECT_FALSE(IconFamilies::isIconFile(FolderItem::fromPath(plain)));
    const QImage fromFile = IconModule::drawMaskedIconfileicon(iconFile, 128);
    // A null picture has no pixels to read, so the size is asserted before them.
    ASSERT_EQ(fromFile.size(), QSize(128, 128));
    EXPECT_EQ(fromFile.pixel(100, 64), kRed);
    EXPECT_EQ(qAlpha(fromFile.pixel(10, 64)), 0);

    // No family in the file: nothing, not the plain item icon.
    EXPECT_TRUE(IconModule::drawMaskedIconfileicon(FolderItem::fromPath(notAFamily), 128).isNull());
    EXPECT_TRUE(IconModule::drawMaskedIconfileicon(FolderItem(), 128).isNull());
    EXPECT_TRUE(IconModule::drawMaskedIcon(FolderItem(), 128).isNull());
    EXPECT_TRUE(IconModule::drawMaskedIcon(FolderItem::fromPath(workPath(QStringLiteral("gone"))), 128).isNull());

    // A custom icon is the item's family; without one the shown icon makes it.
    const FolderItem item = FolderItem::fromPath(plain);
    // Drawn before the custom icon is added; afterwards this item no longer takes the path through
    // its shown icon.
    const QImage shown = IconModule::drawMaskedIcon(item, 128);
    ASSERT_EQ(shown.size(), QSize(128, 128));
    ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(item, &stored), 0);
    const QImage custom = IconModule::drawMaskedIcon(item, 128);
    ASSERT_EQ(custom.size(), QSize(128, 128));
    // Red at x = 100 and clear at x = 10 are the marks of the stored family, as with the icon file
    // above.
    EXPECT_EQ(custom.pixel(100, 64), kRed);
    EXPECT_EQ(qAlpha(custom.pixel(10, 64)), 0);
}

TEST_F(IconModuleTest, AFamilyMadeFromTheShownIconHoldsOnlyDeepMembers)
{
    const QString plain = workPath(QStringLiteral("plain.txt"));
    ASSERT_TRUE(Fixtures::writeFile(plain, "text"));
    IconFamily family;
    // The file has no custom icon, so its family is built from the icon it is shown with.
    ASSERT_EQ(IconFamilies::ofItem(FolderItem::fromPath(plain), family), 0);
    using M = IconFamily::Member;
    for (M present : {M::Thumbnail32BitData, M::Thumbnail8BitMask, M::Huge32BitData, M::Huge8BitMask,
                      M::Large32BitData, M::Large8BitMask, M::Small32BitData, M::Small8BitMask})
        EXPECT_FALSE(family.member(present).isNull()) << static_cast<int>(present);
    // The family that take() copies from does have "icl8", "icl4" and "ICN#", so their absence is
    // particular to a family built by ofItem.
    for (M missing : {M::Large8BitData, M::Large4BitData, M::Large1BitData, M::Large1BitMask, M::Small8BitData,
                      M::Huge1BitMask})
        EXPECT_TRUE(family.member(missing).isNull()) << static_cast<int>(missing);
    // A path with nothing behind it gives -43 and does not fall back to a shown icon.
    EXPECT_EQ(IconFamilies::ofItem(FolderItem::fromPath(workPath(QStringLiteral("gone"))), family), -43);
}

}
