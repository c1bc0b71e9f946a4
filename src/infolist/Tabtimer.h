#pragma once

#include "platform/Timer.h"

#include <QPointer>

class PopupListbox;

// The deferred opening of the info list's edit field after Tab: fires once and opens the
// field on row, searching on from there.
class Tabtimer : public Timer {
    Q_OBJECT
public:
    explicit Tabtimer(QObject* parent = nullptr) : Timer(parent) {}

    QPointer<PopupListbox> listbox;
    int row = 0;

protected:
    void action() override;
};
