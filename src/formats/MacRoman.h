#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Mac OS Roman, the one byte encoding of the old system's names and codes: resource names,
// four-character codes. Every byte has a character, so bytes always come back unchanged.
namespace MacRoman {

QString decode(QByteArrayView bytes);
// "?" for a character Mac Roman does not have.
QByteArray encode(QStringView text);

}
