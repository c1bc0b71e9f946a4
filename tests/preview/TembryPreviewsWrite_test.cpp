#include "preview/TembryPreviews.h"

#include "formats/PictImage.h"
#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "platform/Date.h"
#include "items/ItemResourceFork.h"
#include "preview/support/StoredPreviewSet.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <array>
#include <map>
#include <string>

using StoredPreviewSet::Resource;

namespace {

struct Stored {
    QString name;
    bool named = false;
    QByteArray data;
};

// (type, id) -> the resource, as the tests' own python3 sidecar reader sees the sidecar.
using Fork = std::map<std::pair<QString, int>, Stored>;

struct Sidecar {
    Fork fork;
    int flags = 0;
};

Sidecar pythonRead(const QString& itemPath)
{
    const QFileInfo info(itemPath);
    const QString sidecar = info.absolutePath() + QStringLiteral("/._") + info.fileName();
    const Fixtures::ToolResult result = Fixtures::runTool(
        "python3", {Fixtures::sourceDir() + QStringLiteral("/tests/platform/support/appledouble.py"), "read", sidecar});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    const QJsonObject top = QJsonDocument::fromJson(result.out).object();
    Sidecar out;
    out.flags = top.value("flags").toInt();
    for (const QJsonValue& value : top.value("resources").toArray()) {
        const QJsonObject r = value.toObject();
        out.fork[{r.value("type").toString(), r.value("id").toInt()}] = {
            r.value("name").toString(), !r.value("name").isNull(), QByteArray::fromBase64(r.value("data").toString().toLatin1())};
    }
    return out;
}

QString text(const Fork& fork, const QString& type, int id)
{
    const auto it = fork.find({type, id});
    return it == fork.end() ? QStringLiteral("<none>") : QString::fromLatin1(it->second.data);
}

qint64 mtimeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_mtime) : -1;
}

// The settings a first start leaves, the kind lists too, put back after each test.
class TembryPreviewsWriteTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_imageTypes = Types::Eimagetypes;
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
        m_saved = {Masse::EPreviewSize, Masse::Ejpegpreviewquality, Masse::EpreviewOverwrite};
        m_store384 = Masse::Estore384preview;
        Masse::EPreviewSize = 512;
        Masse::Ejpegpreviewquality = 512;
        Masse::EpreviewOverwrite = 0;
        Masse::Estore384preview = true;
    }
    void TearDown() override
    {
        Types::Eimagetypes = m_imageTypes;
        Masse::EPreviewSize = m_saved[0];
        Masse::Ejpegpreviewquality = m_saved[1];
        Masse::EpreviewOverwrite = m_saved[2];
        Masse::Estore384preview = m_store384;
        TempHomeTest::TearDown();
    }

    // A photo of width x height with a known modification date (2021-03-04 05:06:07 UTC).
    QString photo(const QString& name, int width, int height)
    {
        const QString path = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(path, StoredPreviewSet::jpeg(width, height)));
        const struct utimbuf times{1614834367, 1614834367};
        ::utime(QFile::encodeName(path).constData(), &times);
        return path;
    }

    QString sidecarOf(const QString& path) const
    {
        const QFileInfo info(path);
        return info.absolutePath() + QStringLiteral("/._") + info.fileName();
    }

private:
    QString m_imageTypes;
    std::array<int, 3> m_saved{};
    bool m_store384 = false;
};

// exiftool's size of JPEG data, "WxH".
QString exifSize(const QString& scratch, const QByteArray& jpeg)
{
    if (!Fixtures::writeFile(scratch, jpeg))
        return {};
    const Fixtures::ToolResult r = Fixtures::runTool("exiftool", {"-s3", "-ImageSize", scratch});
    return QString::fromLatin1(r.out.trimmed()).replace(QLatin1Char(' '), QLatin1Char('x'));
}

QSize pictSize(const QByteArray& pict)
{
    QImage image;
    return PictImage::decode(pict, ImageBudget::ofBytes(64 * 1024 * 1024), image) == 0 ? image.size() : QSize();
}

}

// A 3000 x 2000 photo in the default box: the whole set, read back by python3 and exiftool; a
// box of 2048 adds the medium preview. The photo itself keeps its bytes and its date.
TEST_F(TembryPreviewsWriteTest, StoresTheWholeSetInTheSidecarAndLeavesThePhotoAlone)
{
    if (!Fixtures::hasTool("python3") || !Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "python3 or exiftool is missing";
    const struct {
        int box;
        QString big;
        QString medium;
    } cases[] = {{512, "512x341", "<none>"}, {2048, "2048x1365", "512x341"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Masse::EPreviewSize = c.box;
        const QString path = photo(QStringLiteral("photo%1.jpg").arg(c.box), 3000, 2000);
        const QByteArray before = Fixtures::readFile(path);
        const qint64 mtime = mtimeOf(path);

        ASSERT_EQ(TembryPreviews().CreatePreviewS(FolderItem::fromPath(path), false), 0);

        const Sidecar sidecar = pythonRead(path);
        const Fork& fork = sidecar.fork;
        EXPECT_EQ(text(fork, "VTRY", 1), QString::number(c.box));
        EXPECT_EQ(text(fork, "VTRY", 200), "3000");
        EXPECT_EQ(text(fork, "VTRY", 201), "2000");
        ASSERT_TRUE(fork.count({"VTRY", 512}));
        EXPECT_EQ(fork.at({"VTRY", 512}).name, "JPEGPreview Q:512");
        EXPECT_EQ(exifSize(workPath("big.jpg"), fork.at({"VTRY", 512}).data), c.big);
        ASSERT_TRUE(fork.count({"PICT", 11111}));
        EXPECT_FALSE(fork.at({"PICT", 11111}).named);
        EXPECT_EQ(pictSize(fork.at({"PICT", 11111}).data), QSize(128, 85));
        const auto medium = fork.find({"VTRY", 384});
        EXPECT_EQ(medium == fork.end() ? QStringLiteral("<none>") : exifSize(workPath("mid.jpg"), medium->second.data),
                  c.medium);
        EXPECT_FALSE(fork.count({"PICT", 11112}));

        // The record: the photo's date before the writing, on the 1904 count, then "PICT" 11111.
        const qint64 count = qint64(Date::fromUnixSeconds(mtime).TotalSeconds());
        const Fixtures::ToolResult packed = Fixtures::runTool(
            "python3", {"-c", "import struct,sys; print(struct.pack('>IH4sh', int(sys.argv[1]), 0, b'PICT', 11111).hex())",
                        QString::number(count)});
        ASSERT_TRUE(fork.count({"pnot", 0}));
        EXPECT_EQ(fork.at({"pnot", 0}).data.toHex(), packed.out.trimmed());

        // An image gets its custom icon in the same write.
        EXPECT_TRUE(fork.count({"icns", -16455}));
        EXPECT_NE(sidecar.flags & 0x0400, 0);

        // exiftool walks the sidecar's resource fork and finds the stored resources.
        const Fixtures::ToolResult verbose = Fixtures::runTool("exiftool", {"-v3", sidecarOf(path)});
        EXPECT_TRUE(verbose.out.contains("VTRY")) << verbose.out.left(2000).constData();

        ASSERT_TRUE(Fixtures::writeFile(workPath("original.jpg"), before));
        EXPECT_EQ(Fixtures::runTool("cmp", {path, workPath("original.jpg")}).exitCode, 0);
        EXPECT_EQ(mtimeOf(path), mtime);
    }
}

// What the writer leaves when it must not write, or cannot: the sidecar byte for byte as it
// was, and a code that is no success.
TEST_F(TembryPreviewsWriteTest, RefusalsAndFailuresLeaveTheSidecarAsItWas)
{
    const QString path = photo(QStringLiteral("kept.jpg"), 300, 200);
    const FolderItem item = FolderItem::fromPath(path);
    ASSERT_EQ(TembryPreviews().CreatePreviewS(item, false), 0);
    const QByteArray stored = Fixtures::readFile(sidecarOf(path));
    ASSERT_FALSE(stored.isEmpty());

    // Stored already: asked before replacing.
    EXPECT_EQ(TembryPreviews().CreatePreviewS(item, false), TembryPreviews::kBigPreviewExists);
    EXPECT_EQ(Fixtures::readFile(sidecarOf(path)), stored);

    // The fork open elsewhere: nothing written, not even the icon.
    {
        const std::unique_ptr<ItemResourceFork> open = ItemResourceFork::open(item.nativePath());
        ASSERT_TRUE(open);
        EXPECT_EQ(TembryPreviews().CreatePreviewS(item, true), TembryPreviews::kForkOpen);
        EXPECT_EQ(Fixtures::readFile(sidecarOf(path)), stored);
    }

    // A sidecar we cannot read is never written over.
    const QByteArray damaged = stored.left(40);
    ASSERT_TRUE(Fixtures::writeFile(sidecarOf(path), damaged));
    const int code = TembryPreviews().CreatePreviewS(item, true);
    EXPECT_NE(code, 0);
    EXPECT_EQ(Fixtures::readFile(sidecarOf(path)), damaged);

    // Another kind of file is not touched.
    const QString textFile = workPath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(Fixtures::writeFile(textFile, "plain words"));
    EXPECT_EQ(TembryPreviews().CreatePreviewS(FolderItem::fromPath(textFile), false), TembryPreviews::kNoPreviewKind);
    EXPECT_FALSE(QFileInfo::exists(sidecarOf(textFile)));
    EXPECT_EQ(TembryPreviews().CreatePreviewS(FolderItem::fromPath(workPath("gone.jpg")), false),
              TembryPreviews::kItemMissing);
}

// Sets written by others: the pictures their record names go with the set (a 'PICT' 300 here),
// a 'PICT' 0 without a record counts as a big preview and is never removed, and an old form
// goes whole. Other resources stay.
TEST_F(TembryPreviewsWriteTest, ReplacingRemovesTheOldSetWhole)
{
    if (!Fixtures::hasTool("python3"))
        GTEST_SKIP() << "python3 is missing";
    const QByteArray pict = StoredPreviewSet::directPict(4, 4);
    const struct {
        std::string name;
        QList<Resource> before;
        bool asks;
        QList<std::pair<QString, int>> gone;
        QList<std::pair<QString, int>> kept;
    } cases[] = {
        {"record of other software",
         {{"pnot", 0, StoredPreviewSet::shortRecord(300), {}}, {"PICT", 300, pict, {}}, {"STR ", 5, "keep", {}}},
         false, {{"PICT", 300}}, {{"STR ", 5}}},
        {"a PICT 0 without record", {{"PICT", 0, pict, {}}}, true, {}, {{"PICT", 0}}},
        {"the old form",
         {{"pnot", 0, StoredPreviewSet::longRecord(), {}}, {"PICT", 11112, pict, {}}, {"PICT", 11111, pict, {}},
          {"VTRY", 206, "8", {}}, {"VTRY", 384, "old", {}}},
         true, {{"PICT", 11112}, {"VTRY", 384}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = photo(QStringLiteral("old.jpg"), 300, 200);
        ASSERT_TRUE(StoredPreviewSet::write(path, c.before));
        const FolderItem item = FolderItem::fromPath(path);
        EXPECT_EQ(TembryPreviews().CreatePreviewS(item, false), c.asks ? TembryPreviews::kBigPreviewExists : 0);
        ASSERT_EQ(TembryPreviews().CreatePreviewS(item, true), 0);
        const Fork fork = pythonRead(path).fork;
        for (const auto& id : c.gone)
            EXPECT_FALSE(fork.count(id)) << id.first.toStdString() << " " << id.second;
        for (const auto& id : c.kept)
            EXPECT_TRUE(fork.count(id)) << id.first.toStdString() << " " << id.second;
        EXPECT_TRUE(fork.count({"VTRY", 512}));
        EXPECT_EQ(fork.at({"pnot", 0}).data.size(), 12);
        EXPECT_EQ(fork.at({"VTRY", 206}).data, "24");
    }
}

// Below the minimum size on both sides nothing is stored; one side above it is enough.
TEST_F(TembryPreviewsWriteTest, TheMinimumSizeSkipsOnlySmallImages)
{
    const struct {
        int width, height;
        bool stored;
    } cases[] = {{100, 80, false}, {4000, 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QString path = photo(QStringLiteral("min%1.jpg").arg(c.width), c.width, c.height);
        EXPECT_EQ(TembryPreviews().CreatePreviewWOR(FolderItem::fromPath(path), false, true, false, 3072), 0);
        EXPECT_EQ(QFileInfo::exists(sidecarOf(path)), c.stored);
    }
}

// The measurements stored with the previews are the file's: a JPEG that tells no resolution
// (its JFIF header gives only an aspect, as ImageMagick writes one without a density) is
// 72 dpi, one that tells 300 dpi is 300, and both are 24-bit colour, not the 96 dpi and 32
// bits Qt decodes them to.
TEST_F(TembryPreviewsWriteTest, TheStoredMeasurementsAreTheFilesResolutionAndDepth)
{
    if (!Fixtures::hasTool("python3") || !Fixtures::hasTool("convert") || !Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "python3, convert or exiftool is missing";
    const struct {
        const char* name;
        QStringList density;     // convert's arguments
        const char* unit;        // as exiftool reads the JFIF header
        const char* resolution;  // stored
    } cases[] = {
        {"no resolution", {}, "None", "72"},
        {"300 dpi", {"-density", "300", "-units", "PixelsPerInch"}, "inches", "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QStringLiteral("%1.jpg").arg(c.resolution));
        ASSERT_EQ(Fixtures::runTool("convert", QStringList{"-size", "3000x2000", "gradient:red-blue"} + c.density
                                                   + QStringList{path})
                      .exitCode,
                  0);
        const Fixtures::ToolResult unit = Fixtures::runTool("exiftool", {"-s3", "-JFIF:ResolutionUnit", path});
        ASSERT_EQ(unit.out.trimmed(), QByteArray(c.unit));
        ASSERT_EQ(TembryPreviews().CreatePreviewS(FolderItem::fromPath(path), false), 0);
        const Fork fork = pythonRead(path).fork;
        EXPECT_EQ(text(fork, "VTRY", 202), c.resolution);
        EXPECT_EQ(text(fork, "VTRY", 203), c.resolution);
        EXPECT_EQ(text(fork, "VTRY", 204), "RGB");
        EXPECT_EQ(text(fork, "VTRY", 206), "24");
    }
}
