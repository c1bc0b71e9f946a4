#include "preview/TembryGetPicture.h"

#include "foundation/FileTypes.h"
#include "items/ItemBytes.h"
#include "preview/ImageReading.h"
#include "preview/QTIzoom.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <QRandomGenerator>

#include <atomic>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using TembryGetPictureTest = TempHomeTest;

namespace {

constexpr double kMetresPerInch = 0.0254;

// A PNG of width x height at dpi dots per inch (0: Qt's default), written by Qt's own writer.
QString png(const QString& path, int width, int height, int dpi = 0, QColor colour = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    if (dpi > 0) {
        image.setDotsPerMeterX(qRound(dpi / kMetresPerInch));
        image.setDotsPerMeterY(qRound(dpi / kMetresPerInch));
    }
    return image.save(path, "PNG") ? path : QString();
}

// A JPEG whose JFIF segment says unit and density on both axes; tail is appended after the
// end marker (a file with a tail fails the content test).
QString jfif(const QString& path, int width, int height, int unit, int density, const QByteArray& tail = {})
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (!image.save(path, "JPEG"))
        return {};
    QByteArray bytes = Fixtures::readFile(path);
    // SOI, then APP0: marker, length, "JFIF\0", version, unit, x and y density.
    if (bytes.mid(6, 5) != QByteArray("JFIF\0", 5))
        return {};
    bytes[13] = char(unit);
    bytes[14] = char(density >> 8);
    bytes[15] = char(density);
    bytes[16] = char(density >> 8);
    bytes[17] = char(density);
    return Fixtures::writeFile(path, bytes + tail) ? path : QString();
}

// A file whose header declares 100000 x 100000 pixels and whose data is a few bytes.
QString hostile(const QString& path, const char* kind)
{
    static const char* const kScript = R"(
import struct, sys, zlib
path, kind = sys.argv[1], sys.argv[2]
side = 100000
if kind == 'png':
    def chunk(k, body):
        return struct.pack('>I', len(body)) + k + body + struct.pack('>I', zlib.crc32(k + body))
    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(b'\0' * 64)) + chunk(b'IEND', b''))
else:
    pixels = b'\0' * 64
    info = struct.pack('<IiiHHIIiiII', 40, side, side, 1, 24, 0, 0, 2835, 2835, 0, 0)
    data = b'BM' + struct.pack('<IHHI', 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels
open(path, 'wb').write(data)
)";
    const auto run = Fixtures::runTool(QStringLiteral("python3"),
                                       {QStringLiteral("-c"), QString::fromLatin1(kScript), path, QString::fromLatin1(kind)});
    return run.exitCode == 0 ? path : QString();
}

QSize opened(const QString& path, int w, int h, int* code = nullptr, int index = 0)
{
    TembryGetPicture opener;
    PictureRef picture;
    const int result = opener.IOpenAsPictureFull(FolderItem::fromPath(path), w, h, picture, index);
    if (code)
        *code = result;
    return picture ? picture->size() : QSize();
}

}

// A TIFF whose directory lies in the head the reader reads first and whose strip lies far past
// it, changed by another program between the two reads: the decode fails, and the decoder's
// buffer is written only where it lies (the sanitizers watch it).
TEST_F(TembryGetPictureTest, ATiffChangedBeforeItsStripIsReadFailsWithinTheDecodersBuffer)
{
    static const char* const kScript = R"(
import struct, sys
path, side, strip = sys.argv[1], 64, 200000
entries = [(256, 3, side), (257, 3, side), (258, 3, 8), (259, 3, 1), (262, 3, 1), (273, 4, strip),
           (277, 3, 1), (278, 3, side), (279, 4, side * side)]
ifd = struct.pack('<H', len(entries)) + b''.join(struct.pack('<HHII', t, k, 1, v) for t, k, v in entries)
head = b'II*\0' + struct.pack('<I', 8) + ifd + struct.pack('<I', 0)
open(path, 'wb').write(head.ljust(strip, b'\0') + bytes(i % 251 for i in range(side * side)))
)";
    enum class Change { WrittenOver, Truncated };
    for (const auto& [name, change] : {std::pair{"written over in place", Change::WrittenOver},
                                       std::pair{"truncated", Change::Truncated}}) {
        SCOPED_TRACE(name);
        const QString path = workPath(QStringLiteral("scan.tif"));
        ASSERT_EQ(Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), path}).exitCode, 0);
        const qint64 size = QFileInfo(path).size();
        ASSERT_GT(size, 2 * ItemBytes::kHeadBytes);
        ImageReading::Source source(FolderItem::fromPath(path));
        ASSERT_EQ(source.error(), 0);
        QImageReader reader;
        ImageReading::prepare(reader, source);
        ASSERT_TRUE(reader.canRead());
        ASSERT_EQ(reader.size(), QSize(64, 64));
        if (change == Change::WrittenOver) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(QByteArray(size, 'n')), size);
        } else {
            ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), ItemBytes::kHeadBytes), 0);
        }
        EXPECT_TRUE(reader.read().isNull());
    }
}

// The box fit of the importer and the fit of an existing picture, side by side: the first
// keeps the source's proportions inside the box, the second looks only at the longer side.
TEST_F(TembryGetPictureTest, BoxFitAndFittedSize)
{
    enum Rule { Importer, Fitted };
    const struct {
        const char* name;
        Rule rule;
        QSize source;
        QSize box;
        QSize expected;
    } cases[] = {
        {"wide into a square", Importer, {1000, 500}, {200, 200}, {200, 100}},
        {"tall into a square", Importer, {500, 1000}, {200, 200}, {100, 200}},
        {"smaller is kept", Importer, {150, 100}, {200, 200}, {150, 100}},
        {"square into a wide box: the height rules", Importer, {300, 300}, {200, 100}, {100, 100}},
        {"as wide as the box is fitted", Importer, {200, 50}, {200, 200}, {200, 50}},
        {"longer side only", Fitted, {1000, 500}, {200, 50}, {200, 100}},
        {"higher than wide", Fitted, {500, 1000}, {50, 200}, {100, 200}},
        {"smaller is copied", Fitted, {150, 100}, {200, 200}, {150, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rule == Importer) {
            const QString path = png(workPath(QStringLiteral("box.png")), c.source.width(), c.source.height());
            ASSERT_FALSE(path.isEmpty());
            int code = 1;
            EXPECT_EQ(opened(path, c.box.width(), c.box.height(), &code), c.expected);
            EXPECT_EQ(code, 0);
            EXPECT_EQ(TembryGetPicture::BoxFit(c.source.width(), c.source.height(), c.box.width(), c.box.height()),
                      c.expected);
        } else {
            const PictureRef fitted = TembryGetPicture().ResizePic(newPicture(c.source.width(), c.source.height()),
                                                                   c.box.width(), c.box.height(), false);
            ASSERT_NE(fitted, nullptr);
            EXPECT_EQ(fitted->size(), c.expected);
        }
    }
}

TEST_F(TembryGetPictureTest, PrintSizeFollowsTheResolution)
{
    const struct {
        const char* name;
        QSize source;
        int dpi;
        QSize expected;
        int hres;
    } cases[] = {
        {"300 dpi is smaller", {3000, 2000}, 300, {720, 480}, 300},
        {"36 dpi is enlarged", {400, 200}, 36, {800, 400}, 36},
        {"72 dpi keeps the pixels", {640, 480}, 72, {640, 480}, 72},
        {"a density of 1 counts as 72 and meets the cap", {3000, 1500}, 1, {2048, 1024}, 1},
        {"twice the cap at 72 dpi is fitted into it", {4096, 1024}, 72, {2048, 512}, 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = png(workPath(QStringLiteral("print.png")), c.source.width(), c.source.height(), c.dpi);
        ASSERT_FALSE(path.isEmpty());
        TembryGetPicture opener;
        PictureRef picture;
        EXPECT_EQ(opener.IopenAsPictureQTImp(FolderItem::fromPath(path), -1, -1, picture, 0), 0);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), c.expected);
        EXPECT_EQ(opener.idc().hres, c.hres);
        EXPECT_EQ(opener.idc().width, c.source.width());
        // A fitted read keeps the file's resolution in the record.
        TembryGetPicture fitted;
        EXPECT_EQ(fitted.IopenAsPictureQTImp(FolderItem::fromPath(path), 100, 100, picture, 0), 0);
        EXPECT_EQ(fitted.idc().vres, c.hres);
    }
}

// A picture takes the resolution its file states; one that states none counts 72 dpi, as a
// JPEG without a density and our own readers' pictures do: Qt's readers gave a PNG, TIFF, BMP
// or GIF file without one the screen's 96, and the print size showed it at 75 %. The files are
// written byte by byte by python3 and ImageMagick.
TEST_F(TembryGetPictureTest, APictureThatStatesNoResolutionCounts72Dpi)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")) || !Fixtures::hasTool(QStringLiteral("convert")))
        GTEST_SKIP() << "python3 or ImageMagick is not installed";
    const QString jpeg = workPath(QStringLiteral("plain.jpg"));
    const QString gif = workPath(QStringLiteral("plain.gif"));
    for (const QString& path : {jpeg, gif}) {
        ASSERT_EQ(Fixtures::runTool(QStringLiteral("convert"), {"-size", "400x200", "xc:red", path}).exitCode, 0);
    }
    const struct {
        const char* name;
        const char* file;
        const char* kind;   // what the script writes; none: the file is there
        int dpi;
    } cases[] = {
        {"a PNG without pHYs", "none.png", "png-none", 72},
        {"a PNG whose pHYs gives the aspect only", "aspect.png", "png-aspect", 72},
        {"a PNG at 300 dpi", "dense.png", "png-300", 300},
        {"a TIFF without resolution tags", "none.tif", "tiff-none", 72},
        {"a TIFF at 150 dpi", "dense.tif", "tiff-150", 150},
        {"a BMP without a density", "none.bmp", "bmp-none", 72},
        {"a BMP at 200 dpi", "dense.bmp", "bmp-200", 200},
        {"a GIF", "plain.gif", nullptr, 72},
        {"an EPS whose TIFF preview states none", "preview.eps", "eps-tiff-none", 72},
        {"a QuickTime image stating none", "none.qtif", "qtif-none", 72},
        {"a QuickTime image at 150 dpi, its JPEG stating none", "dense.qtif", "qtif-150", 150},
    };
    QStringList made{Fixtures::sourceDir() + QStringLiteral("/tests/preview/support/resolution_fixtures.py"), jpeg};
    for (const auto& c : cases) {
        if (c.kind)
            made << workPath(QString::fromLatin1(c.file)) << QString::fromLatin1(c.kind);
    }
    const auto written = Fixtures::runTool(QStringLiteral("python3"), made);
    ASSERT_EQ(written.exitCode, 0) << written.err.constData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QString::fromLatin1(c.file));
        TembryGetPicture opener;
        PictureRef picture;
        EXPECT_EQ(opener.IOpenAsPictureFull(FolderItem::fromPath(path), -1, -1, picture, 0), 0);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), QSize(400 * 72 / c.dpi, 200 * 72 / c.dpi));
        EXPECT_EQ(opener.idc().hres, c.dpi);
        EXPECT_EQ(opener.idc().vres, c.dpi);
    }
}

// exiftool, an outside witness, writes the resolution into a JPEG the importer then reads.
TEST_F(TembryGetPictureTest, PrintSizeOfAJpegFromItsResolution)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "exiftool is not installed";
    const QString path = jfif(workPath(QStringLiteral("dense.jpg")), 1200, 600, 1, 72);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("exiftool"),
                                {QStringLiteral("-overwrite_original"), QStringLiteral("-JFIF:XResolution=150"),
                                 QStringLiteral("-JFIF:YResolution=150"), QStringLiteral("-JFIF:ResolutionUnit=inches"),
                                 path})
                  .exitCode,
              0);
    TembryGetPicture opener;
    PictureRef picture;
    EXPECT_EQ(opener.IOpenAsPictureFull(FolderItem::fromPath(path), -1, -1, picture, 0), 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(576, 288));
    EXPECT_EQ(opener.idc().hres, 150);
    TembryGetPicture fitted;
    EXPECT_EQ(fitted.IOpenAsPictureFull(FolderItem::fromPath(path), 300, 300, picture, 0), 0);
    EXPECT_EQ(picture->size(), QSize(300, 150));
    EXPECT_EQ(fitted.idc().vres, 150);
}

// JFIF densities that say only the aspect, or too little to be meant, never ask for a picture
// of hundreds of thousands of pixels: on both readers the print size stays within the cap.
TEST_F(TembryGetPictureTest, JfifDensityOfOneStaysWithinTheCap)
{
    const struct {
        const char* name;
        int unit;
        int density;
        QByteArray tail;
        QSize expected;
    } cases[] = {
        {"aspect only, decoded by our JPEG reader", 0, 1, "tail", {2048, 1024}},
        {"1 dpi, decoded by our JPEG reader", 1, 1, "tail", {2048, 1024}},
        {"1 dot per cm, decoded by our JPEG reader", 2, 1, "tail", {2048, 1024}},
        {"aspect only, through the importer", 0, 1, {}, {2048, 1024}},
        {"1 dpi, through the importer", 1, 1, {}, {2048, 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = jfif(workPath(QStringLiteral("thin.jpg")), 3000, 1500, c.unit, c.density, c.tail);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(FileTypes::isValidJPEGsub(FolderItem::fromPath(path)), c.tail.isEmpty());
        int code = 1;
        EXPECT_EQ(opened(path, -1, -1, &code), c.expected);
        EXPECT_EQ(code, 0);
    }
    // Our JPEG reader: 200 dots per cm is 508 dpi.
    const QString dense = jfif(workPath(QStringLiteral("dense.jpg")), 1000, 500, 2, 200, "tail");
    ASSERT_FALSE(dense.isEmpty());
    EXPECT_EQ(opened(dense, -1, -1), QSize(141, 70));
    EXPECT_EQ(opened(dense, 0, 0), QSize(1000, 500));
    EXPECT_EQ(opened(dense, 200, 200), QSize(200, 100));
}

TEST_F(TembryGetPictureTest, ImageIndexOfAMultiImageTiff)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick is not installed";
    const QString path = workPath(QStringLiteral("pages.tif"));
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("convert"),
                                {QStringLiteral("-size"), QStringLiteral("40x30"), QStringLiteral("xc:red"),
                                 QStringLiteral("-size"), QStringLiteral("60x20"), QStringLiteral("xc:blue"), path})
                  .exitCode,
              0);
    const struct {
        int index;
        QSize expected;
    } cases[] = {{0, {40, 30}}, {1, {40, 30}}, {2, {60, 20}}, {3, {40, 30}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TembryGetPicture opener;
        PictureRef picture;
        EXPECT_EQ(opener.IOpenAsPictureFull(FolderItem::fromPath(path), 0, 0, picture, c.index), 0);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), c.expected);
        EXPECT_EQ(opener.idc().frames, 2);
        EXPECT_EQ(opener.idc().codec, QStringLiteral("TIFF"));
    }
}

// Requests that end without a picture: the caller learns why from the code.
TEST_F(TembryGetPictureTest, NoPictureWithAFailureCode)
{
    const QString thin = png(workPath(QStringLiteral("thin.png")), 3000, 1);
    const QString dot = png(workPath(QStringLiteral("dot.png")), 1, 1, 300);
    ASSERT_FALSE(thin.isEmpty());
    ASSERT_FALSE(dot.isEmpty());
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("junk.png")), "not a picture at all"));
    const struct {
        const char* name;
        QString path;
        int w, h;
        int code;
    } cases[] = {
        {"fitted to no height", thin, 200, 200, -50},
        {"printed to no pixels", dot, -1, -1, -50},
        {"a box without meaning", thin, -2, 100, -50},
        {"missing", workPath(QStringLiteral("gone.png")), 100, 100, -43},
        {"not a picture", workPath(QStringLiteral("junk.png")), 100, 100, ImageReading::kCantFindHandler},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TembryGetPicture opener;
        PictureRef picture = newPicture(5, 5);
        EXPECT_EQ(opener.IOpenAsPictureFull(FolderItem::fromPath(c.path), c.w, c.h, picture, 0), c.code);
        EXPECT_EQ(picture, nullptr);
    }
    // Without an item nothing is touched.
    PictureRef kept = newPicture(5, 5);
    const PictureRef before = kept;
    EXPECT_EQ(TembryGetPicture().IOpenAsPictureFull(FolderItem(), 100, 100, kept, 0), -43);
    EXPECT_EQ(kept, before);
}

TEST_F(TembryGetPictureTest, AHeaderDeclaringTooManyPixelsFailsWithTheReadersCode)
{
    for (const char* kind : {"png", "bmp"}) {
        SCOPED_TRACE(kind);
        const QString path = hostile(workPath(QStringLiteral("huge.") + QLatin1String(kind)), kind);
        ASSERT_FALSE(path.isEmpty());
        for (const QSize box : {QSize(200, 200), QSize(0, 0), QSize(-1, -1)}) {
            SCOPED_TRACE(box.width());
            int code = 0;
            EXPECT_EQ(opened(path, box.width(), box.height(), &code), QSize());
            EXPECT_EQ(code, ImageReading::kCodecBadData);
        }
    }
}

TEST_F(TembryGetPictureTest, FileTypesOpensThroughTheInstalledOpener)
{
    const QString path = png(workPath(QStringLiteral("wide.png")), 1000, 500);
    ASSERT_FALSE(path.isEmpty());
    const FileTypes::PictureOpener before = FileTypes::pictureOpener;
    TembryGetPicture::installOpener();
    PictureRef picture;
    EXPECT_EQ(FileTypes::OpenAsPictureFull(FolderItem::fromPath(path), 200, 200, picture, 0), 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(200, 100));
    FileTypes::pictureOpener = before;
}

// Names are bytes: a name that is no text opens, and a FIFO named like a picture is refused at
// once instead of waiting for a writer.
TEST_F(TembryGetPictureTest, AnyNameOpensAndOnlyPlainFilesAreRead)
{
    const QString made = png(workPath(QStringLiteral("made.png")), 1000, 500);
    ASSERT_FALSE(made.isEmpty());
    const QByteArray odd = QFile::encodeName(workPath(QString())) + "/caf\xe9.png";
    ASSERT_EQ(::rename(QFile::encodeName(made).constData(), odd.constData()), 0);
    TembryGetPicture opener;
    PictureRef picture;
    EXPECT_EQ(opener.IOpenAsPictureFull(FolderItem::fromNativePath(odd), 200, 200, picture, 0), 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(200, 100));

    const QString fifo = workPath(QStringLiteral("piped.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    PictureRef none = newPicture(5, 5);
    EXPECT_EQ(opener.IOpenAsPictureFull(FolderItem::fromPath(fifo), 200, 200, none, 0), -43);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(QTIzoom().getzoom(FolderItem::fromPath(fifo), 50, 0, 0, 10, 10), nullptr);
}

// A picture another program saves over while it is decoded (in place, or truncated first as a
// save that starts over does): the decoders meet a file whose bytes stay as they were read,
// and the decode ends with a picture or a failure code, clean under the sanitizers. The two
// pictures are noise, so that every format reads far past the first bytes. (What a read that
// overlapped one write saw cannot be told: a file caught halfway is a damaged file.)
TEST_F(TembryGetPictureTest, APictureSavedOverWhileDecodedGivesAPictureOrAFailure)
{
    const struct {
        const char* format;
        bool truncates;
    } cases[] = {{"TIFF", false}, {"TIFF", true}, {"PNG", false}, {"PNG", true}, {"JPEG", false}, {"JPEG", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.truncates ? " truncated first" : " in place"));
        QByteArray files[2];
        for (quint64 seed : {1, 2}) {
            QImage noise(800, 600, QImage::Format_RGB32);
            QRandomGenerator random(seed);
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, random.generate() | 0xFF000000u);
            const QString path = workPath(QStringLiteral("noise%1").arg(seed));
            ASSERT_TRUE(noise.save(path, c.format));
            files[seed - 1] = Fixtures::readFile(path);
        }
        // One length, so a save in place leaves no tail of the other.
        const qsizetype length = std::max(files[0].size(), files[1].size());
        for (QByteArray& file : files)
            file.append(length - file.size(), '\0');
        ASSERT_GT(length, 2 * 64 * 1024);

        const QString path = workPath(QStringLiteral("changing.") + QString::fromLatin1(c.format).toLower());
        const FolderItem item = FolderItem::fromPath(path);
        QImage pictures[2];
        for (int i : {0, 1}) {
            ASSERT_TRUE(Fixtures::writeFile(path, files[i]));
            TembryGetPicture opener;
            PictureRef picture;
            ASSERT_EQ(opener.IOpenAsPictureFull(item, 0, 0, picture, 0), 0);
            pictures[i] = picture->pixels().convertToFormat(QImage::Format_RGB32);
        }
        ASSERT_NE(pictures[0], pictures[1]);

        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        std::atomic<bool> stop{false};
        // Saved in pieces, as a program writes through its buffer.
        std::thread saver([&] {
            constexpr qsizetype kPiece = 16 * 1024;
            for (int i = 0; !stop; ++i) {
                const QByteArray& next = files[i % 2];
                if (c.truncates && ::ftruncate(fd, 0) != 0)
                    return;
                for (qsizetype at = 0; at < next.size(); at += kPiece) {
                    const qsizetype piece = std::min(kPiece, next.size() - at);
                    if (::pwrite(fd, next.constData() + at, std::size_t(piece), at) != piece)
                        return;
                }
            }
        });
        for (int decode = 0; decode < 40; ++decode) {
            TembryGetPicture opener;
            PictureRef picture;
            const int code = opener.IOpenAsPictureFull(item, 0, 0, picture, 0);
            EXPECT_EQ(code == 0, picture != nullptr);
            if (picture)
                EXPECT_EQ(picture->size(), pictures[0].size());
        }
        stop = true;
        saver.join();
        ::close(fd);
    }
}
