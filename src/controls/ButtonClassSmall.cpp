#include "controls/ButtonClassSmall.h"

#include "app/Masse.h"
#include "platform/ControlFonts.h"

ButtonClassSmall::ButtonClassSmall(QWidget* parent)
    : QPushButton(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::ESystemFontsizeButtons, Masse::ESystemFontButtons, [this] { emit Open(); });
}

ButtonClassSmall::~ButtonClassSmall() = default;
