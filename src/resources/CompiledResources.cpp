#include "resources/CompiledResources.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

// Outside any namespace: the macro declares the generated registration function.
static void registerArtwork()
{
    // The resource object sits in a static library: nothing else pulls it into the program.
    Q_INIT_RESOURCE(project);
}

namespace {

QString pathOf(const char* type, int id, const char* extension)
{
    return QStringLiteral(":/project/%1/%2.%3")
        .arg(QLatin1String(type)).arg(id).arg(QLatin1String(extension));
}

// The pixels as the artwork generator laid them down: width, height, then premultiplied ARGB
// rows, little-endian 32-bit. Stored uncompressed, they are read straight out of the program's
// own data with nothing to decode.
QImage pixelsFrom(const uchar* bytes, qint64 size, bool lastsTheRun)
{
    if (!bytes || size < 8)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes);
    const quint32 height = qFromLittleEndian<quint32>(bytes + 4);
    if (width == 0 || height == 0 || width > 4096 || height > 4096 || size != 8 + qint64(width) * height * 4)
        return {};
    const uchar* pixels = bytes + 8;
    // Pixels that last the run are shown where they lie: the image is read-only, and drawing
    // into it copies them first.
    if (lastsTheRun && QSysInfo::ByteOrder == QSysInfo::LittleEndian &&
        reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QImage(pixels, int(width), int(height), qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied);
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; !image.isNull() && y < image.height(); ++y)
        qFromLittleEndian<quint32>(pixels + qsizetype(y) * width * 4, width, image.scanLine(y));
    return image;
}

PictureRef readPixels(const char* type, int id)
{
    const QResource resource(pathOf(type, id, "pix"));
    if (!resource.isValid())
        return nullptr;
    QImage image;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        image = pixelsFrom(resource.data(), resource.size(), true);
    } else {
        const QByteArray bytes = resource.uncompressedData();
        image = pixelsFrom(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), false);
    }
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image);
}

}

CompiledResources::CompiledResources()
{
    registerArtwork();
}

PictureRef CompiledResources::readPicture(int id)
{
    return readPixels("PICT", id);
}

std::unique_ptr<QCursor> CompiledResources::readCursor(int id)
{
    const QImage image(pathOf("CURS", id, "png"));
    if (image.isNull())
        return nullptr;
    const QStringList hot = image.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    const int hotX = hot.size() == 2 ? hot.at(0).toInt() : -1;
    const int hotY = hot.size() == 2 ? hot.at(1).toInt() : -1;
    return std::make_unique<QCursor>(QPixmap::fromImage(image), hotX, hotY);
}

SoundRef CompiledResources::readSound(int id)
{
    QFile file(pathOf("snd", id, "wav"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_shared<Sound>(file.readAll());
}

PictureRef CompiledResources::readIcon(int id)
{
    return readPixels("cicn", id);
}
