/*
 * Checks the translation of Mac key codes and modifier masks to X11 keysyms, Qt keys and menu
 * shortcuts. Many tables are run in both directions, so a row that is changed on one side shows up
 * on the other. A Mac code names a key position, not a character, and 0 is a real one, the A key.
 * That is why lookups that return a Mac code report an unknown key with -1, while those that
 * return a keysym or a Qt key use 0.
 */
#include "formats/FourCharCode.h"
#include "desktop/MacKeyCodes.h"

#include <gtest/gtest.h>

#include <Qt>

TEST(MacKeyCodes, TranslatesToKeysymsAndQtKeys)
{
    const struct {
        int mac;
        quint32 keysym;      // values from X11/keysymdef.h
        int qtKey;
        // Needed for the way back: codes 89 and 26 both give Key_7, and only this flag tells the
        // keypad key from the one in the digit row.
        bool keypad;
    } cases[] = {
        {0, 0x61, Qt::Key_A, false},           {12, 0x71, Qt::Key_Q, false},
        {122, 0xffbe, Qt::Key_F1, false},      {120, 0xffbf, Qt::Key_F2, false},
        {99, 0xffc0, Qt::Key_F3, false},       {113, 0xffcc, Qt::Key_F15, false},
        {53, 0xff1b, Qt::Key_Escape, false},   {36, 0xff0d, Qt::Key_Return, false},
        {52, 0xff8d, Qt::Key_Enter, true},     {55, 0xffe3, Qt::Key_Control, false},
        {58, 0xffe9, Qt::Key_Alt, false},      {59, 0xffeb, Qt::Key_Meta, false},
        {56, 0xffe1, Qt::Key_Shift, false},    {117, 0xffff, Qt::Key_Delete, false},
        {89, 0xffb7, Qt::Key_7, true},         {26, 0x37, Qt::Key_7, false},
        {78, 0xffad, Qt::Key_Minus, true},     {27, 0x2d, Qt::Key_Minus, false},
        {126, 0xff52, Qt::Key_Up, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mac);
        EXPECT_EQ(MacKeyCodes::keysymFor(c.mac), c.keysym);
        EXPECT_EQ(MacKeyCodes::qtKeyFor(c.mac), c.qtKey);
        EXPECT_EQ(MacKeyCodes::isKeypadKey(c.mac), c.keypad);
        EXPECT_EQ(MacKeyCodes::macCodeForKeysym(c.keysym), c.mac);
        EXPECT_EQ(MacKeyCodes::macCodeForQtKey(c.qtKey, c.keypad), c.mac);
    }
}

TEST(MacKeyCodes, UnknownKeysAnswerNone)
{
    // Includes -1, the answer of the reverse lookups, so that a failed result can be passed on
    // without harm to the next lookup.
    for (const int mac : {10, 63, 127, 128, -1}) {
        SCOPED_TRACE(mac);
        EXPECT_EQ(MacKeyCodes::keysymFor(mac), 0u);
        EXPECT_EQ(MacKeyCodes::qtKeyFor(mac), 0);
    }
    EXPECT_EQ(MacKeyCodes::macCodeForKeysym(0x1008ff13), -1);    // a media key
    EXPECT_EQ(MacKeyCodes::macCodeForKeysym(0x41), 0);            // upper-case A: the A key
    EXPECT_EQ(MacKeyCodes::macCodeForQtKey(Qt::Key_Control, false), 55);   // left hand first
}

// Command becomes Ctrl and the Mac's Control becomes Meta. Masks combine bit by bit: 256 + 2048
// gives Ctrl with Alt, and back again.
TEST(MacKeyCodes, ModifierMasksFollowTheKeyboardMapping)
{
    const struct {
        int carbon;
        int qt;
    } cases[] = {
        {256, Qt::ControlModifier},
        {512, Qt::ShiftModifier},
        {2048, Qt::AltModifier},
        {4096, Qt::MetaModifier},
        {256 + 2048, Qt::ControlModifier | Qt::AltModifier},
        {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carbon);
        EXPECT_EQ(MacKeyCodes::qtModifiersFor(c.carbon), c.qt);
        EXPECT_EQ(MacKeyCodes::carbonMaskFor(c.qt), c.carbon);
    }
    // A bit without a Qt modifier is dropped. It cannot come back from the Qt side, so this case
    // stays out of the two-way table.
    EXPECT_EQ(MacKeyCodes::qtModifiersFor(1 + 256), static_cast<int>(Qt::ControlModifier));
}

// The first character is the highest byte: P, n, d and + are 50, 6e, 64 and 2b. Text shorter than
// four characters is filled up with blanks at the end.
TEST(FourCharCode, RoundTripsAsBigEndianNumbers)
{
    EXPECT_EQ(FourCharCode::fromText(QStringLiteral("Pnd+")), 0x506e642bu);
    EXPECT_EQ(FourCharCode::toText(0x506e642bu), QStringLiteral("Pnd+"));
    EXPECT_EQ(FourCharCode::fromText(QStringLiteral("FIN1")), 0x46494e31u);
    EXPECT_EQ(FourCharCode::fromText(QStringLiteral("ab")), FourCharCode::fromText(QStringLiteral("ab  ")));
}

// This mask differs from the Carbon one above: 1 is Shift, 2 Option, 4 Control, and 8 takes
// Command away. Mask 0 therefore means Command alone, and 2 | 4 | 8 on code 0 gives Meta+Alt+A.
TEST(MacKeyCodes, MenuShortcutsFromAKeyCodeAndAMenuModifierMask)
{
    const struct {
        const char* name;
        int code;
        int mask;
        QKeySequence expected;
    } cases[] = {
        {"Command-O", 31, 0, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Command-Option-G", 5, 2, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)},
        {"Command-Shift-R", 15, 1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"Control-Option, no Command", 0, 2 | 4 | 8, QKeySequence(Qt::META | Qt::ALT | Qt::Key_A)},
        {"digit 5 is not code 5", 23, 0, QKeySequence(Qt::CTRL | Qt::Key_5)},
        {"arrow", 126, 0, QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {"keypad 7 is not the 7 key", 89, 0, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_7))},
        {"Help key", 114, 0, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {"a modifier key alone", 55, 0, QKeySequence()},
        {"no row for the code", 10, 0, QKeySequence()},
        {"negative code", -1, 0, QKeySequence()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Codes without a usable key, a lone modifier included, give an empty sequence.
        EXPECT_EQ(MacKeyCodes::menuShortcut(c.code, c.mask), c.expected);
    }
}

// The text is a key, with an optional modifier word and a hyphen before it; Command is implied.
// The case of a letter adds no Shift, so "o" equals "O". In "shift--" the first hyphen separates
// and the second is the key, while "shift-" has no key left and gives an empty sequence, as does
// the unknown word in "hyper-K".
TEST(MacKeyCodes, MenuShortcutsFromTheirStoredText)
{
    const struct {
        const char* stored;
        QKeySequence expected;
    } cases[] = {
        {"O", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"o", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"shift-P", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"Shift-Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"option-G", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)},
        {"control-K", QKeySequence(Qt::CTRL | Qt::META | Qt::Key_K)},
        {",", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"1", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"<", QKeySequence(Qt::CTRL | Qt::Key_Less)},
        {"-", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"shift--", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus)},
        {"Option", QKeySequence()},
        {"", QKeySequence()},
        {"hyper-K", QKeySequence()},
        {"shift-", QKeySequence()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(MacKeyCodes::menuShortcut(QString::fromLatin1(c.stored)), c.expected);
    }
}
