/*
 * Turns the settings into one byte sequence and back, with the table kFields driving both
 * directions. The table is assembled at compile time from the declared settings that have a place
 * and from kHeldElsewhere, then sorted and checked, so a gap in the places or a wrong total per
 * kind stops the build. encode walks it through writeValue and StreamWriter, decode through
 * readValue and StreamReader. Rows point at the settings or go through a get and set pair, so both
 * work on the live values. The bytes do not describe themselves: row order, kind and count are the
 * format.
 */
#include "prefs/PrefsDataFork.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "hex/HexEditorModul.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/catinfomodul.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/XXEnabler.h"
#include "metadata/Lan_IPTCproModul.h"
#include "prefs/PrefsDeclaredSettings.h"
#include "preview/PPictureClassGlobals.h"
#include "settings/Masse.h"
#include "windows/Win.h"

#include <array>
#include <utility>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

using Kind = SettingKind;
using ModelGet = decltype(SettingDecl::get);
using ModelSet = decltype(SettingDecl::set);

template <typename Value>
constexpr SettingDecl at(int place, Kind kind, Value& value)
{
    return SettingDecl::of(nullptr, nullptr, kind, place, value);
}
// A run of array elements as one row: the pointer starts at values[first], so index i of the row
// is element first + i. The row at 162 with 16 values fills places 162 to 177.
template <typename Value, std::size_t N>
constexpr SettingDecl at(int place, Kind kind, std::array<Value, N>& values, std::size_t first, int count)
{
    return SettingDecl::of(nullptr, nullptr, kind, place, &values[first], count);
}
// The kind stays at SettingDecl's default here. writeValue asks get for Short rows only, so a
// model value of another kind would not reach the file through it.
constexpr SettingDecl model(int place, ModelGet get, ModelSet set, int count = 1)
{
    return {.place = place, .count = count, .get = get, .set = set};
}

// The area states the layout model owns and the command-button row's slots.
int ezu2(int) { return AreaLayoutModel::current().ezu2(); }
int ezu3(int) { return AreaLayoutModel::current().ezu3(); }
int ezu4(int) { return AreaLayoutModel::current().ezu4(); }
void setEzu2(int, int state) { AreaLayoutModel::current().setEzu2(state); }
void setEzu3(int, int state) { AreaLayoutModel::current().setEzu3(state); }
void setEzu4(int, int state) { AreaLayoutModel::current().setEzu4(state); }
// The slot is the value's index within its row, counted from 0, so slot 0 lies at place 64 and
// slot 5 at place 69.
int ESymbolArray(int slot) { return CommandButtonRow::current().commandAt(slot); }
void setESymbolArray(int slot, int id) { CommandButtonRow::current().setCommandAt(slot, id); }

// The file's values that no declared setting holds: the format version, a reserved byte, a
// second copy of one setting, and what models and modules above the settings floor keep.
constexpr SettingDecl kHeldElsewhere[] = {
    {.place = 1, .fixed = PrefsDataFork::kFormatVersion},
    model(23, ezu2, setEzu2),
    model(24, ezu3, setEzu3),
    model(25, ezu4, setEzu4),
    model(64, ESymbolArray, setESymbolArray, CommandButtonRow::kSlots),
    at(162, Kind::Short, InfoListboxModul::EEsorting, 0, 16),
    at(251, Kind::Boolean, Win::EEmbeddAllWins),
    at(254, Kind::Boolean, Masse::ESlideshowHideWins),         // again; a read keeps this one
    {.kind = Kind::Boolean, .place = 274},
    at(282, Kind::Boolean, catinfomodul::Eshowtype),
    at(283, Kind::Boolean, catinfomodul::EInfoshowHex),
    at(292, Kind::Boolean, XXEnabler::XXEDebugmode),
    at(298, Kind::Boolean, HexEditorModul::EHexShowValues1),
    at(299, Kind::Boolean, HexEditorModul::EHexshowvalues2),
    at(300, Kind::Boolean, HexEditorModul::EHexShowHelper1),
    at(301, Kind::Boolean, HexEditorModul::EHexshowhelper2),
    at(307, Kind::Long, PPictureClassGlobals::EmaxOriginalsize),
    at(312, Kind::Short, PPictureClassGlobals::ELupeFactor),
    at(313, Kind::Boolean, PPictureClassGlobals::ELupeFromOriginal),
    at(320, Kind::Text, Lan_IPTCproModul::EiptcSeparator),
    at(322, Kind::Boolean, InfoListboxModul::ginfoisopen),
    at(323, Kind::Boolean, InfoListboxModul::Gspecialisopen),
    at(324, Kind::Boolean, InfoListboxModul::Gspecial2isopen),
    at(325, Kind::Boolean, InfoListboxModul::GiptcIsOpen),
    at(326, Kind::Boolean, InfoListboxModul::GExifisopen),
    at(327, Kind::Boolean, InfoListboxModul::Gpathisopen),
    at(328, Kind::Boolean, InfoListboxModul::gpermisopen),
    at(329, Kind::Boolean, InfoListboxModul::GVolisopen),
    at(336, Kind::Text, InfoListboxModul::EEIptcpropertyStringBatch),
    at(342, Kind::Short, InfoListboxModul::EEinforowcount),
};

// Counted ahead of fileRows because the array's size must be a constant before it can be filled.
// Both must use the same test, place > 0; a declared setting without such a place stays out of the
// file.
constexpr std::size_t storedSettings()
{
    std::size_t n = 0;
    PrefsDeclaredSettings::forEachGroup([&n](const auto& settings) {
        for (const SettingDecl* s : settings)
            n += s->place > 0 ? 1 : 0;
    });
    return n;
}

constexpr std::size_t kRowCount = storedSettings() + std::size(kHeldElsewhere);

// Every stored setting and every other value of the file, in file order.
constexpr std::array<SettingDecl, kRowCount> fileRows()
{
    std::array<SettingDecl, kRowCount> rows{};
    std::size_t n = 0;
    const auto add = [&rows, &n](const auto& settings) {
        for (const SettingDecl* s : settings) {
            if (s->place > 0)
                rows[n++] = *s;
        }
    };
    PrefsDeclaredSettings::forEachGroup(add);
    for (const SettingDecl& s : kHeldElsewhere)
        rows[n++] = s;
    // Insertion sort by place, since the groups arrive in declaration order and the rows held
    // elsewhere come last. Only a strictly greater place moves, so equal places end up side by
    // side, where placesFollowOn rejects them.
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = i; j > 0 && rows[j - 1].place > rows[j].place; --j)
            std::swap(rows[j - 1], rows[j]);
    }
    return rows;
}

constexpr std::array<SettingDecl, kRowCount> kFields = fileRows();

// Each value has exactly one row: the rows' places follow on without gap or overlap.
constexpr bool placesFollowOn()
{
    // next is the place the coming row must have. After the row at 162 with 16 values it is 178; a
    // row at 177 would overlap, one at 179 would leave a gap, and either fails the check.
    int next = 1;
    for (const SettingDecl& f : kFields) {
        if (f.place != next)
            return false;
        next += f.count;
    }
    return next == PrefsDataFork::kValueCount + 1;
}
static_assert(placesFollowOn());

constexpr int valuesOf(Kind kind)
{
    int n = 0;
    for (const SettingDecl& f : kFields)
        n += f.kind == kind ? f.count : 0;
    return n;
}

// The kind fixes the width in the file: two bytes for a Short, four for a Long or Colour, one for
// a Boolean. The five totals add up to the 342 values; a new or retyped row needs its total
// changed here too.
static_assert(valuesOf(Kind::Short) == 232);
static_assert(valuesOf(Kind::Long) == 10);
static_assert(valuesOf(Kind::Colour) == 4);
static_assert(valuesOf(Kind::Boolean) == 80);
static_assert(valuesOf(Kind::Text) == 16);

// Doubles go to the file as their whole part, rounded toward zero; out of range they stop at
// the Long's limits instead of overflowing.
std::int32_t wholePart(double value)
{
    // NaN has to go first: it compares false with both limits and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value))
        return 0;
    // Truncation drops the fraction toward zero, so 2.7 gives 2 and -2.7 gives -2. The limits are
    // compared as doubles, before the cast, because casting a value outside the range is
    // undefined.
    const double t = std::trunc(value);
    if (t <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (t >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

class StreamWriter {
public:
    StreamWriter() = default;
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

    // A value outside the signed 16-bit range comes back changed: 70000 is read again as 4464, and
    // 40000 as -25536. -1 survives, as getShort reads the bits as signed.
    void putShort(std::int32_t v) { m_out.u16(static_cast<std::uint16_t>(v)); }   // the low 16 bits
    void putLong(std::int32_t v) { m_out.i32(v); }
    void putBoolean(bool v) { m_out.u8(v ? 1 : 0); }
    void putText(const QString& v) { m_out.pascalString(PrefsDataFork::textBytes(v)); }
    // Moves the bytes out, so this is the writer's last call.
    QByteArray take() { return std::move(m_bytes); }

private:
    // Must stay declared before m_out, which is built on it. That tie is also why the class cannot
    // be copied.
    QByteArray m_bytes;
    ByteWriter m_out{m_bytes};
};

// Each get returns false, and leaves out alone, when the value is not there whole. The reader's
// failure is sticky: once a value is missing the rest is too, so a damaged length must not
// shift later values onto the wrong settings.
class StreamReader {
public:
    explicit StreamReader(QByteArrayView bytes) : m_in(bytes) {}

    bool getShort(std::int32_t& out) { return take(m_in.i16(), out); }
    bool getLong(std::int32_t& out) { return take(m_in.i32(), out); }
    bool getBoolean(bool& out) { return take(m_in.u8() != 0, out); }
    bool getText(QString& out)
    {
        const QByteArray bytes = m_in.pascalString();     // the length comes from the file
        return take(QString::fromUtf8(bytes), out);
    }

private:
    template <typename Read, typename Out>
    bool take(const Read& value, Out& out)
    {
        // The read has already run as the argument of this call, so ok() tells whether that very
        // read succeeded.
        if (!m_in.ok())
            return false;
        out = value;
        return true;
    }

    ByteReader m_in;
};

void writeValue(StreamWriter& out, const SettingDecl& f, int i)
{
    switch (f.kind) {
    case Kind::Short:
        // The first storage the row has wins, and fixed is the fallback for a row with none, such
        // as the format version.
        out.putShort(f.integer ? f.integer[i] : f.real ? wholePart(f.real[i]) : f.get ? f.get(i) : f.fixed);
        break;
    case Kind::Long:
        out.putLong(f.integer ? f.integer[i] : f.real ? wholePart(f.real[i]) : f.fixed);
        break;
    case Kind::Boolean:
        out.putBoolean(f.flag ? f.flag[i] : f.fixed != 0);
        break;
    case Kind::Text:
        out.putText(f.text ? f.text[i] : QString());
        break;
    case Kind::Colour:
        out.putLong(f.colour ? PrefsDataFork::colourToInteger(f.colour[i]) : f.fixed);
        break;
    }
}

// False when the value was not in the bytes; the setting then gets its zero value.
bool readValue(StreamReader& in, const SettingDecl& f, int i)
{
    // These zero values are what a failed get leaves behind. The stores below run whether or not
    // the read was whole, which is how a setting missing from the bytes gets its zero.
    std::int32_t number = 0;
    bool flag = false;
    QString text;
    bool whole = false;
    switch (f.kind) {
    case Kind::Short:
    case Kind::Long:
        whole = f.kind == Kind::Short ? in.getShort(number) : in.getLong(number);
        // A row without storage still consumes its bytes, keeping the following values in step;
        // its number is then dropped.
        if (f.integer)
            f.integer[i] = number;
        if (f.real)
            f.real[i] = double(number);
        if (f.set)
            f.set(i, number);
        return whole;
    case Kind::Boolean:
        whole = in.getBoolean(flag);
        if (f.flag)
            f.flag[i] = flag;
        return whole;
    case Kind::Text:
        whole = in.getText(text);
        if (f.text)
            f.text[i] = text;
        return whole;
    case Kind::Colour:
        whole = in.getLong(number);
        if (f.colour)
            f.colour[i] = PrefsDataFork::integerToColour(number);
        return whole;
    }
    return false;
}

}

QByteArray PrefsDataFork::encode()
{
    StreamWriter out;
    for (const SettingDecl& f : kFields)
        for (int i = 0; i < f.count; ++i)
            writeValue(out, f, i);
    return out.take();
}

int PrefsDataFork::decode(QByteArrayView bytes)
{
    StreamReader in(bytes);
    int whole = 0;
    // The loop does not stop at the first missing value, because the settings after it must still
    // be zeroed. Empty input therefore resets them all and returns 0. Where two rows share a
    // setting, the later one decides.
    for (const SettingDecl& f : kFields)
        for (int i = 0; i < f.count; ++i)
            whole += readValue(in, f, i) ? 1 : 0;
    return whole;
}

std::int32_t PrefsDataFork::colourToInteger(const QColor& colour)
{
    // Alpha is not kept. Red 255, green 128, blue 0 packs to 0xFF8000, which is 16744448.
    const QColor rgb = colour.toRgb();
    return (rgb.red() << 16) | (rgb.green() << 8) | rgb.blue();
}

QColor PrefsDataFork::integerToColour(std::int32_t value)
{
    // Unsigned, so the shifts bring in no sign bits. The top byte is ignored: -1 gives white, just
    // as 0x00FFFFFF does.
    const auto u = static_cast<std::uint32_t>(value);
    return QColor(int((u >> 16) & 0xFF), int((u >> 8) & 0xFF), int(u & 0xFF));
}

QByteArray PrefsDataFork::textBytes(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= kMaxTextBytes)
        return bytes;
    // bytes[cut] is the first byte to be dropped; if it continues a character, that character's
    // start must go too. With 254 ASCII letters and a two-byte letter, byte 255 is a continuation,
    // so cut falls to 254 and the last letter is left out whole.
    qsizetype cut = kMaxTextBytes;
    // Back up over continuation bytes so no character is split.
    while (cut > 0 && (std::uint8_t(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}
