/*
 * Turns a stored Mac key code and menu modifier mask into a Qt shortcut. The code is looked up in
 * a fixed table first, and a code without a row ends the conversion with an empty shortcut;
 * otherwise the mask's bits are translated one by one and joined to the key.
 */
#include "platform/MenuShortcuts.h"

namespace MenuShortcuts {

namespace {

// One pair of the table: a Mac virtual key code and its Qt key.
struct KeyRow {
    int code;
    Qt::Key key;
};

// The keys menu items use: letters, digits, punctuation and the named keys of the
// ANSI keyboard layout.
constexpr KeyRow kKeys[] = {
    {0, Qt::Key_A},   {1, Qt::Key_S},   {2, Qt::Key_D},   {3, Qt::Key_F},   {4, Qt::Key_H},
    {5, Qt::Key_G},   {6, Qt::Key_Z},   {7, Qt::Key_X},   {8, Qt::Key_C},   {9, Qt::Key_V},
    {11, Qt::Key_B},  {12, Qt::Key_Q},  {13, Qt::Key_W},  {14, Qt::Key_E},  {15, Qt::Key_R},
    {16, Qt::Key_Y},  {17, Qt::Key_T},  {18, Qt::Key_1},  {19, Qt::Key_2},  {20, Qt::Key_3},
    {21, Qt::Key_4},  {22, Qt::Key_6},  {23, Qt::Key_5},  {24, Qt::Key_Equal},
    {25, Qt::Key_9},  {26, Qt::Key_7},  {27, Qt::Key_Minus}, {28, Qt::Key_8}, {29, Qt::Key_0},
    {30, Qt::Key_BracketRight}, {31, Qt::Key_O}, {32, Qt::Key_U}, {33, Qt::Key_BracketLeft},
    {34, Qt::Key_I},  {35, Qt::Key_P},  {36, Qt::Key_Return}, {37, Qt::Key_L}, {38, Qt::Key_J},
    {39, Qt::Key_Apostrophe}, {40, Qt::Key_K}, {41, Qt::Key_Semicolon}, {42, Qt::Key_Backslash},
    {43, Qt::Key_Comma}, {44, Qt::Key_Slash}, {45, Qt::Key_N}, {46, Qt::Key_M},
    {47, Qt::Key_Period}, {48, Qt::Key_Tab}, {49, Qt::Key_Space}, {50, Qt::Key_QuoteLeft},
    {51, Qt::Key_Backspace}, {53, Qt::Key_Escape}, {76, Qt::Key_Enter},
    {96, Qt::Key_F5}, {97, Qt::Key_F6}, {98, Qt::Key_F7}, {99, Qt::Key_F3}, {100, Qt::Key_F8},
    {101, Qt::Key_F9}, {103, Qt::Key_F11}, {109, Qt::Key_F10}, {111, Qt::Key_F12},
    {115, Qt::Key_Home}, {116, Qt::Key_PageUp}, {117, Qt::Key_Delete}, {118, Qt::Key_F4},
    {119, Qt::Key_End}, {120, Qt::Key_F2}, {121, Qt::Key_PageDown}, {122, Qt::Key_F1},
    {123, Qt::Key_Left}, {124, Qt::Key_Right}, {125, Qt::Key_Down}, {126, Qt::Key_Up},
};

}

Qt::Key keyForVirtualCode(int virtualKeyCode)
{
    // A plain scan, so the rows need no order and gaps in the codes are harmless.
    for (const KeyRow& row : kKeys) {
        if (row.code == virtualKeyCode)
            return row.key;
    }
    return Qt::Key_unknown;
}

QKeySequence fromMacKey(int virtualKeyCode, int modifierMask)
{
    const Qt::Key key = keyForVirtualCode(virtualKeyCode);
    // Without a key the modifiers mean nothing, so the mask is not looked at.
    if (key == Qt::Key_unknown)
        return {};
    Qt::KeyboardModifiers modifiers;
    // This bit works the other way round: Ctrl is added when it is clear, so a mask of 0 already
    // means Ctrl with the key.
    if ((modifierMask & kNoCommandMask) == 0)
        modifiers |= Qt::ControlModifier;
    if (modifierMask & kOptionMask)
        modifiers |= Qt::AltModifier;
    if (modifierMask & kControlMask)
        modifiers |= Qt::MetaModifier;
    if (modifierMask & kShiftMask)
        modifiers |= Qt::ShiftModifier;
    // Code 8 with mask 1 gives Ctrl+Shift+C; code 122 with mask 8 gives plain F1.
    return QKeySequence(QKeyCombination(modifiers, key));
}

}
