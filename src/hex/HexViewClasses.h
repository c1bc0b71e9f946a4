#pragma once

#include <QString>

class QWidget;

// The hex view and its companions by the class names the windows make them by: "HexEditor",
// "HexEditorScrollbar", "HexHelper", "Hexchecker", and the panel's fields "HexHelperField" and
// buttons "HexHelperButton" (index: their role).
namespace HexViewClasses {

// nullptr when the class is not a hex one.
QWidget* make(const QString& className, int index, QWidget* parent);

}
