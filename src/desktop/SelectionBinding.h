#pragma once

class QAbstractItemView;
class QWidget;

// The framework's enabling binder: a control (a remove or duplicate button) that is enabled
// only while a list has a selection.
namespace SelectionBinding {

void enableWhileSelected(QAbstractItemView* list, QWidget* control);

}
