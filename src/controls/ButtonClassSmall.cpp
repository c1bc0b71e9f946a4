/*
 * Passes ControlFonts the size and font settings for buttons, plus a callback that emits Open.
 */
#include "controls/ButtonClassSmall.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

ButtonClassSmall::ButtonClassSmall(QWidget* parent)
    : QPushButton(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::ESystemFontsizeButtons, Masse::ESystemFontButtons, [this] { emit Open(); });
}

ButtonClassSmall::~ButtonClassSmall() = default;
