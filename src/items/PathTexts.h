#pragma once

#include <QByteArray>
#include <QString>

// A path as a text that keeps every byte of it, for messages and lists that carry texts: the
// path itself when its bytes read as UTF-8 and back unchanged, else its file: URI with the
// bytes percent-encoded. A path never starts with "file:", so the two cannot be confused.
namespace PathTexts {

QString of(const QByteArray& path);
// The bytes a text names: a file: URI's percent-decoded path, else the text as a file name.
// "" for a URI that names no local file.
QByteArray nativeOf(const QString& text);

}
