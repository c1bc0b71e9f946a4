/*
 * Tests the reading of EXIF camera texts and of the embedded thumbnail, using exiftool to make the
 * files and to say what they hold. The fixture paints a small JPEG and has exiftool add tags in a
 * chosen byte order. Camera texts are then read from the EXIF block cut out of the file's bytes,
 * while thumbnails are asked for by file item, with the error code checked beside the bytes.
 */
#include "metadata/ExifClass.h"
#include "metadata/MetaDataExif.h"

#include "formats/ExifThumbnail.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Rewrites the thumbnail tags 513 and 514 of a JPEG's first APP1 block as SHORT values, as
// some cameras store them.
const char* const kThumbTagsAsShort = R"(
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
at = 2
while data[at + 1] != 0xE1:
    at += 2 + struct.unpack('>H', data[at + 2:at + 4])[0]
s = at + 10
e = '<' if data[s:s + 2] == b'II' else '>'
ifd0 = struct.unpack(e + 'I', data[s + 4:s + 8])[0]
n = struct.unpack(e + 'H', data[s + ifd0:s + ifd0 + 2])[0]
ifd1 = struct.unpack(e + 'I', data[s + ifd0 + 2 + 12 * n:s + ifd0 + 6 + 12 * n])[0]
m = struct.unpack(e + 'H', data[s + ifd1:s + ifd1 + 2])[0]
changed = 0
for i in range(m):
    p = s + ifd1 + 2 + 12 * i
    tag, typ, count, value = struct.unpack(e + 'HHII', data[p:p + 12])
    if tag in (513, 514) and typ == 4:
        data[p:p + 12] = struct.pack(e + 'HHIHH', tag, 3, count, value, 0)
        changed += 1
assert changed == 2
open(path, 'wb').write(data)
)";

class ExifClassTest : public TempHomeTest {
protected:
    // A skip raised here keeps the test body from running, so the tests can call exiftool without
    // asking again.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        if (!Fixtures::hasTool("exiftool"))
            GTEST_SKIP() << "exiftool is missing";
    }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value; the path comes
    // back even when saving failed.
    QString picture(const QString& name, int width, int height, QColor colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = workPath(name);
        EXPECT_TRUE(image.save(path, "JPEG", 90));
        return path;
    }

    // A camera-like JPEG written by exiftool in the byte order given ("II" or "MM").
    QString cameraJpeg(const QString& name, const QString& order, const QStringList& tags)
    {
        const QString path = picture(name, 64, 48, Qt::red);
        // The byte order counts only when exiftool creates a new EXIF block, which is why the tags
        // go into a freshly painted JPEG. The # passes II or MM as the raw value.
        QStringList arguments{"-q", "-overwrite_original", "-ExifByteOrder#=" + order};
        arguments << tags << path;
        const Fixtures::ToolResult result = Fixtures::runTool("exiftool", arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return path;
    }

    // findExifBlock supplies the offset and length of the block, and just that slice goes to
    // MgetEXIF, not the whole JPEG.
    SpecialData readSpecial(const QString& path)
    {
        const QByteArray jpeg = Fixtures::readFile(path);
        qsizetype at = 0;
        qsizetype length = 0;
        bool found = false;
        qint64 needed = 0;
        EXPECT_EQ(ExifThumbnail::findExifBlock(jpeg, at, length, found, needed), 0);
        EXPECT_TRUE(found);
        SpecialData record;
        QByteArray irb;
        EXPECT_EQ(MetaData::MgetEXIF(QByteArrayView(jpeg).sliced(at, length), true, record, irb), 0);
        return record;
    }
};

// Flash is named with its group: on a file without EXIF exiftool would put it into XMP only.
TEST_F(ExifClassTest, CameraTextsOfExiftoolFilesInBothByteOrders)
{
    // Flash 89 is 64 + 16 + 8 + 1: red-eye reduction, auto mode (both middle bits) and fired, the
    // three parts of the text expected below.
    const QStringList tags{"-ExposureTime=1/125", "-FNumber=5.6", "-ExposureCompensation=-0.667",
                           "-FocalLength=7.8", "-EXIF:Flash#=89"};
    // Each row points to the record's member to compare. The texts fix the rounding and form:
    // -0.667 becomes -.67 without a leading zero, and 7.8 is padded to 7.80 mm.
    const struct {
        const char* name;
        QString SpecialData::*field;
        QString expected;
    } rows[] = {
        {"exposure time", &SpecialData::SDExposuretime, "1/125 sec"},
        {"f-number", &SpecialData::SDFNumber, "5.6"},
        {"exposure bias", &SpecialData::SDExposureBias, "-.67"},
        {"focal length", &SpecialData::SDLensfocalLenght, "7.80 mm"},
        {"flash", &SpecialData::SDFlash, "Fired, auto mode, red-eye reduction"},
    };
    for (const QString order : {"II", "MM"}) {
        const SpecialData record = readSpecial(cameraJpeg(order + ".jpg", order, tags));
        for (const auto& row : rows) {
            SCOPED_TRACE(order.toStdString() + " " + row.name);
            EXPECT_EQ(record.*row.field, row.expected);
        }
    }
}

TEST_F(ExifClassTest, ThumbnailIsTheBytesExiftoolTakesOutWithShortAndLongTags)
{
    // Size and colour differ from the red 64 x 48 main picture, so the two images can't be
    // mistaken for each other.
    const QString thumbPath = picture("thumb.jpg", 16, 12, Qt::blue);
    for (const QString order : {"II", "MM"}) {
        for (const bool asShort : {false, true}) {
            SCOPED_TRACE((order + (asShort ? " SHORT" : " LONG")).toStdString());
            // The <= makes exiftool take the tag's value from the named file. Order and suffix
            // letter give each of the four combinations its own file, such as IIs.jpg.
            const QString path =
                cameraJpeg(order + (asShort ? "s" : "l") + ".jpg", order, {"-ThumbnailImage<=" + thumbPath});
            if (asShort) {
                // A SHORT sits in the first two bytes of the four-byte value field. A length of
                // 600 in MM order changes from 00 00 02 58 to 02 58 00 00, so reading it as a LONG
                // would give a wrong number; in II order the bytes stay the same and only the type
                // changes. The script fails unless it changed both tags.
                const Fixtures::ToolResult patched = Fixtures::runTool("python3", {"-c", kThumbTagsAsShort, path});
                ASSERT_EQ(patched.exitCode, 0) << patched.err.constData();
            }
            const Fixtures::ToolResult witness = Fixtures::runTool("exiftool", {"-b", "-ThumbnailImage", path});
            ASSERT_EQ(witness.exitCode, 0);
            // Without this, two empty results would count as equal below.
            ASSERT_FALSE(witness.out.isEmpty());
            ExifClass exif;
            EXPECT_EQ(exif.getEXIFThumbnail(FolderItem::fromPath(path)), witness.out);
            EXPECT_EQ(exif.lasterror, 0);
        }
    }
}

TEST_F(ExifClassTest, FilesWithoutThumbnailGiveNothing)
{
    const QString plain = picture("plain.jpg", 8, 8, Qt::green);
    // PNG bytes under a JPEG name: the row expects -9001, as for the TIFF, so the suffix alone
    // must not decide.
    const QString pngNamedJpeg = workPath("fake.jpg");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(pngNamedJpeg, "PNG"));
    const QString tiff = workPath("picture.tif");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(tiff, "TIFF"));
    // Writing only FNumber creates an EXIF block with no thumbnail directory after the first.
    const QString noSecond = cameraJpeg("nosecond.jpg", "II", {"-FNumber=2.8"});
    // An empty result with lasterror 0 covers a missing file as well as a JPEG that has no
    // thumbnail; only the other formats set a code.
    const struct {
        const char* name;
        QString path;
        int lasterror;
    } rows[] = {
        {"JPEG without EXIF", plain, 0},
        {"EXIF without a second directory", noSecond, 0},
        {"PNG named .jpg", pngNamedJpeg, -9001},
        {"TIFF", tiff, -9001},
        {"missing file", workPath("absent.jpg"), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row keeps the code of one file from showing up in the next.
        ExifClass exif;
        EXPECT_TRUE(exif.getEXIFThumbnail(FolderItem::fromPath(row.path)).isEmpty());
        EXPECT_EQ(exif.lasterror, row.lasterror);
    }
}

}
