#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class CCheckbox;
class CPopupMenu;
class Exampleclass;
class HCMenu;
class HelpButton;
class LittleArrows;
class MenuListbox;
class QLabel;
class QPushButton;
class TembryButton;
class TexteditClass;
class XZelmoArray;

// The batch renamer's dialog. Template mode edits one rename template with a live example
// of what it does to the first items of the set; list mode edits the stored templates, one per
// row of the list on the left, each edit written back into the selected row at once. It has at
// most one instance (instance()); closing it ends that instance.
class renamerDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 607;
    static constexpr int kHeight = 635;
    static constexpr int kPanelWidth = 180;
    static constexpr int kSingleWidth = 427;
    static constexpr int kSingleHeight = 633;
    static constexpr int kGroups = 6;
    static constexpr int kFields = 13;
    static constexpr int kTemplateList = 8002;

    // The one instance, made on first use.
    static renamerDialog& instance();
    // The instance while there is one.
    static renamerDialog* existing();

    // Template mode, modal: the built template after OK ("" with no group on), "" after Cancel
    // or any other close. second is not read.
    QString MShowAndCalcfromstring(const QString& renameTemplate, const QString& second, XZelmoArray* items);
    // List mode, modal: the list's text after OK (each line ended by a carriage return), "-1"
    // after Cancel, any other close or a failure.
    QString MShowMod(const QString& listText, XZelmoArray* items);

    // What the two do before the modal loop; tests drive the dialog from here.
    void prepareTemplate(const QString& renameTemplate, XZelmoArray* items);
    void prepareList(const QString& listText, XZelmoArray* items);

    void MOpen();
    void Showstring(const QString& renameTemplate);
    void null();
    QString calcString() const;
    void calc();
    void activateAll(bool on);
    void enableSeq(bool on);

    // The handlers of the controls.
    void sb_action(int group);
    void Cpop_Change();
    void OK_Action();
    void cancel_Action();
    void save_Action();
    void el_Change();
    void el_eshowstring(const QString& line);
    void Xpop_MouseDown(int field);
    void Xpop2_MouseDown();
    void LittleArrows1_Up();
    void LittleArrows1_Down();
    void LittleArrows2_Up();
    void LittleArrows2_Down();
    void Ae_KeyDown(int field);

    // Whether a field holds text that would cut a stored template open; OK is refused then.
    bool refusesFields() const { return m_refused; }

    QString returnstring;
    bool loaded = false;
    XZelmoArray* gXia = nullptr;
    bool gbig = false;
    std::unique_ptr<HCMenu> menu;
    int oldrow = -1;
    QString currtitle;

    QWidget* PagePanel1 = nullptr;
    QWidget* part2 = nullptr;
    std::array<TembryButton*, kGroups> g{};
    std::array<TembryButton*, kGroups> sb{};
    std::array<TexteditClass*, kFields> Ae{};
    std::array<TembryButton*, kFields> Xpop{};
    CPopupMenu* Apop = nullptr;
    CPopupMenu* Cpop = nullptr;
    CPopupMenu* Epop = nullptr;
    CCheckbox* Ac = nullptr;
    CCheckbox* Bc = nullptr;
    LittleArrows* LittleArrows1 = nullptr;
    LittleArrows* LittleArrows2 = nullptr;
    Exampleclass* Ex = nullptr;
    HelpButton* Help1 = nullptr;
    TembryButton* Xpop2 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* save = nullptr;
    TembryButton* head = nullptr;
    MenuListbox* el = nullptr;
    TembryButton* plus = nullptr;
    TembryButton* minus = nullptr;
    TembryButton* dup = nullptr;
    TembryButton* b1 = nullptr;
    TembryButton* b2 = nullptr;

    ~renamerDialog() override;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    renamerDialog();
    void createControls();
    void setGroup(int group, bool on);
    void checkFields();
    QString finish();

    std::array<bool, kGroups> m_heldBySequence{};
    bool m_refused = false;
    bool m_closing = false;
    static QPointer<renamerDialog> s_instance;
};
