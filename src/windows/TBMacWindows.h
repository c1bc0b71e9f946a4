#pragma once

#include <QList>

class QWidget;
class WindowGroups;

// Moves windows between window groups (and so between the desktop's layers), floats and
// unfloats them one by one or all together, and holds the dialog lock.
namespace TBMacWindows {

// While a presentation runs and this is set, floating windows use the ordinary floating
// groups instead of the presentation groups.
inline bool slideshowtoback = false;

inline constexpr int kLowerPresentationLevel = 21;    // above the dock, below the menu bar
inline constexpr int kUpperPresentationLevel = 26;    // above the menu bar and status items
inline constexpr int kTooltipLevel = 27;
inline constexpr int kZoomCornerLevel = 30;

WindowGroups& groups();

int GetWindowGroup(QWidget* w);
int SetWindowGroup(QWidget* w, int group);            // result code
int CreateWindowGroup(int attributes);
int GetWindowGroupAttributes(int group);
int SetWindowGroupLevel(int group, int level);        // result code

// The two presentation groups, made on first use.
int DummySlideshowGroup();                            // level 21
int DummySlideshowfensterGroup();                     // level 26

int MsetWindowFloating(QWidget* w, bool floatIt);     // result code of the group change
void MsetAllWinsToFloat(bool floatIt);
void MsetAllWinsToFloatInFinder(bool floatIt, bool sendBehind);
void blockfloating(int lock);

void DialogStop(int lock, QWidget* w = nullptr);
void DialogStopFB(int lock, QWidget* w = nullptr);

// The program's windows, frontmost first, without menus and tooltips.
QList<QWidget*> programWindows();

}
