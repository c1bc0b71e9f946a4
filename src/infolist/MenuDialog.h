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

    TembryButton* sw() const { return m_sw; }
    TembryButton* menu1() const { return m_menu1; }
    TembryButton* add() const { return m_add; }
    TembryButton* head() const { return m_head; }
    MenuListbox* el() const { return m_el; }
    TexteditClass* ed() const { return m_ed; }
    QLabel* st1() const { return m_st1; }
    TembryButton* plus() const { return m_plus; }
    TembryButton* minus() const { return m_minus; }
    TembryButton* dup() const { return m_dup; }
    TembryButton* subm() const { return m_subm; }
    TembryButton* subme() const { return m_subme; }
    QPushButton* ca() const { return m_ca; }
    QPushButton* ok() const { return m_ok; }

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

    bool m_returnresult = false;
    int m_id = 0;
    QString m_gtext;
    TembryButton* m_sw = nullptr;
    TembryButton* m_menu1 = nullptr;
    TembryButton* m_add = nullptr;
    TembryButton* m_head = nullptr;
    MenuListbox* m_el = nullptr;
    TexteditClass* m_ed = nullptr;
    QLabel* m_st1 = nullptr;
    TembryButton* m_plus = nullptr;
    TembryButton* m_minus = nullptr;
    TembryButton* m_dup = nullptr;
    TembryButton* m_subm = nullptr;
    TembryButton* m_subme = nullptr;
    HelpButton* m_Help1 = nullptr;
    QPushButton* m_ca = nullptr;
    QPushButton* m_ok = nullptr;
};
