#pragma once

#include <QWidget>

#include <functional>

// The framework's open event of a standard control: raised once, when the control is first
// shown with its window (Qt shows children before their window, so in creation order).
namespace OpenEvent {

void watch(QWidget* control, std::function<void()> open);

}
