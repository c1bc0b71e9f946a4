/*
 * Makes JPEG files and reads them back with command-line tools. makeJpeg() has cjpeg encode a
 * generated picture, pixels() decodes a file to PNM, and sizeOf() takes the size from that data's
 * header. comments(), metadata() and markerSegments() list what a file holds besides its pixels,
 * and jpegtran() writes a changed copy.
 */
#include "platform/support/JpegWitness.h"

#include "support/Fixtures.h"

#include <QFile>

namespace JpegWitness {

namespace {

// Builds a binary PPM in which red grows from left to right, green from top to bottom, and blue
// switches between two ranges in tiles of 7 x 5.
QByteArray testPicture(int width, int height)
{
    QByteArray ppm = "P6\n" + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n255\n";
    ppm.reserve(ppm.size() + width * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unlike in every corner and along every edge, so a wrong turn changes the pixels.
            const bool square = ((x / 7) + (y / 5)) % 2 == 0;
            // The last column reaches exactly 255: for width 64, 63 * 255 / 63. A width of 1
            // divides by 1 rather than 0.
            ppm.append(static_cast<char>((x * 255) / (width > 1 ? width - 1 : 1)));
            ppm.append(static_cast<char>((y * 255) / (height > 1 ? height - 1 : 1)));
            // One kind of tile stays within 40 to 99 and the other within 151 to 200, so they
            // never overlap.
            ppm.append(static_cast<char>(square ? 40 + (x * y) % 60 : 200 - (x + 2 * y) % 50));
        }
    }
    return ppm;
}

}

bool makeJpeg(const QString& path, int width, int height, const QStringList& cjpegArguments)
{
    const QString ppm = path + QStringLiteral(".ppm");
    if (!Fixtures::writeFile(ppm, testPicture(width, height)))
        return false;
    QStringList arguments = cjpegArguments;
    arguments << QStringLiteral("-outfile") << path << ppm;
    const Fixtures::ToolResult made = Fixtures::runTool(QStringLiteral("cjpeg"), arguments);
    // The intermediate picture goes whether or not cjpeg succeeded.
    QFile::remove(ppm);
    return made.exitCode == 0;
}

QByteArray pixels(const QString& path)
{
    const Fixtures::ToolResult decoded = Fixtures::runTool(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), path});
    return decoded.exitCode == 0 ? decoded.out : QByteArray();
}

std::pair<int, int> sizeOf(const QByteArray& pnm)
{
    // simplified() turns line ends into single spaces, so "P6\n64 48\n255\n" splits into P6, 64,
    // 48 and so on. The first 64 bytes are enough and spare a pass over the pixels.
    const QList<QByteArray> fields = pnm.left(64).simplified().split(' ');
    if (fields.size() < 3)
        return {-1, -1};
    bool wOk = false;
    bool hOk = false;
    const int w = fields[1].toInt(&wOk);
    const int h = fields[2].toInt(&hOk);
    return wOk && hOk ? std::pair{w, h} : std::pair{-1, -1};
}

QString comments(const QString& path)
{
    const Fixtures::ToolResult read = Fixtures::runTool(QStringLiteral("rdjpgcom"), {QStringLiteral("-verbose"), path});
    // Failure gives a text of its own, so it differs from a run that printed nothing.
    return read.exitCode == 0 ? QString::fromUtf8(read.out) : QStringLiteral("(rdjpgcom failed)");
}

QStringList metadata(const QStringList& paths)
{
    QStringList arguments = {QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-s"), QStringLiteral("-n"),
                             QStringLiteral("--System:all"), QStringLiteral("--ExifTool:all"),
                             QStringLiteral("--File:FileSize")};
    arguments << paths;
    const Fixtures::ToolResult read = Fixtures::runTool(QStringLiteral("exiftool"), arguments, {}, 600000);
    QStringList listings;
    if (read.exitCode != 0)
        return listings;
    // With several files each listing follows a line "======== path".
    const QString all = QString::fromUtf8(read.out);
    // A single file has no such line, so the whole output is its listing.
    if (paths.size() == 1)
        return {all};
    for (const QString& part : all.split(QStringLiteral("======== "), Qt::SkipEmptyParts)) {
        // Drops the rest of the separator line, the path, so that listings of different files can
        // be compared.
        const qsizetype end = part.indexOf(QLatin1Char('\n'));
        QStringList lines = part.mid(end + 1).split(QLatin1Char('\n'));
        // The last listing ends with exiftool's count of the files.
        lines.removeIf([](const QString& l) { return l.contains(QLatin1String("image files read")); });
        listings << lines.join(QLatin1Char('\n'));
    }
    return listings;
}

QStringList markerSegments(const QStringList& paths)
{
    // The walk starts after the two-byte start marker. A segment's length counts its own two bytes
    // but not the marker's two, so a segment at 2 with length 16 is followed by one at 20. It ends
    // at 0xDA, where the scan begins.
    static const char* const kList = R"(
import struct, sys
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    pos = 2
    while pos + 4 <= len(data) and data[pos] == 0xFF:
        marker = data[pos + 1]
        if marker == 0xDA:
            break
        length, = struct.unpack('>H', data[pos + 2:pos + 4])
        if 0xE0 <= marker <= 0xEF or marker == 0xFE:
            print('%02X %d %s' % (marker, length, data[pos + 4:pos + 9]))
        pos += 2 + length
    print('=')
)";
    QStringList arguments = {QStringLiteral("-c"), QString::fromLatin1(kList)};
    arguments << paths;
    const Fixtures::ToolResult read = Fixtures::runTool(QStringLiteral("python3"), arguments);
    if (read.exitCode != 0)
        return {};
    // Each file's list is closed by "=", so a file without such segments still gets an empty entry
    // and the order matches paths.
    QStringList lists = QString::fromUtf8(read.out).split(QStringLiteral("=\n"));
    lists.removeLast();   // after the last file's "="
    return lists;
}

bool jpegtran(const QStringList& arguments, const QString& in, const QString& out)
{
    QStringList all = arguments;
    all << QStringLiteral("-outfile") << out << in;
    return Fixtures::runTool(QStringLiteral("jpegtran"), all).exitCode == 0 && QFile::exists(out);
}

}
