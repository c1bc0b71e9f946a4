#include "preview/PreviewWindowArrays.h"

#include "desktop/ControlFonts.h"

#include <QPalette>

namespace {

enum class ButtonKind { Push, Toggle, Popup };

struct ButtonLook {
    int index;
    const char* caption;
    ButtonKind kind;
    bool bold, italic, underline;
};

// Captions, kinds and caption styles of the text-bar buttons; their icons and help texts come
// from the text bar when it opens them.
constexpr ButtonLook kTextBarButtons[] = {
    {0, "B", ButtonKind::Toggle, true, false, false},
    {1, "I", ButtonKind::Toggle, false, true, false},
    {2, "U", ButtonKind::Toggle, false, false, true},
    {3, "", ButtonKind::Push, false, false, false},
    {4, "", ButtonKind::Push, false, false, false},
    {5, "", ButtonKind::Toggle, false, false, false},
    {6, "", ButtonKind::Toggle, false, false, false},
    {7, "O", ButtonKind::Toggle, false, false, false},
    {8, "", ButtonKind::Push, false, false, false},
    {9, "", ButtonKind::Push, false, false, false},
    {10, "", ButtonKind::Popup, false, false, false},
    {11, "", ButtonKind::Push, false, false, false},
    {13, "i", ButtonKind::Push, true, false, false},
};

}

ttbutt::ttbutt(int index, QWidget* parent)
    : TTBevelbutton(parent)
    , index(index)
{
    for (const ButtonLook& look : kTextBarButtons) {
        if (look.index != index)
            continue;
        setText(QString::fromLatin1(look.caption));
        setCheckable(look.kind == ButtonKind::Toggle);
        QFont font(QStringLiteral("Geneva"));
        font.setPixelSize(9);
        font.setBold(look.bold);
        font.setItalic(look.italic);
        font.setUnderline(look.underline);
        setFont(font);
    }
    setChecked(false);
    // The text bar enables the members that fit the text it shows.
    setEnabled(false);
}

Hexhb::Hexhb(int index, QWidget* parent)
    : TTBevelbutton(parent)
    , index(index)
{
    setFlat(false);
    // The hex view enables its panel when it shows it.
    setEnabled(false);
}

HexHf::HexHf(int index, QWidget* parent)
    : TexteditClass(Lines::Single, parent)
    , index(index)
{
    ControlFonts::setTextFont(this, QStringLiteral("System"));
    ControlFonts::setTextSize(this, index == 4 ? 12 : 11);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    setEnabled(false);
}
