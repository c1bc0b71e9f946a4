#pragma once

#include "windows/TipWindow.h"

class flickerFreeCanvas;

// The note window: a small light-green box without frame, made at start and parked hidden; it
// hides itself when the mouse comes into it.
class FNWindow : public TipWindow {
    Q_OBJECT
public:
    FNWindow();
    ~FNWindow() override;

    flickerFreeCanvas* c1 = nullptr;

protected:
    void enterEvent(QEnterEvent* event) override;
};

// The note window, made on the first call.
class FNWindow* FNWindow();
