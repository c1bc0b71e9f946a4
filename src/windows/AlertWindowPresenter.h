#pragma once

#include "desktop/AlertPresenter.h"

// Puts every alert of the program into its own alert windows (dialog2, dialog4, dialog3)
// and the Finder layer's alerts and beeps along with them. install() at start.
class AlertWindowPresenter : public AlertPresenter {
public:
    void inform(const QString& message) override;
    int ask(AlertRequest& request) override;
    QWidget* focusWindow() override;
    void restoreFocus(QWidget* window) override;

    static void install();
};
