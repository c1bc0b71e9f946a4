#include "controls/StaticTextClass.h"

#include "app/Masse.h"
#include "platform/ControlFonts.h"

StaticTextClass::StaticTextClass(QWidget* parent)
    : QLabel(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::esystemfontsizeS, Masse::EsystemFont, [this] { emit Open(); });
}

StaticTextClass::~StaticTextClass() = default;
