#pragma once

#include "controls/TembryCheckbox.h"

// A drawn check box for one Finder attribute of the item the info list shows; its index
// (0 Locked, 1 Stationery Pad, 2 Custom Icon, 3 Invisible, 4 Hide extension) picks the
// attribute, and a click sets it on the shown items through the window's info list.
class AttributeCheckbox : public TembryCheckbox {
    Q_OBJECT
public:
    explicit AttributeCheckbox(int index, QWidget* parent = nullptr);
    ~AttributeCheckbox() override;

    int index() const { return m_index; }
    // While set, the box's own action does nothing.
    void setBlocked(bool value) { m_blocked = value; }

protected:
    void open() override;

private:
    void action();

    int m_index;
    bool m_blocked = false;  // while set, the box's own action does nothing
};
