/*
 * Translates between Mac virtual key codes, X keysyms, Qt keys and Qt key sequences by searching
 * one constant table, so both directions agree on what a key is. Lookups by Mac code share one row
 * search, while lookups by keysym or Qt key walk the same table and take the first match, which
 * makes the order of the rows part of the result. Modifier masks go through a second small table,
 * read forwards or backwards. The two shortcut builders put a key and its modifiers into one
 * sequence and answer an empty one for input they cannot place. Nothing here holds changing state.
 */
#include "desktop/MacKeyCodes.h"

#include <Qt>

namespace MacKeyCodes {

namespace {

// One key in its three forms. A Mac code stands in one row only, but a Qt key may stand in
// several, so a new row for a Qt key already listed must go after the row that is to answer for
// it.
struct KeyRow {
    int macCode;
    quint32 keysym;
    int qtKey;
    // Tells apart rows that share a Qt key: the 1 of the main keyboard (code 18) and of the keypad
    // (code 83) are both Qt::Key_1.
    bool keypad;
};

// Letters take the lower-case keysym: that is what the key's first column carries.
constexpr KeyRow kKeys[] = {
    {0, 0x61, Qt::Key_A, false},
    {1, 0x73, Qt::Key_S, false},
    {2, 0x64, Qt::Key_D, false},
    {3, 0x66, Qt::Key_F, false},
    {4, 0x68, Qt::Key_H, false},
    {5, 0x67, Qt::Key_G, false},
    {6, 0x7a, Qt::Key_Z, false},
    {7, 0x78, Qt::Key_X, false},
    {8, 0x63, Qt::Key_C, false},
    {9, 0x76, Qt::Key_V, false},
    {11, 0x62, Qt::Key_B, false},
    {12, 0x71, Qt::Key_Q, false},
    {13, 0x77, Qt::Key_W, false},
    {14, 0x65, Qt::Key_E, false},
    {15, 0x72, Qt::Key_R, false},
    {16, 0x79, Qt::Key_Y, false},
    {17, 0x74, Qt::Key_T, false},
    {18, 0x31, Qt::Key_1, false},
    {19, 0x32, Qt::Key_2, false},
    {20, 0x33, Qt::Key_3, false},
    {21, 0x34, Qt::Key_4, false},
    {22, 0x36, Qt::Key_6, false},
    {23, 0x35, Qt::Key_5, false},
    {24, 0x3d, Qt::Key_Equal, false},
    {25, 0x39, Qt::Key_9, false},
    {26, 0x37, Qt::Key_7, false},
    {27, 0x2d, Qt::Key_Minus, false},
    {28, 0x38, Qt::Key_8, false},
    {29, 0x30, Qt::Key_0, false},
    {30, 0x5d, Qt::Key_BracketRight, false},
    {31, 0x6f, Qt::Key_O, false},
    {32, 0x75, Qt::Key_U, false},
    {33, 0x5b, Qt::Key_BracketLeft, false},
    {34, 0x69, Qt::Key_I, false},
    {35, 0x70, Qt::Key_P, false},
    {36, 0xff0d, Qt::Key_Return, false},
    {37, 0x6c, Qt::Key_L, false},
    {38, 0x6a, Qt::Key_J, false},
    {39, 0x27, Qt::Key_Apostrophe, false},
    {40, 0x6b, Qt::Key_K, false},
    {41, 0x3b, Qt::Key_Semicolon, false},
    {42, 0x5c, Qt::Key_Backslash, false},
    {43, 0x2c, Qt::Key_Comma, false},
    {44, 0x2f, Qt::Key_Slash, false},
    {45, 0x6e, Qt::Key_N, false},
    {46, 0x6d, Qt::Key_M, false},
    {47, 0x2e, Qt::Key_Period, false},
    {48, 0xff09, Qt::Key_Tab, false},
    {49, 0x20, Qt::Key_Space, false},
    {50, 0x60, Qt::Key_QuoteLeft, false},
    {51, 0xff08, Qt::Key_Backspace, false},
    {52, 0xff8d, Qt::Key_Enter, true},
    {53, 0xff1b, Qt::Key_Escape, false},
    {55, 0xffe3, Qt::Key_Control, false},
    {56, 0xffe1, Qt::Key_Shift, false},
    {57, 0xffe5, Qt::Key_CapsLock, false},
    {58, 0xffe9, Qt::Key_Alt, false},
    {59, 0xffeb, Qt::Key_Meta, false},
    {60, 0xffe2, Qt::Key_Shift, false},       // right Shift
    {61, 0xffea, Qt::Key_Alt, false},         // right Option
    {62, 0xffec, Qt::Key_Meta, false},        // right Control
    {54, 0xffe4, Qt::Key_Control, false},     // right Command
    {65, 0xffae, Qt::Key_Period, true},
    {67, 0xffaa, Qt::Key_Asterisk, true},
    {69, 0xffab, Qt::Key_Plus, true},
    {71, 0xff7f, Qt::Key_NumLock, false},     // keypad Clear sits where Num Lock is
    {75, 0xffaf, Qt::Key_Slash, true},
    {78, 0xffad, Qt::Key_Minus, true},
    {81, 0xffbd, Qt::Key_Equal, true},
    {82, 0xffb0, Qt::Key_0, true},
    {83, 0xffb1, Qt::Key_1, true},
    {84, 0xffb2, Qt::Key_2, true},
    {85, 0xffb3, Qt::Key_3, true},
    {86, 0xffb4, Qt::Key_4, true},
    {87, 0xffb5, Qt::Key_5, true},
    {88, 0xffb6, Qt::Key_6, true},
    {89, 0xffb7, Qt::Key_7, true},
    {91, 0xffb8, Qt::Key_8, true},
    {92, 0xffb9, Qt::Key_9, true},
    {96, 0xffc2, Qt::Key_F5, false},
    {97, 0xffc3, Qt::Key_F6, false},
    {98, 0xffc4, Qt::Key_F7, false},
    {99, 0xffc0, Qt::Key_F3, false},
    {100, 0xffc5, Qt::Key_F8, false},
    {101, 0xffc6, Qt::Key_F9, false},
    {103, 0xffc8, Qt::Key_F11, false},
    {105, 0xffca, Qt::Key_F13, false},
    {106, 0xffcd, Qt::Key_F16, false},
    {107, 0xffcb, Qt::Key_F14, false},
    {109, 0xffc7, Qt::Key_F10, false},
    {111, 0xffc9, Qt::Key_F12, false},
    {113, 0xffcc, Qt::Key_F15, false},
    {114, 0xff63, Qt::Key_Insert, false},     // Help sits where Insert is
    {115, 0xff50, Qt::Key_Home, false},
    {116, 0xff55, Qt::Key_PageUp, false},
    {117, 0xffff, Qt::Key_Delete, false},
    {118, 0xffc1, Qt::Key_F4, false},
    {119, 0xff57, Qt::Key_End, false},
    {120, 0xffbf, Qt::Key_F2, false},
    {121, 0xff56, Qt::Key_PageDown, false},
    {122, 0xffbe, Qt::Key_F1, false},
    {123, 0xff51, Qt::Key_Left, false},
    {124, 0xff53, Qt::Key_Right, false},
    {125, 0xff54, Qt::Key_Down, false},
    {126, 0xff52, Qt::Key_Up, false},
};

// Caps Lock counts as a modifier here, Num Lock does not; menuShortcut refuses the keys this
// accepts, since a modifier alone makes no shortcut.
bool isModifierKey(int qtKey)
{
    return qtKey == Qt::Key_Control || qtKey == Qt::Key_Shift || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta
        || qtKey == Qt::Key_CapsLock;
}

// Searches by value instead of indexing, because the codes have gaps (10 and 63, for example) and
// 54 stands after 62. Any int may be asked for; one without a row gives null, which callers must
// test.
const KeyRow* rowFor(int macCode)
{
    for (const KeyRow& row : kKeys) {
        if (row.macCode == macCode)
            return &row;
    }
    return nullptr;
}

struct ModifierRow {
    int carbon;
    int qt;
};

// Pairs of one Carbon bit and one Qt bit, read in both directions. Command maps to Ctrl and
// Control to Meta, the same exchange that the key rows for codes 55 and 59 make, so the two tables
// must change together.
constexpr ModifierRow kModifiers[] = {
    {kCommandMask, Qt::ControlModifier},
    {kShiftMask, Qt::ShiftModifier},
    {kOptionMask, Qt::AltModifier},
    {kControlMask, Qt::MetaModifier},
};

struct ModifierWord {
    const char* word;
    int qt;
};

// Words accepted before the hyphen of a stored text shortcut, written in lower case and compared
// without regard to case.
constexpr ModifierWord kModifierWords[] = {
    {"shift", Qt::ShiftModifier},
    {"option", Qt::AltModifier},
    {"control", Qt::MetaModifier},
    {"command", Qt::ControlModifier},
};

}

// 0 can mean "no key" because no row carries keysym 0.
quint32 keysymFor(int macCode)
{
    const KeyRow* row = rowFor(macCode);
    return row ? row->keysym : 0;
}

// The keypad flag is lost here: codes 18 and 83 both give Qt::Key_1, and isKeypadKey tells which
// one it was.
int qtKeyFor(int macCode)
{
    const KeyRow* row = rowFor(macCode);
    return row ? row->qtKey : 0;
}

// A code without a row answers false, the same as a key of the main keyboard.
bool isKeypadKey(int macCode)
{
    const KeyRow* row = rowFor(macCode);
    return row && row->keypad;
}

// Keysym 0x51 (Q) becomes 0x71 and gives code 12, the same as q. Shifted signs get no such
// folding, so the keysym of "!" finds no row. Failure is -1 and not 0, because 0 is the code of
// the A key.
int macCodeForKeysym(quint32 keysym)
{
    // Upper-case letters come from the same key as their lower-case keysym.
    if (keysym >= 0x41 && keysym <= 0x5a)
        keysym += 0x20;
    for (const KeyRow& row : kKeys) {
        if (row.keysym == keysym)
            return row.macCode;
    }
    return -1;
}

int macCodeForQtKey(int qtKey, bool keypad)
{
    // The left-hand modifier comes first in the table, so it answers for both hands.
    for (const KeyRow& row : kKeys) {
        // Both fields must match: Qt::Key_Period gives 47 with keypad false and 65 with keypad
        // true. Qt::Key_Control gives 55, not 54, only because the row of 55 comes earlier.
        if (row.qtKey == qtKey && row.keypad == keypad)
            return row.macCode;
    }
    return -1;
}

// Mask 768 is 256 + 512, so it gives ControlModifier with ShiftModifier; 0 gives 0.
int qtModifiersFor(int carbonMask)
{
    int result = 0;
    for (const ModifierRow& row : kModifiers) {
        if (carbonMask & row.carbon)
            result |= row.qt;
    }
    return result;
}

// The reverse walk over the same pairs; a Qt flag without a row, such as KeypadModifier, drops
// out.
int carbonMaskFor(int qtModifiers)
{
    int result = 0;
    for (const ModifierRow& row : kModifiers) {
        if (qtModifiers & row.qt)
            result |= row.carbon;
    }
    return result;
}

// Code 35 (P) with mask 1 gives Ctrl+Shift+P; with mask 9 the no-command bit takes Ctrl away and
// leaves Shift+P.
QKeySequence menuShortcut(int macCode, int menuModifierMask)
{
    const KeyRow* row = rowFor(macCode);
    if (!row || isModifierKey(row->qtKey))
        return {};
    Qt::KeyboardModifiers modifiers;
    // This bit works the other way round from the rest: set, it removes a modifier, so mask 0
    // still means Ctrl.
    if ((menuModifierMask & kMenuNoCommandMask) == 0)
        modifiers |= Qt::ControlModifier;
    if (menuModifierMask & kMenuOptionMask)
        modifiers |= Qt::AltModifier;
    if (menuModifierMask & kMenuControlMask)
        modifiers |= Qt::MetaModifier;
    if (menuModifierMask & kMenuShiftMask)
        modifiers |= Qt::ShiftModifier;
    // The Qt key alone would also name the twin on the main keyboard, so the keypad flag has to
    // travel with it.
    if (row->keypad)
        modifiers |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(row->qtKey)));
}

QKeySequence menuShortcut(const QString& stored)
{
    // Ctrl is in from the start, so the word "command" is accepted but adds nothing.
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    QString key = stored;
    // The hyphen that separates a word from its key; "-" alone is the minus key.
    if (const qsizetype hyphen = stored.indexOf(QLatin1Char('-')); hyphen > 0) {
        const QString word = stored.left(hyphen);
        bool known = false;
        // The whole text before the first hyphen must be one word of the table, so only one word
        // can be given: "shift-option-P" takes "shift" and then fails below, as "option-P" is
        // longer than one character.
        for (const ModifierWord& row : kModifierWords) {
            if (word.compare(QLatin1String(row.word), Qt::CaseInsensitive) == 0) {
                modifiers |= Qt::KeyboardModifier(row.qt);
                known = true;
            }
        }
        if (!known)
            return {};
        // Everything after the first hyphen is the key, so "shift--" leaves "-" and means
        // Ctrl+Shift with the minus key.
        key = stored.mid(hyphen + 1);
    }
    // Refuses the empty text, a word with nothing after its hyphen, and a bare word such as
    // "Option", which has no hyphen and arrives here whole.
    if (key.size() != 1)
        return {};
    // The accepted range 0x21 to 0x7e leaves out space, control characters and everything beyond
    // ASCII. "o" and "O" both end as Qt::Key_O, and an upper-case letter does not add Shift.
    const QChar character = key.at(0);
    if (character.unicode() > 0x7e || character.unicode() < 0x21)
        return {};
    // Printable ASCII: the Qt key of a character is its upper-case code.
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(character.toUpper().unicode())));
}

}
