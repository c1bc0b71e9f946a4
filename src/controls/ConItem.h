#pragma once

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
};
