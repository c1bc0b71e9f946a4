#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>

// A file name's bytes as a text and back, byte for byte. A byte that is no part of valid UTF-8
// becomes the private character U+F700 + the byte (U+F780..U+F7FF); a name whose UTF-8 spells
// one of those characters itself has its bytes mapped the same way, so no two names share a
// text. Every other character is its UTF-8.
namespace NameTexts {

QString of(const QByteArray& name);
// Plain ASCII, the usual name, which reads as itself.
inline bool isAscii(QByteArrayView name)
{
    return std::all_of(name.cbegin(), name.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
QByteArray bytesOf(const QString& text);

}
