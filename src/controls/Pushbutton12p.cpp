/*
 * Sets up the button's face through ControlFonts and reports the opening as a signal.
 */
#include "controls/Pushbutton12p.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

namespace {

constexpr int kTextSize = 13;                    // fixed, whatever the name says

}

Pushbutton12p::Pushbutton12p(QWidget* parent)
    : QPushButton(parent)
{
    ControlFonts::setFaceOnOpen(this, kTextSize, Masse::EsystemFont, [this] {
        // Done before open is emitted, so a handler can still change the weight.
        ControlFonts::setBold(this, false);
        emit open();
    });
}

Pushbutton12p::~Pushbutton12p() = default;
