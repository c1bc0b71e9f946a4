/*
 * Leaves the label's font to ControlFonts and passes its callback on as the open signal.
 */
#include "controls/StaticText11p.h"

#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

StaticText11p::StaticText11p(QWidget* parent)
    : QLabel(parent)
{
    ControlFonts::setFaceOnOpen(this, Masse::Esystemfontsize, Masse::EsystemFont, [this] { emit open(); });
}

StaticText11p::~StaticText11p() = default;
