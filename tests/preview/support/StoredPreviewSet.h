#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// Stored preview sets for the reader's tests, built outside our writer: the sidecar by
// tests/platform/support/appledouble.py, the pictures by tests/formats/support/pictures.py.
namespace StoredPreviewSet {

struct Resource {
    QString type;
    int id = 0;
    QByteArray data;
    QString name;
};

// JPEG file data of a width x height picture in one colour.
QByteArray jpeg(int width, int height, QColor colour = Qt::darkCyan);
// A bare PICT (no file header) holding the JPEG in a compressed QuickTime opcode (0x8200).
QByteArray pictWrapping(const QByteArray& jpegData, int width, int height);
// A bare PICT of a 16-bit DirectBitsRect, width x height in one colour.
QByteArray directPict(int width, int height);
// The preview record with both ids (34 bytes), or its first 12 bytes.
QByteArray longRecord(quint16 smallId = 11111, quint16 bigId = 11112);
QByteArray shortRecord(quint16 smallId = 11111);
// The measurement texts 'VTRY' 200 to 206, in that order.
QList<Resource> measurements(const QList<QByteArray>& texts);

// Writes the item's sidecar holding these resources (Mac type macType when not empty); false
// when python3 failed.
bool write(const QString& itemPath, const QList<Resource>& resources, const QString& macType = {});

}
