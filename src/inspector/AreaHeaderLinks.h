#pragma once

#include "items/FolderItem.h"

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

// What the area header bars reach on higher floors or in parts of the program built later.
// Each is set by its owner; unset, the bar's button does nothing (a menu answers "").
namespace AreaHeaderLinks {

// The header menus (commands floor): the preview area's options answer what the bar still has
// to do ("update", "Text Toolbar", "Values", "Toolbar", "Fit / Original Size", "Fit / Printsize").
inline std::function<QString(QWidget* window, int x, int y, bool textBar, bool hexToolbar, bool hexValues,
                             int zoomPreset)>
    showpreviewmenu;
inline std::function<void(int x, int y)> showcommentmenu;
inline std::function<void(int x, int y)> showpropertiesmenu;

// The metadata menu of the shown item at a screen point (metadata editing).
inline std::function<void(int x, int y)> MetaMenu;

// A user pick-list at a screen point, answering the chosen entry filled in for the item, or ""
// (pick-lists).
inline std::function<QString(const FolderItem& item, const QPoint& screen, const QString& name, int fieldId,
                             const QString& current)>
    Mpopup7;

// The current text or hex view loads the rest of its file (text editor, hex viewer).
inline std::function<void()> MloadData;

// The preview window's layout after one of its bars changed (preview windows).
inline std::function<void()> previewWindowMresize;

}
