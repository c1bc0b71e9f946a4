#include "controls/StaticTextDialogClass.h"

#include "app/Masse.h"
#include "platform/ControlFonts.h"

StaticTextDialogClass::StaticTextDialogClass(QWidget* parent)
    : QLabel(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::ESystemFontsizeDialogs, Masse::ESystemFontDialogs, [this] { emit Open(); });
}

StaticTextDialogClass::~StaticTextDialogClass() = default;
