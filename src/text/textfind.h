#pragma once

#include "windows/StandardWin.h"

#include <QPointer>
#include <QString>

class Buttonclass;
class CCheckbox;
class TTBevelbutton;
class TexteditClass;
class Textworks_i;
class WINResizer;
class WINtitle;
class WinAbdecker;

// "Find": the one find and replace panel, floating above every application. It collects the
// find and replacement texts and the options and hands the work to the current text view; its
// buttons are enabled only while a text view is current.
class textfind : public StandardWin {
    Q_OBJECT
public:
    static constexpr int kWidth = 303;
    static constexpr int kHeight = 133;

    // The panel, made on first use; existing() answers null until then and after a close.
    ~textfind() override;

    static textfind* get();
    static textfind* existing();
    // Makes the views' find command open the panel on them, and the panel follow the current view.
    static void install();

    // The markers "<asc 13>", "<asc 10+13>", "<asc 10>" and "<asc 9>" (any letter case) turned
    // into the characters they stand for.
    static QString replaceSpecials(const QString& s);

    QString focusfield;    // "f" or "rep" while that field has the focus, else empty

    // Search, Replace + Find and Replace all on the current text view; a beep without one.
    void dosearch();
    void replaceAndFind();
    void replaceAll();
    // Return and Enter search, Command-W closes; true when the key was taken.
    bool shortcut(const QString& key);
    // Aims the panel at the current text view, when there is one, and enables the buttons.
    void RenewMyfield();
    void showself();
    // Shows the panel aimed at view.
    void openOn(Textworks_i* view);
    // The view the panel works on, null when it is gone.
    Textworks_i* myfield() const;
    // Puts the marker of the special-characters menu row rowText into the focused field.
    void insertSpecial(const QString& rowText);

    TexteditClass* f = nullptr;
    TexteditClass* rep = nullptr;
    TTBevelbutton* specialchars = nullptr;
    Buttonclass* buf = nullptr;
    Buttonclass* bur = nullptr;
    Buttonclass* repall = nullptr;
    CCheckbox* caseS = nullptr;
    CCheckbox* ws = nullptr;
    CCheckbox* wa = nullptr;
    WINtitle* titlecanvas = nullptr;
    WINResizer* resizer = nullptr;
    WinAbdecker* Abdecker = nullptr;

protected:
    void open() override;
    void closeEvent(QCloseEvent* event) override;

private:
    textfind();
    void setMyfield(Textworks_i* view);
    void showSpecialsMenu();
    // Runs operation on the current view with the find text; a beep when there is none.
    template <typename Operation>
    void onView(Operation operation);

    Textworks_i* m_myfield = nullptr;
    QPointer<QObject> m_myfieldObject;    // the same view, to notice when it is destroyed
};
