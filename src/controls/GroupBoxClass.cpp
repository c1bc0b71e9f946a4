#include "controls/GroupBoxClass.h"

#include "app/Masse.h"
#include "platform/ControlFonts.h"

GroupBoxClass::GroupBoxClass(QWidget* parent)
    : QGroupBox(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::esystemfontsizeS, Masse::EsystemFont, [this] { emit Open(); });
}

GroupBoxClass::~GroupBoxClass() = default;
