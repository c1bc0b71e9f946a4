#pragma once

#include <QString>

class QWidget;

// The text views and text-bar controls the windows make by their class names; every window
// that holds a text view asks here.
namespace TextViewClasses {

// A new control of className in parent; nullptr when the class is not a text one.
QWidget* make(const QString& className, QWidget* parent);

}
