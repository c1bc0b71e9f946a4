/*
 * Leaves the font setup to ControlFonts, whose callback emits open.
 */
#include "controls/radiobuttonclass.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

radiobuttonclass::radiobuttonclass(QWidget* parent)
    : QRadioButton(parent)
{
    // The lambda captures this, so it must not outlive the button.
    ControlFonts::setFaceOnOpen(this, Masse::Esystemfontsize, Masse::EsystemFont, [this] { emit open(); });
}

radiobuttonclass::~radiobuttonclass() = default;
