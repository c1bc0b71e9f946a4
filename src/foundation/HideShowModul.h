#pragma once

#include <QByteArray>

// Makes sure the program's own process is not hidden before it shows a window or an alert.
namespace HideShowModul {

// The own process's serial number into psn on success (psn left alone otherwise).
int PrM2GetCurrentProcess(QByteArray& psn);
// 1 when the process is visible (visible set true), else 0 (visible left alone).
int PrM2IsProcessVisible(const QByteArray& psn, bool& visible);
int PrM2ShowHideProcess(const QByteArray& psn, bool visible);
void PrM2CheckVisibility();

}
