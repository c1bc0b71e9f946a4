#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// A property list whose top object is a dictionary, as a bundle's Info.plist holds it, in
// either form the Mac writes:
//   XML: <plist><dict><key>K</key><string>V</string> ... </dict></plist>
//   binary: "bplist00", the objects, the offset table, then a 32-byte trailer (offset size,
//   reference size, object count, top object, offset-table position); a dictionary's marker
//   0xDn is followed by n key references, then n value references.
// Only the top dictionary's string values are kept: other values (numbers, Booleans, dates,
// data, arrays, dictionaries) are skipped, never followed.
namespace PropertyListDictionary {

// 0, or kDamagedFork when the bytes are no property list with a dictionary at the top (an
// XML document with a DTD of its own, which could declare entities, among them); strings is
// then empty.
int decode(const QByteArray& bytes, QHash<QString, QString>& strings);

}
