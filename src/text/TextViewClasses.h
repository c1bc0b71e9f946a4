#pragma once

#include <QString>

class QWidget;

// The text views and the text bar's controls by the class names the windows make them by: the
// styled-text field "RtfEditField", its hidden work field of RTF imports "WASTEfield" (a
// QTextEdit), the plain-text field "previewfieldclass", the text bar
// "Textbar" and its controls ("textbarbutton", or a window's button array "ttbutt";
// "textbarfontmenu", "Textbarsizefield", "Textsizer", "textbarcolormenu", "textbarcaser").
// The main window and the preview windows both ask here, each through its one control maker.
namespace TextViewClasses {

// A new control of className (index: its place in a button array) in parent; nullptr when the
// class is not a text one.
QWidget* make(const QString& className, int index, QWidget* parent);

}
