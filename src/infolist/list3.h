#pragma once

#include "windows/AreaWindow.h"

class EinfoeRectangle;
class InfoEF;
class InfoListbox;
class catinfoListbox;

// "Info": the main window's info area while it lives in a window of its own. It holds the
// second info list with its in-place edit field and that field's frame, and the second
// catalog-info view, one of the two shown under the area's header bar; the item display fills
// the one shown, and the field writes edited values back itself.
class list3 : public AreaWindow {
    Q_OBJECT
public:
    list3();
    ~list3() override;

    static constexpr int kBottomStrip = 13;

    InfoListbox* t1n() const { return m_t1n; }
    catinfoListbox* Cati() const { return m_Cati; }
    EinfoeRectangle* r() const { return m_r; }
    InfoEF* infoes() const { return m_infoes; }

    // Places and sizes the window from its stored frame and lays it out.
    void mopen();
    // Lays the window out after a change of size; an open edit ends.
    void Mresize();
    // 1 shows the catalog-info view, anything else the info list.
    void showinfo(int which);
    // The program in front and the window over the whole main screen.
    void MStartSlideShow();
    // A value picked from a row's pick-list menu into the open edit field; false leaves it to
    // the list.
    bool EsetTexttoexternal(const QString& text, int row, bool replace);

    // The one window, made and opened on first use; the window when made, else nullptr.
    static list3* instance();
    static list3* existing();

protected:
    void opened() override;
    void resized() override;
    void MouseExit() override;

private:
    void hideEditfield();

    InfoListbox* m_t1n = nullptr;
    catinfoListbox* m_Cati = nullptr;
    EinfoeRectangle* m_r = nullptr;
    InfoEF* m_infoes = nullptr;
    QWidget* m_dragC = nullptr;  // the background: a press on it focuses the window
};
