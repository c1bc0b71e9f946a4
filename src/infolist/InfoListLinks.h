#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class InfoListbox;
class QWidget;

// What the info list's clicks and menu reach above the info-list floor or in parts of
// the program that fill them later. Each is set by its owner; unset, the entry does nothing and
// a menu answers that nothing was chosen (-1).
namespace InfoListLinks {

// The info area's two views and the catalog-info options; the item display fills them.
inline std::function<void()> infolistboxshowstandardinfo;
inline std::function<void()> infolistboxshowcatinfo;
inline std::function<void(bool on)> infolistboxshowhex;
inline std::function<void(bool on)> infolistboxshowtype;

// The field-rule pop-up "Field Data Will Be..": opens at a screen point with the current rule
// marked, offering the two QuickTime-only rules when qt is set; answers the rule, -1 for none.
inline std::function<int(const QPoint& screen, int current, bool qt)> ruleMenu;

// QuickTime user data: the region names by region code, and the region menu at a screen
// point, answering the chosen code or -1.
inline QStringList EEQTLanguageCode;
inline std::function<int(const QPoint& screen)> HCQTLanguage;

// The "Field properties" window: set while it is open, so a click on a field shows it there.
inline std::function<void(int fieldId, const QString& name)> Mchangefield;

// The field-view window of one area (first and last field id, note, note only, title, names
// editable, the list to rebuild after saving) and the area-order window, at a screen point.
inline std::function<int(int left, int top, int firstId, int lastId, const QString& note, bool noteOnly,
                         const QString& title, bool namesEditable, InfoListbox& list)>
    InfoListActivatorMshow;
inline std::function<void(int x, int y, QWidget* opener)> InfoListSorterShowself;

}
