#pragma once

#include "windows/StandardWin.h"

#include <functional>

class Buttonclass;
class InfoListbox;
class WinAbdecker;
class lbp;

// "Customize Area Order": the info list's areas in their order, moved with Up and Down and
// stored with Save, which rebuilds the info list where its area is shown. One window at a time;
// closing destroys it, so the next one shows the stored order.
class InfoListSorter : public StandardWin {
    Q_OBJECT
public:
    InfoListSorter();
    ~InfoListSorter() override;

    // The one window, made on first use.
    static InfoListSorter* instance();
    static InfoListSorter* existing();

    // Top left of the content at a screen point, then shown above the window of opener (the
    // front window when none); an open window is not filled again.
    void showself(int x, int y, QWidget* opener = nullptr);

    // The info list where the info area is shown: state 1 inside the main window, 2 in a window
    // of its own. Installed by the windows that hold them; unset, or a null list, means the order
    // is only stored and taken up at the next rebuild.
    static inline std::function<InfoListbox*(int state)> shownInfoList;

    // Save: the order into EEsorting, then the shown info list rebuilt in it.
    static void saveOrder(lbp& list);

    lbp* lbpb() const { return m_lbpb; }
    Buttonclass* upbutt() const { return m_upbutt; }
    Buttonclass* downbutt() const { return m_downbutt; }
    Buttonclass* PushButton2() const { return m_PushButton2; }  // "Back"
    Buttonclass* PushButton1() const { return m_PushButton1; }  // "Standard"
    Buttonclass* PushButton3() const { return m_PushButton3; }  // "Save"

    void upbutt_Action();
    void downbutt_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();

private:
    void bindButtonsToSelection();

    lbp* m_lbpb = nullptr;
    Buttonclass* m_upbutt = nullptr;
    Buttonclass* m_downbutt = nullptr;
    Buttonclass* m_PushButton2 = nullptr;
    Buttonclass* m_PushButton1 = nullptr;
    Buttonclass* m_PushButton3 = nullptr;
    WinAbdecker* m_Abdecker = nullptr;
};
