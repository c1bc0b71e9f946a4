#include "preview/OwnImageFormats.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

using OwnImageFormatsTest = TempHomeTest;

namespace {

enum class Source { Colour, FewColours, BlackWhite, Grey, Alpha, Deep };

// The picture ImageMagick converts: odd sizes so rows need padding, and content that survives
// the conversion (a palette picture gets no more colours than the palette holds).
QImage sourcePicture(Source kind)
{
    QImage image(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int r = x * 255 / 36;
            const int g = y * 255 / 22;
            const int b = (x * y) % 256;
            QRgb pixel = qRgb(r, g, b);
            switch (kind) {
            case Source::Colour: break;
            case Source::FewColours: pixel = qRgb(r & 0xC0, g & 0xC0, (x % 3) * 100); break;
            case Source::BlackWhite: pixel = (x + y) % 3 == 0 || x == 5 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); break;
            case Source::Grey: pixel = qRgb(r, r, r); break;
            case Source::Alpha: pixel = qRgba(r, g, b, y * 255 / 22); break;
            case Source::Deep: break;
            }
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

// How far apart two pictures are: the largest difference of a channel over all pixels, 256
// when the sizes differ.
int distance(const QImage& a, const QImage& b, bool withAlpha)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            // Fully transparent pixels may keep any colour.
            if (withAlpha && qAlpha(p) == 0 && qAlpha(q) == 0)
                continue;
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), withAlpha ? std::abs(qAlpha(p) - qAlpha(q)) : 0});
        }
    }
    return worst;
}

QImage readThroughReader(const QString& path, QByteArray* format = nullptr)
{
    QImageReader reader(path);
    if (format != nullptr)
        *format = reader.format();
    return reader.read();
}

bool convert(const QStringList& arguments)
{
    return Fixtures::runTool(QStringLiteral("convert"), arguments).exitCode == 0;
}

// A MacPaint document packed by python3: a pattern of stripes and a box, rows coded as
// PackBits runs and literals; with a MacBinary header in front when asked.
const char* const kMacPaintScript = R"(
import struct, sys
path, macbinary = sys.argv[1], sys.argv[2] == '1'
rows = []
for y in range(720):
    row = bytearray(72)
    for x in range(576):
        if (x // 7 + y // 5) % 4 == 0 or (100 <= x < 180 and 300 <= y < 330):
            row[x // 8] |= 0x80 >> (x % 8)
    rows.append(bytes(row))
def packbits(row):
    out, i = bytearray(), 0
    while i < len(row):
        j = i
        while j < len(row) and j - i < 128 and row[j] == row[i]:
            j += 1
        if j - i >= 3:
            out += bytes([257 - (j - i), row[i]])
            i = j
            continue
        j = i
        while j < len(row) and j - i < 128 and not (j + 2 < len(row) and row[j] == row[j + 1] == row[j + 2]):
            j += 1
        out += bytes([j - i - 1]) + row[i:j]
        i = j
    return bytes(out)
body = struct.pack('>I', 2) + bytes(range(256))[:8] * 38 + bytes(204) + b''.join(packbits(r) for r in rows)
head = b''
if macbinary:
    name = b'Stripes'
    head = bytearray(128)
    head[1] = len(name)
    head[2:2 + len(name)] = name
    head[65:73] = b'PNTGMPNT'
    head[83:87] = struct.pack('>I', len(body))
    head = bytes(head)
open(path, 'wb').write(head + body)
)";

// No tool here writes a camera raw: a minimal DNG built by python3, a TIFF whose first IFD is
// the JPEG preview and whose sub-IFD holds 32 x 32 Bayer pixels (libraw takes nothing smaller than 22).
const char* const kDngScript = R"(
import struct, sys
path, jpeg_path = sys.argv[1], sys.argv[2]
jpeg = open(jpeg_path, 'rb').read()
w = h = 32
raw = bytes(w * h * 2)
def ifd(entries, at, nxt=0):
    # entries: (tag, type, count, value bytes); values over 4 bytes go after the table
    entries = sorted(entries)
    out = struct.pack('<H', len(entries))
    extra = b''
    base = at + 2 + 12 * len(entries) + 4
    for tag, typ, count, value in entries:
        if len(value) <= 4:
            out += struct.pack('<HHI', tag, typ, count) + value.ljust(4, b'\0')
        else:
            out += struct.pack('<HHII', tag, typ, count, base + len(extra))
            extra += value + (b'\0' if len(value) % 2 else b'')
    return out + struct.pack('<I', nxt) + extra
S = lambda *v: struct.pack('<%dH' % len(v), *v)
L = lambda *v: struct.pack('<%dI' % len(v), *v)
ifd0_at = 8
# sizes are settled in two passes: the sub-IFD and the data follow the first table
def build(sub_at, jpeg_at, raw_at):
    e0 = [(254, 4, 1, L(1)), (256, 4, 1, L(32)), (257, 4, 1, L(24)), (258, 3, 3, S(8, 8, 8)),
          (259, 3, 1, S(7)), (262, 3, 1, S(6)), (271, 2, 5, b'Test\0'), (272, 2, 6, b'Model\0'),
          (273, 4, 1, L(jpeg_at)), (277, 3, 1, S(3)), (278, 4, 1, L(24)), (279, 4, 1, L(len(jpeg))),
          (330, 4, 1, L(sub_at)), (50706, 1, 4, bytes([1, 4, 0, 0])), (50708, 2, 6, b'Model\0')]
    e1 = [(254, 4, 1, L(0)), (256, 4, 1, L(w)), (257, 4, 1, L(h)), (258, 3, 1, S(16)), (259, 3, 1, S(1)),
          (262, 3, 1, S(32803)), (273, 4, 1, L(raw_at)), (277, 3, 1, S(1)), (278, 4, 1, L(h)),
          (279, 4, 1, L(len(raw))), (33421, 3, 2, S(2, 2)), (33422, 1, 4, bytes([0, 1, 1, 2]))]
    t0 = ifd(e0, ifd0_at)
    t1 = ifd(e1, ifd0_at + len(t0))
    return t0, t1
t0, t1 = build(0, 0, 0)
sub_at = ifd0_at + len(t0)
jpeg_at = sub_at + len(t1)
raw_at = jpeg_at + len(jpeg) + (len(jpeg) % 2)
t0, t1 = build(sub_at, jpeg_at, raw_at)
data = b'II*\0' + struct.pack('<I', ifd0_at) + t0 + t1 + jpeg + b'\0' * (len(jpeg) % 2) + raw
open(path, 'wb').write(data)
)";

} // namespace

// Files ImageMagick writes in the depths and codings it offers read back to the picture it
// was given.
TEST_F(OwnImageFormatsTest, ReadsWhatImageMagickWrites)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const struct {
        const char* name;
        Source source;
        QStringList options;
        const char* suffix;
        int tolerance;
    } cases[] = {
        {"PCX 24-bit in three planes", Source::Colour, {"-type", "TrueColor"}, "pcx", 0},
        {"PCX 32-bit in four planes", Source::Alpha, {"-type", "TrueColorAlpha"}, "pcx", 0},
        {"PCX 8-bit palette", Source::FewColours, {"-type", "Palette"}, "pcx", 0},
        {"PCX 1-bit", Source::BlackWhite, {"-colors", "2", "-type", "Palette", "-depth", "1"}, "pcx", 0},
        {"SGI RGB plain", Source::Colour, {"-compress", "None"}, "sgi", 0},
        {"SGI RGB runs", Source::Colour, {"-compress", "RLE"}, "sgi", 0},
        {"SGI grey runs", Source::Grey, {"-type", "Grayscale", "-compress", "RLE"}, "bw", 0},
        {"SGI RGBA runs", Source::Alpha, {"-type", "TrueColorAlpha", "-compress", "RLE"}, "rgba", 0},
        // 16-bit values keep their high byte: one step of rounding.
        {"SGI 16-bit", Source::Deep, {"-depth", "16"}, "rgb", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = sourcePicture(c.source);
        const QString png = workPath(QStringLiteral("source.png"));
        ASSERT_TRUE(source.save(png, "PNG"));
        const QString written = workPath(QStringLiteral("written.%1").arg(QLatin1String(c.suffix)));
        QStringList arguments{png};
        if (c.source != Source::Deep)
            arguments << QStringLiteral("-depth") << QStringLiteral("8");
        // ImageMagick takes .rgb and .rgba for raw pixels: the coder is named.
        const QString coder = QString::fromLatin1(c.suffix) == QLatin1String("pcx") ? QStringLiteral("PCX:") : QStringLiteral("SGI:");
        arguments << c.options << coder + written;
        ASSERT_TRUE(convert(arguments));
        const QImage read = readThroughReader(written);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.size(), source.size());
        EXPECT_LE(distance(read, source, c.source == Source::Alpha), c.tolerance);
    }
}

// TGA files as ImageMagick writes them, in every coding it offers, and one with the version
// 2.0 footer appended: our reader (the one the program asks by name, Qt's reading only files
// with the footer) decodes each to the picture written. ImageMagick is told to store the top
// row first: by default it stores it first while its header says the bottom row comes first,
// which Qt's reader and ours show upside down.
TEST_F(OwnImageFormatsTest, ReadsEveryTgaImageMagickWrites)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const OwnImageFormats::Format* tga = OwnImageFormats::formatNamed("tga");
    ASSERT_NE(tga, nullptr);
    EXPECT_EQ(QByteArray(tga->names.front()), QByteArray("targa"));
    const QByteArray footer = QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.\0", 18);
    const struct {
        const char* name;
        Source source;
        QStringList options;
        QByteArray appended;
    } cases[] = {
        {"24-bit plain", Source::Colour, {"-type", "TrueColor", "-compress", "None"}, {}},
        {"24-bit plain with the footer", Source::Colour, {"-type", "TrueColor", "-compress", "None"}, footer},
        {"24-bit runs", Source::Colour, {"-type", "TrueColor", "-compress", "RLE"}, {}},
        {"32-bit with alpha", Source::Alpha, {"-type", "TrueColorAlpha", "-compress", "None"}, {}},
        {"8-bit palette runs", Source::FewColours, {"-type", "Palette", "-compress", "RLE"}, {}},
        {"grey", Source::Grey, {"-type", "Grayscale", "-compress", "None"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = sourcePicture(c.source);
        const QString png = workPath(QStringLiteral("source.png"));
        ASSERT_TRUE(source.save(png, "PNG"));
        const QString written = workPath(QStringLiteral("written.tga"));
        ASSERT_TRUE(convert(QStringList{png, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("-orient"),
                                        QStringLiteral("TopLeft")}
                            + c.options + QStringList{QStringLiteral("TGA:") + written}));
        const QByteArray bytes = Fixtures::readFile(written) + c.appended;
        EXPECT_NE(tga->probe(bytes), OwnImageFormats::Probe::No);
        QImage read;
        ASSERT_EQ(tga->decode(bytes, ImageBudget::ofMegabytes(16), read), 0);
        EXPECT_EQ(read.size(), source.size());
        EXPECT_EQ(distance(read, source, c.source == Source::Alpha), 0);
    }
}

// ImageMagick reads MacPaint but does not write it: a document packed by python3 decodes to
// what ImageMagick makes of it, with and without a MacBinary header.
TEST_F(OwnImageFormatsTest, ReadsMacPaintAsImageMagickDoes)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")) || !Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "ImageMagick's convert or python3 is not installed";
    // ImageMagick's reader always skips a MacBinary header's bytes: it gets the document with one.
    const auto pack = [this](const QString& name, const char* macBinary) {
        const QString path = workPath(name);
        return Fixtures::runTool(QStringLiteral("python3"),
                                 {QStringLiteral("-c"), QString::fromLatin1(kMacPaintScript), path, QLatin1String(macBinary)})
                       .exitCode == 0
            ? path
            : QString();
    };
    const QString withHeader = pack(QStringLiteral("witness.mac"), "1");
    ASSERT_FALSE(withHeader.isEmpty());
    const QString png = workPath(QStringLiteral("witness.png"));
    ASSERT_TRUE(convert({QStringLiteral("MAC:") + withHeader, png}));
    for (const char* macBinary : {"0", "1"}) {
        SCOPED_TRACE(macBinary);
        const QString mac = pack(QStringLiteral("stripes.mac"), macBinary);
        ASSERT_FALSE(mac.isEmpty());
        const QImage witness(png);
        ASSERT_FALSE(witness.isNull());
        const QImage read = readThroughReader(mac);
        EXPECT_EQ(read.size(), QSize(576, 720));
        EXPECT_EQ(distance(read, witness, false), 0);
    }
}

// A camera raw opens as the preview the camera stored in it.
TEST_F(OwnImageFormatsTest, ReadsTheEmbeddedPreviewOfACameraRaw)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is not installed";
    QImage preview(32, 24, QImage::Format_RGB32);
    preview.fill(qRgb(200, 40, 90));
    const QString jpeg = workPath(QStringLiteral("preview.jpg"));
    ASSERT_TRUE(preview.save(jpeg, "JPEG", 95));
    const QString dng = workPath(QStringLiteral("camera.dng"));
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kDngScript), dng, jpeg})
                  .exitCode,
              0);
    const QImage read = readThroughReader(dng);
    EXPECT_EQ(read.size(), preview.size());
    EXPECT_LE(distance(read, preview, false), 4);
}

// An EPS file opens as its own preview (EPSI hex lines, or the TIFF of a DOS EPS header), and
// one without a preview as Ghostscript's rendering of it, cropped to its bounding box.
TEST_F(OwnImageFormatsTest, ReadsEpsPreviewsAndRendersTheRest)
{
    const QByteArray comments = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 16 8\n%%EndComments\n";
    // Black on the left quarter: four points of 16.
    const QByteArray drawing = "newpath 0 0 moveto 4 0 lineto 4 8 lineto 0 8 lineto closepath fill\nshowpage\n";
    QImage expected(16, 8, QImage::Format_RGB32);
    expected.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            expected.setPixel(x, y, qRgb(0, 0, 0));

    // One bit a pixel, 1 black: F0 00 is the row's left quarter.
    QByteArray epsi = comments + "%%BeginPreview: 16 8 1 8\n";
    for (int y = 0; y < 8; ++y)
        epsi += "% F000\n";
    epsi += "%%EndPreview\n" + drawing;

    QByteArray tiff;
    {
        QBuffer buffer(&tiff);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(expected.save(&buffer, "TIFF"));
    }
    const QByteArray postScript = comments + drawing;
    const auto le32 = [](quint32 v) {
        const char bytes[] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        return QByteArray(bytes, 4);
    };
    const QByteArray dos = QByteArray("\xC5\xD0\xD3\xC6") + le32(30) + le32(postScript.size()) + le32(0) + le32(0)
        + le32(30 + postScript.size()) + le32(tiff.size()) + QByteArray("\xFF\xFF") + postScript + tiff;

    const struct {
        const char* name;
        QByteArray bytes;
        bool needsGhostscript;
    } cases[] = {
        {"picture.epsi", epsi, false},
        {"picture.eps", dos, false},
        {"drawing.eps", postScript, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsGhostscript && !Fixtures::hasTool(QStringLiteral("gs"))) {
            std::fprintf(stderr, "Ghostscript is not installed: %s not rendered\n", c.name);
            continue;
        }
        const QString path = workPath(QLatin1String(c.name));
        ASSERT_TRUE(Fixtures::writeFile(path, c.bytes));
        const QImage read = readThroughReader(path);
        EXPECT_EQ(read.size(), expected.size());
        EXPECT_LE(distance(read, expected, false), 0);
    }
}

// The bytes choose the decoder when the suffix names another format or none of ours.
TEST_F(OwnImageFormatsTest, ProbePicksTheDecoderDespiteTheSuffix)
{
    if (!Fixtures::hasTool(QStringLiteral("convert")))
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const QImage source = sourcePicture(Source::Colour);
    const QString png = workPath(QStringLiteral("source.png"));
    ASSERT_TRUE(source.save(png, "PNG"));
    const struct {
        const char* written;
        const char* named;
        const char* format;
    } cases[] = {
        {"PCX:", "pcx-named.sgi", "pcx"},
        {"SGI:", "sgi-named.pcx", "sgi"},
        {"PCX:", "pcx-named.jpg", "pcx"},
        {"SGI:", "sgi-named", "sgi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const QString path = workPath(QLatin1String(c.named));
        ASSERT_TRUE(convert({png, QStringLiteral("-depth"), QStringLiteral("8"), QLatin1String(c.written) + path}));
        QByteArray format;
        const QImage read = readThroughReader(path, &format);
        EXPECT_EQ(format, QByteArray(c.format));
        EXPECT_EQ(distance(read, source, false), 0);
    }
}

// A header declaring 100000 x 100000 pixels fails under the reader's limit, and even with
// no limit at all (the picture is past what QImage holds), without allocating.
TEST_F(OwnImageFormatsTest, HugeDeclaredSizeFailsBeforeAllocating)
{
    QByteArray pcx(128, '\0');
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[8] = char(99999 & 0xFF);     // x max, y max: 99999
    pcx[9] = char(99999 >> 8);
    pcx[10] = char(99999 & 0xFF);
    pcx[11] = char(99999 >> 8);
    pcx[65] = 3;
    pcx[66] = char(100000 & 0xFF);
    pcx[67] = char((100000 >> 8) & 0xFF);
    pcx += QByteArray(4096, '\xC1');
    const int savedLimit = QImageReader::allocationLimit();
    for (const int limit : {savedLimit, 0}) {
        SCOPED_TRACE(limit);
        QImageReader::setAllocationLimit(limit);
        QBuffer buffer(&pcx);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "pcx");
        EXPECT_TRUE(reader.read().isNull());
        EXPECT_NE(reader.error(), QImageReader::UnknownError);
    }
    QImageReader::setAllocationLimit(savedLimit);
}

// Every name a row answers to is a key of the plugin, so QImageReader asks it for them.
TEST(OwnImageFormats, EveryNameIsAPluginKey)
{
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    for (const OwnImageFormats::Format& format : OwnImageFormats::formats())
        for (const char* name : format.names)
            EXPECT_TRUE(supported.contains(QByteArray(name))) << name;
}
