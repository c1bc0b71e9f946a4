#pragma once

#include "controls/TembryButton.h"
#include "inspector/RenameRowViews.h"

#include <memory>

class HCMenu;
class XZelmoArray;

// The rename button beside the name field: a menu of name strings (this item only), the batch
// rename dialog and the stored templates (all items), and extensions (all items), over the pick
// lists NameStringMenu 8003, BatchRenamerMenu 8002 and NameExtensionMenu 8001. It reaches the
// name field only through the window's answers (RenamePopup).
class XXRenaPopUp : public TembryButton, public RenamePopup {
    Q_OBJECT
public:
    explicit XXRenaPopUp(QWidget* parent = nullptr);
    ~XXRenaPopUp() override;

    static constexpr int kExtensions = 8001;
    static constexpr int kTemplates = 8002;
    static constexpr int kNameStrings = 8003;
    static constexpr int kAddSelection = 8011;
    static constexpr int kAddName = 8012;
    static constexpr int kAddNameWithoutExtension = 8013;

    // Builds the menu for the set as it is now (also what a press shows).
    std::unique_ptr<HCMenu> buildMenu();
    // Shows the menu and carries out the choice.
    void showMenu();

    // Renames every item the batch works on by the template; 0 or the batch's code.
    int DoBatchRename(const QString& renameTemplate);
    // Gives those items the suffix ("" removes it).
    int DoBatchCHangeSuffix(const QString& suffix);

    std::unique_ptr<HCMenu> menu;

protected:
    void open() override;

private:
    void answer(const QString& text, int number, const QString& entry, const QString& selection);
    int runBatch(bool byTemplate, const QString& value);
};
