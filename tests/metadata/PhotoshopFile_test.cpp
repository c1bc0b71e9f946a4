/*
 * Checks how the image resource section of a Photoshop file is found, read and refused. The
 * fixture makes a small JPEG, and a python3 script packs it as the thumbnail of a Photoshop file
 * whose faults are chosen by arguments. The tests pass that file's section from
 * PhotoshopFile::readResourceSection to MetaData and TembryPhotoshopClass, or ask Get8BPSPreview
 * for the thumbnail directly. The last test packs single resource blocks in memory and needs no
 * python3.
 */
#include "metadata/PhotoshopFile.h"

#include "formats/ResultCodes.h"
#include "formats/TembryPhotoshopClass.h"
#include "items/ItemBytes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A Photoshop file packed by python3's struct: header, a colour-mode section of modeBytes,
// the image resources (resolution 72 dpi, one alpha channel, a clipping path, an IPTC record
// declaring iptcExtra bytes more than it holds, and a JPEG thumbnail of the given format), no
// layers, raw pixels.
const char* const kMakePsd =
    "import struct,sys\n"
    "path,jpeg,fmt,extra,mode=sys.argv[1],bytes.fromhex(sys.argv[2]),int(sys.argv[3]),int(sys.argv[4]),int(sys.argv[5])\n"
    "def block(rid,data,declared=None):\n"
    "    d=len(data) if declared is None else declared\n"
    "    return b'8BIM'+struct.pack('>HBxI',rid,0,d)+data+(b'\\0' if len(data)%2 else b'')\n"
    "thumb=struct.pack('>IIIIIIHH',fmt,16,16,48,768,len(jpeg),24,1)+jpeg\n"
    "iptc=b'\\x1c\\x02\\x05\\x00\\x05Title'\n"
    "res=block(1005,bytes.fromhex('00480000000100010048000000010001'))\n"
    "res+=block(1006,b'\\x07Alpha 1')+block(2999,b'\\x06Path 1\\0')+block(1036,thumb)\n"
    "res+=block(1028,iptc,len(iptc)+extra)\n"
    "hdr=b'8BPS'+struct.pack('>H6xHIIHH',1,4,16,16,8,3)\n"
    "out=hdr+struct.pack('>I',mode)+b'\\1'*mode+struct.pack('>I',len(res))+res+struct.pack('>I',0)\n"
    "out+=struct.pack('>H',0)+b'\\x80'*(4*16*16)\n"
    "open(path,'wb').write(out)\n";

class PhotoshopFileTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        if (!Fixtures::hasTool("python3"))
            GTEST_SKIP() << "python3 is missing";
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        QBuffer buffer(&m_jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPEG", 80));
    }

    // Packs one file and returns its path. Thumbnail format 1 means JPEG and 0 raw, iptcExtra
    // makes the IPTC block declare more than its 10 bytes, and modeBytes moves the resources
    // further back. The JPEG travels as hexadecimal because a program argument cannot hold zero
    // bytes.
    QString makePsd(const QString& name, int thumbnailFormat = 1, int iptcExtra = 0, int modeBytes = 0)
    {
        const QString path = workPath(name);
        const Fixtures::ToolResult result = Fixtures::runTool(
            "python3", {"-c", kMakePsd, path, QString::fromLatin1(m_jpeg.toHex()), QString::number(thumbnailFormat),
                        QString::number(iptcExtra), QString::number(modeBytes)});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return path;
    }

    QByteArray m_jpeg;
};

TEST_F(PhotoshopFileTest, ReadsTheFactsOfTheResourceSection)
{
    // With modeBytes 0 the resource data start at 26 + 4 + 0 + 4 = byte 34, with 768 at byte 802,
    // so a reader that took the place as fixed would fail the second pass.
    for (const int modeBytes : {0, 768}) {
        SCOPED_TRACE(modeBytes);
        const QString path = makePsd(QStringLiteral("facts%1.psd").arg(modeBytes), 1, 0, modeBytes);
        ItemBytes bytes(QFile::encodeName(path), 16);
        QByteArray section;
        ASSERT_EQ(PhotoshopFile::readResourceSection(bytes, section), 0);
        SpecialData special;
        // Not a fact of the resource section: the value set here must outlast the call.
        special.SDwidth = QStringLiteral("16 px");
        ASSERT_EQ(MetaData::MGetPhotoShopInfofromIRB(section, special), 0);
        EXPECT_EQ(special.SDXresolution, "72");
        EXPECT_EQ(special.SDYresolution, "72");
        EXPECT_EQ(special.SDResolutionunit, "dpi");
        EXPECT_EQ(special.SDalpha, "1 (Alpha 1)");
        EXPECT_EQ(special.SDClippingpath, "Path 1");
        EXPECT_EQ(special.SDwidth, "16 px");
        TembryDictionary tags;
        ASSERT_EQ(TembryPhotoshopClass::GetTagsFromIRB(section, tags), 0);
        // The length is given because the record holds a zero byte, where a plain literal would
        // end.
        EXPECT_EQ(tags.GetValueAsString(1028), QByteArray("\x1c\x02\x05\x00\x05Title", 10));
    }
}

TEST_F(PhotoshopFileTest, ThumbnailIsTheOneExiftoolReads)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is missing";
    const QString path = makePsd(QStringLiteral("thumb.psd"));
    const Fixtures::ToolResult witness = Fixtures::runTool("exiftool", {"-b", "-PhotoshopThumbnail", path});
    ASSERT_EQ(witness.exitCode, 0);
    ASSERT_FALSE(witness.out.isEmpty());
    QByteArray jpeg = "stale";
    ASSERT_EQ(PhotoshopFile::Get8BPSPreview(FolderItem::fromPath(path), jpeg), 0);
    EXPECT_EQ(jpeg, witness.out);
    // The 28 bytes of thumbnail fields ahead of the JPEG must not come along.
    EXPECT_EQ(jpeg, m_jpeg);
}

TEST_F(PhotoshopFileTest, PreviewAnswersWhyThereIsNone)
{
    const QString other = workPath(QStringLiteral("other.psd"));
    ASSERT_TRUE(Fixtures::writeFile(other, QByteArray("GIF89a") + QByteArray(40, '\0')));
    // A 26-byte header, an empty colour-mode section and 12 bytes of resources: one block 1005
    // (0x03ed) without data. The section is whole, so only the thumbnail is missing.
    const QString noThumb = workPath(QStringLiteral("nothumb.psd"));
    ASSERT_TRUE(Fixtures::writeFile(noThumb, QByteArray::fromHex("384250530001000000000000000300000010000000100008"
                                                                 "0003 00000000 0000000c 3842494d03ed000000000000")));
    const QString cut = workPath(QStringLiteral("cut.psd"));
    // Of the resource data 40 bytes are kept: the 28 of block 1005 and the 12-byte head of block
    // 1006, whose 8 bytes of data are gone. The section length still declares the whole.
    ASSERT_TRUE(Fixtures::writeFile(cut, Fixtures::readFile(makePsd(QStringLiteral("whole.psd"))).left(30 + 4 + 40)));
    struct Row {
        std::string name;
        QString path;
        int code;
    };
    const std::vector<Row> rows{
        {"missing", workPath(QStringLiteral("missing.psd")), ResultCodes::kFileNotFound},
        {"no Photoshop file", other, TembryPhotoshopClass::kNotPhotoshop},
        {"no thumbnail", noThumb, TembryPhotoshopClass::kNoThumbnail},
        {"raw thumbnail", makePsd(QStringLiteral("raw.psd"), 0), TembryPhotoshopClass::kThumbnailNotJpeg},
        {"cut inside its resources", cut, ResultCodes::kDamagedFork},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray jpeg = "stale";
        EXPECT_EQ(PhotoshopFile::Get8BPSPreview(FolderItem::fromPath(row.path), jpeg), row.code);
        // A refusal may neither clear nor half fill the caller's bytes.
        EXPECT_EQ(jpeg, "stale");
    }
}

// A 0x0404 block that declares more than its section holds: the section is damage, told
// apart from a file without IPTC, and no fact of it is written.
TEST_F(PhotoshopFileTest, CutIptcBlockReadsAsCouldNotRead)
{
    // The IPTC block declares 13 bytes and holds 10. The section's own length is right, so reading
    // the section succeeds and the damage shows only when its blocks are walked.
    const QString path = makePsd(QStringLiteral("damaged.psd"), 1, 3);
    ItemBytes bytes(QFile::encodeName(path));
    QByteArray section;
    ASSERT_EQ(PhotoshopFile::readResourceSection(bytes, section), 0);
    TembryDictionary tags;
    EXPECT_EQ(TembryPhotoshopClass::GetTagsFromIRB(section, tags), ResultCodes::kDamagedFork);
    // Four sound blocks stand before the damaged one, so an empty result means that nothing read
    // up to the damage was handed over.
    EXPECT_EQ(tags.count(), 0);
    SpecialData special;
    EXPECT_EQ(MetaData::MGetPhotoShopInfofromIRB(section, special), ResultCodes::kDamagedFork);
    EXPECT_TRUE(special.SDXresolution.isEmpty());
    EXPECT_TRUE(special.SDalpha.isEmpty());
    QByteArray record = section;
    // The id 1028 is passed as its two bytes, high one first. Adding to a damaged section is
    // refused too, and the caller's copy stays as it was.
    EXPECT_EQ(TembryPhotoshopClass::addIPTCtoImageResourceBlock(QByteArray("\x04\x04", 2), record, "new"),
              ResultCodes::kDamagedFork);
    EXPECT_EQ(record, section);

    // The file cut inside its resources cannot be read either.
    const QString cut = workPath(QStringLiteral("cut.psd"));
    // 60 - 34 leaves 26 bytes of resources, two short of the end of the first block.
    ASSERT_TRUE(Fixtures::writeFile(cut, Fixtures::readFile(path).left(60)));
    ItemBytes cutBytes(QFile::encodeName(cut));
    QByteArray cutSection = "stale";
    EXPECT_EQ(PhotoshopFile::readResourceSection(cutBytes, cutSection), ResultCodes::kDamagedFork);
    EXPECT_EQ(cutSection, "stale");
}

TEST(PhotoshopInfo, ResolutionAndAlphaNamesAsTheyStand)
{
    // Packs one resource block: signature, id, an empty name padded to two bytes, a 32-bit
    // big-endian length and the data. Data of odd size get a zero byte behind them that the length
    // does not count.
    const auto section = [](std::uint16_t id, const QByteArray& data) {
        QByteArray out("8BIM");
        out += char(id >> 8);
        out += char(id & 0xFF);
        out += QByteArray(2, '\0');
        for (int shift = 24; shift >= 0; shift -= 8)
            out += char((data.size() >> shift) & 0xFF);
        return out + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    };
    QByteArray fiftyFive;
    // Each name is a length byte 1 and one letter, A to Z over and over; the 51st, index 50, is
    // letter 50 % 26 = 24, a Y.
    for (int i = 0; i < 55; ++i)
        fiftyFive += QByteArray("\x01") + char('A' + i % 26);
    struct Row {
        std::string name;
        QByteArray section;
        QString resolution, unit, alpha;
    };
    // The resolution comes from the high half of a 16.16 number: 0x012c0000 gives 300. Empty names
    // are not counted, and a name that declares 9 bytes but has 2 is dropped without an error.
    // Some literals are split after an escape because a following letter such as A would be read
    // as one more hex digit.
    const std::vector<Row> rows{
        {"dpi", section(1005, QByteArray::fromHex("004800000001")), "72", "dpi", "was"},
        {"dpcm", section(1005, QByteArray::fromHex("012c00000002")), "300", "dpcm", "was"},
        {"4 bytes: no unit", section(1005, QByteArray::fromHex("00480000")), "72", "was", "was"},
        {"unknown unit", section(1005, QByteArray::fromHex("004800000003")), "72", "was", "was"},
        {"names with an empty one", section(1006, QByteArray("\x05" "Alpha\x00\x04" "Mask", 12)), "was", "was",
         "2 (Alpha, Mask)"},
        {"only empty names", section(1006, QByteArray(2, '\0')), "was", "was", "0 ()"},
        {"a name cut", section(1006, QByteArray("\x04" "Mask\x09" "Al", 8)), "was", "was", "1 (Mask)"},
        {"at most 51 names", section(1006, fiftyFive), "was", "was",
         QStringLiteral("51 (") + [&] {
             QStringList names;
             for (int i = 0; i < 51; ++i)
                 names.append(QString(QChar('A' + i % 26)));
             return names.join(QStringLiteral(", "));
         }() + ")"},
        {"Mac Roman name", section(1006, QByteArray("\x03" "\x8a" "bc", 4)), "was", "was", QStringLiteral("1 (\u00e4bc)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpecialData special;
        // A field that still reads "was" has been left untouched, which an empty start value could
        // not tell from a cleared one.
        special.SDXresolution = special.SDResolutionunit = special.SDalpha = QStringLiteral("was");
        EXPECT_EQ(MetaData::MGetPhotoShopInfofromIRB(row.section, special), 0);
        EXPECT_EQ(special.SDXresolution, row.resolution);
        EXPECT_EQ(special.SDResolutionunit, row.unit);
        EXPECT_EQ(special.SDalpha, row.alpha);
    }
    SpecialData special;
    EXPECT_EQ(MetaData::MGetPhotoShopInfofromIRB({}, special), TembryPhotoshopClass::kSectionEmpty);
}

}
