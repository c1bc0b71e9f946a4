/*
 * Checks how previews, measurements and icons are read from the resources stored with an item, and
 * what stands in when they are missing or damaged. Most tests write an item whose own data is no
 * picture, store a set of resources on it, run a fresh reader and compare the sizes of the
 * pictures it holds. Distinct sizes show which source won, since the stored pictures, the item
 * itself and the 128 x 128 icon differ. Form A keeps its big preview as a JPEG inside a 'PICT',
 * form B as a plain JPEG in 'VTRY' 512, and a 'pnot' record names the 'PICT' ids to use. GetThumb
 * also writes to the item, so its test watches the date and the label as well.
 */
#include "preview/TembryPreviews.h"

#include "filesystem/Labels.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/IconFamily.h"
#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "items/ItemResourceFork.h"
#include "preview/support/StoredPreviewSet.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDataStream>
#include <QFile>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>

// The kind lists as a first start leaves them, so images count as images.
class TembryPreviewsReadTest : public TempHomeTest {
protected:
    // The image list is a global shared with other tests, so the old value is kept here and put
    // back in TearDown.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_imageTypes = Types::Eimagetypes;
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    }
    void TearDown() override
    {
        Types::Eimagetypes = m_imageTypes;
        TempHomeTest::TearDown();
    }

private:
    QString m_imageTypes;
};
using StoredPreviewSet::Resource;

namespace {

const QString kVtry = QStringLiteral("VTRY");
const QString kPict = QStringLiteral("PICT");
const QString kPnot = QStringLiteral("pnot");

// A missing picture gives the default QSize, which is what an empty {} in the case tables stands
// for.
QSize sizeOf(const PictureRef& picture)
{
    return picture ? picture->size() : QSize();
}

// An item whose data is no picture, so whatever is read came from its sidecar.
QString notAPicture(const QString& path)
{
    return Fixtures::writeFile(path, "these bytes are no picture at all") ? path : QString();
}

// A Photoshop file cut after its image resources, whose thumbnail resource holds jpeg.
QByteArray photoshopWithThumbnail(const QByteArray& jpeg, quint32 format = 1)
{
    QByteArray thumbnail;
    QDataStream out(&thumbnail, QIODevice::WriteOnly);
    // This header is 28 bytes long. Width, height, row bytes and total size are left at 0, so a
    // reader has to take the picture's size from the JPEG itself.
    out << format << quint32(0) << quint32(0) << quint32(0) << quint32(0) << quint32(jpeg.size()) << quint16(24)
        << quint16(1);
    thumbnail += jpeg;
    // Signature, resource id 0x040C and an empty name padded to two bytes; the explicit length
    // keeps the zero bytes that would otherwise end the literal.
    QByteArray block("8BIM\x04\x0c\0\0", 8);
    QDataStream(&block, QIODevice::Append) << quint32(thumbnail.size());
    block += thumbnail;
    // Resource data is padded to an even length; the size written before it does not count the
    // padding.
    if (block.size() % 2 != 0)
        block += '\0';
    QByteArray file = QByteArray("8BPS\0\1", 6) + QByteArray(6, '\0') + QByteArray::fromHex("00030000000a0000000a00080003");
    // The first length is the empty colour mode section, the second the image resources. The file
    // header before them is 6 + 6 + 14 = 26 bytes.
    QDataStream(&file, QIODevice::Append) << quint32(0) << quint32(block.size());
    return file + block;
}

// The values expected in idc after reading; hres and vres are the resolutions, and bit is the last
// of the seven stored texts.
struct Measured {
    int width, height, hres, vres;
    const char* mode;
    int frames, bit;
};

}

TEST_F(TembryPreviewsReadTest, StoredSetsOfBothFormsReadBack)
{
    const QByteArray bigJpeg = StoredPreviewSet::jpeg(640, 427);
    const QByteArray formA = StoredPreviewSet::pictWrapping(bigJpeg, 640, 427);
    const QByteArray small = StoredPreviewSet::directPict(128, 85);
    // An empty result means the fixture could not build the picture, and the cases would then test
    // nothing.
    ASSERT_FALSE(formA.isEmpty() || small.isEmpty());
    const QList<Resource> stored = StoredPreviewSet::measurements({"3000", "2000", "300", "300", "CMYK", "1", "32"});
    // Form A is preferred when both forms are present. The small picture is used only if the
    // record names it and it is no larger than an icon: 128 x 85 is kept, while 160 x 120 gives
    // way to the 128 x 128 icon. In the case with ids 300 and 301, longRecord takes the small id
    // first and the big id second.
    const struct {
        const char* name;
        QList<Resource> resources;
        QSize big, mid, small;
        bool smallIsIcon;
    } cases[] = {
        {"form A: the JPEG inside the PICT",
         {{kPict, 11112, formA, QStringLiteral("JPEGPreview Q:512")}, {kPict, 11111, small, {}},
          {kPnot, 0, StoredPreviewSet::longRecord(), {}}},
         {640, 427}, {}, {128, 85}, false},
        {"form B with the medium preview",
         {{kVtry, 512, StoredPreviewSet::jpeg(1024, 683), QStringLiteral("JPEGPreview Q:512")},
          {kVtry, 384, StoredPreviewSet::jpeg(512, 341), QStringLiteral("JPEGPreview Medium 384")},
          {kPict, 11111, small, {}}, {kPnot, 0, StoredPreviewSet::shortRecord(), {}}},
         {1024, 683}, {512, 341}, {128, 85}, false},
        {"form A wins over form B",
         {{kPict, 11112, formA, {}}, {kVtry, 512, StoredPreviewSet::jpeg(1024, 683), {}},
          {kPnot, 0, StoredPreviewSet::longRecord(0), {}}},
         {640, 427}, {}, {128, 128}, true},
        {"a small picture larger than an icon gives way to the icon",
         {{kVtry, 512, bigJpeg, {}}, {kPict, 11111, StoredPreviewSet::directPict(160, 120), {}},
          {kPnot, 0, StoredPreviewSet::shortRecord(), {}}},
         {640, 427}, {}, {128, 128}, true},
        {"ids other software chose",
         {{kPict, 300, formA, {}}, {kPict, 301, small, {}}, {kPnot, 0, StoredPreviewSet::longRecord(301, 300), {}}},
         {640, 427}, {}, {128, 85}, false},
        {"no record: the PICTs are not looked at",
         {{kPict, 11112, formA, {}}, {kPict, 11111, small, {}}}, {}, {}, {128, 128}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file of its own, so nothing stored by the case before can be read again.
        const QString path = notAPicture(workPath(QStringLiteral("photo%1.jpg").arg(n++)));
        ASSERT_TRUE(StoredPreviewSet::write(path, c.resources + stored));
        TembryPreviews reader;
        EXPECT_EQ(reader.GetPreview(FolderItem::fromPath(path), QStringLiteral(".jpg"), 0, 0, 0, 0, true), 0);
        EXPECT_EQ(sizeOf(reader.Pbigpic()), c.big);
        // The medium preview has no substitute: without 'VTRY' 384 it stays null, even when a big
        // one was found.
        EXPECT_EQ(sizeOf(reader.Pmidpic()), c.mid);
        EXPECT_EQ(sizeOf(reader.Psmallpic()), c.small);
        EXPECT_EQ(reader.smallpicIsIcon(), c.smallIsIcon);
        EXPECT_EQ(reader.PExifpic(), nullptr);
        EXPECT_EQ(reader.Poriginal(), nullptr);
        // The stored measurements are complete, so the item was never opened for them.
        EXPECT_EQ(reader.idc().width, 3000);
        EXPECT_EQ(reader.idc().vres, 300);
        EXPECT_EQ(reader.idc().mode, "CMYK");
    }
}

TEST_F(TembryPreviewsReadTest, TheJpegInsideAFormAPictKeepsItsPixels)
{
    const QByteArray bigJpeg = StoredPreviewSet::jpeg(200, 100, QColor(200, 40, 40));
    const QString path = notAPicture(workPath(QStringLiteral("red.jpg")));
    ASSERT_TRUE(StoredPreviewSet::write(path, {{kPict, 11112, StoredPreviewSet::pictWrapping(bigJpeg, 200, 100), {}},
                                               {kPnot, 0, StoredPreviewSet::longRecord(), {}}}));
    TembryPreviews reader;
    ASSERT_EQ(reader.GetPreview(FolderItem::fromPath(path), {}, 0, 0, 0, 0, false), 0);
    ASSERT_TRUE(reader.Pbigpic());
    // The same JPEG decoded directly must match pixel for pixel, so the reader may neither scale
    // nor compress it again. Both sides are brought to one format, because QImage does not count
    // different formats as equal.
    const QImage expected = QImage::fromData(bigJpeg, "JPEG").convertToFormat(QImage::Format_RGB32);
    const QImage read = reader.Pbigpic()->pixels().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(read, expected);
}

TEST_F(TembryPreviewsReadTest, MeasurementsComeFromTheSetUnlessSizeOrResolutionIsMissing)
{
    // The item itself is a 40 x 30 PNG: what a fallback to its own header reads.
    QImage png(40, 30, QImage::Format_RGB32);
    png.fill(Qt::yellow);
    // The texts are width, height, hres, vres, mode, frames and bit in that order. Leading digits
    // count and the rest is dropped, so "299.9" gives 299, while "x8" gives 0 and a bit of 0 does
    // not trigger the fallback. When width or vres is missing, the values are not mixed: with
    // {"0", "2000", "300", ...} the height becomes the item's 30, not 2000.
    const struct {
        const char* name;
        QList<QByteArray> texts;   // 'VTRY' 200 to 206; fewer: the rest are missing
        bool result;
        Measured idc;
    } cases[] = {
        {"complete", {"3000", "2000", "300", "240", "RGB", "1", "24"}, true, {3000, 2000, 300, 240, "RGB", 1, 24}},
        {"numbers are read as far as they go", {"3000px", " 2000", "299.9", "+72", "Grayscale", "2 frames", "x8"}, true,
         {3000, 2000, 299, 72, "Grayscale", 2, 0}},
        {"a width of 0 asks the item", {"0", "2000", "300", "300", "RGB", "1", "24"}, true, {40, 30, 0, 0, "RGB", 1, 24}},
        {"no vertical resolution asks the item", {"3000", "2000", "300"}, true, {40, 30, 0, 0, "RGB", 1, 24}},
        {"no measurements at all", {}, true, {40, 30, 0, 0, "RGB", 1, 24}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QStringLiteral("picture%1.png").arg(n++));
        ASSERT_TRUE(png.save(path, "PNG"));
        QList<Resource> resources = StoredPreviewSet::measurements(c.texts);
        // For the case without texts this record is the only resource, so there is still a fork to
        // open.
        resources.append({kPnot, 0, StoredPreviewSet::shortRecord(), {}});
        ASSERT_TRUE(StoredPreviewSet::write(path, resources));
        const FolderItem item = FolderItem::fromPath(path);
        auto fork = item.OpenResourceFork();
        ASSERT_TRUE(fork);
        TembryPreviews reader;
        // The test keeps ownership of the fork and only lends the pointer, so the fork must
        // outlive the call.
        EXPECT_EQ(reader.g_getMeasuremtents(item, fork.get()), c.result);
        EXPECT_EQ(reader.idc().width, c.idc.width);
        EXPECT_EQ(reader.idc().height, c.idc.height);
        EXPECT_EQ(reader.idc().hres, c.idc.hres);
        EXPECT_EQ(reader.idc().vres, c.idc.vres);
        EXPECT_EQ(reader.idc().mode, c.idc.mode);
        EXPECT_EQ(reader.idc().frames, c.idc.frames);
        EXPECT_EQ(reader.idc().bit, c.idc.bit);
    }
    // Neither the set nor the item tells anything.
    const QString bare = notAPicture(workPath(QStringLiteral("bare.png")));
    TembryPreviews reader;
    // A null fork means there is no stored set, and since the data is no picture either, false is
    // the only answer left.
    EXPECT_FALSE(reader.g_getMeasuremtents(FolderItem::fromPath(bare), nullptr));
}

TEST_F(TembryPreviewsReadTest, APictureClippingIsItsOwnPicture)
{
    const QByteArray picture = StoredPreviewSet::directPict(90, 60);
    const QByteArray other = StoredPreviewSet::directPict(30, 20);
    // Id 256 wins although id 128 is stored before it; without a 256 the first 'PICT' is taken,
    // here 999 before 1000.
    const struct {
        const char* name;
        QList<Resource> resources;
        QSize size;
    } cases[] = {
        {"PICT 256 first", {{kPict, 128, other, {}}, {kPict, 256, picture, {}}}, {90, 60}},
        {"else the first PICT", {{kPict, 999, picture, {}}, {kPict, 1000, other, {}}}, {90, 60}},
        {"no PICT", {{kVtry, 200, "3000", {}}}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = notAPicture(workPath(QStringLiteral("clip%1.pictClipping").arg(n++)));
        // Stored measurements a clipping must not take.
        ASSERT_TRUE(StoredPreviewSet::write(path, c.resources + StoredPreviewSet::measurements({"3000", "2000"}),
                                            QStringLiteral("clpp")));
        TembryPreviews reader;
        EXPECT_EQ(reader.GetPreview(FolderItem::fromPath(path), {}, 0, 0, 0, 0, true), 0);
        EXPECT_EQ(sizeOf(reader.Pbigpic()), c.size);
        // Both accessors give the same picture object; without a 'PICT' both are null.
        EXPECT_EQ(reader.Poriginal(), reader.Pbigpic());
        EXPECT_TRUE(reader.smallpicIsIcon());
        // The measurements describe the picture found, 90 wide at 72 with one frame, and not the
        // stored 3000 x 2000. Without a 'PICT' they stay empty rather than falling back to the
        // stored ones.
        EXPECT_EQ(reader.idc().width, c.size.isEmpty() ? 0 : c.size.width());
        EXPECT_EQ(reader.idc().hres, c.size.isEmpty() ? 0 : 72);
        EXPECT_EQ(reader.idc().mode, c.size.isEmpty() ? QString() : QStringLiteral("RGB"));
        EXPECT_EQ(reader.idc().frames, c.size.isEmpty() ? 0 : 1);
    }
}

TEST_F(TembryPreviewsReadTest, DamagedSetsGiveNoPictureAndACode)
{
    const QByteArray formA = StoredPreviewSet::pictWrapping(StoredPreviewSet::jpeg(64, 48), 64, 48);
    // Cutting an empty result in half would leave nothing damaged to read.
    ASSERT_FALSE(formA.isEmpty());
    // A PICT whose only opcode draws a line: a picture without a bitmap.
    const QByteArray lineOnly = QByteArray::fromHex("0000" "0000000000300040" "0011" "02ff" "0020" "0000000000100010" "00ff");
    // Data that is present but broken yields kDamagedFork, whereas data that is absent or holds no
    // bitmap yields 0. In all these cases the big and medium previews stay null and the icon takes
    // the small one's place, so a caller still has something to show.
    const struct {
        const char* name;
        QList<Resource> resources;   // empty: the fork itself is cut short
        int code;
    } cases[] = {
        {"a fork that is no fork", {}, ResultCodes::kDamagedFork},
        {"a form-A PICT cut short",
         {{kPict, 11112, formA.left(formA.size() / 2), {}}, {kPnot, 0, StoredPreviewSet::longRecord(), {}}},
         ResultCodes::kDamagedFork},
        {"'VTRY' 512 that is no JPEG",
         {{kVtry, 512, "\xff\xd8 no more", {}}, {kPnot, 0, StoredPreviewSet::shortRecord(), {}}},
         ResultCodes::kDamagedFork},
        {"a record cut inside the big id",
         {{kPict, 11112, formA, {}}, {kPnot, 0, StoredPreviewSet::longRecord().left(27), {}}}, 0},
        {"a record naming a PICT that is not there", {{kPnot, 0, StoredPreviewSet::longRecord(), {}}}, 0},
        {"a picture without a bitmap", {{kPict, 11112, lineOnly, {}}, {kPnot, 0, StoredPreviewSet::longRecord(), {}}}, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = notAPicture(workPath(QStringLiteral("damaged%1.jpg").arg(n++)));
        const FolderItem item = FolderItem::fromPath(path);
        if (c.resources.isEmpty())
            ASSERT_EQ(item.setResourceForkBytes(QByteArray(300, '\x7f')), 0);
        else
            ASSERT_TRUE(StoredPreviewSet::write(path, c.resources));
        TembryPreviews reader;
        EXPECT_EQ(reader.GetPreview(item, {}, 0, 0, 0, 0, false), c.code);
        EXPECT_EQ(reader.Pbigpic(), nullptr);
        EXPECT_EQ(reader.Pmidpic(), nullptr);
        EXPECT_TRUE(reader.smallpicIsIcon());
        EXPECT_EQ(sizeOf(reader.Psmallpic()), QSize(128, 128));
    }
    TembryPreviews reader;
    EXPECT_EQ(reader.GetPreview(FolderItem::fromPath(workPath(QStringLiteral("gone.jpg"))), {}, 0, 0, 0, 0, true),
              ResultCodes::kFileNotFound);
    // For a file that does not exist not even the icon is supplied.
    EXPECT_EQ(reader.Psmallpic(), nullptr);
}

TEST_F(TembryPreviewsReadTest, AThumbnailBecomesTheCustomIconAndLeavesDateAndLabel)
{
    const QByteArray small = StoredPreviewSet::directPict(100, 75);
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    enum Content { NoPicture, Photo, Text, Photoshop };
    // Thumbnails are fitted into 128 x 128 and never enlarged: 512 x 341 becomes 128 x 85 and 400
    // x 300 becomes 128 x 96, but 100 x 75 stays as it is. Form B goes straight to its big preview
    // even if a small picture is stored, while form A takes the small one first.
    const struct {
        const char* name;
        const char* file;
        Content content;
        QList<Resource> resources;
        int result;
        QSize thumb;
    } cases[] = {
        {"form B's big preview, fitted", "b.jpg", NoPicture,
         {{kVtry, 512, StoredPreviewSet::jpeg(512, 341), {}}, {kPict, 11111, small, {}},
          {kPnot, 0, StoredPreviewSet::shortRecord(), {}}},
         0, {128, 85}},
        {"form A: the small picture first", "a.jpg", NoPicture,
         {{kPict, 11112, StoredPreviewSet::pictWrapping(StoredPreviewSet::jpeg(400, 300), 400, 300), {}},
          {kPict, 11111, small, {}}, {kPnot, 0, StoredPreviewSet::longRecord(), {}}},
         0, {100, 75}},
        {"form A without its small picture: the big one", "a2.jpg", NoPicture,
         {{kPict, 11112, StoredPreviewSet::pictWrapping(StoredPreviewSet::jpeg(400, 300), 400, 300), {}},
          {kPnot, 0, StoredPreviewSet::longRecord(), {}}},
         0, {128, 96}},
        {"no set: the item itself", "photo.png", Photo, {}, 0, {128, 85}},
        {"no set: a Photoshop file's thumbnail", "layers.psd", Photoshop, {}, 0, {128, 96}},
        {"form B's big preview before the Photoshop thumbnail", "b.psd", Photoshop,
         {{kVtry, 512, StoredPreviewSet::jpeg(512, 341), {}}}, 0, {128, 85}},
        {"no set and no picture", "empty.jpg", NoPicture, {}, -1, {}},
        {"not an image, PDF or movie", "notes.txt", Text, {}, -9001, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QString::fromLatin1(c.file));
        // NoPicture and Text write the same bytes, so only the file's name makes the difference
        // between -1 and -9001.
        if (c.content == Photo)
            ASSERT_TRUE(photo.save(path, "PNG"));
        else if (c.content == Photoshop)
            ASSERT_TRUE(Fixtures::writeFile(path, photoshopWithThumbnail(StoredPreviewSet::jpeg(160, 120))));
        else
            ASSERT_FALSE(notAPicture(path).isEmpty());
        if (!c.resources.isEmpty())
            ASSERT_TRUE(StoredPreviewSet::write(path, c.resources));
        const FolderItem item = FolderItem::fromPath(path);
        ASSERT_EQ(Labels::MLabel(item, 5), 0);
        // Access and modification time are set back after the test's own writes, so a later date
        // could only come from GetThumb storing the icon.
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);
        TembryPreviews reader;
        PictureRef thumb;
        EXPECT_EQ(reader.GetThumb(item, true, thumb), c.result);
        EXPECT_EQ(sizeOf(thumb), c.thumb);
        struct stat after {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_mtim.tv_sec, 1000000000);
        EXPECT_EQ(SFolderitemManager::MGetLabel(item), 5);
        auto fork = item.OpenResourceFork();
        // The custom icon must exist exactly when a thumbnail was made; the fork may be null where
        // nothing was stored, hence the check before asking it.
        EXPECT_EQ(fork && fork->hasResource(QStringLiteral("icns"), IconFamily::kCustomIconID), c.result == 0);
    }
    const FolderItem gone = FolderItem::fromPath(workPath(QStringLiteral("gone.jpg")));
    // A missing file gives the same -1 as an image without a picture.
    EXPECT_EQ(TembryPreviews().GetThumb(gone), -1);
}

TEST_F(TembryPreviewsReadTest, APhotoshopThumbnailIsTheBigPreviewWhenNoneIsStored)
{
    // A thumbnail that cannot be used is not an error: GetPreview still returns 0 and just leaves
    // the big preview null. The cut falls inside the thumbnail's own header, which starts at 26 +
    // 8 + 12 = 46 and would end at 74, so at 60 both the header and the JPEG are incomplete.
    const struct {
        const char* name;
        QByteArray bytes;
        QSize big;
    } cases[] = {
        {"JPEG thumbnail", photoshopWithThumbnail(StoredPreviewSet::jpeg(160, 120)), {160, 120}},
        {"raw thumbnail", photoshopWithThumbnail(StoredPreviewSet::jpeg(160, 120), 0), {}},
        {"section cut", photoshopWithThumbnail(StoredPreviewSet::jpeg(160, 120)).left(60), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QStringLiteral("thumb.psd"));
        ASSERT_TRUE(Fixtures::writeFile(path, c.bytes));
        TembryPreviews reader;
        EXPECT_EQ(reader.GetPreview(FolderItem::fromPath(path), {}, 0, 0, 0, 0, false), 0);
        EXPECT_EQ(sizeOf(reader.Pbigpic()), c.big);
        EXPECT_TRUE(reader.smallpicIsIcon());
    }
}

namespace {

// A camera JPEG with no stored set: its EXIF thumbnail stands in, and only when no big
// picture was found.
TEST_F(TembryPreviewsReadTest, ACameraJpegWithoutStoredSetShowsItsExifThumbnail)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is missing";
    // Size sets the thumbnail apart from the photo, 20 x 15 against 200 x 150, so the checks below
    // can tell which one was read.
    QImage thumb(20, 15, QImage::Format_RGB32);
    thumb.fill(Qt::blue);
    const QString thumbPath = workPath("thumb.jpg");
    ASSERT_TRUE(thumb.save(thumbPath, "JPEG"));
    QImage photo(200, 150, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString path = workPath("camera.jpg");
    ASSERT_TRUE(photo.save(path, "JPEG"));
    const Fixtures::ToolResult written =
        Fixtures::runTool("exiftool", {"-q", "-overwrite_original", "-ThumbnailImage<=" + thumbPath, path});
    ASSERT_EQ(written.exitCode, 0) << written.err.constData();

    TembryPreviews reader;
    // The null fork stands for an item without a stored set, so the search goes on to the file's
    // own data.
    reader.g_getAllPreviews(FolderItem::fromPath(path), nullptr);
    // The photo itself is readable, yet it must not be taken as the big preview.
    EXPECT_EQ(reader.Pbigpic(), nullptr);
    ASSERT_NE(reader.PExifpic(), nullptr);
    EXPECT_EQ(reader.PExifpic()->width(), 20);
    EXPECT_EQ(reader.PExifpic()->height(), 15);
    EXPECT_TRUE(reader.smallpicIsIcon());
}

}
