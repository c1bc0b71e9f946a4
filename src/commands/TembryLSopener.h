#pragma once

#include "controls/HCMenu.h"
#include "controls/TembryButton.h"
#include "inspector/ItemRowViews.h"
#include "inspector/TopAreaControls.h"
#include "items/FolderItem.h"

#include <QIcon>
#include <QList>

#include <memory>

class QDropEvent;

// The "Open with..." button: shows what opening the shown item leads to (the application of a
// file, the original of an alias, the content of a folder) and pops up the matching menu; an
// application or an item dropped on it becomes the item's application or the alias's original.
class TembryLSopener : public TembryButton, public OpenerButton, public TopAreaControl {
    Q_OBJECT
    // The main window sets it on its icon-only instance when that opens.
    Q_PROPERTY(bool SuppressCaption MEMBER SuppressCaption)
public:
    static constexpr int kOwnTag = 777;
    static constexpr int kDefaultTag = 888;
    static constexpr int kAliasErrorSource = 9879;

    explicit TembryLSopener(QWidget* parent = nullptr);
    ~TembryLSopener() override;

    bool SuppressCaption = false;      // texts to the tooltip, menus just below the button
    std::unique_ptr<HCMenu> menu;      // built at the latest click
    FolderItem gf;                     // the shown item; the first of a multi-selection
    int type = 0;                      // 1 application, 2 folder, 3 alias; 0 before the first display

    using QWidget::show;
    void showApp(const FolderItem& item);
    void setApp(const FolderItem& app);
    void show(const FolderItem& item) override;
    void showDir(const FolderItem& folder);
    void showAlias(const FolderItem& alias);
    bool MDApp(int x, int y);
    bool MDAlias(int x, int y);
    bool MDDir(int x, int y);
    void makeiconF(const FolderItem& item);
    void makeiconT(const QString& fileType, const QString& creator);
    void makeiconSub(const QIcon& icon);
    void setAlias(const FolderItem& newOriginal);
    int getTop() const;
    void showArr(const QList<FolderItem>& items) override;
    // A dropped item, as the drop handler takes it.
    void DropObject(const QList<FolderItem>& items);

protected:
    void open() override;
    bool MouseDown(int X, int Y) override;
    void dropEvent(QDropEvent* event) override;

private:
    void chooseApplication();
    void chooseOriginal();
    void findApplication();
    bool confirmDrop(const QString& text) const;
    int popUp();                       // the chosen item's index in menu, -1 for none
    void clearDisplay();
};
