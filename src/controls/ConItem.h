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

    const QString& Text() const { return m_text; }
    void setText(const QString& value) { m_text = value; }
    bool Checked() const { return m_checked; }
    void setChecked(bool value) { m_checked = value; }
    const QString& Mark() const { return m_mark; }
    void setMark(const QString& value) { m_mark = value; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }
    bool Hierarchical() const { return m_hierarchical; }
    void setHierarchical(bool value) { m_hierarchical = value; }
    HCMenu* HierMenu() const { return m_hierMenu.get(); }
    void setHierMenu(std::unique_ptr<HCMenu> value) { m_hierMenu = std::move(value); }
    int IconID() const { return m_iconId; }
    void setIconID(int value) { m_iconId = value; }
    const QString& Font() const { return m_font; }
    void setFont(const QString& value) { m_font = value; }
    bool Visible() const { return m_visible; }
    void setVisible(bool value) { m_visible = value; }
    const QString& Style() const { return m_style; }
    void setStyle(const QString& value) { m_style = value; }
    const QColor& FontColor() const { return m_fontColor; }
    void setFontColor(const QColor& value) { m_fontColor = value; }
    const QVariant& UserData() const { return m_userData; }
    void setUserData(const QVariant& value) { m_userData = value; }
    bool IconEnabled() const { return m_iconEnabled; }
    void setIconEnabled(bool value) { m_iconEnabled = value; }
    int IndentLevel() const { return m_indentLevel; }
    void setIndentLevel(int value) { m_indentLevel = value; }
    int IconType() const { return m_iconType; }
    void setIconType(int value) { m_iconType = value; }
    void setHierSelectable(bool value) { m_hierSelectable = value; }
    bool Commandkey() const { return m_commandkey; }
    void setCommandkey(bool value) { m_commandkey = value; }
    int CommandkeyMod() const { return m_commandkeyMod; }
    void setCommandkeyMod(int value) { m_commandkeyMod = value; }
    int CommandKeyCode() const { return m_commandKeyCode; }
    void setCommandKeyCode(int value) { m_commandKeyCode = value; }
    int UserInt() const { return m_userInt; }
    void setUserInt(int value) { m_userInt = value; }
    int UserInt2() const { return m_userInt2; }
    void setUserInt2(int value) { m_userInt2 = value; }
    const QString& UserString() const { return m_userString; }
    void setUserString(const QString& value) { m_userString = value; }
    const FolderItem& Userf() const { return m_userf; }
    void setUserf(const FolderItem& value) { m_userf = value; }
    double userDouble() const { return m_userDouble; }
    void setUserDouble(double value) { m_userDouble = value; }
    const QIcon& IconRef() const { return m_iconRef; }
    void setIconRef(const QIcon& value) { m_iconRef = value; }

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
    QString m_text;
    bool m_checked = false;
    QString m_mark = checkMark();
    bool m_enabled = true;
    bool m_hierarchical = false;
    std::unique_ptr<HCMenu> m_hierMenu;
    int m_iconId = 0;
    QString m_font = QStringLiteral("System");
    bool m_visible = true;
    QString m_style;
    QColor m_fontColor;
    QVariant m_userData;
    bool m_iconEnabled = true;
    int m_indentLevel = 0;
    int m_iconType = 0;
    bool m_hierSelectable = false;
    bool m_inhibitNewItem = false;
    bool m_commandkey = false;
    int m_commandkeyMod = 0;
    int m_commandKeyCode = 0;
    int m_userInt = 0;
    int m_userInt2 = 0;
    QString m_userString;
    FolderItem m_userf;
    double m_userDouble = 0;
    // The icon an IconType 1 item shows (the file's icon).
    QIcon m_iconRef;
    struct Blank {};
    explicit ConItem(Blank);
    void fillFromFolderItem(const FolderItem& item, bool expand, bool showInvisible, const QString& skipPrefix,
                            int tag, int depth);
};
