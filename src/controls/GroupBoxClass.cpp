/*
 * Hands the title's face to ControlFonts, along with a callback that emits Open.
 */
#include "controls/GroupBoxClass.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

GroupBoxClass::GroupBoxClass(QWidget* parent)
    : QGroupBox(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::esystemfontsizeS, Masse::EsystemFont, [this] { emit Open(); });
}

GroupBoxClass::~GroupBoxClass() = default;
