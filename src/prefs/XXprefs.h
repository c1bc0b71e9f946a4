#pragma once

#include "prefs/PrefsPage.h"
#include "windows/StandardWin.h"

#include <memory>
#include <vector>

class Buttonclass;
class CheckBoxClass;
class GroupBoxClass;
class Listbox;
class PrefsServices;
class QCheckBox;
class QStackedWidget;
class WINtitle;
class WinAbdecker;

// The preferences window: a page list beside a panel of 18 pages whose controls each show one
// setting and write it the moment the user changes it. There is no apply and no cancel; "OK"
// only closes. Every control is bound through one table under one open guard, so building the
// window writes nothing. Closing destroys it; the next opening builds it anew.
class XXprefs : public StandardWin {
    Q_OBJECT
public:
    static constexpr int kWidth = 505;
    static constexpr int kHeight = 344;
    static constexpr int kPageCount = 18;

    // services: what the side effects go through; null takes the program's own.
    explicit XXprefs(PrefsServices* services = nullptr);
    ~XXprefs() override;

    // The one window, made when there is none; the window when made, else null.
    static XXprefs* instance();
    static XXprefs* existing();
    // The Preferences command: shows the window (bringing an open one forward) on the page
    // shown last.
    static void showPrefs();

    // 1 while the window is open; "Reset Window Positions" moves it only then.
    static inline int WPrefsopen = 0;
    // After "Reset Window Positions": the open window goes to its stored place.
    static void followWindowReset();

    // Selects the page list's row of page, which shows the page; a page without a row shows
    // "Get Selection".
    void setpanel(int page);
    // The activator mode: stored, its radio button the only one on, the main window laid out.
    void Mdocktype(int mode);
    // The info lists' label alignment applied again, the shown one redrawn.

    // The binding table of every page and of the window, and how many of its rows found their
    // control when the window was built.
    const std::vector<PrefsBinding>& bindings() const { return m_table; }
    int boundRows() const { return m_boundRows; }

    // The page shown, and the page widget of number n (0 to 17).
    int shownPage() const;
    QWidget* page(int n) const;

    bool startblocker = false;

    Listbox* ListBox1 = nullptr;
    QStackedWidget* TabPanel1 = nullptr;
    Buttonclass* PushButton1 = nullptr;
    WINtitle* titlecanvas = nullptr;
    WinAbdecker* Abdecker = nullptr;
    GroupBoxClass* GroupBox20 = nullptr;
    CheckBoxClass* CheckBox1 = nullptr;
    QCheckBox* smoothresize = nullptr;

protected:
    void open() override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildPages();
    void buildInterfaceOptions();
    void Mopen();
    void selectRow(int row);
    void ListBox1_Open();
    void ListBox1_Change();
    void PushButton1_Action();
    void Close();
    void storePosition();

    std::unique_ptr<PrefsServices> m_ownServices;
    PrefsServices* m_services = nullptr;
    std::vector<PrefsBinding> m_table;
    int m_boundRows = 0;
};
