#pragma once

#include "controls/TembryButton.h"

class HCMenu;

// The slim bar button of the main window's header: drawn from three thin bar pictures, grey
// when off and blue when on, it mirrors the global state its id names (1 selection following,
// 2 group display; 0, 3, 4 and 5 have none).
class XXWurst : public TembryButton {
    Q_OBJECT
public:
    explicit XXWurst(QWidget* parent = nullptr);
    ~XXWurst() override;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

    // Takes the value from the state id names, then redraws at once.
    virtual void CheckState();

    // The base button's modifier check: a header button keeps the face of its state.
    void checkstate() override;

signals:
    // Raised by the header's menu button with the menu whose entry was chosen.
    void menuresult(HCMenu* menu);

protected:
    void open() override;

private:
    int m_id = 0;
};
