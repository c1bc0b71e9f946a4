#pragma once

#include "items/FolderItem.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class BuiltMenu;
class HCMenu;

// One item of an HCMenu: its text, mark, icon, style, colour, shortcut, submenu and the
// caller's tags. Becomes a toolkit menu item only while its menu is shown (Setup).
class ConItem {
public:
    ConItem();
    explicit ConItem(const QString& text);
    ConItem(const QString& text, const FolderItem& item);
    // An item for a file or folder; a folder with expand gets a submenu of its children
    // (names starting with "." or skipPrefix and invisible items left out below the top,
    // a leading "+" or "=" making the item dimmed). A nil item gives a hidden, disabled item.
    ConItem(const FolderItem& item, bool expand, bool showInvisible, const QString& skipPrefix, int tag);
    ~ConItem();
    ConItem(const ConItem&) = delete;
    ConItem& operator=(const ConItem&) = delete;

    // The default mark: the check mark.
    static QString checkMark();

    QString Text;
    bool Checked = false;
    QString Mark = checkMark();
    bool Enabled = true;
    bool Hierarchical = false;
    std::unique_ptr<HCMenu> HierMenu;
    int IconID = 0;
    QString Font = QStringLiteral("System");
    bool Visible = true;
    QString Style;
    QColor FontColor;
    QVariant UserData;
    bool IconEnabled = true;
    int IndentLevel = 0;
    int IconType = 0;
    bool HierSelectable = false;
    bool InhibitNewItem = false;
    bool Commandkey = false;
    int CommandkeyMod = 0;
    int CommandKeyCode = 0;
    int UserInt = 0;
    int UserInt2 = 0;
    QString UserString;
    FolderItem Userf;
    double userDouble = 0;
    // The icon an IconType 1 item shows (the file's icon).
    QIcon IconRef;

    // Sets the item up as item `number` of the menu being built. counter is the running
    // submenu id; a submenu adds its built menus to `menus`.
    void Setup(BuiltMenu& menu, int number, int& counter, std::vector<HCMenu*>& menus, bool useHelp,
               int menuId);

    void seticonid(int id);
    void check(const QString& mark);
    void checkit();

    // Style words found in Style: bold 1, italic 2, underline 4, outline 8, shadow 16.
    int styleBits() const;

    // The colour items are drawn in when they set none of their own.
    static QColor systemTextColor();

    // How deep a folder's submenus go; a link to a folder is never followed.
    static constexpr int kMaxFolderDepth = 8;

private:
    struct Blank {};
    explicit ConItem(Blank);
    void fillFromFolderItem(const FolderItem& item, bool expand, bool showInvisible, const QString& skipPrefix,
                            int tag, int depth);
};
