#pragma once

#include "items/FolderItem.h"

#include <QDialog>
#include <QString>

class HelpButton;
class MenuListbox;
class QLabel;
class TexteditClass;
class QPushButton;
class TembryButton;

// The pick-list editor: the list's text as rows (list view) or as one text (text view), with
// the variable menu and the value of a chosen or dropped file for the field. It reads and
// writes no file; the caller holds the dialog lock while it is open.
class MenuDialog : public QDialog {
    Q_OBJECT
public:
    explicit MenuDialog(QWidget* parent = nullptr);
    ~MenuDialog() override;

    static constexpr int kDesignWidth = 341;
    static constexpr int kDesignHeight = 228;
    static constexpr int kMinimumHeight = 230;

    bool returnresult = false;
    int id = 0;
    QString gtext;

    // Shows the editor modally near the screen point; answers the edited text after OK, the
    // text given after Cancel or any other close.
    QString MSelfshowmodal(const QString& text, int x, int y, bool showVariables, int fieldId, const QString& menuName);

    // Prepares the window as MSelfshowmodal does, without showing it.
    void prepare(const QString& text, int x, int y, bool showVariables, int fieldId, const QString& menuName);
    void switchLayout();
    void setText();
    QString getText();
    void switchView(bool textView);
    // Adds the item's value for the field (type, creator, extension or a date); nothing when
    // it has none.
    void maddtypecreator(const FolderItem& item);
    // The variable button: the chosen variable put where the user types.
    void insertVariable(const QString& chosen);

    TembryButton* sw = nullptr;
    TembryButton* menu1 = nullptr;
    TembryButton* add = nullptr;
    TembryButton* head = nullptr;
    MenuListbox* el = nullptr;
    TexteditClass* ed = nullptr;
    QLabel* st1 = nullptr;
    TembryButton* plus = nullptr;
    TembryButton* minus = nullptr;
    TembryButton* dup = nullptr;
    TembryButton* subm = nullptr;
    TembryButton* subme = nullptr;
    HelpButton* Help1 = nullptr;
    QPushButton* ca = nullptr;
    QPushButton* ok = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutControls();
    void chooseFile();
    void showVariableMenu();
    void updateRowButtons();
    void storeSize();
};
