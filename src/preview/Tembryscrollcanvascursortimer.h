#pragma once

#include "platform/Timer.h"

#include <QPointer>

class TembryScrollCanvas2;

// Keeps the picture view's cursor current while keys go down and up without a mouse move: it
// runs while the mouse is inside the view.
class Tembryscrollcanvascursortimer : public Timer {
    Q_OBJECT
public:
    explicit Tembryscrollcanvascursortimer(QObject* parent = nullptr) : Timer(parent) {}
    QPointer<TembryScrollCanvas2> sc;

protected:
    void action() override;
};
