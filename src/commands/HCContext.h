#pragma once


#include <functional>
#include <memory>

class ConItem;
class HCMenu;
class QKeySequence;
class QPoint;

// Builds the menus of the commands on the current item set: the file command menu, the
// lossless JPEG menu, the menu of the set's items and the shell-script menu. Each menu is made
// anew from the state of the moment; the caller shows it and hands the choice to sendChoice.
class HCContext {
public:
    static constexpr int kJpegCode = 10;           // UserInt of a lossless JPEG command
    static constexpr int kShellScriptCode = 123;   // UserInt of a script, Userf the script
    static constexpr int kItemTag = 87965;         // UserInt of an item, UserData its index

    // The file command menu with the label menu and the lossless JPEG and shell-script
    // submenus; null when it cannot be made.
    std::unique_ptr<HCMenu> MoreMenu();
    // The seven lossless JPEG commands under a disabled heading, enabled when enable is true.
    std::unique_ptr<HCMenu> LosslessJPEGTransMenu(bool enable);
    // One entry per item of the set that still exists, the current one marked; null without
    // an item set.
    std::unique_ptr<HCMenu> itemmenu();
    // The scripts of the shell-script folder; null while no one makes that menu.
    std::unique_ptr<HCMenu> shellmenu();

    // A chosen entry of these menus: a label goes to the label command of the item set,
    // anything else to the file-command dispatcher with its code and item.
    static void sendChoice(const ConItem& entry);
    // Pops the file command menu up at a screen point and sends the choice; the contextual
    // click of the main window and the "Edit..." button come here.
    static void showMoreMenu(const QPoint& screen);
    // A key the main window's controls left: the enabled entry of the file command menu that
    // shows this key is sent, as if chosen. True when one was.
    static bool runKeyEquivalent(const QKeySequence& key);

    // Makes the shell-script menu; the shell scripts' folder walk fills it.
    static inline std::function<std::unique_ptr<HCMenu>()> shellScriptMenu;
};
