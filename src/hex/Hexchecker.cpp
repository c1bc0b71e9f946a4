/*
 * Installs an action that passes the box's value to the attached view, if any.
 */
#include "hex/Hexchecker.h"

#include "hex/HexEdit.h"

Hexchecker::Hexchecker(QWidget* parent)
    : TembryCheckbox(parent)
{
    setCaption(QStringLiteral("LittleE"));
    events.Action = [this] {
        if (myhexeditor)
            myhexeditor->setLittleEndian(value());
    };
}

Hexchecker::~Hexchecker() = default;
