/*
 * Makes small movies and sounds with ffmpeg, sets a movie's poster time with a Python script, and
 * names the colour of a picture. The makers share one ffmpeg() helper and return false when the
 * tool is missing or fails. colourChanges() and dominant() fit together: the colour of a frame
 * tells which stretch of the movie it came from.
 */
#include "platform/support/MovieMaking.h"

#include "support/Fixtures.h"

namespace {

bool ffmpeg(QStringList arguments)
{
    // Prepending reverses the order, so the command begins -hide_banner -y -loglevel error. With
    // -y an existing file is overwritten without a question.
    arguments.prepend(QStringLiteral("error"));
    arguments.prepend(QStringLiteral("-loglevel"));
    arguments.prepend(QStringLiteral("-y"));
    arguments.prepend(QStringLiteral("-hide_banner"));
    return MovieMaking::hasFfmpeg() && Fixtures::runTool(QStringLiteral("ffmpeg"), arguments).exitCode == 0;
}

// Walks the top atoms and the movie's to 'mvhd' and writes the poster time after its matrix.
const char* const kSetPoster = R"(
import struct, sys
path, seconds = sys.argv[1], float(sys.argv[2])
data = bytearray(open(path, 'rb').read())
def atoms(start, end):
    p = start
    while p + 8 <= end:
        size, kind = struct.unpack('>I4s', data[p:p + 8])
        if size < 8:
            return
        yield kind, p + 8, p + size
        p += size
for kind, s, e in atoms(0, len(data)):
    if kind != b'moov':
        continue
    for k2, s2, e2 in atoms(s, e):
        if k2 != b'mvhd':
            continue
        wide = data[s2] == 1
        scale_at = s2 + 4 + (16 if wide else 8)
        scale, = struct.unpack('>I', data[scale_at:scale_at + 4])
        poster_at = scale_at + 4 + (8 if wide else 4) + 4 + 2 + 10 + 36 + 8
        data[poster_at:poster_at + 4] = struct.pack('>I', int(seconds * scale))
        open(path, 'wb').write(data)
        sys.exit(0)
sys.exit(1)
)";

}

namespace MovieMaking {

bool hasFfmpeg()
{
    return Fixtures::hasTool(QStringLiteral("ffmpeg"));
}

bool testPicture(const QString& path, int width, int height, double seconds)
{
    // With -g 1 every frame is a key frame, so each can be decoded without the ones before it.
    return ffmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc=d=%1:s=%2x%3:r=10").arg(seconds).arg(width).arg(height),
                   "-c:v", "mpeg4", "-g", "1", "-q:v", "4", path});
}

bool colourChanges(const QString& path)
{
    // Red runs from 0 to 0.5 s, green to 1.5 s and blue to 3 s.
    return ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=10:d=0.5", "-f", "lavfi", "-i", "color=c=green:s=64x48:r=10:d=1",
                   "-f", "lavfi", "-i", "color=c=blue:s=64x48:r=10:d=1.5", "-filter_complex", "[0:v][1:v][2:v]concat=n=3:v=1:a=0",
                   "-c:v", "mpeg4", "-g", "1", "-q:v", "2", path});
}

bool sound(const QString& path)
{
    return ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", path});
}

bool testPictureWithSound(const QString& path, double seconds)
{
    return ffmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc=d=%1:s=64x48:r=10").arg(seconds), "-f", "lavfi", "-i",
                   QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:v", "mpeg4", "-c:a", "aac", path});
}

bool setPosterTime(const QString& path, double seconds)
{
    // The script counts the poster field's place from the start of the mvhd data: byte 80 with
    // 32-bit times, 92 with 64-bit ones. The time is stored in the movie's own units, so 1.5 s at
    // a scale of 1000 becomes 1500. Four bytes are overwritten and nothing moves; a movie without
    // mvhd makes it exit with 1.
    return Fixtures::hasTool(QStringLiteral("python3"))
           && Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kSetPoster), path,
                                                            QString::number(seconds)})
                      .exitCode == 0;
}

QColor dominant(const QImage& image)
{
    if (image.isNull())
        return {};
    // Only the centre pixel is judged, with margins because the movie's compression shifts
    // colours.
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    if (c.red() > 160 && c.green() < 100 && c.blue() < 100)
        return Qt::red;
    // The limit is lower than for red and blue because ffmpeg's "green" is only half bright, 128
    // of 255.
    if (c.green() > 90 && c.red() < 100 && c.blue() < 100)
        return Qt::green;
    if (c.blue() > 160 && c.red() < 100 && c.green() < 100)
        return Qt::blue;
    // No clear match gives an invalid colour, as a null image does.
    return {};
}

}
