/*
 * Overrides the base openEvent(), so opening sets text size and font and then emits Open instead
 * of open.
 */
#include "controls/CheckBoxClass.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

CheckBoxClass::CheckBoxClass(QWidget* parent)
    : CCheckbox(parent)
{
}

CheckBoxClass::~CheckBoxClass() = default;

void CheckBoxClass::openEvent()
{
    ControlFonts::setTextSize(this, Masse::Esystemfontsize);
    ControlFonts::setTextFont(this, Masse::EsystemFont);
    emit Open();
}
