#include "resources/CompiledResources.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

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

}

CompiledResources::CompiledResources()
{
    registerArtwork();
}

PictureRef CompiledResources::readPicture(int id)
{
    const QImage image(pathOf("PICT", id, "png"));
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image);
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
    const QImage image(pathOf("cicn", id, "png"));
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image);
}
