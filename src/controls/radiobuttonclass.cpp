#include "controls/radiobuttonclass.h"

#include "app/Masse.h"
#include "platform/ControlFonts.h"

radiobuttonclass::radiobuttonclass(QWidget* parent)
    : QRadioButton(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::Esystemfontsize, Masse::EsystemFont, [this] { emit open(); });
}

radiobuttonclass::~radiobuttonclass() = default;
