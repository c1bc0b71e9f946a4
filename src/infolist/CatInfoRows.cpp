/*
 * Describes the rows of the catalog view and turns the bytes of a catalog record into their texts.
 * standardRows and bitRows supply labels, keys and masks, while cellsFor takes a key and finds its
 * bytes through the offset tables, then through the rows that need special handling, and last
 * through the bit rows. The key is the only link between the two sides, so a new row needs the
 * same key in both. The row lists are built once and then shared; no other state is kept.
 */
#include "infolist/CatInfoRows.h"

#include "filesystem/DateTimeModul.h"
#include "formats/MacRoman.h"
#include "foundation/DateTexts.h"

#include <QDateTime>
#include <QStringList>

namespace CatInfoRows {

namespace {

Row field(const char* label, const char* key, const char* type)
{
    return Row{QString::fromLatin1(label), QString::fromLatin1(key), QString::fromLatin1(type), Kind::Field, 0};
}

Row header(const char* label, const char* key)
{
    return Row{QString::fromLatin1(label), QString::fromLatin1(key), QString(), Kind::Header, 0};
}

// Takes the key before the label, the reverse of field and header.
Row bit(const char* key, const char* label, std::uint16_t mask, Kind kind = Kind::CheckBit)
{
    return Row{QString::fromLatin1(label), QString::fromLatin1(key), QString(), kind, mask};
}

// The record's fields by what their type says they hold.
class Fields {
public:
    explicit Fields(const CatalogRecord& record, bool hex) : m_bytes(record.bytes()), m_hex(hex) {}

    // Joins the bytes with the highest first: 01 02 gives 258. width may be at most 8, and offset
    // + width must stay within the record, as at() does no range check in release builds.
    std::uint64_t bits(int offset, int width) const
    {
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(m_bytes.at(offset + i));
        return value;
    }
    QString unsignedText(int offset, int width) const { return QString::number(bits(offset, width)); }
    QString signedText(int offset, int width) const
    {
        // Moves the field's sign bit to the top of the 64 bits, so that shifting back down fills
        // with the sign. For width 2 the shift is 48, and FF FE comes out as -2 and not 65534.
        const int shift = 64 - 8 * width;
        return QString::number(static_cast<std::int64_t>(bits(offset, width) << shift) >> shift);
    }
    QString raw(int offset, int width) const
    {
        // The value 10 gives "A" or "1010". Zero gives a single "0".
        return QString::number(bits(offset, width), m_hex ? 16 : 2).toUpper();
    }
    Cells unsignedCells(int offset, int width) const
    {
        // The two leading empty braces leave label and type unset, which says that the row keeps
        // its own.
        return Cells{{}, {}, unsignedText(offset, width), raw(offset, width), {}};
    }
    Cells signedCells(int offset, int width) const
    {
        return Cells{{}, {}, signedText(offset, width), raw(offset, width), {}};
    }
    // Two signed 16-bit values, as a point or a pair.
    Cells pairCells(int offset) const
    {
        // The bytes FF FF 00 05 give the value "-1, 5" and, in hexadecimal, the raw text "FFFF-5";
        // the halves are not padded, so the hyphen is needed to tell them apart.
        return Cells{{}, {}, signedText(offset, 2) + QStringLiteral(", ") + signedText(offset + 2, 2),
                     raw(offset, 2) + QLatin1Char('-') + raw(offset + 2, 2), {}};
    }
    Cells dateCells(const CatalogRecord& record, int offset) const
    {
        // The raw text follows the parts of a UTCDateTime: 16 high bits of the seconds, 32 low
        // bits, then 16 bits of fraction.
        return Cells{{}, {}, dateText(record.dateAt(offset)),
                     raw(offset, 2) + QLatin1Char('-') + raw(offset + 2, 4) + QLatin1Char('-') + raw(offset + 6, 2), {}};
    }
    // A code's control bytes (a zero code is four) draw nothing, as they did on the Mac; a
    // font draws them as boxes.
    QString osType(int offset) const
    {
        // Decoded before the filter, so the test sees characters; the result can be shorter than
        // four.
        QString code = MacRoman::decode(QByteArrayView(m_bytes).sliced(offset, 4));
        code.removeIf([](QChar c) { return c.unicode() < 0x20; });
        return code;
    }

private:
    // Held by reference, so an object of this class must not outlive the record it was made from.
    // In cellsFor both last for the one call.
    const QByteArray& m_bytes;
    bool m_hex;
};

// One plain field: the offset and width are in bytes, and isSigned picks signedCells over
// unsignedCells.
struct Place {
    const char* key;
    int offset;
    int width;
    bool isSigned;
};

// The rows that show one field by its declared type.
constexpr Place kPlaces[] = {
    {"B", CatalogRecord::kNodeFlagsAt, 2, false},
    {"C", CatalogRecord::kVolumeAt, 2, false},
    {"D", CatalogRecord::kParentDirIDAt, 4, false},
    {"E", CatalogRecord::kNodeIDAt, 4, false},
    {"F", 12, 1, false},
    {"G", 13, 1, false},
    {"H", 14, 1, false},
    {"I", 15, 1, false},
    {"o", CatalogRecord::kUserIDAt, 4, false},
    {"p", CatalogRecord::kGroupIDAt, 4, false},
    {"q", 64, 1, false},
    {"r", CatalogRecord::kUserAccessAt, 1, false},
    {"s", CatalogRecord::kModeAt, 2, false},
    {"t", 68, 4, false},
    {"u3", CatalogRecord::kFinderFlagsAt, 2, false},
    {"u5", 86, 2, false},
    {"u7", 96, 2, false},
    {"u8", 98, 2, true},
    {"u9", 100, 4, true},
    {"z", CatalogRecord::kValenceAt, 4, false},
    {"zz", CatalogRecord::kTextEncodingAt, 4, false},
};

struct DatePlace {
    const char* key;
    int offset;
};

constexpr DatePlace kDates[] = {
    {"J", CatalogRecord::kCreateDateAt},
    {"K", CatalogRecord::kContentModAt},
    {"L", CatalogRecord::kAttrModAt},
    {"M", CatalogRecord::kAccessDateAt},
    {"N", CatalogRecord::kBackupDateAt},
};

// Borrows DatePlace for its key and offset only; cellsFor reads each of these as an unsigned
// number of 8 bytes.
constexpr DatePlace kSizes[] = {
    {"v", CatalogRecord::kDataLogicalSizeAt},
    {"w", CatalogRecord::kDataPhysicalSizeAt},
    {"x", CatalogRecord::kRsrcLogicalSizeAt},
    {"y", CatalogRecord::kRsrcPhysicalSizeAt},
};

// Compares whole keys without case: "b" matches "B", but "s" does not match "s1". Two rows whose
// keys differ only in case could not be told apart.
bool is(const QString& key, const char* wanted)
{
    return key.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

std::uint16_t flagWordOf(Group group, const CatalogRecord& record)
{
    switch (group) {
    case Group::NodeFlags: return record.nodeFlags();
    case Group::Mode: return record.mode();
    case Group::FinderFlags: return record.finderFlags();
    }
    return 0;
}

std::optional<Cells> bitCells(const QString& key, const Item& item)
{
    for (const Group group : kGroups) {
        for (const Row& row : bitRows(group)) {
            // The temporary byte array lives to the end of the condition, which is long enough for
            // the comparison.
            if (!is(key, row.key.toLatin1().constData()))
                continue;
            // This row has mask 0 and takes its number from the item's label, not from the flag
            // word, so it must be caught before the mask test, which would give "0" for it.
            if (is(key, "u302"))
                return Cells{{}, {}, QString::number(item.label), {}, {}};
            const bool set = (flagWordOf(group, item.record) & row.mask) != 0;
            // A text bit fills value and leaves checked unset; a check bit does the opposite.
            if (row.kind == Kind::TextBit)
                return Cells{{}, {}, set ? QStringLiteral("1") : QStringLiteral("0"), {}, {}};
            return Cells{{}, {}, {}, {}, set};
        }
    }
    return std::nullopt;
}

}

// The list must stay in ascending key order without regard to case. The digits in the header keys
// place them: "i1VantryHeader" falls between "I" and "J", and "u51VantryHeader" between "u5" and
// "u61".
const QList<Row>& standardRows()
{
    static const QList<Row> rows = {
        field("Nodeflags", "B", "Uint16"),
        field("FSVolRefNum", "C", "Uint16"),
        field("ParentDirID", "D", "UInt32"),
        field("NodeID", "E", "UInt32"),
        field("SharingFlags", "F", "UInt8"),
        field("UserPrivileges", "G", "UInt8"),
        field("Reserved1", "H", "UInt8"),
        field("Reserved2", "I", "UInt8"),
        header("Dates", "i1VantryHeader"),
        field("CreateDate", "J", "UTCDT(64)"),
        field("ContModDate", "K", "UTCDT(64)"),
        field("AttrModDate", "L", "UTCDT(64)"),
        field("AccessDate", "M", "UTCDT(64)"),
        field("BackupDate", "N", "UTCDT(64)"),
        header("Permission", "n1VantryHeader"),
        field("User id", "o", "UInt32"),
        field("Group id", "p", "UInt32"),
        field("Reserved1", "q", "UInt8"),
        field("UserAccess", "r", "UInt8"),
        field("Mode", "s", "UInt16"),
        field("Reserved2", "t", "UInt32"),
        header("FinderInfo", "u0VantryHeader"),
        field("Type", "u1", "OSType(32)"),
        field("Creator", "u2", "OSType(32)"),
        field("Finderflags", "u3", "UInt16"),
        field("Location", "u4", "Point(32)"),
        field("Reserved", "u5", "UInt16"),
        header("FinderInfoX", "u51VantryHeader"),
        field("Reserved", "u61", "2*SInt16"),
        field("Reserved", "u62", "2*SInt16"),
        field("ExtdFlags", "u7", "UInt16"),
        field("Reserved2", "u8", "SInt16"),
        field("PutAwayFID", "u9", "SInt32"),
        header("Sizes", "u91VantryHeader"),
        field("DataLogSize", "v", "UInt64"),
        field("DataPhysSize", "w", "UInt64"),
        field("RsrcLogSize", "x", "UInt64"),
        field("RsrcPhysSize", "y", "UInt64"),
        field("Valence", "z", "UInt32"),
        field("TextEncoding", "zz", "TextEncoding"),
    };
    return rows;
}

QString parentKey(Group group)
{
    switch (group) {
    case Group::NodeFlags: return QStringLiteral("B");
    case Group::Mode: return QStringLiteral("s");
    case Group::FinderFlags: return QStringLiteral("u3");
    }
    return {};
}

// Gives nothing for a key that opens no group, such as "C" or a bit row's own key.
std::optional<Group> groupOfParent(const QString& key)
{
    for (const Group group : kGroups) {
        if (key.compare(parentKey(group), Qt::CaseInsensitive) == 0)
            return group;
    }
    return std::nullopt;
}

const QList<Row>& bitRows(Group group)
{
    static const QList<Row> nodeFlags = {
        bit("B1", "Locked (0)", 1),     bit("B2", "ResOpen (2)", 4),       bit("B3", "DataOpen (3)", 8),
        bit("B4", "Directory (5)", 16), bit("B5", "CopyProtect (6)", 64), bit("B6", "ForkOpen (7)", 128),
    };
    // A mode of octal 644 is 256 + 128 + 32 + 4, so s1, s2, s4 and s7 are checked.
    static const QList<Row> mode = {
        bit("s1", "UserRead", 256),    bit("s2", "UserWrite", 128),   bit("s3", "UserExecute", 64),
        bit("s4", "GroupRead", 32),    bit("s5", "GroupWrite", 16),   bit("s6", "GroupExecute", 8),
        bit("s7", "ReadOther", 4),     bit("s8", "WriteOther", 2),    bit("s9", "ExecuteOther", 1),
    };
    // Bits 2, 4 and 8 have no row of their own; the Color row shows the label number instead and
    // therefore carries no mask.
    static const QList<Row> finderFlags = {
        bit("u301", "IsOnDesk", 1),
        bit("u302", "Color", 0, Kind::TextBit),
        bit("u303a", "Reserved", 16, Kind::TextBit),
        bit("u303b", "Reserved", 32, Kind::TextBit),
        bit("u303c", "IsShared", 64),
        bit("u304", "HasNoINITs", 128),
        bit("u305", "HasBeenInited", 256),
        bit("u306", "Reserved", 512, Kind::TextBit),
        bit("u307", "HasCustomIcon", 1024),
        bit("u308", "IsStationary", 2048),
        bit("u309", "NameLocked", 4096),
        bit("u310", "HasBundle", 8192),
        bit("u311", "IsInvisible", 16384),
        bit("u312", "IsAlias", 32768),
    };
    switch (group) {
    case Group::NodeFlags: return nodeFlags;
    case Group::Mode: return mode;
    case Group::FinderFlags: return finderFlags;
    }
    return nodeFlags;
}

// Judges by the form of the key and does not search the lists, so any longer key beginning with B
// or s counts as a bit row. New standard rows must avoid these forms.
bool isBitRowOf(Group group, const QString& key)
{
    switch (group) {
    case Group::NodeFlags: return key.size() >= 2 && key.startsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    case Group::Mode: return key.size() >= 2 && key.startsWith(QLatin1Char('s'), Qt::CaseInsensitive);
    case Group::FinderFlags:
        // The length keeps other u rows out: "u301" and "u303a" pass, while "u3", "u61" and
        // "u51VantryHeader" do not.
        return (key.size() == 4 || key.size() == 5) && key.startsWith(QLatin1Char('u'), Qt::CaseInsensitive);
    }
    return false;
}

bool isHeader(const QString& key)
{
    return key.contains(kHeaderMark, Qt::CaseInsensitive);
}

// The order of the tests does not affect the result as long as each key stands in one place only.
// Every branch reads the same record through fields.
std::optional<Cells> cellsFor(const QString& key, const Item& item, bool hex)
{
    const Fields fields(item.record, hex);
    for (const Place& place : kPlaces) {
        if (is(key, place.key))
            return place.isSigned ? fields.signedCells(place.offset, place.width)
                                  : fields.unsignedCells(place.offset, place.width);
    }
    for (const DatePlace& date : kDates) {
        if (is(key, date.key))
            return fields.dateCells(item.record, date.offset);
    }
    for (const DatePlace& size : kSizes) {
        if (!is(key, size.key))
            continue;
        // Folders have no forks of their own to measure.
        if (item.folder)
            return Cells{{}, {}, QStringLiteral("0"), QStringLiteral("0"), {}};
        // The offset comes from the table and the width is fixed at 8 bytes for all four sizes.
        return fields.unsignedCells(size.offset, 8);
    }
    const int typeAt = CatalogRecord::kFinderInfoAt;
    if (is(key, "u1")) {
        if (!item.folder)
            return Cells{QStringLiteral("Type"), QStringLiteral("OSType(32)"), fields.osType(typeAt),
                         fields.raw(typeAt, 4), {}};
        // For a folder the first 8 bytes of the Finder info are a window rectangle: 00 32 00 28 01
        // 2C 01 90 reads as "50*40*300*400". Raw stays empty.
        QStringList bounds;
        for (int offset = typeAt; offset < typeAt + 8; offset += 2)
            bounds << fields.signedText(offset, 2);
        return Cells{QStringLiteral("WinBounds"), QStringLiteral("Rect 64"), bounds.join(QLatin1Char('*')), {}, {}};
    }
    if (is(key, "u2")) {
        // A folder's rectangle covers these four bytes, so there is no creator to show. Label and
        // type are set to empty texts here, which differs from leaving them unset.
        if (item.folder)
            return Cells{QString(), QString(), {}, {}, {}};
        return Cells{QStringLiteral("Creator"), QStringLiteral("OSType(32)"), fields.osType(typeAt + 4),
                     fields.raw(typeAt + 4, 4), {}};
    }
    if (is(key, "u4")) {
        Cells cells = fields.pairCells(82);
        cells.label = QStringLiteral("location");
        cells.type = QStringLiteral("point(32)");
        return cells;
    }
    if (is(key, "u61")) {
        Cells cells = fields.pairCells(CatalogRecord::kExtFinderInfoAt);
        // The bytes are read alike for files and folders. Both wordings are set explicitly, so
        // filling the row for a file after a folder brings back the file's texts.
        cells.label = item.folder ? QStringLiteral("scrollPosition") : QStringLiteral("Reserved");
        cells.type = item.folder ? QStringLiteral("Point(32)") : QStringLiteral("2*SInt16");
        return cells;
    }
    if (is(key, "u62"))
        return fields.pairCells(92);
    // Tried last; header rows and unknown keys match nothing here either and come back without
    // cells.
    return bitCells(key, item);
}

QString dateText(std::int64_t macSeconds)
{
    // Checked before the conversion, since zero would otherwise appear as a date around the start
    // of 1904.
    if (macSeconds == 0)
        return QStringLiteral("no value");
    const double local = DateTimeModul::ConvertUTCToLocalDateTime(double(macSeconds));
    // The seconds are already local at this point. Counting them from 1904 in Qt::UTC keeps Qt
    // from applying the zone a second time: 90000 local seconds are one day and one hour, hence 2
    // January 1904, 1 o'clock.
    const QDateTime shown =
        QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC).addSecs(static_cast<qint64>(local));
    return DateTexts::shortDate(shown.date()) + QLatin1Char(' ') + DateTexts::longTime(shown.time());
}

}
