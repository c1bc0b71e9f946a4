#pragma once

#include "controls/CListbox.h"

// The enablers in the preferences: one row per application with an enabler, checked while its
// selection is followed automatically. A click changes ZelmoGlobals::XXNonAutoscanCreators
// only; the rows are rebuilt from the registry whenever the mouse comes in.
class enablerlistbox : public CListbox {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 16;

    explicit enablerlistbox(QWidget* parent = nullptr);
    ~enablerlistbox() override;

    // Rebuilds the rows: the name in column 0 with its check box, the creator code and a
    // carriage return in the hidden column 1.
    void loadenabler();
    // The look of the list, then the rows; runs at the first showing.
    void Open();
    // The check box of row was clicked and shows its new state.
    void CellAction(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool m_opened = false;
    bool m_building = false;
};
