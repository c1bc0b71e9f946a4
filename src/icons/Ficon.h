#pragma once

#include "controls/TTcanvas2.h"
#include "inspector/ItemRowViews.h"
#include "inspector/TopAreaControls.h"
#include "items/FolderItem.h"

// The icon well of the main window: draws the shown item's icon; a press opens the menu that
// copies the icon, pastes one onto the selected items, clears or creates their custom icons;
// an item dropped on it gives its icon to the selected items after a question.
class Ficon : public TTcanvas2, public IconWell, public TopAreaControl {
    Q_OBJECT
public:
    explicit Ficon(QWidget* parent = nullptr);

    static inline const QString kCopyIcon = QStringLiteral("Copy Icon");
    static inline const QString kPasteIcon = QStringLiteral("Paste Icon");
    static inline const QString kClearIcon = QStringLiteral("Clear Custom Icon");
    static inline const QString kCreateIcon = QStringLiteral("Create Icon");
    static inline const QString kAddToPalette = QStringLiteral("Add Icon(s) To Icon Palette");

    FolderItem gf;             // the item whose icon is shown
    bool groupinfo = false;    // it stands for a group of items

    void setficon(const FolderItem& item, bool group) override;
    // Opens the menu at the screen point; the chosen entry's text, "" for none.
    QString showmenu(int x, int y);
    // The menu's entries for the current item set, in order ("-" a separator); none without a set.
    static QList<QString> menuEntries();
    void domenu(const QString& text);
    // The dropped item's icon for the selected items, after a question unless Command is held.
    void dropItem(const FolderItem& item);

protected:
    void open() override;
    void paint(Graphics& g) override;
    bool MouseDown(int X, int Y) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
