/*
 * Takes both font and size from the dialog settings through ControlFonts, then emits Open from the
 * callback.
 */
#include "controls/StaticTextDialogClass.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

StaticTextDialogClass::StaticTextDialogClass(QWidget* parent)
    : QLabel(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::ESystemFontsizeDialogs, Masse::ESystemFontDialogs, [this] { emit Open(); });
}

StaticTextDialogClass::~StaticTextDialogClass() = default;
