#include "controls/Buttonclass.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

Buttonclass::Buttonclass(QWidget* parent)
    : QPushButton(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::ESystemFontsizeButtons, Masse::ESystemFontButtons, [this] {
        resize(width(), 18);                     // left, top and width stay as laid out
        emit open();
    });
}

Buttonclass::~Buttonclass() = default;
