/*
 * Turns a fixed table of keys into text rows and finds a key's name by its code in them. InitKeys
 * fills the shared list conv, and KeyToName takes its rows apart again, so until InitKeys has run
 * every lookup answers an empty string. The row text is the only link between the two: the way
 * rowText joins the fields and the way KeyToName splits them must change together.
 */
#include "windows/KeyConverter.h"

#include <iterator>

namespace KeyConverter {

namespace {

constexpr int kNoAscii = -1;
constexpr int kCommandAscii = 17;   // the Command row holds this character, not a number

// A name may hold one space at most: KeyToName puts back no more than two words, and a third would
// be lost.
struct KeyRow {
    const char* name;
    int ascii;
    int code;
};

// In the order of the original table: first match wins.
constexpr KeyRow kKeyTable[] = {
    {"Esc", 27, 53},           {"F1", kNoAscii, 122},     {"F2", kNoAscii, 120},
    {"F3", kNoAscii, 99},      {"F4", kNoAscii, 118},     {"F5", kNoAscii, 96},
    {"F6", kNoAscii, 97},      {"F7", kNoAscii, 98},      {"F8", kNoAscii, 100},
    {"F9", kNoAscii, 101},     {"F10", kNoAscii, 109},    {"F11", kNoAscii, 103},
    {"F12", kNoAscii, 111},    {"F13", kNoAscii, 105},    {"F14", kNoAscii, 107},
    {"F15", kNoAscii, 113},    {"`", 96, 50},             {"1", 49, 18},
    {"2", 50, 19},             {"3", 51, 20},             {"4", 52, 21},
    {"5", 53, 23},             {"6", 54, 22},             {"7", 55, 26},
    {"8", 56, 28},             {"9", 57, 25},             {"0", 48, 29},
    {"-", 45, 27},             {"=", 61, 24},             {"Backspace", 8, 51},
    {"Help", kNoAscii, 114},   {"Home", kNoAscii, 115},   {"Page Up", kNoAscii, 116},
    {"NumPad: Clear", kNoAscii, 71}, {"NumPad: =", 61, 81}, {"NumPad: /", 47, 75},
    {"NumPad: *", 42, 67},     {"Tab", 9, 48},            {"Q", 81, 12},
    {"W", 87, 13},             {"E", 69, 14},             {"R", 82, 15},
    {"T", 84, 17},             {"Y", 89, 16},             {"U", 85, 32},
    {"I", 73, 34},             {"O", 79, 31},             {"P", 80, 35},
    {"[", 91, 33},             {"]", 93, 30},             {"\\", 92, 42},
    {"Fwd Del", kNoAscii, 117}, {"End", kNoAscii, 119},   {"Page Down", kNoAscii, 121},
    {"NumPad: 7", 55, 89},     {"NumPad: 8", 56, 91},     {"NumPad: 9", 57, 92},
    {"NumPad: -", 45, 78},     {"Caps Lock", kNoAscii, 57}, {"A", 65, 0},
    {"S", 83, 1},              {"D", 68, 2},              {"F", 70, 3},
    {"G", 71, 5},              {"H", 72, 4},              {"J", 74, 38},
    {"K", 75, 40},             {"L", 76, 37},             {";", 59, 41},
    {"'", 39, 39},             {"Return", 13, 36},        {"NumPad: 4", 52, 86},
    {"NumPad: 5", 53, 87},     {"NumPad: 6", 54, 88},     {"NumPad: +", 43, 69},
    {"Shift", kNoAscii, 56},   {"Z", 90, 6},              {"X", 88, 7},
    {"C", 67, 8},              {"V", 86, 9},              {"B", 66, 11},
    {"N", 78, 45},             {"M", 77, 46},             {",", 44, 43},
    {".", 46, 47},             {"/", 47, 44},             {"Up Arrow", kNoAscii, 126},
    {"NumPad: 1", 49, 83},     {"NumPad: 2", 50, 84},     {"NumPad: 3", 51, 85},
    {"Control", kNoAscii, 59}, {"Option", kNoAscii, 58}, {"Command", kCommandAscii, 55},
    {"Space", 32, 49},         {"Left Arrow", kNoAscii, 123}, {"Down Arrow", kNoAscii, 125},
    {"Right Arrow", kNoAscii, 124},
    // The keypad's 0 and decimal point carry their own key codes, so they get names too.
    {"NumPad: 0", 48, 82},     {"NumPad: .", 46, 65},     {"Enter", 3, 52},
};

// Stops the build when a row is added or dropped without changing this count.
static_assert(std::size(kKeyTable) == 100);

// Both separating spaces are written even when there is no character number, so the middle field
// is empty but still there: F1 gives "F1", two spaces and "122", which splits into three fields
// like "Esc 27 53".
QString rowText(const KeyRow& row)
{
    QString ascii;
    if (row.ascii == kCommandAscii)
        ascii = QChar(kCommandAscii);
    else if (row.ascii != kNoAscii)
        ascii = QString::number(row.ascii);
    return QString::fromLatin1(row.name) + QLatin1Char(' ') + ascii + QLatin1Char(' ') + QString::number(row.code);
}

}

void InitKeys()
{
    // Built anew each time: the table is the same, and repeated opens must not grow it.
    QStringList rows = {QString()};
    for (const KeyRow& row : kKeyTable)
        rows.append(rowText(row));
    conv = rows;
}

// Compares the code as text with the last field of each row. A code that no row has gives an empty
// string.
QString KeyToName(int code)
{
    const QString s = QString::number(code);
    for (qsizetype i = 1; i < conv.size(); ++i) {
        const QStringList fields = conv.at(i).split(QLatin1Char(' '));
        if (fields.last() != s)
            continue;
        // Three fields mean a name of one word. A name with a space makes four: "Page Up" with
        // code 116 splits into "Page", "Up", an empty field and "116", and the first two are
        // joined again.
        if (fields.size() == 3)
            return fields.first();
        return fields.at(0) + QLatin1Char(' ') + fields.at(1);
    }
    return QString();
}

}
