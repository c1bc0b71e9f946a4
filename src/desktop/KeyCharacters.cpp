/*
 * Maps a key event to its character by three rules in order: the named-key table, the printable
 * text, then the key code itself. What fits none returns its text unchanged, so F1 may give an
 * empty string.
 */
#include "desktop/KeyCharacters.h"

#include <Qt>

namespace KeyCharacters {

namespace {

struct NamedKey {
    int qtKey;
    char16_t character;
};

// Looked up by key, not text, so Return and Enter stay apart; Backtab counts as Tab.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Return, kReturn},   {Qt::Key_Enter, kEnter},     {Qt::Key_Escape, kEscape},
    {Qt::Key_Tab, kTab},         {Qt::Key_Backtab, kTab},     {Qt::Key_Backspace, 8},
    {Qt::Key_Delete, 127},       {Qt::Key_Left, 28},          {Qt::Key_Right, 29},
    {Qt::Key_Up, 30},            {Qt::Key_Down, 31},          {Qt::Key_Home, 1},
    {Qt::Key_End, 4},            {Qt::Key_PageUp, 11},        {Qt::Key_PageDown, 12},
    {Qt::Key_Help, 5},
};

}

QString fromKey(int qtKey, const QString& text)
{
    for (const NamedKey& row : kNamedKeys) {
        if (row.qtKey == qtKey)
            return QString(QChar(row.character));
    }
    // Ctrl-A brings key 0x41 with text U+0001, which is not printable, so it ends as "a" below.
    if (!text.isEmpty() && text.at(0).isPrint())
        return text;
    // With Ctrl held the text is a control character or empty; the key still names the
    // printable character (Command-period is ".").
    if (qtKey >= 0x20 && qtKey <= 0x7e)
        return QString(QChar(qtKey)).toLower();
    return text;
}

}
