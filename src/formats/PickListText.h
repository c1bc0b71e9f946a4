#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// A pick list as stored: one UTF-8 text without header, its lines separated by a carriage
// return alone (a line feed stays part of its line). Every line that is not empty and does not
// begin with "//" is an entry. Lines may carry the tags "Sub Menu", "Sub Menu End" and
// "RNMenuName" ("<tag>text</tag>", found in any letter case).
namespace PickListText {

inline constexpr char kSubMenu[] = "Sub Menu";
inline constexpr char kSubMenuEnd[] = "Sub Menu End";
inline constexpr char kNamedEntry[] = "RNMenuName";

// The file's text and its entries. Bytes that are no UTF-8 answer kDamagedFork and leave both
// untouched: such a list is never read as something else and written back.
int decode(QByteArrayView bytes, QString& whole, QStringList& entries);
QStringList entriesOf(const QString& whole);

// The text after appending one entry: behind a carriage return unless the entry starts with one.
QString appended(const QString& whole, const QString& entry);

// The text between the first start tag and the first end tag after it; found tells whether
// both were there.
QString tagText(const QString& line, const QString& tag, bool& found);
bool hasTag(const QString& line, const QString& tag);
QString startTag(const QString& tag);
QString endTag(const QString& tag);

enum class Kind { SubmenuStart, SubmenuEnd, Named, Variable, Plain };
// The kind of an entry, tested in this order; named entries only where the caller knows them.
Kind kindOf(const QString& line, bool namedEntries);
// The menu text of an entry: a named entry's name, a variable without "<$" and ">", else the
// line; both of the latter cut to 40 characters and "..." when longer.
QString shownText(const QString& line, bool namedEntries);

// The file a list is kept in: name, "_", the id, ".vtme"; "/" becomes ":". Empty (refused) for
// the names "", "." and "..", a name holding a NUL or one too long for a file name.
QByteArray fileName(const QString& listName, int fieldId);

// The default "Urgency" list: 1-High to 8-Low, no carriage return after the last line.
QString urgencyList();

}
