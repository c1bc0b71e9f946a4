#pragma once

#include <QString>

// The interval slider of automatic selection: milliseconds in steps of 500, shown in seconds.
namespace PrefsSelectionInterval {

inline constexpr int kStep = 500;
inline constexpr int kMaximum = 5000;

// The step at or below value.
int snapped(int value);
// "0.5 sec", "2.0 sec": one decimal in the user's number format.
QString caption(int milliseconds);

}
