/*
 * Registers the small size with ControlFonts and turns its callback into the Open signal.
 */
#include "controls/StaticTextClass.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

StaticTextClass::StaticTextClass(QWidget* parent)
    : QLabel(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::esystemfontsizeS, Masse::EsystemFont, [this] { emit Open(); });
}

StaticTextClass::~StaticTextClass() = default;
