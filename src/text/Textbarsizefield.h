#pragma once

#include "controls/TexteditClass.h"
#include "text/Tbar_i.h"

// The text bar's point-size field: Return, Enter or leaving it apply the size it holds; Tab
// does nothing.
class Textbarsizefield : public TexteditClass, public Tbar_i {
    Q_OBJECT
public:
    explicit Textbarsizefield(QWidget* parent = nullptr);
    void enable(bool b) override { setEnabled(b); }
    // The leading number of the text, cut toward zero, to every bar of the window.
    void setsize();

protected:
    bool keydown(const QString& key) override;
    void lostFocusEvent() override;
};
