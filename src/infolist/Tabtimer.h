#pragma once

#include "platform/Timer.h"

#include <QPointer>

class PopupListbox;

// The deferred opening of the info list's edit field after Tab: fires once and opens the
// field on row, searching on from there.
class Tabtimer : public Timer {
    Q_OBJECT
public:
    Tabtimer(PopupListbox* listbox, int row);

protected:
    void action() override;

private:
    QPointer<PopupListbox> m_listbox;
    int m_row = 0;
};
