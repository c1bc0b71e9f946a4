/*
 * Builds the parts of a stored preview set and writes them as an item's sidecar file. Pictures
 * start as JPEG data or raw RGB bytes and pass through an outside tool by way of temporary files.
 * Records and measurement texts are put together in memory. The caller gathers all of them as
 * resources, and write() turns these into a JSON description that a Python script converts into
 * the sidecar.
 */
#include "preview/support/StoredPreviewSet.h"

#include "formats/support/BigEndian.h"
#include "formats/support/PictureWitness.h"
#include "support/Fixtures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace StoredPreviewSet {

QByteArray jpeg(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return data;
}

namespace {

// What pictures.py wrote from one input file; empty when it failed.
QByteArray built(const QString& kind, int width, int height, const QByteArray& input)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    const QString out = dir.filePath(QStringLiteral("out"));
    // The folder and both files vanish when dir goes out of scope, so the result is read into
    // memory before returning.
    if (!dir.isValid() || !Fixtures::writeFile(in, input) ||
        !PictureWitness::buildPicture({kind, out, QString::number(width), QString::number(height), in}))
        return {};
    return Fixtures::readFile(out);
}

}

// A failed build stays recognisable: mid(512) of an empty array is empty too.
QByteArray pictWrapping(const QByteArray& jpegData, int width, int height)
{
    // The resource holds the picture without the 512 bytes a PICT file starts with.
    return built(QStringLiteral("pict-quicktime"), width, height, jpegData).mid(512);
}

QByteArray directPict(int width, int height)
{
    // The tool's input is three bytes per pixel, so a 4 x 2 picture takes 24 bytes.
    QByteArray rgb;
    for (int i = 0; i < width * height; ++i)
        rgb += QByteArray("\x30\x90\xC0", 3);
    return built(QStringLiteral("pict-direct16"), width, height, rgb);
}

QByteArray longRecord(quint16 smallId, quint16 bigId)
{
    const quint32 date = 0xC0FFEE00;
    // The small id fills bytes 10 and 11, after 4 + 2 + 4 bytes; the fields add up to 34.
    // shortRecord() cuts right behind that id, so changing a width before it breaks both forms.
    return be(date, 4) + be(0, 2) + "PICT" + be(smallId, 2) + be(1, 2) + be(date, 4) + "PrevPICT" + be(bigId, 2)
        + QByteArray(6, '\0');
}

QByteArray shortRecord(quint16 smallId)
{
    return longRecord(smallId).left(12);
}

QList<Resource> measurements(const QList<QByteArray>& texts)
{
    QList<Resource> out;
    for (int i = 0; i < texts.size(); ++i)
        out.append({QStringLiteral("VTRY"), 200 + i, texts[i], {}});
    return out;
}

bool write(const QString& itemPath, const QList<Resource>& resources, const QString& macType)
{
    QJsonArray list;
    for (const Resource& r : resources) {
        QJsonObject entry{{"type", r.type}, {"id", r.id}, {"data", QString::fromLatin1(r.data.toBase64())}};
        if (!r.name.isEmpty())
            entry["name"] = r.name;
        list.append(entry);
    }
    QJsonObject description{{"resources", list}};
    if (!macType.isEmpty())
        description["type"] = macType;
    const QFileInfo item(itemPath);
    // For "a.jpg" the description is "layout-a.jpg.json" and the sidecar "._a.jpg", both beside
    // the item. The script runs only if the description could be written.
    const QString json = item.absolutePath() + QStringLiteral("/layout-") + item.fileName() + QStringLiteral(".json");
    return Fixtures::writeFile(json, QJsonDocument(description).toJson()) &&
           Fixtures::runTool(QStringLiteral("python3"),
                             {Fixtures::sourceDir() + QStringLiteral("/tests/platform/support/appledouble.py"),
                              QStringLiteral("write"), json,
                              item.absolutePath() + QStringLiteral("/._") + item.fileName()})
                   .exitCode == 0;
}

}
