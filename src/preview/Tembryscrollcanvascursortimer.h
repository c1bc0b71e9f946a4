#pragma once

#include "platform/Timer.h"

#include <QPointer>

class TembryScrollCanvas2;

// Keeps the picture view's cursor current while keys go down and up without a mouse move: it
// runs while the mouse is inside the view.
class Tembryscrollcanvascursortimer : public Timer {
    Q_OBJECT
public:
    // Owned by the view it keeps current.
    explicit Tembryscrollcanvascursortimer(TembryScrollCanvas2* view);

protected:
    void action() override;

private:
    QPointer<TembryScrollCanvas2> m_sc;
};
