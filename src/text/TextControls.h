#pragma once

#include <QString>

class QWidget;

// Makes the text views' controls by class name for the windows that hold them: the plain-text
// field "previewfieldclass", the text bar
// "Textbar" and its controls ("textbarbutton", or a window's button array "ttbutt";
// "textbarfontmenu", "Textbarsizefield", "Textsizer", "textbarcolormenu", "textbarcaser").
namespace TextControls {

// nullptr for a class this floor does not make.
QWidget* make(const QString& className, int index, QWidget* parent);

}
