#pragma once

#include "controls/TTcanvas2.h"

// The fold button at the left end of an area's header bar (area 1 top, 2 preview, 3 info,
// 4 comment): a grey triangle pointing down while the area is open in the main window, right
// otherwise. A click inside folds the area or unfolds it, docking a torn-off area back.
class Bpop : public TTcanvas2 {
    Q_OBJECT
public:
    Bpop(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    int facing() const { return m_facing; }   // 1 draws the open look
    bool md() const { return m_md; }          // pressed and inside

    // Folds or unfolds the button's area.
    void Mklapp();
    // Shows state; redraws only when it changes what is shown.
    void setfacing(int state);
    void draw(Graphics& g);

signals:
    // Raised first as the button opens, so the window can set its tooltip.
    void opened();

protected:
    void open() override;
    void paint(Graphics& g) override;
    bool MouseDown(int x, int y) override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;

private:
    bool strictlyInside(int x, int y) const;

    int m_index;
    int m_facing = 0;
    bool m_md = false;
};
