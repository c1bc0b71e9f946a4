#include "preview/PPictureClass.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImageWriter>

using PPictureClassTest = TempHomeTest;

namespace {

// A JPEG from an outside tool: python3 has no encoder, so ImageMagick when there is one, else
// Qt's own writer.
QString jpeg(const QString& path, int width, int height)
{
    if (Fixtures::hasTool(QStringLiteral("convert")) &&
        Fixtures::runTool(QStringLiteral("convert"),
                          {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(width).arg(height),
                           QStringLiteral("gradient:red-blue"), path})
                .exitCode == 0)
        return path;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "JPEG");
    return path;
}

// A PNG of noise from python3, so it stays larger than the first bytes read of a file.
QString noisePng(const QString& path, int width, int height)
{
    static const char* const kScript = R"(
import random, struct, sys, zlib
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rnd = random.Random(7)
rows = b''.join(b'\0' + bytes(rnd.getrandbits(8) for _ in range(w * 3)) for _ in range(h))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
with open(path, 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
)";
    const auto run = Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript),
                                                                   path, QString::number(width), QString::number(height)});
    return run.exitCode == 0 ? path : QString();
}

}

TEST_F(PPictureClassTest, APictureIsReadAtTheSizeShownNeverLarger)
{
    const QString large = jpeg(workPath(QStringLiteral("large.jpg")), 1600, 1200);
    const QString small = jpeg(workPath(QStringLiteral("small.jpg")), 40, 30);
    const QString noise = noisePng(workPath(QStringLiteral("noise.png")), 400, 300);
    ASSERT_FALSE(noise.isEmpty());
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("broken.jpg")), "\xff\xd8 not a picture"));
    const struct {
        const char* name;
        QString path;
        int width, height;
        QSize read;
        bool ok;
    } cases[] = {
        {"large into a wide view", large, 400, 100, QSize(133, 100), true},
        {"large into a tall view", large, 100, 400, QSize(100, 75), true},
        {"small is not enlarged", small, 400, 400, QSize(40, 30), true},
        {"a PNG longer than the first bytes read", noise, 200, 200, QSize(200, 150), true},
        {"damaged", workPath(QStringLiteral("broken.jpg")), 100, 100, QSize(0, 0), false},
        {"missing", workPath(QStringLiteral("gone.jpg")), 100, 100, QSize(0, 0), false},
        {"a folder", m_home->work(), 100, 100, QSize(0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PPictureClass holder;
        const int result = holder.PPgetpreview(FolderItem::fromPath(c.path), QStringLiteral(".jpg"), c.width,
                                               c.height, 0, 0, 1);
        EXPECT_EQ(result == 0, c.ok) << result;
        EXPECT_EQ(holder.picture().size(), c.read);
        EXPECT_EQ(holder.kind(), 1);
    }
}
