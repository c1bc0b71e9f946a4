#pragma once

#include <QList>
#include <QString>

#include <memory>

class HCMenu;

// The panel's pop-up menus, built afresh at each press.
namespace SlideshowMenus {

// The option entries of the screen menu, after the screens.
inline const QString kBackColor = QStringLiteral("Choose background color...");
inline const QString kTextColor = QStringLiteral("Choose text color...");
inline const QString kShowName = QStringLiteral("Show name");
inline const QString kShowComment = QStringLiteral("Show comment");
inline const QString kHideWindows = QStringLiteral("Hide other windows");
inline const QString kAutostart = QStringLiteral("Autostart");
inline const QString kLoadOriginal = QStringLiteral("Load Original If Necessary");
inline const QString kClose = QStringLiteral("Close Presentation");

// "Screen 1" .. "Screen n" (UserData the screen's index, the stored one checked), then the
// colours, the options checked from their settings and "Close Presentation".
std::unique_ptr<HCMenu> screenMenu(int screenCount, int storedScreen);

// The step times offered, in seconds.
const QList<int>& stepTimes();
// One entry per step time, the one equal to the period marked.
std::unique_ptr<HCMenu> stepTimeMenu(int period);

// The items of the current item set that exist, with their icons (UserData the index in the
// set), the shown one marked; null without an item set.
std::unique_ptr<HCMenu> itemMenu();

}
