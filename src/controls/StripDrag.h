#pragma once

#include <QString>

#include <memory>

class QMimeData;
class QObject;
class QWidget;

// The text drag strips over the windows' text fields (the main window's text and comment
// fields, the Comment window's field): a drag starts only while both Control and Shift are
// held and the text tool is the front application, and carries the field's selected text, or
// its whole text when nothing is selected.
namespace StripDrag {

// The creator code of the text tool the strips drag to.
inline constexpr char kCreator[] = "XPR3";

// The drag's data over field, or none when no drag starts. needsShownField: a hidden field
// drags nothing (and gtext keeps its text); otherwise a hidden field drags empty text. The
// text goes into gtext.
std::unique_ptr<QMimeData> data(const QWidget* field, bool needsShownField, QString& gtext);

// Runs the drag from source while the mouse is down and no strip drag of source runs
// (dragging guards that); true when a drag ran.
bool start(QObject* source, const QWidget* field, bool needsShownField, QString& gtext, bool& dragging);

}
