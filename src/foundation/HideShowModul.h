#pragma once

#include <QByteArray>

#include <functional>

// Makes sure the program's own process is not hidden before it shows a window or an alert.
namespace HideShowModul {

// The own process's serial number into psn on success (psn left alone otherwise).
int PrM2GetCurrentProcess(QByteArray& psn);
// 1 when the process is visible (visible set true), else 0 (visible left alone).
int PrM2IsProcessVisible(const QByteArray& psn, bool& visible);
int PrM2ShowHideProcess(const QByteArray& psn, bool visible);
// Shows the own process again when it is hidden, then runs afterShowing.
void PrM2CheckVisibility();
// Run modally right after the process was shown again, so the window system hands the
// program the focus; the window layer installs its helper window here.
inline std::function<void()> afterShowing;

}
