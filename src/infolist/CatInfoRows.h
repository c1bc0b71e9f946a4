#pragma once

#include "formats/CatalogRecord.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The rows of the catalog-info view and the texts each shows for an item's catalog record.
// Every row carries a key; sorting the keys ascending without regard to case gives the display
// order, so a group's bit rows land under their parent and each header above its section.
namespace CatInfoRows {

enum class Kind {
    Field,      // a record field: label in bold, type, value and raw text
    Header,     // a section title; its key holds kHeaderMark
    CheckBit,   // one flag bit as a check box
    TextBit,    // one flag bit as "1" or "0", or the label number
};

struct Row {
    QString label;
    QString key;
    QString type;
    Kind kind = Kind::Field;
    std::uint16_t mask = 0;   // bit rows: the bits they test
};

inline const QString kHeaderMark = QStringLiteral("VantryHeader");

// The forty rows the view starts with, in display order.
const QList<Row>& standardRows();

// The three groups of flag bits that open under their parent row.
enum class Group { NodeFlags, Mode, FinderFlags };
inline constexpr Group kGroups[] = {Group::NodeFlags, Group::Mode, Group::FinderFlags};
QString parentKey(Group group);                        // "B", "s", "u3"
std::optional<Group> groupOfParent(const QString& key);
const QList<Row>& bitRows(Group group);
// Whether a row of that key belongs to the group's bit rows (keys compared without case).
bool isBitRowOf(Group group, const QString& key);
bool isHeader(const QString& key);

// What a fill reads besides the record.
struct Item {
    CatalogRecord record;
    bool folder = false;        // a volume counts as a folder
    int label = 0;              // the Finder label number, 0 to 7
};

// The cells one row shows for an item. The label and type change only on the rows whose
// meaning differs for folders.
struct Cells {
    std::optional<QString> label;
    std::optional<QString> type;
    QString value;
    QString raw;
    std::optional<bool> checked;   // check-box rows
};

// The cells of the row keyed key; nothing for the header rows and unknown keys. hex chooses
// hexadecimal raw texts, else binary; raw texts are the field's bits without leading zeros.
std::optional<Cells> cellsFor(const QString& key, const Item& item, bool hex);

// A catalog date (seconds since 1904, UTC) as the local short date and long time; 0 is
// "no value".
QString dateText(std::int64_t macSeconds);

}
