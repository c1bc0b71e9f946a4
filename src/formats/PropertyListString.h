#pragma once

#include <QByteArray>
#include <QString>

// A binary property list ("bplist00") whose only object is one string: how the Mac stores a
// Finder comment in an extended attribute.
//   "bplist00", the objects, the offset table, then a 32-byte trailer: offset size, reference
//   size, object count, top object, offset-table position. The table lies after the magic and
//   the objects lie before the table: an offset pointing elsewhere is damage.
namespace PropertyListString {

QByteArray encode(const QString& text);
// 0, or kDamagedFork when the bytes are no binary property list with a string at the top.
int decode(const QByteArray& bytes, QString& text);

}
