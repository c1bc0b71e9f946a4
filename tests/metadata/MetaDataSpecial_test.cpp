/*
 * Checks how MGetSpecial and the readers for single formats sort a file into kind flags and fill a
 * SpecialData record. GIF, TIFF, Photoshop and EPS samples are built by hand and the JPEG and BMP
 * ones by QImage; each is written to the test's work folder and read back through a FolderItem.
 * The kinds are tested against the global type lists in Types, which the fixture sets before a
 * test and puts back after it. Damaged samples are made by changing a length or offset byte in a
 * good one. The animated GIFs come from ffmpeg, with exiftool as a second opinion.
 */
#include "metadata/MetaDataManager.h"
#include "metadata/MetaDataSpecial.h"

#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using namespace MetaDataManager;

class MetaDataSpecialTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // TearDown takes these back by position, so the order image, movie, audio must match its
        // indexes 0, 1 and 2.
        m_saved = {Types::Eimagetypes, Types::Emoovietypes, Types::Eaudiotypes};
        // Camera raw files and their thumbnails are images too here.
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage) + QStringLiteral(".nef,.THM,");
        Types::Emoovietypes = QString::fromLatin1(Types::kDefaultMovie);
        Types::Eaudiotypes = QString::fromLatin1(Types::kDefaultAudio);
    }
    void TearDown() override
    {
        Types::Eimagetypes = m_saved[0];
        Types::Emoovietypes = m_saved[1];
        Types::Eaudiotypes = m_saved[2];
        TempHomeTest::TearDown();
    }

    // A failed write is recorded but does not end the test: the item is returned all the same.
    FolderItem file(const QString& name, const QByteArray& bytes)
    {
        const QString path = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(path, bytes));
        return FolderItem::fromPath(path);
    }
    // The format argument picks the encoder, since the suffix .tmp names none. Each call writes
    // over the same file, so callers get the bytes, which a later call leaves as they are.
    QByteArray picture(const char* format, QImage::Format pixels = QImage::Format_RGB32)
    {
        QImage image(40, 30, pixels);
        image.fill(Qt::gray);
        const QString path = workPath(QStringLiteral("picture.tmp"));
        EXPECT_TRUE(image.save(path, format));
        return Fixtures::readFile(path);
    }

    QStringList m_saved;
};

// The bounding box is in points of 1/72 inch: 595 x 25.4 / 72 = 209.9 and 842 x 25.4 / 72 =
// 297.04, expected below as "210 x 297 mm".
const QByteArray kEps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 595 842\n%%Title: Sheet\n%%EndComments\n";

// One frame of 1 x 1 with a table of two colours.
const QByteArray kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                      "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      35);

// 8 header bytes, a 2-byte entry count, two 12-byte entries and a 4-byte zero for "no further
// directory" make 38. The length must be given because the data holds zero bytes; without it the
// string would end after "II*".
QByteArray tiffBytes()
{
    // Little-endian, one directory of width 8 and height 4.
    return QByteArray("II*\x00\x08\x00\x00\x00\x02\x00"
                      "\x00\x01\x03\x00\x01\x00\x00\x00\x08\x00\x00\x00"
                      "\x01\x01\x03\x00\x01\x00\x00\x00\x04\x00\x00\x00"
                      "\x00\x00\x00\x00",
                      38);
}

// A Photoshop header of 26 bytes followed by two zero section lengths of 4 bytes, 34 in all. The
// numbers are big-endian, so the high byte of channels and mode goes first.
QByteArray psdBytes(std::uint16_t mode, std::int16_t channels)
{
    QByteArray b("8BPS\x00\x01", 6);
    b += QByteArray(6, '\0');
    b += char(channels >> 8);
    b += char(channels & 0xFF);
    // Height comes before width: 16 rows, 32 columns, then 8 bits a channel.
    b += QByteArray("\x00\x00\x00\x10\x00\x00\x00\x20\x00\x08", 10);
    b += char(mode >> 8);
    b += char(mode & 0xFF);
    return b + QByteArray(8, '\0');  // no colour-mode data, no resources
}

// Every kind by its type and suffix, the reader its content fits, and the flags reported.
TEST_F(MetaDataSpecialTest, KindFlagsOverFixtureFiles)
{
    const QByteArray jpeg = picture("JPEG");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* macType;
        int kind;
        int result;
        // A pointer to member lets each row check the one field that tells its reader apart,
        // within a single loop.
        QString SpecialData::* field;
        QString value;
    } cases[] = {
        {"x.jpg", jpeg, "", kSpecialImage | kSpecialJPEG, 0, &SpecialData::SDwidth, "40"},
        {"x.gif", kGif, "", kSpecialImage | kSpecialGIF, 0, &SpecialData::SDDataformat, "GIF"},
        {"x.tif", tiffBytes(), "", kSpecialImage | kSpecialTIFF, 0, &SpecialData::SDDataformat, "TIFF"},
        {"x.nef", tiffBytes(), "", kSpecialImage | kSpecialNEF, 0, &SpecialData::SDDataformat, "TIFF"},
        // A camera's thumbnail is a JPEG whatever its suffix says.
        {"x.THM", jpeg, "", kSpecialImage | kSpecialJPEG, 0, &SpecialData::SDDataformat, ""},
        {"x.psd", psdBytes(3, 4), "", kSpecialImage | kSpecialPSD, 0, &SpecialData::SDDataformat, "8BIM"},
        {"x.eps", kEps, "", kSpecialImage | kSpecialEPS, 0, &SpecialData::SDwidth, "210 x 297 mm"},
        {"x.pict", QByteArray(600, '\0'), "", kSpecialImage | kSpecialPICT, 0, &SpecialData::SDDataformat, "PICT"},
        {"x.bmp", picture("BMP"), "", kSpecialImage, 0, &SpecialData::SDDataformat, "BMP"},
        {"x.pdf", "%PDF-1.4\n", "", kSpecialImage | kSpecialPDF, 0, &SpecialData::SDDataformat, ""},
        {"x.mov", "", "", kSpecialMovie, 0, &SpecialData::SDDataformat, ""},
        {"x.wav", "", "", kSpecialMovie | kSpecialSound, 0, &SpecialData::SDDataformat, ""},
        {"template", "", "XTip", kSpecialImage, 0, &SpecialData::SDDataformat, ""},
        {"movie template", "", "XTqt", kSpecialMovie, 0, &SpecialData::SDDataformat, ""},
        {"notes.txt", "text", "", 0, 0, &SpecialData::SDDataformat, ""},
        {"bad.jpg", "no jpeg", "", kSpecialImage | kSpecialJPEG, MetaData::kNotOfKind, &SpecialData::SDwidth, ""},
        {"bad.psd", "no photoshop file", "", kSpecialImage | kSpecialPSD, MetaData::kNotOfKind, &SpecialData::SDwidth, ""},
        {"bad.eps", "no eps", "", kSpecialImage | kSpecialEPS, MetaData::kNotOfKind, &SpecialData::SDwidth, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = file(QLatin1String(c.name), c.bytes);
        // The type is set on the file already written. The two template rows have no suffix, so
        // the type alone has to decide their kind.
        if (*c.macType) {
            ASSERT_EQ(item.setMacType(QLatin1String(c.macType)), 0);
        }
        int kind = 0;
        SpecialData record;
        // The kind comes from type and suffix even when the content does not fit: bad.jpg still
        // reports image and JPEG, while the result is kNotOfKind.
        EXPECT_EQ(MGetSpecial(item, kind, record), c.result);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(record.*c.field, c.value);
        EXPECT_EQ(record.SDColorProfile, "");
    }

    // A missing file must clear the kind (5 becomes 0) but leave the caller's record as it was,
    // hence the values set beforehand.
    int kind = 5;
    SpecialData record;
    record.SDTitle = QStringLiteral("kept");
    EXPECT_EQ(MGetSpecial(FolderItem::fromPath(workPath("gone.jpg")), kind, record), -1);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(record.SDTitle, "kept");
    // At 72 dpi, 72 pixels are one inch or 25.4 mm, and 144 pixels are two inches.
    EXPECT_DOUBLE_EQ(pixToMMAt72dpi(72), 25.4);
    EXPECT_DOUBLE_EQ(pixToInchAt72dpi(144), 2);
}

TEST_F(MetaDataSpecialTest, PhotoshopModesAndAlpha)
{
    // For RGB and CMYK, alpha is what the channels leave after the colours: 4 - 3 = 1, 5 - 4 = 1,
    // and 3 - 3 = 0 is reported as empty. Greyscale with a second channel is expected to report
    // none; mode 5 has no text here and counts both its channels.
    const struct {
        std::uint16_t mode;
        std::int16_t channels;
        const char* text;
        const char* alpha;
    } cases[] = {
        {3, 4, "RGB", "1"}, {3, 3, "RGB", ""}, {4, 5, "CMYK", "1"}, {1, 2, "Greyscale", ""}, {5, 2, "", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.channels);
        SpecialData record;
        ASSERT_EQ(MetaData::MgetSpecialData8BPS(file("p.psd", psdBytes(c.mode, c.channels)), record), 0);
        EXPECT_EQ(record.SDPhotometricInterpretation, c.text);
        EXPECT_EQ(record.SDalpha, c.alpha);
        EXPECT_EQ(record.SDwidth, "32");
        EXPECT_EQ(record.SDheight, "16");
        EXPECT_EQ(record.SDbitdepth, "8");
    }
    // A colour-mode length past the end is damage, the header's facts kept.
    QByteArray cut = psdBytes(3, 3);
    // Byte 29 is the low byte of the 4-byte colour-mode length at offset 26. The length becomes
    // 127 in a file of 34 bytes, so the section cannot fit, while width and height were already
    // read from the header.
    cut[29] = '\x7F';
    SpecialData record;
    EXPECT_EQ(MetaData::MgetSpecialData8BPS(file("cut.psd", cut), record), ResultCodes::kDamagedFork);
    EXPECT_EQ(record.SDwidth, "32");
}

// A JPEG without EXIF takes its size from the frame and its resolution from JFIF; a grey one
// says so.
TEST_F(MetaDataSpecialTest, JpegFrameAndDensity)
{
    // A width of 40000 is above 32767, so a reader taking the 16-bit frame size as signed would
    // get a negative number.
    QImage grey(40000, 1, QImage::Format_Grayscale8);
    grey.fill(128);
    const QString path = workPath("grey.jpg");
    grey.setDotsPerMeterX(11811);  // 300 dpi
    grey.setDotsPerMeterY(11811);
    ASSERT_TRUE(grey.save(path, "JPEG"));
    SpecialData record;
    ASSERT_EQ(MetaData::MgetSpecialDataJPEG(FolderItem::fromPath(path), record), 0);
    EXPECT_EQ(record.SDwidth, "40000");
    EXPECT_EQ(record.SDheight, "1");
    EXPECT_EQ(record.SDPhotometricInterpretation, "Greyscale");
    EXPECT_EQ(record.SDbitdepth, "8");
    // 11811 dots a metre x 0.0254 = 299.9994 dots an inch, so "300" comes out only if the value is
    // rounded and not cut off.
    EXPECT_EQ(record.SDXresolution, "300");
    EXPECT_EQ(record.SDYresolution, "300");
    EXPECT_EQ(record.SDResolutionunit, "dpi");
}

// GIFs made by ffmpeg, counted as exiftool counts them.
TEST_F(MetaDataSpecialTest, AnimatedGifFramesAndLoops)
{
    if (!Fixtures::hasTool("ffmpeg") || !Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "ffmpeg or exiftool is missing";
    const struct {
        const char* loop;
        const char* pages;
        QJsonValue iterations;
    } cases[] = {
        {"0", "12 Frames, Loop forever", QJsonValue("Infinite")},
        {"3", "12 Frames, 3 Loops", QJsonValue(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        const QString path = workPath(QStringLiteral("anim%1.gif").arg(QLatin1String(c.loop)));
        // testsrc is generated by ffmpeg itself, so no input file is needed. The -loop value 0
        // means endless, and -frames:v fixes the count at 12.
        const Fixtures::ToolResult made = Fixtures::runTool(
            "ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=32x24:rate=12", "-frames:v", "12",
                       "-loop", c.loop, path});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
        const Fixtures::ToolResult r = Fixtures::runTool("exiftool", {"-j", "-GIF:all", path});
        const QJsonObject tags = QJsonDocument::fromJson(r.out).array().at(0).toObject();
        // exiftool's own counts are asserted first, so a change in what ffmpeg writes stops the
        // test here and is not taken for an error of the reader.
        ASSERT_EQ(tags["FrameCount"].toInt(), 12);
        ASSERT_EQ(tags["AnimationIterations"], c.iterations);

        int kind = 0;
        SpecialData record;
        ASSERT_EQ(MGetSpecial(FolderItem::fromPath(path), kind, record), 0);
        EXPECT_EQ(kind, kSpecialImage | kSpecialGIF);
        EXPECT_EQ(record.SDPages, c.pages);
        EXPECT_EQ(record.SDwidth, "32");
        EXPECT_EQ(record.SDheight, "24");
        EXPECT_EQ(record.SDResolutionunit, "dpi");
    }
}

// A DOS EPS is read from where its header points; one pointing past its end is damage.
TEST_F(MetaDataSpecialTest, DosEpsOffset)
{
    // Four signature bytes, then the little-endian offset of the PostScript part: 0x1E = 30, which
    // is these 8 bytes plus the 22 zeros added next.
    QByteArray dos("\xC5\xD0\xD3\xC6\x1E\x00\x00\x00", 8);
    dos += QByteArray(22, '\0') + kEps;
    SpecialData record;
    ASSERT_EQ(MetaData::MgetSpecialDataEPS(file("dos.eps", dos), record), 0);
    EXPECT_EQ(record.SDTitle, "Sheet");
    EXPECT_EQ(record.SDDataformat, "Vector-EPS 3.0");
    // With bytes 4 and 7 changed the offset reads 0x7F00007F, far past the end but still positive
    // as a signed 32-bit number. Nothing may be read from there, so the title stays empty.
    dos[4] = '\x7F';
    dos[7] = '\x7F';
    SpecialData past;
    EXPECT_EQ(MetaData::MgetSpecialDataEPS(file("past.eps", dos), past), ResultCodes::kDamagedFork);
    EXPECT_EQ(past.SDTitle, "");
}

}
